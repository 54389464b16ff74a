function v = component_values(t)
% The components and shifts of t that the comparison covers, as numbers.
[h, mi, s] = hms(t);
[y, mo, d] = ymd(t);
v = {h, mi, s, y, mo, d, hour(t), second(t, 'secondofday'), day(t, 'dayofyear'), month(t), ...
     posixtime(dateshift(t, 'start', 'day')), posixtime(dateshift(t, 'end', 'hour')), ...
     posixtime(dateshift(t, 'start', 'month', 'next')), posixtime(dateshift(t, 'start', 'week'))};
end
