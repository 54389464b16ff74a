% anynan: NaN in either part of a complex element, infinities that are not NaN, empty and sparse
% inputs, types without NaN, a NaN only at the end of an array scanned by one thread or by a team,
% and the messages.
late = zeros(1, 1025);
late(end) = NaN;
early = zeros(1, 1024);
early(end) = NaN;
cases = {
  'anynan([1 1+1i NaN+1i])', true;
  'anynan([1+1i Inf])', false;
  'anynan(complex(1, NaN))', true;
  'anynan(complex(NaN, Inf))', true;
  'anynan([-Inf Inf])', false;
  'anynan(zeros(0, 5))', false;
  'anynan(zeros(1, 0))', false;
  'anynan(sparse(1000, 1000))', false;
  'anynan(sparse([0 0; NaN 0]))', true;
  'anynan(sparse([0 1i]))', false;
  'anynan(single([1 NaN]))', true;
  'anynan(int8([1 2]))', false;
  'anynan(''abc'')', false;
  'anynan(true(2))', false;
  'anynan(sparse(true(2)))', false;
  'anynan(NaN(3, 4))', true;
  'anynan(late)', true;
  'anynan(early)', true;
  'anynan(late(1:end-1))', false;
  'anynan(reshape(late, 5, 5, 41))', true;
};
check_cases(cases);
calls = {
  'anynan()';
  'anynan(1, 2)';
  '[a, b] = anynan(1)';
  'anynan({1})';
  'anynan(struct(''a'', NaN))';
  'anynan("NaN")';
};
check_errors(calls);
