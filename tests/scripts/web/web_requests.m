% What reaches the server: statuses, query strings, addresses, headers and request bodies.
p = str2num(fileread('port.txt'));
u = sprintf('http://127.0.0.1:%d', p(1));
o = weboptions('Timeout', 5);
show = @(e) disp(strrep(e, u, '<u>'));
try, webread([u '/missing'], o); catch e, show(e), end
webread([u '/auth/once'], weboptions('Username', 'ann', 'Password', 's3cret', 'Timeout', 5))
try
    webread([u '/auth/never'], weboptions('Username', 'ann', 'Password', 's3cret', 'Timeout', 5));
catch e
    show(e)
end
% The password is kept but never shown.
w = weboptions('Username', 'ann', 'Password', 's3cret');
w.Password
try, weboptions('Colour', 'red'), catch e, disp(e), end
% Queries.
webread([u '/echo'], 'q', 'a b&c', o);
webread([u '/echo?x=1'], 'q', 5, '&r', true, o);
try, webread([u '/echo'], 'q', o); catch e, disp(e), end
try, webread([u '/echo'], 'q', {1}, o); catch e, disp(e), end
formats = {'csv', 'json', 'php', 'repeating'};
for f = 1:4
    webread([u '/echo'], 'k', ["a" "b"], weboptions('ArrayFormat', formats{f}, 'Timeout', 5));
end
try, webread([u '/echo'], 'k', 1, weboptions('ArrayFormat', 'CSV')); catch e, disp(e), end
% Addresses.
try, webread('ftp://x'); catch e, disp(e), end
try, webread('HTTP://x'); catch e, disp(e), end
try, webread('http:///p'); catch e, disp(e), end
try, webread('   '); catch e, disp(e), end
webread(['  ' u '/echo/a b?x=1 2&y=ä  '], o);
webread([u '/echo/ä'], o);
% Headers.
webread([u '/echo'], weboptions('HeaderFields', {'X-A', '1'; 'X-B', '2'}, 'KeyName', 'K', 'KeyValue', 'V', 'Timeout', 5));
webread([u '/echo'], weboptions('HeaderFields', {'accept', 'text/csv'}, 'ContentType', 'text', 'Timeout', 5));
try, webread([u '/echo'], weboptions('KeyValue', 'V')); catch e, disp(e), end
try, webread([u '/echo'], weboptions('Timeout', 'abc')); catch e, disp(e), end
% Request bodies.
webwrite([u '/echo'], [1 2 3], o);
webwrite([u '/echo'], o, 'a=1&b=2');
webwrite([u '/echo'], 'x', 1, 'y', 2, o);
webwrite([u '/echo'], 'héllo', weboptions('MediaType', 'text/plain', 'Timeout', 5));
webwrite([u '/echo'], struct('n', 1), weboptions('RequestMethod', 'put', 'Timeout', 5));
try, webwrite([u '/echo'], 'x', 1, 'y', o); catch e, disp(e), end
try, webwrite([u '/echo'], [1 2 3], weboptions('MediaType', 'text/plain')); catch e, disp(e), end
try, webwrite([u '/echo'], 1, weboptions('RequestMethod', 'get')); catch e, disp(e), end
% Redirects: a loop ends, and none leads to another protocol.
try, webread([u '/loop'], o); catch e, disp(e), end
try, webread([u '/toftp'], o); catch e, disp(regexprep(e, ':.*', '')), end
try, [a, b, c, d] = webread([u '/text']); catch e, disp(e), end
webread([u '/quit'], o);
