% Mixing objects with other values or with objects of another class is refused.
p = Point;
c = Counter;
cases = {@() [p 1], @() [p c], @() [c; p]};
for k = 1:numel(cases)
    try
        f = cases{k};
        r = f();
    catch err
        disp(err)
    end
end
try
    p(2) = 5;
catch err
    disp(err)
end
try
    p(2) = c;
catch err
    disp(err)
end
x = 1;
try
    x(2) = p;
catch err
    disp(err)
end
disp(size(p))
