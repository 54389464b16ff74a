function r = f2, r = 2; end
