import h5py, numpy as np
with h5py.File('fx.h5', 'w') as f:
    f.create_dataset('be', data=np.array([[1, -2, 3], [4, 5, 2**31 - 1]], dtype='>i4'))
    f.create_dataset('s8', data=np.array([b'ab', b'cdefghij', b''], dtype='S8'))
    colors = h5py.enum_dtype({'red': 0, 'green': 1, 'blue': 7}, basetype='u1')
    f.create_dataset('enum', data=np.array([0, 7, 1, 5], dtype='u1'), dtype=colors)
    f.create_dataset('half', data=np.ones(3, dtype='f2'))
    f.create_group('grp')
    f.create_dataset('target', data=np.array([1.5, 2.5]))
    refs = f.create_dataset('refs', (2,), dtype=h5py.ref_dtype)
    refs[0] = f['target'].ref
    refs[1] = f['grp'].ref
    loop = f.create_dataset('loop', (1,), dtype=h5py.ref_dtype)
    loop[0] = loop.ref
    f.create_dataset('huge', shape=(2**40, 2**40), chunks=(1, 16), dtype='f8')
