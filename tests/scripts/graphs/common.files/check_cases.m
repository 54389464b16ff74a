function check_cases(cases)
% Each row {f, expected}: prints "ok" and the call when f() equals expected (class and shape
% included), otherwise the call and what it gave.
  for k = 1:size(cases, 1)
    f = cases{k, 1};
    got = f();
    if isequal(class(got), class(cases{k, 2})) && isequal(size(got), size(cases{k, 2})) && isequal(got, cases{k, 2})
      fprintf('ok: %s\n', func2str(f));
    else
      fprintf('differs: %s\n', func2str(f));
      disp(got)
    end
  end
end
