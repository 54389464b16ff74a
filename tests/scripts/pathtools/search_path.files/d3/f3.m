function r = f3, r = 3; end
