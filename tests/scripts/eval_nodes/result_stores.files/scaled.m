function r = scaled(x)
  r = numel(x) * x;
end
