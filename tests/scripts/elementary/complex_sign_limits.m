% sign, conj, angle, complex and the integer limits over the classes they take, and their messages.
show('sign int8', sign(int8([-5 0 7])))
show('sign uint16', sign(uint16([0 9])))
show('sign int64 min', sign(intmin('int64')))
show('sign double', 1 ./ sign([-2 -0 0 3 NaN -Inf]))
show('sign single', sign(single([-0.5 2])))
show('sign 3+4i', sign(3 + 4i))
show('sign -2+0i', sign(complex(-2, 0)))
show('sign complex zero', sign(complex(0, 0)))
show('sign Inf+0i', sign(complex(Inf, 0)))
c = 'a b'; c(2) = 0;
show('sign char', sign(c))
show('sign char bytes', sign('é'))
show('sign logical', sign([true false]))
show('sign sparse', sign(sparse([-3 0 NaN])))
show('sign sparse logical', sign(sparse([true false true])))
show('sign sparse complex', sign(sparse([0 3i; 0 0])))
show('sign sparse complex 0x5', sign(sparse(complex(zeros(0, 5)))))
show('conj', conj(complex(1, 0)))
show('conj -0 imag', 1 ./ imag(conj(complex(1, -0))))
show('conj single', conj(single(2 - 3i)))
show('conj int16', conj(int16([1 -2])))
show('conj logical', conj([true false]))
show('conj sparse logical', conj(sparse([true false])))
show('conj sparse complex', conj(sparse([0 1+2i])))
show('conj 3-d', size(conj(complex(ones(2, 1, 3), 1))))
show('angle reals', angle([0 -0 -5 Inf -Inf NaN]))
show('angle -1-0i', angle(complex(-1, -0)))
show('angle -1+0i', angle(complex(-1, 0)))
show('angle single complex', angle(single(1i)))
show('angle char', angle('abc'))
show('angle logical', angle(true(2, 1)))
show('angle sparse logical', angle(sparse(true(4, 5))))
show('angle sparse', angle(sparse([3; -2; NaN; 0])))
show('angle sparse complex', angle(sparse([0 1i])))
show('angle empty', angle(complex(zeros(0, 3))))
show('complex double', complex(2))
show('complex 1+2i', complex(1 + 2i))
show('complex single', complex(single(2)))
show('complex char', complex('A'))
show('complex logical', complex(true))
show('complex NaN', complex(NaN))
show('complex empty', complex(zeros(0, 3)))
show('complex complex single', complex(single(1 - 1i)))
z = complex([1; 2; 3], [10 20 30 40]);
show('complex column row', z)
show('complex single pair', complex(single(1), 2))
show('complex pair single', complex(1, single(2)))
show('complex char logical', complex('a', true))
show('complex -0 parts', 1 ./ imag(complex(1, -0)))
show('complex empty pair', complex(1, zeros(0, 3)))
show('complex 3-d', complex(ones(2, 3, 2), [1 2 3]))
show('intmax()', intmax())
show('intmin()', intmin())
show('intmax UINT8', intmax('UINT8'))
show('intmin int64', intmin('int64'))
show('intmax string uint64', intmax("uint64"))
disp(intmax("uint64"))
disp(intmin('int64'))
show('intmax like int16', intmax('like', int16([1 2 3])))
show('intmax LIKE uint32', intmax('LIKE', uint32([])))
show('intmax lik', intmax('lik', int8(0)))
show('intmax empty like', intmax('', int8(0)))
show('intmin int8', intmin('int8'))
show('intmin uint16', intmin('uint16'))
calls = {@() sign({1}), @() sign("s"), @() sign(1, 2), @() conj('a'), @() conj({}), ...
         @() angle(int32(1)), @() angle(1, 2), @() complex(int8(5)), @() complex(1, uint16(2)), ...
         @() complex({}, int8(1)), @() complex(sparse(1)), @() complex("s"), @() complex(1+2i, 3), ...
         @() complex(1, {}), @() complex(ones(2, 3), ones(3, 2)), @() complex(ones(2, 3), []), ...
         @() complex(1, 2, 3), @() complex(), @() intmax('double'), @() intmax('foo'), @() intmax(5), ...
         @() intmax(5, int8(1)), @() intmax('likes', int8(0)), @() intmax('int8', int8(0)), ...
         @() intmax('like', 1.5), @() intmax('like', true), @() intmax('int8', 'x', 3)};
for k = 1:numel(calls)
  try
    calls{k}();
    disp('no error');
  catch err
    disp(err);
  end
end
try
  [a, b] = intmax();
catch err
  disp(err);
end
try
  [a, b] = complex(1);
catch err
  disp(err);
end
