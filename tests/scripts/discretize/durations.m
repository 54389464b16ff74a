% Duration data: widths, unit words, counts, edge vectors and their names.
x = hours([1.5 4 10]);
[Y, E] = discretize(x, 'hour'); disp(mat2str(Y)); disp(mat2str(hours(E)));
[Y, E] = discretize(hours([2 2]), 'hour'); disp(mat2str(Y)); disp(mat2str(hours(E)));
[Y, E] = discretize(hours([0.5 5 9.5]), 3); disp(mat2str(Y)); disp(mat2str(hours(E)));
[Y, E] = discretize(hours([0.5 9.5]), 1); disp(mat2str(hours(E)));
[Y, E] = discretize(hours([0.5 9.5]), 2); disp(mat2str(hours(E)));
[Y, E] = discretize(days([1 800]), 'year'); disp(mat2str(days(E)));
[Y, E] = discretize(minutes([7 50]), minutes(15)); disp(mat2str(Y)); disp(mat2str(minutes(E)));
[Y, E] = discretize(hours([NaN Inf]), hours(2)); disp(mat2str(Y)); disp(mat2str(hours(E)));
[Y, E] = discretize(seconds([1 2 3]), seconds([0 2 4])); disp(mat2str(Y)); disp(class(E)); disp(mat2str(seconds(E)));
disp(mat2str(discretize(seconds([0 2 4]), seconds([0 2 4]), 'IncludedEdge', 'right')));
disp(mat2str(discretize(hours([1 5]), 'SEC') > 0));
Y = discretize(hours([1 5]), hours([0 2 6]), [10 20]); disp(mat2str(Y));
Y = discretize(hours([1 5]), hours([0 2 6]), hours([10 20])); disp(class(Y)); disp(mat2str(hours(Y)));
show_cats(discretize(hours([1 5]), hours([0 2 6]), 'categorical'));
show_cats(discretize(hours([1 5]), hours([0 2 6]), 'categorical', {'hh:mm'}));
show_cats(discretize(hours([1 5]), hours([0 2 6]), 'categorical', {''}));
show_cats(discretize(hours([1 5]), hours([0 2 6]), 'categorical', {'a', 'b'}));
[Y, E] = discretize(milliseconds([0 0.55 1]), milliseconds(0.1)); disp(mat2str(Y)); disp(size(E)); disp(milliseconds(E(11)) == 1);
tries = {
  {hours(1), 'week'}
  {hours(1), 'm'}
  {hours(1), 'mo'}
  {hours(1), hours(0)}
  {hours(1), hours(NaN)}
  {hours(1), -hours(1)}
  {hours(1), hours(zeros(1, 0))}
  {hours(1), hours([2 1])}
  {hours(1), hours([0 NaN])}
  {hours(1), hours(ones(2, 2))}
  {hours(1), 0}
  {hours(1), 2.5}
  {hours(1), {1}}
  {hours(1), 2^31}
  {hours(1), hours([0 2]), calmonths([1])}
  {hours(1), hours([0 2]), 'categorical', {'a', 'b'}}
  {hours(1), hours([0 2]), [1 2]}
  {hours(1), hours([0 2]), [1 2], 'categorical', {'a'}}
};
show_refusals(@discretize, tries);
