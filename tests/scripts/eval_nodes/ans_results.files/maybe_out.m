function y = maybe_out(x)
if x, y = x; end
end
