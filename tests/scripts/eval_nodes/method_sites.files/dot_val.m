function r = dot_val(o, x)
  r = o.val(x);
end
