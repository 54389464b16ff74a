// The real-scalar solvers: the same settings as the complex path of zelv_eig and zelv_svd
// (Krylov-Schur, or the cross-product solver; tolerance 1e-14, 1000 iterations, PETSc's options
// applied last), in real arithmetic.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <slepceps.h>
#include <slepcsvd.h>

#include <zelvara/zv_slepc_real/owned_handle.hpp>
#include <zelvara/zv_slepc_real/real_solver.h>

#define ZV_EXPORT extern "C" __attribute__((visibility("default")))

// Both asserts protect pointers that are passed on without conversion: load gives the caller's int
// columns and double values straight to PETSc.
static_assert(sizeof(PetscScalar) == sizeof(double), "the module works in real double");
static_assert(sizeof(PetscInt) == sizeof(int), "the module hands 32-bit indices over");

namespace {

// Raised by the calls below and turned into a code with the library's message at the entry.
struct failure {
    PetscErrorCode code;
};

// Turns a library code into an exception, so that the handles of the calling entry are destroyed
// on the way out.
void check(PetscErrorCode code)
{
    if (code != 0) throw failure{code};
}

// Prefers the specific message of the failed call; if that is missing, empty or a single blank,
// the general text for the code is used. The result is cut to size with its terminator, and with
// size 0 message is not touched.
int report(PetscErrorCode code, char* message, size_t size)
{
    const char* text = nullptr;
    char* specific = nullptr;
    PetscErrorMessage(code, &text, &specific);
    const char* chosen = specific && std::strlen(specific) > 0 && std::strcmp(specific, " ") != 0 ? specific : text;
    if (size > 0) std::snprintf(message, size, "%s", chosen ? chosen : "");
    return static_cast<int>(code);
}

using mat_handle = zelv::slepc::owned_handle<Mat, MatDestroy>;
using vec_handle = zelv::slepc::owned_handle<Vec, VecDestroy>;
using eps_handle = zelv::slepc::owned_handle<EPS, EPSDestroy>;
using svd_handle = zelv::slepc::owned_handle<SVD, SVDDestroy>;

// The handle must be empty, since out() hands over its address without destroying what it holds.
void load(const zv_real_rows& a, mat_handle& m)
{
    std::vector<PetscInt> counts(static_cast<std::size_t>(a.rows));
    // Row lengths for the preallocation: row_start {0, 2, 2, 5} gives 2, 0 and 3. With them given,
    // the 0 passed for a uniform row length is ignored.
    for (int i = 0; i < a.rows; ++i) counts[i] = a.row_start[i + 1] - a.row_start[i];
    check(MatCreateSeqAIJ(PETSC_COMM_SELF, a.rows, a.cols, 0, counts.data(), m.out()));
    for (int i = 0; i < a.rows; ++i) {
        if (counts[i] == 0) continue;
        check(MatSetValues(m.get(), 1, &i, counts[i], a.columns + a.row_start[i], a.values + a.row_start[i],
                           INSERT_VALUES));
    }
    // The matrix cannot be used in products until both assembly calls are done.
    check(MatAssemblyBegin(m.get(), MAT_FINAL_ASSEMBLY));
    check(MatAssemblyEnd(m.get(), MAT_FINAL_ASSEMBLY));
}

// length must not exceed the vector's local size; the matrices here are sequential, so the whole
// vector is local.
void copy_vector(Vec x, double* to, int length)
{
    const PetscScalar* e = nullptr;
    check(VecGetArrayRead(x, &e));
    std::copy(e, e + length, to);
    check(VecRestoreArrayRead(x, &e));
}

// The largest subspace between restarts: SLEPc's own choice (2k) for k >= 40, 40 vectors beyond k
// below. With its default (k + 15 there) the second vector of a repeated eigenvalue among the
// wanted ones (the 2-D Laplacian's) takes more than the 1000 restarts to emerge; the larger space
// also costs less in total.
int subspace(int k, int n) { return std::min(n, k + std::max(k, 40)); }

}  // namespace

