% The name after catch receives the error text and is never shown as a statement, whether the
% catch body is empty or not.
try
  error('first');
catch e
end
disp(e)
try, error('second'); catch e2, end
disp(e2)
try
  error('third');
catch e3
  disp('in body')
end
disp(e3)
