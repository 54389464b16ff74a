% Results of several megabytes take blocks a previous array just released, with its values
% still in them: every form of subscript must write each element of its result.
n = 600;
A = reshape(1:n*n, n, n);
r = (n:-1:1)';
c = 1:n;
idx = mod((1:n*n)' * 7919, n*n) + 1;
forms = {
  'A(:, :)',        @() A(:, :),          A
  'A(:)',           @() A(:),             reshape(A, n*n, 1)
  'A(1:n, 1:n)',    @() A(1:n, 1:n),      A
  'A(r, :)',        @() A(r, :),          flipud(A)
  'A(:, r)',        @() A(:, r),          fliplr(A)
  'A(r, r)',        @() A(r, r),          rot90(A, 2)
  'A(A > 0)',       @() A(A > 0),         reshape(A, n*n, 1)
  'A(1:n*n)',       @() A(1:n*n),         1:n*n
  'A(n*n:-1:1)',    @() A(n*n:-1:1),      n*n:-1:1
  'A(idx)',         @() A(idx),           idx
  'A(:, :, 1)',     @() A(:, :, 1),       A
};
for k = 1:size(forms, 1)
  junk = -A;  % same size as every result here
  clear junk
  R = forms{k, 2}();
  fprintf('%-14s %d\n', forms{k, 1}, double(isequal(R, forms{k, 3})));
end
