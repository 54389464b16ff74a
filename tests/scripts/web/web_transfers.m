% Transfers that fail: a refused connection, a server that never answers, an untrusted
% certificate; a trusted one passes.
p = str2num(fileread('port.txt'));
closed = sprintf('http://127.0.0.1:%d/x', p(4));
try
    webread(closed, weboptions('Timeout', 5));
catch e
    disp(strrep(e, closed, '<closed>'))
end
silent = sprintf('http://127.0.0.1:%d/x', p(3));
tic;
try
    webread(silent, weboptions('Timeout', 1));
catch e
    disp(strrep(e, silent, '<silent>'))
end
took_bounded = toc < 4
secure = sprintf('https://127.0.0.1:%d/text', p(2));
try
    webread(secure, weboptions('Timeout', 5));
catch e
    disp(regexprep(e, '\]: .*', ']: <text>'))
end
webread(secure, weboptions('Timeout', 5, 'CertificateFilename', 'cert.pem'))
try
    webread(secure, weboptions('Timeout', 5, 'CertificateFilename', 'nothing.pem'));
catch e
    disp(e)
end
webread(sprintf('http://127.0.0.1:%d/quit', p(1)), weboptions('Timeout', 5));
