% timerange: endpoint kinds, interval words, calendar units and refusals.
t1 = datetime(2020, 3, 5, 13, 45, 10);
t2 = datetime(2020, 3, 9);
cases = {
    'timerange(datetime(2020,1,1), hours(1))'
    'timerange(t1, t2)'
    'timerange(hours(1), hours(2))'
    'timerange(hours(1), hours(2), ''closed'')'
    'timerange(hours(1), hours(2), ''OPEN'')'
    'timerange(hours(1), hours(2), ''openr'')'
    'timerange(t1, t2, ''closedright'')'
    'timerange(t1, t2, ''o'')'
    'timerange(t1, t2, ''m'')'
    'timerange(t1, t2, 5)'
    'timerange(t1, ''days'')'
    'timerange(datetime(2020,1,15), datetime(2020,3,2), ''months'')'
    'timerange(datetime(2021,8,20), datetime(2021,8,20), ''quarters'')'
    'timerange(datetime(2020,3,4), datetime(2020,3,8), ''weeks'')'
    'timerange(t1, t2, ''min'')'
    'timerange(t1, ''hours'')'
    'timerange(t1, ''years'')'
    'timerange(hours(1), ''days'')'
    'timerange(hours(1), hours(2), ''days'')'
    'timerange([t1; t2], ''days'')'
    'timerange([t1; t2], t2)'
    'timerange(5, t2)'
    'timerange(t1, {1})'
    'timerange(hours(1), ''01:30:00'')'
    'timerange(''00:10'', hours(2))'
    'timerange(hours(1), ''2020-01-01'')'
    'timerange(''-inf'', hours(2))'
    'timerange(''inf'', ''inf'')'
    'timerange(''nan'', t2)'
    'timerange(''inf'', ''days'')'
    'timerange(t1, ''Inf'')'
    'timerange(''-inf'', ''01:00:00'')'
    'timerange(''nat'', t2)'
    'timerange(''01-Mar-2020'', t2)'
    'timerange(''05-Mar-2020 10:00:00'', ''days'')'
    'timerange(t1)'
    'timerange(t1, t2, ''open'', 1)'
};
for k = 1:numel(cases)
    fprintf('%s ->', cases{k});
    try
        disp(eval(cases{k}));
    catch e
        fprintf(' error: ');
        disp(e);
    end
end
