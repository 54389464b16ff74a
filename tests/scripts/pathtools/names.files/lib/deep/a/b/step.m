% A script on the path.
z = 3;
