try, error('a:b', 'x = %d', 3); catch e, disp(e), end
warning('first warning %d', 1);
warning('off', 'my:quiet');
warning('my:quiet', 'not shown');
warning('my:loud', 'shown %s', 'too');
warning('off');
warning('nothing at all');
warning('on');
error(sprintf('x = %d', 3));
disp('not reached')
