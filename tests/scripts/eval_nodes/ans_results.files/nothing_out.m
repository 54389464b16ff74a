function nothing_out(x)
z = x + 1;
end
