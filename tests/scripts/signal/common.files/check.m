function check(label, got, want)
% Prints "label: ok" when got has want's class, sparsity, size and elements (NaN matching NaN),
% else both values.
  same = strcmp(class(got), class(want)) && issparse(got) == issparse(want) && ...
         isequal(size(got), size(want)) && isequaln(got, want);
  if same
    fprintf('%s: ok\n', label);
  else
    fprintf('%s: MISMATCH\n', label);
    disp(got)
    disp(want)
  end
end
