function r = x, r = 1; end
