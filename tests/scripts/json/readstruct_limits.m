% Numbers beyond the double range read as infinity, or zero when too small, as any reader does.
s = readstruct('limits.xml')
