#pragma once
// The process's one SLEPc runtime and what the sparse eigen and singular-value solvers share
// around it: handles released on every path, failing calls raised with the library's own
// message, and sparse values loaded into sequential compressed-row matrices.
#include <mutex>
#include <utility>
#include <vector>

#include <slepceps.h>
#include <slepcsvd.h>

#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_slepc_real/owned_handle.hpp>
#include <zelvara/zv_slepc_real/real_solver.h>

namespace zelv::internal::slepc {

static_assert(sizeof(PetscInt) == 4, "the solvers hand 32-bit indices over");
static_assert(sizeof(PetscScalar) == 2 * sizeof(double), "the solvers work in complex double");

// Starts PETSc and SLEPc on the first call in the process, leaving every signal disposition as it
// was; SlepcFinalize runs when the library is unloaded.
void ensure_slepc_runtime();

// One solve: the runtime started, and the solvers serialised, since the libraries' process-wide
// state has no locks of its own.
class session {
public:
    session();

private:
    std::lock_guard<std::mutex> guard_;
};

// Raises std::runtime_error with the library's message for a failing call.
void check(PetscErrorCode code);

// The one-process communicator of the matrices and vectors, and PETSc's world of the solvers; read
// through the runtime, since the libraries may be bound only on first use. Valid in a session.
MPI_Comm self_comm();
MPI_Comm world_comm();

using mat_handle = zelv::slepc::owned_handle<Mat, MatDestroy>;
using vec_handle = zelv::slepc::owned_handle<Vec, VecDestroy>;
using eps_handle = zelv::slepc::owned_handle<EPS, EPSDestroy>;
using svd_handle = zelv::slepc::owned_handle<SVD, SVDDestroy>;

// Real problems go to the real-scalar build, a module opened on first use in a scope of its own.
// None of this needs the complex build loaded.
namespace real {

// A real matrix by rows, in the module's 32-bit form.
struct rows {
    int count = 0;
    int cols = 0;
    std::vector<int> start;
    std::vector<int> columns;
    std::vector<double> values;
    zv_real_rows view() const { return {count, cols, start.data(), columns.data(), values.data()}; }
};

// The rows of A, given at = A's transpose (so at's column j is A's row j).
template <class T> rows rows_of_transposed(const sparse_matrix<T>& at);

// Whether this process solves real problems in real arithmetic: false in a checked build (whose
// loader refuses the module's own scope) and when the module cannot be opened.
bool available();

// One real solve: the module's runtime started, the solvers serialised as in a session.
class session {
public:
    session();
    zv_slepc_real_eig_fn eig;
    zv_slepc_real_svd_fn svd;

private:
    std::lock_guard<std::mutex> guard_;
};

// Raises std::runtime_error with message for a nonzero code.
void check(int code, const char* message);

}  // namespace real

// Refuses a matrix whose sizes or stored count leave the 32-bit index range.
void check_index_range(long rows, long cols, long stored);

// The matrix whose row j is column j of at, so at's transpose (never conjugated), preallocated
// with each row's own count. Defined for the four floating element types.
template <class T> mat_handle load_transposed(const sparse_matrix<T>& at);

}  // namespace zelv::internal::slepc
