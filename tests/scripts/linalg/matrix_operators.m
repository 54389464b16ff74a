% Matrix product, divisions with their warnings, powers and transposes.
A = [2 0; 0 4];
x = A \ [2; 4]
y = [2 4] / A
s = [1 2; 2 4] \ [1; 2]
r = [1 2 3; 2 4 6] \ [1; 2]
P = [1 1; 0 1] ^ 3
Q = A ^ (0 - 1)
% An empty matrix to a negative whole power: empty, of its own class, and nothing else is written.
disp(size([] ^ (0 - 1))), disp(class(single(zeros(0)) ^ (0 - 2))), disp(class(complex(zeros(0)) ^ (0 - 1)))
R = 2 ^ [1 0; 0 2]
z = (0 - 8) ^ (1/3)
p = [1 2 3] .^ [2; 3]
Z = [1+2i 3-4i]'
T = [1+2i 3-4i].'
w = 0 ^ 0
n = [1 2] .^ NaN
