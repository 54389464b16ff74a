% pause: the switch, its state as a result, durations and argument errors.
s = pause('query')
pause query
% NaN and negative durations return at once (an endless wait would hit the run's time limit)
pause(0.2); pause(-1); pause(NaN); pause(-inf);
old = pause('off')
% switched off, even an endless pause returns at once
pause(inf); pause(1000);
pause QUERY
pause ON
s = pause(5)
bad = {[], [1 2], 'later', {1}};
for k = 1:numel(bad)
  try
    pause(bad{k})
  catch err
    disp(err)
  end
end
try
  pause
catch err
  disp(err)
end
try
  pause(1, 2)
catch err
  disp(err)
end
