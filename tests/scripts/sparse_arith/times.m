% Products with a sparse operand are sparse: entries where the product is not zero, NaN
% included; a structural zero meets Inf or NaN as NaN. Then the refusals of the sparse product and
% of the dense operand checks.
R=sparse([1 0;0 2]).*[3 4;5 6]; disp([issparse(R) nnz(R)]), full(R)
R=3.*sparse([1;0]); disp([issparse(R) nnz(R)])
R=sparse(2,2).*[1 Inf;NaN 2]
R=sparse([1 0 2]).*0; disp(nnz(R))
R=sparse([Inf 0]).*0
R=[1;2;3].*sparse([1 0 0 5]); disp([size(R) nnz(R)])
x=true.*sparse(true); disp(class(x)), disp(issparse(x))
x=single(2).*sparse(1i); disp(class(x)), disp(isreal(x)), disp(issparse(x))
x=[1 2].*sparse(single([1 0])); disp(class(x)), disp(issparse(x))
R=sparse(1+1i).*sparse(1+1i)
S=sparse(1e6,1e6); S(5,5)=2; R=S.*3; disp([nnz(R) full(R(5,5))])
x = sparse([1 2]); x = x .* x; disp(full(x))
% A dense column meets a huge sparse matrix: its NaN fills one row of every column.
R = S .* [ones(1e6 - 1, 1); NaN]; disp([nnz(R) full(R(5, 5)) isnan(full(R(1e6, 3)))])
R = zeros(0,3).*sparse(1,3); disp(size(R)), disp(issparse(R))
R = sparse([2+1i 0]) .* [Inf 3]
R = sparse([1 0; 0 1]) .* [NaN 2; 3 Inf]
R = sparse([1 0; 0 0]) .* [NaN; Inf]
R = sparse([2 0]) .* sparse([Inf NaN])
R = single(sparse([1e30 0])) .* 1e30; disp([isinf(full(R)) issparse(R)])
cases = {@() int8(1).*sparse(1), @() sparse(1).*uint8(1), @() 'a'.*sparse(1), @() {1}.*sparse(1), ...
  @() ones(2,2,2).*sparse(eye(2)), @() ones(2,3).*sparse(ones(3,2)), @() ones(2,2,1).*sparse(eye(2)), ...
  @() int8(1)+int16(1), @() {1}+1, @() "a"-"b", @() zeros(2,3,5)+zeros(2,3,4), @() int8(100)+'a', @() uint8(200).*uint8(2)};
for k = 1:numel(cases)
  try
    v = cases{k}();
    disp(v);
  catch err
    disp(err);
  end
end
