function r = evalread(k)
  % eval and evalin/assignin see only this call's variables.
  if k > 0
    z = k;
  end
  try
    r = eval('z');
  catch e
    disp(e)
    r = -1;
  end
  peek_caller();
  if exist('from_callee', 'var')
    fprintf('from_callee = %d\n', from_callee);
    whos_names = {whos().name};
    disp(sort(whos_names))
  end
  eval('made = 5;');
  r = r + made;
end
