function r = depth(n)
% Counts down through cellfun calls nested in one another.
if n == 0
    r = 0;
else
    r = 1 + cellfun(@depth, {n - 1});
end
end
