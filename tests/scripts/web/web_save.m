% websave: the final name, the file's bytes, and no file after a failed transfer.
p = str2num(fileread('port.txt'));
u = sprintf('http://127.0.0.1:%d', p(1));
o = weboptions('Timeout', 5);
f = websave('out', [u '/data.csv'], o);
strcmp(f, fullfile(pwd, 'out.csv'))
fileread('out.csv')
f = websave('page', [u '/'], o);
strcmp(f, fullfile(pwd, 'page.html'))
f = websave('page.txt', [u '/'], o);
strcmp(f, fullfile(pwd, 'page.txt.html'))
f = websave('q', [u '/data.csv'], 'a', 1, o);
strcmp(f, fullfile(pwd, 'q'))
% A 404 creates no file and leaves an existing one as it was.
try, websave('none', [u '/missing'], o); catch e, disp(strrep(e, u, '<u>')), end
isfile('none') || isfile('none.csv')
fid = fopen('kept.csv', 'w'); fprintf(fid, 'old'); fclose(fid);
try, websave('kept.csv', [u '/missing.csv'], o); catch e, disp(strrep(e, u, '<u>')), end
fileread('kept.csv')
% A refused connection leaves no temporary file beside the target.
try, websave('kept.csv', sprintf('http://127.0.0.1:%d/data.csv', p(4)), o); catch e, end
fileread('kept.csv')
d = dir('.websave_*'); numel(d)
try, websave('', [u '/data.csv'], o); catch e, disp(e), end
try, websave('nofolder/x.csv', [u '/data.csv'], o); catch e, disp(strrep(e, pwd, '<pwd>')), end
try, f = websave('a', [u '/data.csv']); [f, g] = websave('a', [u '/data.csv']); catch e, disp(e), end
webread([u '/quit'], o);
