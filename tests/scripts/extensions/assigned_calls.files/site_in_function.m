function y = site_in_function(k)
% One site in a function's frame, called again with new frames: its variables are each frame's.
x = k; y = 0;
for j = 1:4, y = accum_naive(1, x, 1); x = x + 10; end
if k > 1, y = [y site_in_function(k - 1)]; end
end
