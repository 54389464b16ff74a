function r = f1, r = 1; end
