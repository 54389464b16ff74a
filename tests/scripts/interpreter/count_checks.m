% narginchk inside a function file and outside one, and mfilename.
chk(1)
try
  chk()
catch err
  disp(err)
end
try
  chk(1, 2, 3)
catch err
  disp(err)
end
mfilename
try
  narginchk(1, 2)
catch err
  disp(err)
end
