% Output, warnings and errors appear in the order the statements ran.
disp('one')
warning('first');
disp('two')
[F, E] = log2(3 + 4i);
disp('three')
warning('second');
warning('third');
disp('four')
error('last');
