function f = capture(x)
  f = @() x + 1;
end
