% A script that reads and sets q in the workspace it runs in.
if exist('q', 'var')
  q = q + 1;
else
  q = 1;
end
