function r = offset_all(c)
% cellfun run in a function's workspace, its handle using a variable of it.
k = 5;
r = cellfun(@(x) x + k, c);
end
