% Every pair of element types, dense and sparse: setdiff keeps exactly the distinct values of
% A that no value of B equals as a number. Each sample carries a label naming its exact value;
% the reference is unique(A)'s labels less B's labels (NaN equals nothing), so nothing here
% repeats the kernel's conversions. Samples sit at the type limits and where narrowing or
% rounding would make two different numbers meet. Rows of the same values follow the same rule.
big = int64(9007199254740992);
samples = {
  'int8',    {int8(0), '0'; int8(1), '1'; int8(127), '127'; int8(-128), '-128'; int8(5), '5'}
  'int16',   {int16(0), '0'; int16(1), '1'; int16(32767), '32767'; int16(-32768), '-32768'; int16(127), '127'}
  'int32',   {int32(0), '0'; int32(1), '1'; intmax('int32'), '2147483647'; int32(16777217), '16777217'; int32(-128), '-128'}
  'int64',   {int64(0), '0'; intmax('int64'), '9223372036854775807'; intmin('int64'), '-9223372036854775808'; big + 1, '9007199254740993'; big, '9007199254740992'}
  'uint8',   {uint8(0), '0'; uint8(1), '1'; uint8(255), '255'; uint8(5), '5'}
  'uint16',  {uint16(0), '0'; uint16(65535), '65535'; uint16(255), '255'; uint16(97), '97'}
  'uint32',  {uint32(0), '0'; uint32(1), '1'; intmax('uint32'), '4294967295'; uint32(16777216), '16777216'}
  'uint64',  {uint64(0), '0'; intmax('uint64'), '18446744073709551615'; uint64(big) + 1, '9007199254740993'; uint64(1), '1'}
  'double',  {0, '0'; -0, '0'; 1, '1'; NaN, 'NaN'; 2^53, '9007199254740992'; 2^63, '9223372036854775808'; 2^64, '18446744073709551616'; 0.1, '0.1d'; 1e300, '1e300'; -Inf, '-Inf'; 16777216, '16777216'; 0.5, '0.5'; 127, '127'; 97, '97'}
  'single',  {single(0), '0'; single(-0), '0'; single(1), '1'; single(NaN), 'NaN'; single(16777216), '16777216'; single(0.1), '0.1f'; single(Inf), 'Inf'; single(0.5), '0.5'; single(-128), '-128'}
  'cdouble', {complex(1, 0), '1'; complex(0, 1), 'i'; complex(0, 0), '0'; complex(NaN, 0), 'NaN'; complex(2^53, 0), '9007199254740992'; complex(0.1, 0), '0.1d'; complex(5, -0), '5'}
  'csingle', {complex(single(1), 0), '1'; complex(single(0), 1), 'i'; complex(single(Inf), 0), 'Inf'; complex(single(0.1), 0), '0.1f'; complex(single(0), single(NaN)), 'NaN'; complex(single(0), 0), '0'}
  'char',    {char(0), '0'; 'a', '97'; char(1), '1'; char(127), '127'; char(5), '5'}
  'logical', {false, '0'; true, '1'}
};
has_sparse = @(v) isa(v, 'double') || isa(v, 'single') || islogical(v);
checked = 0;
for i = 1:size(samples, 1)
  [a, la] = build(samples{i, 2});
  for j = 1:size(samples, 1)
    [b, lb] = build(samples{j, 2});
    want = reference(la, lb);
    forms = {a, b};
    if has_sparse(a), forms(end + 1, :) = {sparse(a), b}; end
    if has_sparse(b), forms(end + 1, :) = {a, sparse(b)}; end
    if has_sparse(a) && has_sparse(b), forms(end + 1, :) = {sparse(a), sparse(b)}; end
    for f = 1:size(forms, 1)
      A = forms{f, 1}; B = forms{f, 2};
      [c, ia] = setdiff(A, B);
      ok = same_labels(la(ia), want) && isequaln(c, reshape(A(ia), 1, [])) && strcmp(class(c), class(A));
      ok = ok && issparse(c) == issparse(A) && size(c, 1) == 1 && size(ia, 2) == 1;
      if ~ok
        fprintf('%s x %s (form %d): kept %s, expected %s\n', samples{i, 1}, samples{j, 1}, f, ...
                strjoin(la(ia), ' '), strjoin(want, ' '));
      end
      % The same values as rows [x 0 x]: one zero column, stored or not.
      RA = as_rows(a, issparse(A)); RB = as_rows(b, issparse(B));
      [c, ia] = setdiff(RA, RB, 'rows');
      ok = same_labels(la(ia), want) && isequaln(c, RA(ia, :)) && issparse(c) == issparse(A);
      if ~ok
        fprintf('rows %s x %s (form %d): kept %s, expected %s\n', samples{i, 1}, samples{j, 1}, f, ...
                strjoin(la(ia), ' '), strjoin(want, ' '));
      end
      checked = checked + 1;
    end
  end
end
fprintf('%d operand pairs checked\n', checked);

% Values of the samples as one row of their type; the label of every element.
function [v, labels] = build(table)
  v = table{1, 1};
  for k = 2:size(table, 1)
    v = [v, table{k, 1}];
  end
  labels = table(:, 2)';
end
function out = reference(la, lb)
  out = {};
  for k = 1:numel(la)
    if strcmp(la{k}, 'NaN') || ~any(strcmp(la{k}, lb))
      if strcmp(la{k}, 'NaN') || ~any(strcmp(la{k}, out))
        out{end + 1} = la{k};
      end
    end
  end
end
function ok = same_labels(x, y)
  ok = numel(x) == numel(y) && (isempty(x) || all(strcmp(sort(x), sort(y))));
end
function r = as_rows(v, to_sparse)
  z = v(:);
  z(:) = 0;
  r = [v(:), z, v(:)];
  if to_sparse, r = sparse(r); end
end
