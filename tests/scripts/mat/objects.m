% datetime, duration and calendarDuration values through save and load, alone, empty, and inside
% cells and structs, compressed and not; the zone of a saved datetime stays in the workspace.
d = datetime(2020, 1, 2, 3, 4, 5) + days(0:2); u = hours(reshape(1:8, 2, 2, 2));
c = calyears(1) + calquarters(2) + calmonths(3) + calweeks(1) + caldays(2) + seconds(0.25);
z = datetime(2020, 1, 2, 'TimeZone', 'Asia/Tokyo'); n = [datetime(2020, 1, 1) NaT];
e = strings(0, 3); f = hours(zeros(2, 0)); g = datetime(2020, 1, 1) + days(zeros(0, 4)); h = calmonths(zeros(3, 0));
m = {1, "x", d; u, c, {["p" "q"], seconds(-1.5)}};
st = struct('a', {u, 7}, 'b', {{"in"}, calweeks(2)});
names = {'d', 'u', 'c', 'z', 'n', 'e', 'f', 'g', 'h', 'm', 'st'};
for k = 1:2
  if k == 1, save('o.mat', names{:}, '-nocompression'); else, save('o.mat', names{:}); end
  S = load('o.mat');
  disp([isequal(S.d, d), isequal(S.u, u), isequal(S.c, c), isequal(S.m, m), isequal(S.st, st)])
  disp([isequal(size(S.e), [0 3]) isequal(size(S.f), [2 0]) isequal(size(S.g), [0 4]) isequal(size(S.h), [3 0])])
  disp({class(S.e), class(S.f), class(S.g), class(S.h)})
  disp(isnat(S.n)), disp(size(S.u)), disp(posixtime(S.z) == posixtime(z))
end
disp(hours(tzoffset(z)))
disp(S.c), disp(S.m{2, 2})
