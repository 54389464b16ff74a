% Comparisons with sparse operands give sparse logical results holding the true positions;
% comparisons that hold at zero are true wherever no entry decides otherwise.
S = sparse([0 2; -1 0]);
a = S >= 0
b = S == 0
c = 1 <= S
disp(class(S < 1))
disp(issparse(S < [1 2]))
d = full(S > [0 1])
e = full([1; -1] ~= S)
f = full(S < sparse([1 1; -2 0]))
g = full(sparse([NaN 0 1]) ~= NaN)
h = full(sparse([NaN 0 1]) >= 0)
k = full(sparse([1+2i 0 3]) == [1 0 3])
m = full(sparse([1+2i 0 3]) < 2)
n = full(sparse([1 0 2]) <= sparse([0; 1]))
try
  p = S < int8(1);
catch
  disp('integer operand refused')
end
try
  p = S == 'ab';
catch
  disp('char operand refused')
end
q = S < [1 2 3]
