// Nothing of its own: loading this library loads BLAS and LAPACKE in a fixed order (see
// CMakeLists.txt), and the deferred entries look their functions up through it.
