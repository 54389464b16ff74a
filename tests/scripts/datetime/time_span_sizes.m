% Results whose size comes from a time span: a span that would need more elements than memory
% holds fails at once with the out-of-memory message, before any element is made.
ends = timetable([datetime(1, 1, 1); datetime(9999, 1, 1)], [1; 2]);
spans = timetable([seconds(0); seconds(1e13)], [1; 2]);
second = calendarDuration(0, 0, 0, 0, 0, 1);
started = tic;
fails({
    @() retime(ends, 'secondly')
    @() synchronize(ends, ends, 'secondly')
    @() retime(ends, 'regular', 'TimeStep', seconds(1))
    @() retime(ends, 'regular', 'TimeStep', second)
    @() retime(ends, 'regular', 'SampleRate', 1)
    @() retime(spans, 'secondly')
    @() datetime(1, 1, 1) : second : datetime(9999, 1, 1)
    @() datetime(9999, 1, 1) : -second : datetime(1, 1, 1)
    @() datetime(1, 1, 1) : seconds(1) : datetime(9999, 1, 1)
});
fprintf('refused in under 5 s: %d\n', double(toc(started) < 5));
% An infinite last row time with a calendar step ends the grid at that time.
open_end = timetable([datetime(2024, 1, 1); datetime(Inf, 1, 1)], [1; 2]);
r = retime(open_end, 'regular', 'TimeStep', caldays(1));
r
% Grids that fit are built as before.
days = timetable([datetime(2024, 1, 1); datetime(2024, 1, 3, 12, 0, 0)], [1; 2]);
r = retime(days, 'daily');
r
size(datetime(2024, 1, 31) : calmonths(1) : datetime(2025, 1, 31))
