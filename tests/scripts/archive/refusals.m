% Bad inputs raise their message before anything is written; an earlier archive stays as it was.
before = fileread('b.tar');
calls = {
    @() tar('b.tar', {'src.old/*.m'})
    @() zip('z.zip', 'src/*/a.m')
    @() tar('b.tar', 'missing.txt')
    @() tar('b.tar', {'x.txt', 'missing.txt'})
    @() gzip('d*/x.txt')
    @() tar('b.tar', {})
    @() tar('b.tar', '.')
    @() zip(5, 'x.txt')
    @() tar('b.tar')
    @() tar('b.tar', 'x.txt', 'r', 4)
    @() unzip('no.zip')
    @() unzip('src.old/a.zip')
    @() untar('x.txt')
    @() gzip('missing.txt')
    @() gunzip('missing.gz')
};
for k = 1:numel(calls)
    try
        calls{k}();
        disp('no error');
    catch err
        disp(err);
    end
end
disp(double(strcmp(fileread('b.tar'), before)))
disp(double([isfile('z.zip') isfile('missing.txt.gz')]))
% Nothing is left behind: no partial archive, no temporary file.
listing = dir('.*');
disp(sort({listing.name}))
disp(double(isfile('src.old/a.zip')))
% A file that is no gzip file is passed over by gunzip.
got = gunzip('notes.txt')
