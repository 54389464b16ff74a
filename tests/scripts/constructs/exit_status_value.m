% exit(status) in a script: the status is the value of the expression; a status that is not a
% whole number is an error, which a try block catches.
try
  exit(2.5)
catch e
  disp(e)
end
code = int8(5);
exit(code + 2)
disp('after')
