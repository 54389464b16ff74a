% A cell inside a cell is an array inside an array; a 1x1 cell in a field stands for its element.
cases = {{{1},{2}}, {{1}}, {1,{2}}, {{}}, {{1,2},{'a'}}, {{{3}}}, struct('c', {{{5}}}), ...
         struct('c', {{{1},{2}}})};
for k = 1:numel(cases)
    x = jsonencode(cases{k})
end
