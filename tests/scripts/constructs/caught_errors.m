% The text a catch part gets is the error that ended its own try body, wherever that error was
% raised: in a catch part, in a function called from one, or passed on by another function.
try
  error('first');
catch m
  % A try inside a catch part leaves the outer catch variable alone.
  try
    error('second');
  catch m2
  end
  disp(m)
  disp(m2)
end
try
  try
    error('a');
  catch
    pass_on('raised by a function from a catch part');
  end
catch m
  disp(m)
end
try
  error('to pass on');
catch m
  try
    pass_on(m);
  catch again
    disp(again)
  end
end
try
  handle_inside('x');
catch m
  disp(m)
end
% A caught error does not stay behind for the next try, whose body fails in its own way.
try
  error('stale');
catch
end
try
  v = [1 2];
  v(5)
catch m
  disp(m)
end
% An error in a loop body inside a function called in a try: the innermost text.
try
  for k = 1:3
    if k == 2, pass_on(sprintf('at pass %d', k)); end
  end
catch m
  disp(m)
end
% eval's error reaches the catch part; a try inside the evaluated text keeps its own.
try
  eval('try, error(''in eval''), catch q, disp(q), end; error(''after'')');
catch m
  disp(m)
end
try
  evalc('disp(1); error(''in evalc'')');
catch m
  disp(m)
end
% An error raised while a catch part runs, caught by nobody, ends the run.
try
  error('one');
catch m
  error(['while handling ', m]);
end
