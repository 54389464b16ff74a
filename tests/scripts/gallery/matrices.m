% cauchy, chow, circul, compar and fiedler: values, element classes, sparse forms and refusals.
csv('%g', gallery('chow', 3, 2), gallery('circul', [7 9]), gallery('fiedler', [1 4; 2 9]))
csv('%g', gallery('compar', [2 -5 1; 7 3 -4; 0 1 6], 1))
csv('%.4f', gallery('cauchy', 3))
show('cauchy 2x3 and 6', gallery('cauchy', [1 3 5; 2 4 6], 6:-1:1))
show('cauchy empty', gallery('cauchy', []))
show('cauchy single', gallery('cauchy', single(2)))
show('cauchy double and single', gallery('cauchy', [0.1 0.2], single([0.3 0.7])))
show('cauchy real and complex', gallery('cauchy', [1 2], [complex(1, -0) 2i]))
show('cauchy complex single', gallery('cauchy', single([1i 2]), [1 1]))
show('cauchy zero sums', gallery('cauchy', [1 -1], [-1 1]))
show('cauchy complex zero sum', gallery('cauchy', [1i 0], [-1i 0]))
show('chow 4', gallery('chow', 4))
show('chow 3 2 10', gallery('chow', 3, 2, 10))
show('chow 1', gallery('chow', 1, 3, 4))
show('chow alpha -0', gallery('chow', 3, -0))
show('chow NaN', gallery('chow', 2, NaN))
show('chow single alpha', gallery('chow', 3, single(1.1)))
show('chow single double delta', gallery('chow', 2, single(1), 0.1))
show('chow complex', gallery('chow', 4, 1i))
show('chow complex single double delta', gallery('chow', 2, single(1i), 0.1))
show('chow double complex delta', gallery('chow', 2, 2, 1 - 1i))
show('circul 3', gallery('circul', 3))
show('circul int8', gallery('circul', int8(4)))
show('circul 2x2', gallery('circul', [1 2; 3 4]))
show('circul one element', gallery('circul', ones(1, 1, 1) * 2))
show('circul empty', gallery('circul', zeros(0, 3, 'single')))
disp(gallery('circul', ['ab'; 'cd']))
r = gallery('circul', true); fprintf('circul true: %s %d %d\n', class(r), numel(r), double(r));
show('circul uint64', gallery('circul', uint64([1 2^60])))
S = sparse(2, 2); S(1, 2) = 5;
show('circul sparse', gallery('circul', S))
show('circul sparse zero', gallery('circul', sparse(2, 3)))
show('circul sparse 0x0', gallery('circul', sparse([])))
show('circul sparse 1x1', gallery('circul', sparse(3)))
show('circul sparse complex', gallery('circul', sparse([0 1i 0])))
show('circul sparse single', gallery('circul', sparse(single([2 0 1]))))
show('compar k 0', gallery('compar', [1 -2; 3 4]))
show('compar k 1', gallery('compar', [1 -2; 3 4], 1))
show('compar complex', gallery('compar', [3+4i 1; 0 2]))
show('compar 2x3', gallery('compar', [1 -2 3; -4 5 -6], 1))
show('compar 3x2', gallery('compar', [1 -2; 3 4; -5 6], 0))
show('compar 3x2 k 1', gallery('compar', [1 -2; 3 4; -5 6], 1))
show('compar NaN', gallery('compar', [NaN 2; NaN -3], 1))
show('compar NaN k 0', gallery('compar', [1 NaN; 2 3]))
show('compar zero rows', gallery('compar', [5 0; 0 6], 1))
show('compar empty', gallery('compar', zeros(0, 3, 'single')))
show('compar single complex', gallery('compar', single([1i 2; 3 4])))
S = sparse([0 2 0; 0 -3 0; 0 0 0]);
show('compar sparse k 1', gallery('compar', S, 1))
show('compar sparse k 0', gallery('compar', sparse([1 -2; 0 -4])))
show('compar sparse complex', gallery('compar', sparse(single([3+4i 0; 1 0])), 1))
show('compar sparse empty', gallery('compar', sparse(3, 0), 1))
show('fiedler 4', gallery('fiedler', 4))
show('fiedler 1', gallery('fiedler', 1))
show('fiedler -3', gallery('fiedler', -3))
show('fiedler empty', gallery('fiedler', []))
show('fiedler single', gallery('fiedler', single([1 3])))
show('fiedler complex', gallery('fiedler', [1+1i, 4+5i]))
show('fiedler complex single', gallery('fiedler', single([1+1i, 4+5i])))
show('fiedler NaN Inf', gallery('fiedler', [1 NaN Inf Inf]))
show('fiedler 3-D', gallery('fiedler', reshape([1 2 4 8], 1, 2, 2)))
calls = {{'cauchy', 1:3, 2}, {'cauchy', 2.5}, {'cauchy', 0}, {'cauchy', complex(3, 0)}, {'cauchy', int32(3)}, ...
         {'cauchy', true}, {'cauchy', sparse(3)}, {'cauchy', 1, 2, 3}, ...
         {'chow', 0}, {'chow', 2.5}, {'chow', []}, {'chow', 3, [1 2]}, {'chow', 3, int8(2)}, ...
         {'chow', 3, 1, sparse(1)}, {'chow', 1, 2, 3, 4}, ...
         {'circul', {1}}, {'circul', sparse(true)}, {'circul', struct()}, {'circul', ["s" "t"]}, {'circul', 0}, ...
         {'circul', -2}, {'circul', NaN}, {'circul', false}, {'circul', complex(2, 0)}, {'circul', sparse(1, 1)}, ...
         {'circul', sparse(1i)}, {'circul', 1, 2}, ...
         {'compar', [1 2; 3 4], 2}, {'compar', [1 2], 0.5}, {'compar', [1 2], [0 1]}, {'compar', int8([1 2]), 5}, ...
         {'compar', int8([1 2])}, {'compar', ['ab'; 'cd']}, {'compar', ones(2, 2, 2)}, ...
         {'fiedler', 2.5}, {'fiedler', NaN}, {'fiedler', complex(3, 0)}, {'fiedler', int8(3)}, {'fiedler', true}, ...
         {'fiedler', sparse([1 2])}, {'fiedler', 1, 2}};
refusals(calls)
try
  [a, b] = gallery('circul', 3);
catch err
  disp(err);
end
