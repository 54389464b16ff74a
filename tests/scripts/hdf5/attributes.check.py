import h5py
with h5py.File('a.h5', 'r') as f:
    for name in ['version', 'kind']:
        a = f.attrs.get_id(name)
        print(name, f.attrs[name], a.dtype, a.shape)
    print('v', f['grid'].attrs['v'].tolist(), f['grid'].attrs.get_id('v').shape)
    d = f['grid/d'].attrs
    print('units', repr(d['units']), d.get_id('units').get_type().get_cset() == h5py.h5t.CSET_UTF8)
    print('ascii', repr(d['ascii']), d.get_id('ascii').get_type().get_cset() == h5py.h5t.CSET_ASCII)
    print('names', d['names'].tolist(), d.get_id('names').shape)
    print('none', d.get_id('none').get_space().get_simple_extent_type() == h5py.h5s.NULL)
