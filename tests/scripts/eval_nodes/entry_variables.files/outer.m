function r = outer(x)
  r = peek(x + 1);
end
