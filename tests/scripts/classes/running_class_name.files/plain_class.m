function n = plain_class()
  n = mfilename('class');
end
