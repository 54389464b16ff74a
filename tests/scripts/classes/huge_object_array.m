% Growing an object array past what memory can hold is refused up front, and the array is kept.
a = Wide;
try
    a(1e7) = Wide;
catch err
    disp(err)
end
size(a)
a(3) = Wide;
size(a)
