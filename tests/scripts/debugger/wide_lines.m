% Line numbers past the 32-bit range are refused instead of wrapping to another line; the
% extremes of the range pass to the line-count check.
dbstop('five', int64(4294967299))
dbstop('five', 4294967299)
dbstop('five', -4294967294)
dbclear('five', 4294967299)
dbstop('five', 2147483647)
dbstop('five', -2147483648)
dbbreaks
