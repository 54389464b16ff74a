% Zeros of H_n, He_n and psi_n: GSL's tables below degree 21, the bracketed Newton above.
a = hermite_zero(4,[1 2]); b = hermite_func_zero(6,[1 2 3]);
disp(sprintf('%.14g,', a(1), a(2), hermite_prob_zero(4,2), hermite_prob_zero(3,1), b(1), b(2), b(3), hermite_zero(5,0), hermite_zero(30,3)))
% Degrees where GSL's own iteration never ends.
disp(sprintf('%.12g,', hermite_zero(324,1), hermite_func_zero(2000,1), hermite_prob_zero(2000,1)))
show(hermite_zero(2000,[1 500 999 1000]))
show(hermite_prob_zero(2000,[1 1000]))
show(hermite_func_zero(2.9,1.7))
show(hermite_func_zero([3 4],[1;2]))
disp(size(hermite_func_zero(4,[1;2])))
disp(size(hermite_zero([],[1 2 3])))
disp(class(hermite_func_zero(single(3),1)))
disp(class(hermite_zero(int32(4),int64(1))))
% Every positive zero of a high degree, in rising order and between the bounds.
z = hermite_zero(1000,1:500);
disp([all(diff(z) > 0), z(1) > 0, z(end) < sqrt(2001)])
% The zero at the origin of an odd high degree.
show([hermite_zero(2001,0) hermite_prob_zero(2001,0) hermite_func_zero(2001,0)])
