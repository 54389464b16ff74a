% Files written by an earlier version of save, compressed and not, load back bit for bit.
d = [1.5 -0 Inf; NaN 2 -3]; z = complex([1 2], [-1 0.5]); i8 = int8([-128 0 127]);
u16 = uint16(1:5); sg = single([pi; -1e-30]); i64 = int64(-9007199254740993); u64 = intmax('uint64');
lg = [true false true]; ch = ['ab'; 'cd']; zh = '中文'; e = zeros(0, 3);
sp = sparse([1 0; 0 2.5]); spc = sparse([1i 0; 0 2]); spl = sparse([true false; false true]);
c = {1, 'two'; {int16(3), []}, cell(0, 2)}; s = struct('a', {1, 'x'}, 'b', {[], {single(2)}});
str = ["text" "中"]; t = datetime(2020, 1, 2, 3, 4, 5); big = reshape((1:1000) / 7, 100, 10);
img = uint8(mod(reshape(0:3999, 40, 100), 17));
names = {'big', 'c', 'ch', 'd', 'e', 'i64', 'i8', 'img', 'lg', 's', 'sg', 'sp', 'spc', 'spl', 'str', 't', 'u16', 'u64', 'z', 'zh'};
files = {'packed.mat', 'plain.mat'};
for j = 1:2
  S = load(files{j});
  bad = {};
  for k = 1:numel(names)
    if ~same(S.(names{k}), eval(names{k})), bad{end + 1} = names{k}; end
  end
  fprintf('%s: names %d, differing: [%s], 1/-0: %g\n', files{j}, double(isequal(sort(fieldnames(S))', names)), strjoin(bad, ' '), 1 / S.d(1, 2));
end

function ok = same(a, b)
  ok = strcmp(class(a), class(b)) && isequal(size(a), size(b)) && issparse(a) == issparse(b) && isreal(a) == isreal(b);
  if ~ok, return, end
  if iscell(a)
    for k = 1:numel(a), ok = ok && same(a{k}, b{k}); end
  elseif isstruct(a)
    ok = isequal(fieldnames(a), fieldnames(b));
    for k = 1:numel(a)
      f = fieldnames(a);
      for m = 1:numel(f), ok = ok && same(a(k).(f{m}), b(k).(f{m})); end
    end
  elseif isnumeric(a) && ~issparse(a)
    ok = isequal(typecast(real(a(:)), 'uint8'), typecast(real(b(:)), 'uint8')) && ...
         isequal(typecast(imag(a(:)), 'uint8'), typecast(imag(b(:)), 'uint8'));
  else
    ok = isequaln(a, b);
  end
end
