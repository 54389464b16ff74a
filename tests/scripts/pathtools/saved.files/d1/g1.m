function r = g1, r = 1; end
