% The catch variable receives the message text.
try
  error('boom');
catch msg
  disp(msg)
  class(msg)
end
try
  v = [1 2];
  x = v(3);
catch
  disp('caught without a name')
end
try
  try
    error('inner');
  catch m1
    error(['outer after ', m1]);
  end
catch m2
  disp(m2)
end
try
  undefined_fn(1)
catch m3
  disp(m3)
end
a = 1;
try
  a = 2;
  error('stop');
  a = 3;
catch
end
a
try
  [p, q] = 7;
catch m4
  disp(m4)
end
% An error nobody catches ends the run with status 1.
error('boom')
disp('not reached')
