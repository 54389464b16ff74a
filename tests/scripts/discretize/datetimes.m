% Datetime data: unit words, counts, duration and calendarDuration widths, edge vectors, names.
t = datetime(2020, 1, 15, 13, 0, 0) + hours([0 20 43]);
[Y, E] = discretize(t, 'day'); disp(mat2str(Y)); show_edges(E);
show_names(discretize(t, 'day', 'categorical'));
[Y, E] = discretize(t, 'week'); show_edges(E);
show_names(discretize(t, 'week', 'categorical'));
show_names(discretize(datetime(2020, 1, 5) + days([0 10]), 'week', 'categorical'));
show_names(discretize(datetime(2020, [1 4], 10), 'month', 'categorical'));
show_names(discretize(datetime(2020, [1 4], 10), 'quarter', 'categorical'));
show_names(discretize(datetime([2019 2020], 6, 1), 'year', 'categorical'));
[Y, E] = discretize(datetime(2003, 5, 1, 0, 0, 0.25), 'decade'); show_edges(E);
show_names(discretize(datetime([2003 2021], 5, 1), 'decade', 'categorical'));
[Y, E] = discretize(datetime([1950 2020], 1, 1), 'century'); show_edges(E);
[Y, E] = discretize(datetime(2020, 1, 16), 'day'); show_edges(E);
[Y, E] = discretize(datetime(2020, 1, 1) + days([0 3]), 'second'); disp(size(E)); disp(mat2str(Y)); show_edges(E(1:2));
[Y, E] = discretize(datetime([1950 2020], 1, 1), 'century'); show_edges(E);
[Y, E] = discretize(datetime(2020, 1, 16, 10, 20, 30), 'hour'); show_edges(E);
[Y, E] = discretize(datetime(2020, 1, 16, 10, 20, 30), 'mo'); show_edges(E);
% Bin counts.
r = datetime(2020, [1 7], [15 20]);
[Y, E] = discretize(r, 4); disp(mat2str(Y)); show_edges(E);
[Y, E] = discretize(r, 3); show_edges(E);
[Y, E] = discretize(r, 1); show_edges(E);
[Y, E] = discretize(r, 2); show_edges(E);
[Y, E] = discretize(NaT(1, 2), 2); disp(mat2str(Y)); show_edges(E);
% Duration and calendarDuration widths.
q = datetime(2020, 1, 15, 10, [7 50], 0);
[Y, E] = discretize(q, minutes(15)); disp(mat2str(Y)); show_edges(E);
[Y, E] = discretize(datetime(2020, 1, [15 17], 6, 0, 0), days(1)); show_edges(E);
[Y, E] = discretize(datetime(2020, 1, 15, 10, 0, 0), hours(1)); disp(mat2str(Y)); show_edges(E);
[Y, E] = discretize(datetime(2020, 1, 15, 10, 0, 0.7), milliseconds(250)); disp(mat2str(Y)); show_edges(E);
[Y, E] = discretize(datetime(2020, [1 8], 15), calquarters(1)); disp(mat2str(Y)); show_edges(E);
[Y, E] = discretize(datetime(2020, 1, [15 30]), calweeks(1)); disp(mat2str(Y)); show_edges(E);
[Y, E] = discretize(NaT, 'day'); disp(mat2str(Y)); show_edges(E);
[Y, E] = discretize(NaT, hours(1)); show_edges(E);
[Y, E] = discretize(datetime(2020, 1, 1, 0, 0, 0) + milliseconds([0 0.55 1]), milliseconds(0.1)); disp(mat2str(Y));
% Given edges, zones, names and values.
e = datetime(2020, 1, [1 10 20], 'Format', 'dd/MM/uuuu');
[Y, E] = discretize(datetime(2020, 1, [5 10 25]), e); disp(mat2str(Y)); show_edges(E);
show_names(discretize(datetime(2020, 1, [5 10]), e, 'categorical'));
show_names(discretize(datetime(2020, 1, [5 10]), e, 'categorical', 'IncludedEdge', 'right'));
show_names(discretize(datetime(2020, 1, 5), e([1 2]), 'categorical'));
show_names(discretize(datetime(2020, 1, 5), e([1 2]) + hours(1), 'categorical'));
[C, E] = discretize(t, 'day', 'categorical', {'uuuu/MM/dd'}); show_names(C); show_edges(E);
show_names(discretize(t, 'day', 'categorical', {'a', 'b', 'c'}));
Y = discretize(t, 'day', datetime(2021, 1, 1:3)); show_edges(Y);
Y = discretize(t, 'day', hours(1:3)); show_edges(Y);
Y = discretize(t, 'day', calmonths(1:3)); disp(class(Y));
z = datetime(2020, 3, [7 9], 12, 0, 0, 'TimeZone', 'America/New_York');
[Y, E] = discretize(z, 'day'); show_edges(E); disp(mat2str(hours(E(2:4) - E(1:3))));
tries = {
  {1:3, 2, t}
  {t, 'm'}
  {t, 'fortnight'}
  {t, z}
  {z, e}
  {t, e(1)}
  {t, e'}
  {t, [e; e]}
  {t, [e(2) e(1)]}
  {t, [e(1) NaT]}
  {t, 0}
  {t, 2.5}
  {t, 1i}
  {t, {1}}
  {t, [1 2]}
  {t, hours(0)}
  {t, hours(-1)}
  {t, hours([1 2])}
  {t, calmonths(0)}
  {t, calmonths(-1)}
  {t, 2^31}
  {t, 'day', 'categorical', {''}}
  {t, 'day', 'categorical', {'a', 'b'}}
  {[t NaT], 'day', [true false true]}
  {t, 'day', {1, 2, 3}}
  {t, 'day', [1 2], 'categorical', {'a', 'b', 'c'}}
};
show_refusals(@discretize, tries);
