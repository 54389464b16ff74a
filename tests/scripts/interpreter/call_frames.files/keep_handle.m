function h = keep_handle(v, ~)
  w = nargin;
  h = @() v + w;
end
