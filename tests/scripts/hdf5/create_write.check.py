import h5py, numpy as np
with h5py.File('t.h5', 'r') as f:
    d = f['/g1/g2/d']
    print(d.shape, d.dtype)
    x = np.arange(1, 201, dtype=float).reshape(20, 10)
    print(bool((d[...] == x).all()))
    print(d[3, 2], 'is x(3,4)')
    print(f['/u'].shape, f['/u'].maxshape)
    print(f['/u'][:, 0].tolist())
    print(f['/fixed'][...].tolist())
    print(f['/c'].dtype, f['/c'][...].tolist())
    print(f['/str'].shape, [s.decode() for s in f['/str'][:, 0]])
    print(f.id.links.get_info(b"g1").cset == h5py.h5t.CSET_UTF8)
