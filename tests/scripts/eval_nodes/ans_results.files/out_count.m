function y = out_count()
y = nargout;
end
