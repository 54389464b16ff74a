% Aggregating datetime, duration and categorical variables over bins with missing elements, an
% empty bin and ties: each result keeps its type, time zone, format and categories. Datetimes
% in Berlin across the spring change; 'count' counts undefined elements too.
t0 = datetime(2024,3,31,1,0,0,'TimeZone','Europe/Berlin');
O = categorical({'lo';'hi';'';'mid';'lo';'hi'}, {'lo','mid','hi'}, 'Ordinal', true);
N = categorical({'b';'a';'';'c';'a';'b'});
T = timetable(seconds([0;0;0;1;1;3]), t0 + hours([0;2;NaN;1;1;5]), minutes([3;NaN;1;2;4;5]), O, N);
runs = {
    'mean',       1:2
    'sum',        2
    'median',     1:3
    'mode',       1:4
    'min',        1:3
    'max',        1:3
    'count',      1:4
    'firstvalue', 1:4
    'lastvalue',  1:4
};
for k = 1:size(runs, 1)
    S = retime(T(:, runs{k, 2}), seconds(0:3), runs{k, 1});
    fprintf('%s:', runs{k, 1});
    c = varfun(@class, timetable2table(S), 'OutputFormat', 'cell'); fprintf(' %s', c{:});
    fprintf('\n');
    disp(S)
end
% 1e5 instants far from the epoch (0, 1 and 2 ms past a time in 2500) averaged without loss.
D = timetable(seconds(zeros(1e5, 1)), datetime(2500,1,1,'TimeZone','UTC') + seconds(mod((0:1e5-1)', 3) / 1000));
S = retime(D, seconds([0 1]), 'mean'); x = second(S.Var1); fprintf('%.3f ms\n', 1000 * x(1));
cases = {
    'retime(T(:, 4), seconds(0:3), ''median'')'
    'retime(T(:, 3), seconds(0:3), ''mean'')'
    'retime(T(:, 1), seconds(0:3), ''sum'')'
    'retime(T(:, 2), seconds(0:3), ''prod'')'
    'retime(T(:, 3), seconds(0:3), ''sum'')'
};
for k = 1:numel(cases)
    fprintf('%s ->', cases{k});
    try
        eval(cases{k});
    catch e
        fprintf(' error: ');
        disp(e);
    end
end
