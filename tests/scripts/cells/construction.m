% Cell construction: cell(sizes), brace rows and the stacking of rows, each call with what it
% gives or the message it raises.
cases = {
    'size({1; 2})'
    'size({1, 2; 3, 4; 5, 6})'
    '{1, 2; 3}'
    '{1; 2, 3}'
    'size({zeros(1, 0); 1})'
    'size(cell(3))'
    'size(cell(2, 0))'
    'size(cell([2 3 4]))'
    'size(cell(-1))'
    'size(cell(2, -5))'
    'size(cell([]))'
    'size(cell(2, 3, 1))'
    'size(cell(int8(2), true))'
    'cell(2.5)'
    'cell(NaN)'
    'cell([2 3; 4 5])'
    'cell(true)'
    'cell(''a'')'
    'cell(2, ''like'')'
    'cell(1i)'
    'cell()'
    'size(mkcell_1n())'
    'mkcell_1n(1, ''ab'')'
    'size(cell_vcat_copy({1, 2}, cell(3, 2)))'
    'cell_vcat_copy({1, 2}, {3, 4, 5})'
    'cell_vcat_copy({1}, 2)'
    'cell_vcat_copy({1})'
    'size(cell_vcat_copy({}, {}))'
    'size(cell_vcat_copy(cell(0, 2), {1, 2}))'
    'cell_vcat_copy({}, {1, 2})'
    'cell_vcat_non_copy({1}, {''x''})'
};
for k = 1:numel(cases)
    fprintf('%s ->', cases{k});
    try
        disp(eval(cases{k}));
    catch e
        fprintf(' error: ');
        disp(e);
    end
end
% Rows keep their order and every element of a new cell is its own empty double.
c = {1, 'a'; 2, 'b'; 3, 'c'};
disp(c(:, 1));
e = cell(3);
e{2, 2} = 7;
disp(e);
class(e{1})
size(e{3, 3})
% A stacked cell holds copies: changing the source afterwards leaves it alone.
x = 1;
d = {x; 2};
x = 5;
d{1}
