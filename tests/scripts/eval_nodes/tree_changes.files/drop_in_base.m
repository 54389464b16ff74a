function r = drop_in_base(name, x)
  evalin('base', ['clear ' name]);
  r = 10 * x;
end
