function check_error(f, expected, nout)
% Prints "ok" and the call when calling f with nout results (default 1) raises the expected
% message; otherwise what it did.
  if nargin < 3
    nout = 1;
  end
  call = func2str(f);
  try
    switch nout
      case 0
        f();
      case 1
        r = f();
      case 2
        [r1, r2] = f();
      case 3
        [r1, r2, r3] = f();
    end
    fprintf('no error: %s\n', call);
  catch e
    if strcmp(e, expected)
      fprintf('ok: %s\n', call);
    else
      fprintf('differs: %s\n  %s\n', call, e);
    end
  end
end
