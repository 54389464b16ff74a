% meshgrid of two vectors, and a y of another class.
[X, Y] = meshgrid(1:3, 1:2)
[P, Q] = meshgrid(int8([1 2]), [300 2.5])
[U, V, W] = meshgrid(1:2, 1:2)
