#pragma once
// The real-scalar eigen-solver module: SLEPc's real build behind a few C entries, opened on first
// use in a scope of its own, so that its names never meet those of the complex build beside it.
// Every entry returns 0, or a nonzero code with the library's message in message[0..size).
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// A real matrix by rows: row i holds columns[row_start[i] .. row_start[i+1]) with their values.
struct zv_real_rows {
    int rows;
    int cols;
    const int* row_start;
    const int* columns;
    const double* values;
};

// Starts PETSc and SLEPc (without their signal handlers; failures come back as codes).
int zv_slepc_real_start(char* message, size_t size);
typedef int (*zv_slepc_real_start_fn)(char*, size_t);

// Ends what zv_slepc_real_start started.
void zv_slepc_real_finish(void);
typedef void (*zv_slepc_real_finish_fn)(void);

// The k eigenvalues of largest magnitude of the symmetric A (with b: of the symmetric pencil, b
// positive definite), and their vectors: *count <= k pairs, values[count], vectors n x count by
// columns (room for n x k).
int zv_slepc_real_eig(const struct zv_real_rows* a, const struct zv_real_rows* b, int k, int* count,
                      double* values, double* vectors, char* message, size_t size);
typedef int (*zv_slepc_real_eig_fn)(const struct zv_real_rows*, const struct zv_real_rows*, int, int*,
                                    double*, double*, char*, size_t);

// The k largest singular values of A (rows x cols) with their left and right vectors: *count <= k,
// s[count], u rows x count, v cols x count (room for k columns each).
int zv_slepc_real_svd(const struct zv_real_rows* a, int k, int* count, double* s, double* u, double* v,
                      char* message, size_t size);
typedef int (*zv_slepc_real_svd_fn)(const struct zv_real_rows*, int, int*, double*, double*, double*, char*,
                                    size_t);

#ifdef __cplusplus
}
#endif
