% orthog: every kind's values at a small order, orthogonality of kinds 1 to 7, the orders
% read from a real number and the refusals.
for k = -2:7
  if k == 0
    continue;
  end
  show(sprintf('orthog 3 %d', k), gallery('orthog', 3, k));
end
for k = 1:7
  Q = gallery('orthog', 6, k);
  fprintf('k %d: %s real %d, |QQ''-I| small %d\n', k, class(Q), double(isreal(Q)), double(max(max(abs(Q * Q' - eye(6)))) < 1e-14));
end
Q = gallery('orthog', 6, -1);
fprintf('k -1: |QQ''-I| small %d\n', double(max(max(abs(Q * Q' - eye(6)))) < 1e-14));
show('orthog 4', gallery('orthog', 4) - gallery('orthog', 4, 1))
for k = [-1 3 4 7]
  show(sprintf('orthog 1 %d', k), gallery('orthog', 1, k));
end
show('orthog 2.7', gallery('orthog', 2.7, 2))
show('orthog -1', gallery('orthog', -1))
show('orthog 0 0', gallery('orthog', 0, 0))
show('orthog 0 4', gallery('orthog', 0, 4))
show('orthog 0 3', gallery('orthog', 0, 3))
calls = {{3, 8}, {3, -3}, {3, 1.5}, {Inf}, {NaN}, {'a', 1}, {[1 2]}, {3, 0}, {3, 1, 1}};
refusals(calls, 'orthog')
% A refused kind 0 leaves the variable as it was.
Q = 7;
try
  Q = gallery('orthog', 3, 0);
catch err
end
disp(Q)
