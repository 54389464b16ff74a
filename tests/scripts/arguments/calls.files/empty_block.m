function r = empty_block(a, b)
  arguments
  end
  r = double(nargin);
end
