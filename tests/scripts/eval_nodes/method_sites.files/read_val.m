function r = read_val(o)
  r = o.val;
end
