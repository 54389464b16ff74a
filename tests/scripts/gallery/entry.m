% gallery's own work: the two fixed matrices, the class option (prefix, case, string scalars),
% the name table, the number form and the messages of each step.
csv('%d', gallery(3))
csv('%d', gallery(5))
fprintf('%s %s %s %s\n', class(gallery(5, 'S')), class(gallery(3, 'DOUBLE')), class(gallery(3, "single")), class(gallery(3, 7)))
show('gallery(3, 7)', gallery(3, 7) - gallery(3))
show('string name', gallery("minij", 3) - gallery('minij', 3))
calls = {{4}, {3.5}, {true}, {[3 5]}, {['ab'; 'cd']}, {'Minij', 3}, {'', 3}, {3, 'foo'}, {'foo', 'bar'}, ...
         {3, ''}, {'minij', 'double'}, {'minij'}, {'cycol', 'a', 2}};
refusals(calls)
try
  gallery();
catch err
  disp(err);
end
% The option converts only the first result; a sparse result comes back full.
show('poisson double', gallery('poisson', 2, 'double'))
show('poisson single', gallery('poisson', 2, 'single'))
show('pei complex single', gallery('pei', 2, single(1i), 'double'))
show('pei complex double', gallery('pei', 2, 1i, 'single'))
show('circul int8 double', gallery('circul', int8(2), 'd'))
[a, b] = gallery('uniformdata', 1, 0, 'single');
fprintf('%s %s %d\n', class(a), class(b), double(a == single(gallery('uniformdata', 1, 0))));
% Generator errors pass through and nothing is converted.
try
  gallery('fiedler', 2.5, 'single');
catch err
  disp(err);
end
