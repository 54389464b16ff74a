% caldiff: calendar differences of successive datetimes.
t = [datetime(2024, 1, 31) datetime(2024, 3, 1) datetime(2024, 3, 1)];
c = caldiff(t)
disp(calmonths(c))
w = [datetime(2024, 1, 1) datetime(2024, 1, 20)];
calweeks(caldiff(w, 'Weeks'))
caldiff(w, 'Weeks')
caldiff(w, {'weeks', 'days'})
q = [datetime(2020, 2, 10) datetime(2024, 7, 15)];
caldiff(q, {'years', 'quarters'})
caldiff(q, {'years', 'quarters', 'months'})
caldiff(q, "Mon")
caldiff([datetime(2024, 1, 1) datetime(2024, 1, 3, 5, 30, 0)], 'time')
caldiff([datetime(2024, 1, 1); datetime(2024, 2, 15); datetime(2023, 12, 25)])
% Sizes: along the first non-singleton dimension, or the given one.
g = datetime(2024, 1, [1 5 9; 2 6 12]);
size(caldiff(datetime(2024, 1, 1)))
size(caldiff(NaT(0, 0)))
size(caldiff(g, 'Days', 2))
caldiff(g, 'Days', 2)
size(caldiff(g, 'Days', 3))
caldiff(g, 'days', 1)
% NaT in a pair, and infinite ends.
caldiff([datetime(2024, 1, 1) NaT datetime(2024, 2, 1)])
errors = {
    'caldiff()'
    'caldiff(w, ''days'', 1, 2)'
    '[a, b] = caldiff(w)'
    'caldiff(5)'
    'caldiff(w, ''d'', 0)'
    'caldiff(w, ''d'', 1.5)'
    'caldiff(w, ''x'')'
    'caldiff(w, 5)'
};
for k = 1:numel(errors)
    try, eval(errors{k}); disp('no error'), catch err, disp(err), end
end
