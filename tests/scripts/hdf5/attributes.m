% Attributes on the root, a group and a dataset; reuse and recreation by type and shape
f = 'a.h5';
h5create(f, '/grid/d', [2 3]);
h5writeatt(f, '/', 'version', int32(2));
h5writeatt(f, '/', 'kind', int32(1));
h5writeatt(f, '/', 'kind', 1);
h5writeatt(f, '/grid', 'v', [1 2 3]);
h5writeatt(f, '/grid', 'v', [4 5 6]);
h5writeatt(f, '/grid/d', 'units', 'm/s');
h5writeatt(f, '/grid/d', 'names', {'x', 'yy'});
h5writeatt(f, '/grid/d', 'ascii', 'abc', 'TextEncoding', 'system');
h5writeatt(f, '/grid/d', 'none', zeros(0, 3));
h5readatt(f, '///', 'version')
h5readatt(f, '/', 'kind')
h5readatt(f, '/grid', 'v')
h5readatt(f, '/grid/d', 'units')
h5readatt(f, '/grid/d', 'names')
size(h5readatt(f, '/grid/d', 'none'))
cases = {
    @() h5writeatt(f, '/', 'flag', true)
    @() h5writeatt(f, '/nosuch', 'a', 1)
    @() h5writeatt(f, 'grid', 'a', 1)
    @() h5writeatt(f, '/grid', '', 1)
    @() h5readatt(f, '/grid', '')
    @() h5readatt('missing.h5', '/grid', '')
    @() h5readatt(f, '/grid', 'missing')
    @() h5readatt(f, 'grid', 'v')
    @() h5readatt(f, '/nosuch', 'v')
};
for k = 1:numel(cases)
    try, cases{k}(), disp('no error'), catch err, disp(err), end
end
