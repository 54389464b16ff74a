% Element reads by scalar subscripts in a function body and at the top: every kind of array and
% subscript gives what it gave before, messages included.
show_reads([10 20 30; 40 50 60]);
show_reads(-0);
show_reads([true false true]);
show_reads('abc');
show_reads(['ab'; 'cd']);
show_reads({1, 'two', {3}; [4 5], [], int8(6)});
show_reads(int16([7 8 9]));
show_reads(single([1.5 2.5]));
show_reads([1+2i, 3]);
show_reads(sparse([0 5 0]));
show_reads(reshape(1:8, 2, 2, 2));
show_reads(struct('f', {1, 2}));
show_reads(zeros(1, 0));
show_reads(["x", "y"]);
show_reads(NaN(2));

% The same reads at the top.
v = [10 20 30; 40 50 60];
i = 2; j = 3;
disp([v(i), v(i, j), v(end), v(1, end), v(i - 1, j - 1)]);
for bad = [0 7 2.5 -1]
    try
        disp(v(bad));
    catch err
        disp(err);
    end
end
try
    disp(v(3, 1));
catch err
    disp(err);
end
try
    disp(undefined_thing(2));
catch err
    disp(err);
end

% A read gives a value of its own: later stores into either side leave the other alone.
c = {[1 2 3], 'text', {4, 5}};
x = c{1}; x(1) = 99; disp(c{1}); disp(x);
c{1}(2) = -1; disp(x);
y = v(1); v(1) = 7; disp([y, v(1)]);
inner = c{3}; disp(class(inner)); disp(inner{2});
t = c{2}; t(1) = 'T'; disp(c{2}); disp(t);

% Loops that read and store element by element, in the function and at the top.
f = @(x) x * 2;
r = zeros(1, 4); w = [1 2 3 4]; q = num2cell(w);
for k = 1:4, r(k) = f(w(k)) + f(q{k}); end
disp(r);
r2 = r; r(2) = 5; disp(r2); disp(r);
z = 'hello'; u = '';
for k = numel(z):-1:1, u(end + 1) = z(k); end
disp(u);
b = logical([1 0 1]); cnt = 0;
for k = 1:3, if b(k), cnt = cnt + 1; end, end
disp(cnt);
