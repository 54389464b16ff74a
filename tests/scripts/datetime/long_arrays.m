% Components and shifts of a long array, which is done in parallel parts, equal those of the
% same instants taken a thousand at a time: irregular steps with fractions of a second over
% about twenty years, NaT, infinities and instants beyond year 270000 inside the runs.
n = 80000;
x = 631152000 + (0:n-1)' * 7919.3705;
x([3 40000 79999]) = NaN;
x([12345 23456]) = [Inf -Inf];
x([50000 60001]) = [1e13 -9e12];
zones = {'UTC', 'Europe/Berlin', 'America/Sao_Paulo', 'Asia/Kolkata'};
names = {'hour', 'minute', 'second', 'year', 'month', 'day', 'hour()', 'second of day', 'day of year', ...
         'month()', 'start of day', 'end of hour', 'next month', 'start of week'};
for z = 1:numel(zones)
    t = datetime(x, 'ConvertFrom', 'posixtime', 'TimeZone', zones{z});
    whole = component_values(t);
    pieces = cell(size(whole));
    for first = 1:1000:n
        p = component_values(t(first:min(n, first + 999)));
        for k = 1:numel(p), pieces{k} = [pieces{k}; p{k}]; end
    end
    differ = names(~cellfun(@isequaln, whole, pieces));
    if isempty(differ), differ = {'none'}; end
    h = whole{1};
    fprintf('%-17s %d values, NaN hours %d, hours sum to %d, differing: %s\n', zones{z}, numel(h), ...
            nnz(isnan(h)), sum(h(~isnan(h))), strjoin(differ, ', '));
end
