function runs_in_function
% the same rows in a function: its end and a local function after them still count
m = [1 2 3 4; 5 6 7 8
     9 10 11 12];
disp(m(end, :)), disp(inner([1 2 3 -4 5]))
end

function s = inner(v)
s = sum([v 1 2 3 4]);
end
