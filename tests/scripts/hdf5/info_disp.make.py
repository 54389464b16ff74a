import h5py, numpy as np
with h5py.File('ex.h5', 'w') as f:
    f.attrs['version'] = np.int32(2)
    f.attrs['row'] = np.array([1, 2, 3], dtype='i2')
    f.attrs['grid'] = np.ones((4, 4), dtype='i2')
    d = f.create_group('data')
    t = d.create_dataset('temp', shape=(3, 10), maxshape=(None, 10), chunks=(3, 5), dtype='<f8',
                         compression='gzip', compression_opts=4)
    t.attrs['units'] = np.bytes_(b'K')
    t.attrs['half'] = 0.5
    f['alias'] = h5py.SoftLink('/data/temp')
    f.create_dataset('scalar', data=np.float64(3.5))
    f.create_dataset('plain', data=np.arange(6, dtype='<i4').reshape(2, 3))
    f.create_dataset('sd', shape=(4, 4), chunks=(2, 2), dtype='<i4', shuffle=True,
                     compression='gzip', compression_opts=6, fillvalue=1234567)
    colors = h5py.enum_dtype({'a': 10, 'b': 20, 'c': 30}, basetype='i1')
    f.create_dataset('en', data=np.array([10, 30], dtype='i1'), dtype=colors)
