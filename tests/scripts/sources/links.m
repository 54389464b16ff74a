% An error inside a file whose folder name holds a markup character: the location reads as the
% path really is.
cd('odd&dir')
v = shaky(1)
