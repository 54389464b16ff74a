% Dense Cholesky factors: both triangles, the flag output and the refused calls.
A4 = [2 -1 0 0;-1 2 -1 0;0 -1 2 -1;0 0 -1 -5];
disp(chol([4 2;2 5]))
disp(chol([4 2;2 5], 'lower'))
disp(chol([4 2;2 5], "lower"))
% Only the used triangle is read: the other may hold anything.
disp(chol([4 NaN;2 5], 'lower'))
[R, f] = chol(A4);
fprintf('flag %d, R %dx%d, residual below 1e-14: %d, upper: %d\n', f, size(R, 1), size(R, 2), double(norm(R'*R - A4(1:3,1:3)) < 1e-14), double(isequal(R, triu(R))));
[R, f] = chol([-1 0;0 1]);
fprintf('flag %d, R %dx%d %s\n', f, size(R, 1), size(R, 2), class(R));
[R, f] = chol(single([4 1;1 3]));
fprintf('%s %s %d\n', class(R), class(f), f);
C = [4 1+2i;1-2i 6];
R = chol(C);
fprintf('complex residual below 1e-14: %d\n', double(norm(R'*R - C) < 1e-14));
[R, f] = chol(zeros(0, 0));
fprintf('empty: %dx%d flag %d\n', size(R, 1), size(R, 2), f);
calls = {
  'chol(A4)'
  'chol(int32(4))'
  'chol(true)'
  'chol(''ab'')'
  '[R,f,P]=chol(eye(2))'
  '[R,f,P]=chol(zeros(0,0))'
  'chol(eye(2),''Lower'')'
  'chol(eye(2),'''')'
  'chol(eye(2),[''lo'';''wr''])'
  'chol(eye(2),["lower" "upper"])'
  'chol(eye(2),3)'
  'chol(ones(2,3))'
  'chol(ones(2,3),''bad'')'
  'chol(ones(2,2,2))'
  '[a,b,c,d]=chol(1)'
  'chol()'
  'chol(1,''upper'',3)'
  'chol([1 NaN;NaN 1])'
};
for k = 1:numel(calls)
  try
    eval([calls{k} ';']);
    fprintf('%s: no error\n', calls{k});
  catch err
    fprintf('%s: ', calls{k}); disp(err)
  end
end
