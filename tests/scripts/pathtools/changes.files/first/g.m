% g.m of first
