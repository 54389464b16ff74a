function r = x, r = 2; end
