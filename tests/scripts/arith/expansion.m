% Implicit expansion of singleton dimensions in the four operators, then sizes that do not agree.
a = [1; 2; 4] .* [8 16]
b = [8 16] ./ [1; 2; 4]
c = [1; 2; 4] .\ [8 16]
d = [10 20 30] - [1; 2]
e = size(ones(2, 3) .* ones(2, 3, 4))
f = size(zeros(0, 3) ./ [1 2 3])
g = [1 2 3] ./ [1 2]
