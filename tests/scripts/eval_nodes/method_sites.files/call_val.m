function r = call_val(o, x)
  r = val(o, x);
end
