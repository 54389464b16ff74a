% The outline of a file with a group, a soft link, chunked and plain datasets and attributes
f = 'ex.h5';
h5disp(f)
h5disp(f, '/', 'min')
h5disp(f, '/data/temp')
% The same file as a struct
i = h5info(f);
{i.Name, i.Links.Name, i.Links.Type, i.Links.Value, i.Groups.Name}
{i.Datasets.Name}
{i.Attributes.Name}
t = i.Groups.Datasets;
t.Dataspace, t.ChunkSize, t.Filters.Name, t.Filters.Data
s = h5info(f, '/scalar');
size(s.Dataspace.Size), s.Dataspace.Type
p = h5info(f, '//plain');
isempty(p.ChunkSize), isempty(p.Filters), p.Datatype.Type
e = h5info(f, '/en');
e.Datatype.Type.Type, [e.Datatype.Type.Member.Value]
% Errors
cases = {
    @() h5info(f, '/nosuch')
    @() h5info(f, 'data')
    @() h5info(f, '')
    @() h5info(f, '/', 'TextEncoding', 'utf-8', 'x')
    @() h5disp(f, '/nosuch')
    @() h5disp(f, 'data')
    @() h5disp(f, '/', 'x')
    @() h5disp('nofile.h5')
};
for k = 1:numel(cases)
    try, cases{k}(), disp('no error'), catch err, disp(err), end
end
try, x = h5disp(f), catch err, disp(err), end
