% squeeze removes singleton dims of N-d arrays only.
a = size(squeeze(ones(1, 1, 5)))
b = size(squeeze(ones(3, 1, 2)))
c = size(squeeze(ones(1, 4, 1, 3)))
d = size(squeeze(ones(1, 5)))
