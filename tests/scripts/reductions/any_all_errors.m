% The messages of any and all: the dimension argument, too many inputs or outputs, and types
% without an any or all of their own.
calls = {
  'any(5, [1 2])';
  'any(5, 0)';
  'any(5, -1)';
  'any(5, false)';
  'any(5, 2.5)';
  'any(5, NaN)';
  'any(5, Inf)';
  'any(5, [])';
  'any(5, 1+2i)';
  'any(5, '''')';
  'any(5, "")';
  'any(5, ''all '')';
  'any(5, ''alls'')';
  'all(5, ''x'')';
  'all(5, ''2'')';
  'all(5, [''al''; ''al''])';
  'any(5, sparse(0))';
  'any(5, {1})';
  'any(5, uint64(9223372036854775808))';
  'any()';
  'any(5, 1, 2)';
  '[a, b] = all(5)';
  'any({1, 2})';
  'all("abc")';
  'any(struct(''a'', 1))';
};
check_errors(calls);
