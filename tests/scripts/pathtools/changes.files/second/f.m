% f.m of second
