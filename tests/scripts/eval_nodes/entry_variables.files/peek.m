function r = peek(x)
  r = evalin('caller', 'x') * 10 + x;
end
