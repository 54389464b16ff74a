function r = outer(x)
  r = add1(x) * 2 + under(x);
end
