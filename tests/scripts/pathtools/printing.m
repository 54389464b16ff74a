% type prints a file whole, however many parts it is read in, the last line ended: also when an
% earlier search-path folder holds a folder of the same name, before the registry follows the
% folders and after.
mkdir('a'); mkdir('b'); mkdir('a/long.txt'); mkdir('a/short.m');
fid = fopen('b/long.txt', 'w');
for k = 1:1500, fprintf(fid, 'line %d of a long file\n', k); end
fprintf(fid, 'the last line, not ended');
fclose(fid);
fid = fopen('b/short.m', 'w'); fprintf(fid, '%% short.m of b'); fclose(fid);
fid = fopen('b/ended.txt', 'w'); fprintf(fid, 'one\n\ntwo\n'); fclose(fid);
addpath('a', 'b');
text = fileread('b/long.txt');
for round = 1:2
    printed = evalc('type long.txt');
    fprintf('%d bytes read, %d printed, the same text %d\n', numel(text), numel(printed), ...
            double(isequal(printed, [newline text newline])));
    type short
    type ended.txt
    pause(0.3); rehash;
end
% A name with an extension is taken as it is; without one (a leading '.' starts none) its .m file
% is taken too.
names = {'dot.ext', '.hidden', 'tail.', '..', 'plain'};
for k = 1:numel(names)
    fid = fopen(['b/' names{k} '.m'], 'w'); fprintf(fid, '%% %s.m of b\n', names{k}); fclose(fid);
    try, type(names{k}), catch err, disp(err), end
end
