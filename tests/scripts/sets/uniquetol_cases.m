% uniquetol: clusters open at an anchor and take what lies within tolerance of it; the default
% scale is the largest finite magnitude. Each line: C, then IA' and IC'.
A = [1 1.5 2; 1.01 1.51 2.01; 4 6 8];
cases = {
  {A, 0.1}
  {A, 0.1, 'highest'}
  {A, 0.1, 'ByRows', true}
  {A, 0.1, 'lowest', 'ByRows', true}
  {[0 0.6 1.2], 0.7, 'DataScale', 1}
  {[0 0.6 1.2], 0.7, 'highest', 'DataScale', 1}
  {[0 0.6 1.2], 1, 'DataScale', 1}
  {[1 1 NaN NaN]}
  {[NaN 1 NaN 1], 'highest'}
  {[1 2 Inf]}
  {[1 2 Inf], 'highest'}
  {[Inf -Inf Inf 5]}
  {[1 2 3], 0, 'DataScale', Inf}
  {[-5 1 -5.000001]}
  {[2 1 2], -1}
  {[5 5 5]}
  {[5 5 5], 'h'}
  {[1 3 3.5], 0.6, 'DataScale', 1, 'PreserveRange', true}
  {[1 3 3.5], 0.6, 'DataScale', 1}
  {[1 1.5 3.5], 0.6, 'highest', 'DataScale', 1, 'PreserveRange', true}
  {[0 5; 0.1 0; 0.2 5], 0.5, 'ByRows', true, 'DataScale', 1}
  {[0 5; 0.1 0; 0.2 5], 0.5, 'highest', 'ByRows', true, 'DataScale', 1}
  {[1 100; 1 200], 0.1, 'ByRows', true, 'DataScale', [1 Inf]}
  {[1 NaN; 1 5], 'ByRows', true}
  {[1 NaN; 1 NaN; 2 2], 'ByRows', true}
  {[3; 1; 2], 'byr', 1}
  {[1 2 1], 0.1, 5, 'ByRows', true}
  {reshape([3 1 3 2], 1, 2, 2)}
  {[2 1; 1 2]}
  {single([1 1.0000001 2])}
  {single([1 1.0000001 2]), single(0.5), 'DataScale', single(1)}
  {[1 1 2], 0.5, 'DataScale', NaN}
  {[1 1; 2 2], 0.5, 'DataScale', NaN, 'ByRows', true}
};
for k = 1:numel(cases)
  args = cases{k};
  [C, IA, IC] = uniquetol(args{:});
  fprintf('%d: %s %dx%d\n', k, class(C), size(C, 1), size(C, 2));
  disp(C); disp(IA'); disp(IC');
end
% All indices of each cluster, ascending, in a cell.
[C, IA] = uniquetol([3 1 3 1], 'OutputAllIndices', true); disp(C); disp(IA{1}'); disp(IA{2}');
[C, IA] = uniquetol([3 1 3 1], 'highest', 'OutputAllIndices', true); disp(IA{1}'); disp(IA{2}');
[C, IA] = uniquetol([1 2; 1.1 2; 5 5], 0.2, 'ByRows', true, 'OutputAllIndices', true, 'DataScale', 1);
disp(C); disp(IA{1}'); disp(IA{2}');
% Empty input.
[C, IA, IC] = uniquetol([]); disp(size(C)); disp(size(IA)); disp(size(IC));
[C, IA, IC] = uniquetol(zeros(1, 0)); disp(size(C));
[C, IA, IC] = uniquetol(zeros(0, 3), 'ByRows', true, 'PreserveRange', true); disp(size(C)); disp(size(IC));
% Refusals.
tries = {
  {int8(1)}
  {1 + 2i}
  {sparse([1 2])}
  {[1 2], 'ByRows'}
  {[1 2], 'ByRows', [1 1]}
  {[1 2], 'ByRows', true, 'highest'}
  {[1 2], 'highest', 0.1}
  {[1 2], 3, 4}
  {[1 2], 0.1, 'DataScale', [1 2]}
  {[1 2], 0.1, 'DataScale', []}
  {[1 2 3; 4 5 6], 0.1, 'ByRows', true, 'DataScale', [1 2]}
  {[1 2], 'DataScale', int8(2)}
  {[1 2], 'DataScale'}
  {[1 2], [0.1 0.2]}
  {[1 2], int8(1)}
  {[1 2], true}
  {ones(2, 2, 2), 'ByRows', false}
  {1, 2, 3, 4, 5, 6, 7, 8, 9}
};
show_refusals(@uniquetol, tries);
try
  [a, b, c, d] = uniquetol(1);
catch e
  disp(e);
end
% Accepted: a flag from a string, a cell or NaN; the first of a repeated option wins.
disp(uniquetol([1 2; 1 2], 'ByRows', "x")); disp(uniquetol([1 2; 1 2], 'ByRows', {1}));
disp(uniquetol([1 2; 1 2], 'ByRows', NaN)); disp(uniquetol([1 2; 1 2], 'ByRows', true, 'ByRows', false));
disp(uniquetol(ones(2, 2, 2))); disp(uniquetol([1 2 3], 0.1, 'DataScale', [1; 1; 1], 'ByRows', true));
