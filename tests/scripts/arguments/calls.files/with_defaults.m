function r = with_defaults(a, b, c)
  arguments
    a
    b = a * 2
    c double = b + offset()
  end
  r = [a, b, c, double(nargin)];
end

function v = offset()
  v = 1;
end
