% sum of sparse arrays: results stay sparse and store exactly the sums that are not zero (NaN
% included), along each dimension, over all elements and beyond the last dimension.
S = sparse([1 -1 0; 2 NaN 0; 0 0 0]);
cases = {
  'sum(sparse(zeros(0, 0)))', sparse(0);
  'nnz(sum(sparse(zeros(0, 0))))', 0;
  'sum(sparse(3, 4))', sparse(1, 4);
  'sum(sparse(3, 4), 2)', sparse(3, 1);
  'sum(sparse([0 2 0 3 0]))', sparse(5);
  'sum(sparse([1 0; -1 4]))', sparse([0 4]);
  'nnz(sum(sparse([1 0; -1 4])))', 1;
  'sum(S)', sparse([3 NaN 0]);
  'sum(S, ''omitnan'')', sparse([3 -1 0]);
  'sum(sparse([NaN 1; NaN 0]), ''omitnan'')', sparse([0 1]);
  'nnz(sum(sparse([NaN 1; NaN 0]), ''omitnan''))', 1;
  'sum(S, 2)', sparse([0; NaN; 0]);
  'nnz(sum(S, 2))', 1;
  'sum(sparse([1 -1]), ''all'')', sparse(0);
  'sum(sparse(2, 2), ''all'')', sparse(0);
  'sum(sparse([1+1i NaN]), ''all'')', sparse(complex(NaN, 0));
  'sum(S, 3)', S;
  'nnz(sum(S, 3, ''omitnan''))', 3;
  'sum(sparse(single([1 NaN])), 3, ''double'')', sparse([1 NaN]);
  'sum(sparse([true false; true true]))', sparse([2 1]);
  'sum(sparse([true false; false false]), ''native'')', sparse([true false]);
  'nnz(sum(sparse([false true]), ''all'', ''native''))', 1;
};
check_cases(cases);
