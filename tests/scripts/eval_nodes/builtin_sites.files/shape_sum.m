function r = shape_sum(v)
  r = size(v, 1) + numel(v) + isempty(v);
end
