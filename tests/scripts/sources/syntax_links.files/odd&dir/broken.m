function y = broken(x)
  y = [x, ;
end
