function f = keeps(x)
  f = @() x;
end
