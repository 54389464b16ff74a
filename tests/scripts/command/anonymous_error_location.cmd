f = @(x) error('bad'); f(1)
