function show_reads(a)
% Reads of a by scalar subscripts inside a function: each result's class, size and value, or the
% message; braces as well when a is a cell.
n = numel(a);
cases = {{1}, {2}, {n}, {1, 1}, {2, 1}, {1, 2}, {size(a, 1), size(a, 2)}, {0}, {-1}, {1.5}, {NaN}, ...
         {Inf}, {n + 1}, {true}, {int8(1)}, {single(2)}, {1 + 0i}, {[1 2]}, {1, 3}, {3, 1}, {1, 0}};
for k = 1:numel(cases)
    s = cases{k};
    i = s{1};
    try
        if numel(s) == 1, x = a(i); else j = s{2}; x = a(i, j); end
        fprintf('%d: %s %s %s\n', k, class(x), mat2str(size(x)), disp_text(x));
    catch err
        fprintf('%d: %s\n', k, err);
    end
    if iscell(a)
        try
            if numel(s) == 1, x = a{i}; else j = s{2}; x = a{i, j}; end
            fprintf('%d{}: %s %s %s\n', k, class(x), mat2str(size(x)), disp_text(x));
        catch err
            fprintf('%d{}: %s\n', k, err);
        end
    end
end
try
    fprintf('end: %s %s\n', disp_text(a(end)), disp_text(a(end, 1)));
catch err
    disp(err);
end
end

function t = disp_text(x)
if iscell(x), t = sprintf('cell of %d', numel(x));
elseif isstruct(x), t = 'struct';
else, t = mat2str(x);
end
end
