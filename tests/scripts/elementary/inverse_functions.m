% Inverse circular and hyperbolic functions: one real-or-complex decision per array, branch-cut
% fixes, degree forms (bit for bit), sparse results and messages. libm values at 15 digits.
y = asin(2); csv('%.15g', real(y), imag(y))
cz = @(z) csv('%.15g', real(z), imag(z));
bits = @(z) csv('%.17g', real(z), imag(z));
cz(asin(-2)); cz(asin(Inf)); cz(asin(complex(2, 0))); cz(asin(complex(2, -0)));
disp([isreal(asin(NaN)) isreal(asin([0.5 2]))])
csv('%.17g', asind(0.5), atand(0.2), acosd(0.5), acscd(4), asecd(7))
csv('%.17g', acotd(1), asecd(-1), acosd(single(0.5)), acotd(-1), asind(1), atand(Inf))
disp(class(acosd(single(0.5))))
bits(asind(2));
bits(atan(2i)); bits(atan(-(2i))); bits(atan(0.5i)); bits(atand(2i)); cz(atan(1+2i)); bits(atan(complex(0, -2))); bits(atan(complex(-0, 2)));
disp([isreal(atanh([0.5 1])) isreal(atanh([0.5 2])) isreal(acoth([0.5 2])) isreal(acoth([0.5 1])) ...
      isreal(asec([2 -2])) isreal(acosh([1 0])) isreal(asech([0 0.5 1]))])
cz(acoth(1)); csv('%.17g', acoth([1 2]), acoth(2), acoth([NaN 3]));
cz(acos([NaN 2]));
csv('%.17g', acot(0), acot(-0), acot(Inf), acot(-Inf));
cz(acsc(0)); cz(asec(0)); cz(asec(-0)); csv('%.17g', acsch(-0), acsch(Inf)); cz(acsch(1i)); cz(acos(-Inf));
cz(acos(complex(2, 0))); cz(acos(complex(2, -0))); cz(acos(1+2i));
cz(acosh(-2)); cz(acosh(1-2i)); cz(acosh(1+2i)); cz(acosh(complex(0.5, -0)));
cz(asech(2)); cz(asech(-1)); cz(asech(0)); cz(asech(Inf)); cz(asech(-Inf)); cz(asech(1+1i)); cz(asech(complex(-0.5, 0)));
cz(acsc(0.5)); cz(acsc(-0.5)); cz(asec(0.5)); cz(asec(-0.5)); bits(acscd(1+1i)); bits(asecd(1+1i));
csv('%.15g', acsc([1 2 3; 2 3 4]), acscd([20 10 Inf]), asec([2 -2]), asecd([10 1 Inf]))
csv('%.15g', acosh([1 2 Inf]), atanh([0.5 1]), acoth([0 pi 2*pi 3*pi]), acsch([0 pi 2*pi 3*pi]), asech([0 0.5 1]))
disp(nnz(acos(sparse([0 0; 0 1]))))
s = acosh(sparse(3, 3)); disp([nnz(s) issparse(s) isreal(s)]); cz(full(s(2, 2)));
s = acos(sparse([2 0])); disp(issparse(s)); cz(full(s(2)));
s = acot(sparse(3, 3)); disp(nnz(s)); csv('%.17g', full(s(1)));
s = atanh(sparse([0 0.5 0 3])); disp([nnz(s) isreal(s)]); disp(find(s)');
s = acsc(sparse([2 0; 0 0])); disp(nnz(s)); cz(full(s(2)));
s = asech(sparse([2 0])); disp(nnz(s)); cz(full(s(2)));
disp(size(acos(complex(zeros(0, 2, 'single')))))
disp(class(acos(complex(zeros(0, 2, 'single')))))
x = linspace(-0.9, 0.9, 101); z = complex(x, 0.3);
f = {@asin, @acos, @atan, @acot, @acsc, @asec, @acosh, @atanh, @acoth, @acsch, @asech, @asind, @acosd};
same = true;
for k = 1:numel(f)
  a = f{k}(x(1:100)); b = f{k}(x); c = f{k}(z(1:100)); d = f{k}(z);
  same = same && isequaln(a, b(1:100)) && isequaln(c, d(1:100));
end
disp(same)
try, acos(int8(1)), catch e, disp(e), end
try, asind(true), catch e, disp(e), end
try, asech({1}), catch e, disp(e), end
try, acsc(1, 2), catch e, disp(e), end
try, asin(int8([])), catch e, disp(e), end