ZV_EXPORT int zv_slepc_real_start(char* message, size_t size)
{
    // Static, so the argument list stays valid after this call.
    static char program[] = "zelvara";
    static char no_handler[] = "-no_signal_handler";
    static char* arguments[] = {program, no_handler, nullptr};
    int count = 2;
    char** vector = arguments;
    PetscErrorCode code = SlepcInitialize(&count, &vector, nullptr, nullptr);
    // From here on a failing call just returns its code instead of printing a trace, which is what
    // check relies on.
    if (code == 0) code = PetscPushErrorHandler(PetscReturnErrorHandler, nullptr);
    return code == 0 ? 0 : report(code, message, size);
}

// There is no way to report a failure here, so the result is dropped.
ZV_EXPORT void zv_slepc_real_finish(void) { SlepcFinalize(); }

ZV_EXPORT int zv_slepc_real_eig(const zv_real_rows* a, const zv_real_rows* b, int k, int* count, double* values,
                                double* vectors, char* message, size_t size)
{
    try {
        mat_handle A, B;
        load(*a, A);
        // Without b the handle stays null, which EPSSetOperators takes as the standard problem.
        if (b) load(*b, B);
        vec_handle x;
        check(MatCreateVecs(A.get(), nullptr, x.out()));
        eps_handle eps;
        check(EPSCreate(PETSC_COMM_WORLD, eps.out()));
        check(EPSSetOperators(eps.get(), A.get(), B.get()));
        // For k = 6 and 1000 rows the subspace has 46 vectors; for 20 rows it is capped at 20.
        check(EPSSetDimensions(eps.get(), k, subspace(k, a->rows), PETSC_DEFAULT));
        check(EPSSetTolerances(eps.get(), 1e-14, 1000));
        check(EPSSetProblemType(eps.get(), b ? EPS_GHEP : EPS_HEP));
        check(EPSSetFromOptions(eps.get()));
        check(EPSSolve(eps.get()));
        PetscInt converged = 0;
        check(EPSGetConverged(eps.get(), &converged));
        // More pairs than asked for may converge, or fewer: with k = 6, 8 converged give 6 and 4
        // give 4.
        const int m = std::min<int>(k, converged);
        for (int j = 0; j < m; ++j) {
            PetscScalar value = 0;
            check(EPSGetEigenpair(eps.get(), j, &value, nullptr, x.get(), nullptr));
            values[j] = value;
            // The offset is computed in long, because column times rows can exceed the int range.
            copy_vector(x.get(), vectors + static_cast<long>(j) * a->rows, a->rows);
        }
        *count = m;
        return 0;
    } catch (const failure& f) {
        // *count is written only on success, so after a failure it keeps its old value, though
        // some results may already be stored.
        return report(f.code, message, size);
    }
}

ZV_EXPORT int zv_slepc_real_svd(const zv_real_rows* a, int k, int* count, double* s, double* u, double* v,
                                char* message, size_t size)
{
    try {
        mat_handle A;
        load(*a, A);
        vec_handle right, left;
        // The right vector has one entry per column and the left one per row: 5 and 3 for a 3 x 5
        // matrix.
        check(MatCreateVecs(A.get(), right.out(), left.out()));
        svd_handle svd;
        check(SVDCreate(PETSC_COMM_WORLD, svd.out()));
        check(SVDSetOperators(svd.get(), A.get(), nullptr));
        // A has at most min(rows, cols) singular values, so that bounds the subspace.
        check(SVDSetDimensions(svd.get(), k, subspace(k, std::min(a->rows, a->cols)), PETSC_DEFAULT));
        check(SVDSetTolerances(svd.get(), 1e-14, 1000));
        check(SVDSetProblemType(svd.get(), SVD_STANDARD));
        // Set before SVDSetFromOptions, so an option can still choose another solver.
        check(SVDSetType(svd.get(), SVDCROSS));
        check(SVDSetFromOptions(svd.get()));
        check(SVDSolve(svd.get()));
        PetscInt converged = 0;
        check(SVDGetConverged(svd.get(), &converged));
        const int m = std::min<int>(k, converged);
        for (int j = 0; j < m; ++j) {
            PetscReal sigma = 0;
            check(SVDGetSingularTriplet(svd.get(), j, &sigma, left.get(), right.get()));
            s[j] = sigma;
            copy_vector(left.get(), u + static_cast<long>(j) * a->rows, a->rows);
            copy_vector(right.get(), v + static_cast<long>(j) * a->cols, a->cols);
        }
        *count = m;
        return 0;
    } catch (const failure& f) {
        return report(f.code, message, size);
    }
}
