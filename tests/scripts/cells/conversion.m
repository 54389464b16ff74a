% cell2mat, cell2struct, namedargs2cell and newline, each call with what it gives or the message
% it raises.
cases = {
    'size(cell2mat({}))'
    'class(cell2mat({}))'
    'cell2mat({1, 2, 3})'
    'cell2mat({1; 2; 3})'
    'cell2mat({[1 2], 3; [4 5], 6})'
    'cell2mat({[1 2], 3; 4, 6})'
    'cell2mat({1, single(2)})'
    'cell2mat({1, 1i})'
    'cell2mat({{1}})'
    'cell2mat({{1}, {2}})'
    'cell2mat({@sin, @cos})'
    'func2str(cell2mat({@sin}))'
    'cell2mat({''ab'', ''cd''})'
    'cell2mat(5)'
    'cell2mat()'
    'cell2mat({1}, {2})'
    'cell2mat(reshape({1, 2, 3, 4}, 1, 2, 2))'
    'cell2mat(reshape({[1; 2], [3; 4], [5; 6], [7; 8]}, 2, 1, 2))'
    'cell2struct({1, 2, 3}, {''x'', ''y'', ''z''}, 2)'
    'cell2struct({1; 2; 3}, {''x'', ''y'', ''z''}, 1)'
    'cell2struct({1, 2}, {''x'', ''x''}, 2)'
    'cell2struct({1, 2, 3}, {''x'', ''y'', ''z''}, 3)'
    'cell2struct({1, 2, 3}, {''x'', ''y'', ''z''}, 2.5)'
    'cell2struct({1, 2, 3}, {''x'', ''y'', ''z''}, [1 2])'
    'cell2struct({1, 2, 3}, {''x'', ''y'', ''z''}, ''2'')'
    'cell2struct(cell(2, 3), {''x'', ''y'', ''z''}, 2)'
    'cell2struct({1, 2}, {''x'', ''y'', ''z''}, 2)'
    'cell2struct({1, 2}, ["x" "y"], 2)'
    'cell2struct({1, 2}, {''x'', 5}, 2)'
    'cell2struct(5, {''x''}, 2)'
    'cell2struct({1}, {''x''})'
    'namedargs2cell(struct(''a'', 1, ''b'', ''x''))'
    'size(namedargs2cell(struct()))'
    'namedargs2cell(struct(''a'', {1, 2}))'
    'namedargs2cell(struct([]))'
    'namedargs2cell({1})'
    'double(newline)'
    'class(newline)'
    'size(newline)'
    'newline(1)'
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
% The name-value cell holds copies: changing it leaves the struct alone.
s = struct('a', 1);
c = namedargs2cell(s);
c{2} = 9;
s.a
