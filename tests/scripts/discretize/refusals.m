% discretize's refusals of data, counts, edges, bin values and category names.
t = datetime(2020, 1, 1);
s.a = 1;
tries = {
  {1:3}
  {1:3, 0}
  {1:3, -2}
  {1:3, 2.5}
  {1:3, NaN}
  {1:3, Inf}
  {1:3, 'a'}
  {1:3, 1i}
  {1:3, 2^31}
  {1:3, 2^40}
  {1:3, []}
  {1:3, [3 2 1]}
  {1:3, [1 NaN 2]}
  {1:3, ones(2, 2)}
  {1:3, 'ab'}
  {1:3, {1 2}}
  {{1}, 2}
  {'abc', 2}
  {1:3, 2, t}
  {5, [0 1 2], [true false]}
  {1, [0 2], 1i}
  {1, [0 2], {1}}
  {1, [0 2], s}
  {1:10, 3, [10 20]}
  {1:10, 3, 'abc'}
  {1:10, 3, 'categorical', {'a', 'b'}}
  {1:10, [1 1.000001 1.000002 1.000003], 'categorical'}
  {1:3, [0 5], 'categorical', {'a'; 'b'}}
  {1:3, [0 5], 'IncludedEdge', 'middle'}
  {1:3, [0 5], 'IncludedEdge', 'right', 'categorical'}
  {1:3, [0 5], 'categorical', 'IncludedEdge', 'right', 'categorical', 5}
  {1:3, [0 5], 'categorical', 'IncludedEdge', 'right', 'categorical', {'a', 'b'; 'c', 'd'}}
  {1:3, [0 5], 'Bogus', 1}
  {ones(2, 2, 2), [0 5], sparse([1])}
  {[0.5 9], [0 1 2], sparse([true false])'}
  {1, [0 2], duration(1, 0, 0)}
  {1, [0 2], categorical(1)}
};
show_refusals(@discretize, tries);
try
  [a, b, c] = discretize(1:3, 2);
catch e
  disp(e);
end
