% linspace endpoints and counts, logspace.
a = linspace(1, 5, 5)
b = linspace(1, 10);
first = b(1)
last = b(100)
count = numel(b)
c = linspace(4, 0, 5)
d = linspace(1, 2, 1)
e = size(linspace(1, 2, 0))
f = logspace(0, 2, 3)
linspace(1, [2 3])
