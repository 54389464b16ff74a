function more = count_up(limit)
% Counts its calls; true until the count reaches limit, then starts again.
persistent n
if isempty(n), n = 0; end
n = n + 1;
disp(n)
more = n < limit;
if ~more, n = 0; end
end
