% native2unicode and unicode2native.
unicode2native("你好", 'GBK')
s = native2unicode(uint8([196 227 186 195]), 'GBK')
size(s)
native2unicode([196 227 186 195], 'gbk')
unicode2native('abc')
unicode2native('€', 'windows-1252')
unicode2native('ü', 'ascii')
x = unicode2native('ab', 'UTF-16BE')
% Element rules before decoding: saturation, truncation, NaN, logicals, complex values.
unicode2native(native2unicode([65 300 -5 66.9 NaN]))
unicode2native(native2unicode(int8([-1 65])))
unicode2native(native2unicode(true))
native2unicode(int16([72 105]))
native2unicode(single([72.9 105.2]))
native2unicode([72+3i 105.5])
% Columns stay columns; non-ASCII text in a column gets a warning.
c = native2unicode([72; 105])
c = native2unicode([200; 201], 'latin1');
size(c)
% Text passes through (after the encoding is checked); empty inputs keep their size.
native2unicode('abc', 'GBK')
native2unicode("abc")
size(native2unicode(zeros(1, 0)))
size(native2unicode([]))
size(unicode2native(''))
size(unicode2native(char(zeros(0, 1))))
size(unicode2native(""))
unicode2native('', 'no-such-charset')
errors = {
    'native2unicode()'
    'native2unicode(65, ''utf-8'', 1)'
    '[a, b] = native2unicode(65)'
    'native2unicode({65})'
    'native2unicode(["a" "b"])'
    'native2unicode(ones(2, 2))'
    'native2unicode(ones(1, 2, 2))'
    'native2unicode(65, 5)'
    'native2unicode(''abc'', ''No-Such-Charset'')'
    'unicode2native([''ab''; ''cd''])'
    'unicode2native(65)'
    'unicode2native(''a'', ''no-such-charset'')'
    'unicode2native(''a'', {1})'
};
for k = 1:numel(errors)
    try, eval(errors{k}); disp('no error'), catch err, disp(err), end
end
