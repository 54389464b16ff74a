% Only regular files hold scripts: a folder, an endless device and a pipe are refused with the
% load message instead of being read, and no breakpoint is set on them.
dbstop('/dev/zero', 1)
dbload('/dev/urandom')
dbstop('/tmp', 1)
dbload('/tmp')
!mkfifo pipe.m
dbstop('pipe.m', 1)
dbbreaks
dbstop('five', 2)
dbbreaks
