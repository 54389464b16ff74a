// zelv_eig: the eigenvalues of largest magnitude, and their eigenvectors, of a sparse matrix or a
// sparse pencil, through SLEPc's Krylov-Schur solver.
#include <algorithm>
#include <complex>
#include <memory>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "linear_algebra_package/lap_csc_ops.hpp"
#include "message.hpp"
#include "sparse_basic_algorithms/csc_values.hpp"
#include "sparse_basic_algorithms/real_vectors.hpp"
#include "sparse_basic_algorithms/slepc_runtime.hpp"
#include "sparse_basic_algorithms/sparse_basic_builtins.hpp"

namespace zelv::internal {

namespace {

using cplx = std::complex<double>;

// Carries the result from either solver to write(). The real solver's doubles are widened to
// complex here, so write() handles a single form. A default object (n = 0, m = 0) means no solve
// ran, because k or the order was zero, and write() reads that as a request for empty outputs.
struct eigenpairs {
    long n = 0;
    long m = 0;
    std::vector<cplx> values;   // m
    std::vector<cplx> vectors;  // n x m, column-major
};

// A equals its transpose (real) or conjugate transpose (complex) once exact zeros are dropped.
bool hermitian(const za_obj& a)
{
    bool h = false;
    csc::with_floating_type(a.type(), [&]<class T>() { h = csc::to_csc<T>(a.payload<sparse_matrix<T>>()).asymmetric_nnz(); });
    return h;
}

bool complex_code(int code) { return code == ZA_SPARSE_COMPLEX_DOUBLE || code == ZA_SPARSE_COMPLEX_SINGLE; }

// The compressed columns of the transpose are the compressed rows of the matrix, which is the
// layout PETSc's AIJ matrices use; that is why the transpose is handed over and not the matrix
// itself.
slepc::mat_handle load(const za_obj& a)
{
    slepc::mat_handle m;
    csc::with_floating_type(a.type(), [&]<class T>() { m = slepc::load_transposed(a.payload<sparse_matrix<T>>().transpose()); });
    return m;
}

// y = B*x for a real symmetric B, the inner product of the generalized problem.
real_metric metric_of(const za_obj& b)
{
    // For a complex B the branch below is not compiled and the metric comes back empty.
    real_metric metric;
    csc::with_floating_type(b.type(), [&]<class T>() {
        if constexpr (!LAP::lap_is_complex<T>::value) {
            // The closure keeps this raw pointer into b's payload, so b must outlive the returned
            // metric. The builtin meets this because its input list holds B until write() has
            // returned.
            const auto* s = &b.payload<sparse_matrix<T>>();
            // Works column by column, adding x[j] times column j to y, so y must be cleared first.
            // With B = [2 1; 1 3] and x = (1, 2), column 0 leaves y = (2, 1) and column 1 makes it
            // (4, 7).
            metric = [s](const double* x, double* y) {
                std::fill(y, y + s->rows(), 0.0);
                for (long j = 0; j < s->cols(); ++j)
                    for (long p = s->jc()[j]; p < s->jce()[j]; ++p) y[s->ir()[p]] += static_cast<double>(s->pr()[p]) * x[j];
            };
        }
    });
    return metric;
}

eigenpairs solve(const za_obj& a, const za_obj* b, long k, EPSProblemType kind)
{
    // Declared first so that it is destroyed last: the matrix, vector and solver handles below are
    // all released while the session still exists.
    const slepc::session session;
    const slepc::mat_handle A = load(a);
    slepc::mat_handle B;
    if (b) B = load(*b);
    slepc::vec_handle x;
    // Only the left vector is requested. It has one entry per row of A, so its size later supplies
    // n, and it receives each eigenvector in turn.
    slepc::check(MatCreateVecs(A.get(), nullptr, x.out()));
    slepc::eps_handle eps;
    slepc::check(EPSCreate(slepc::world_comm(), eps.out()));
    slepc::check(EPSSetOperators(eps.get(), A.get(), B.get()));
    slepc::check(EPSSetDimensions(eps.get(), static_cast<PetscInt>(k), PETSC_DEFAULT, PETSC_DEFAULT));
    // The iteration limit means the solver may stop with fewer than k converged pairs, so the
    // count has to be read back after the solve.
    slepc::check(EPSSetTolerances(eps.get(), 1e-14, 1000));
    slepc::check(EPSSetProblemType(eps.get(), kind));
    // Comes after the setters above, so values in the PETSc options database override them.
    slepc::check(EPSSetFromOptions(eps.get()));
    slepc::check(EPSSolve(eps.get()));
    PetscInt converged = 0;
    slepc::check(EPSGetConverged(eps.get(), &converged));
    eigenpairs r;
    PetscInt n = 0;
    slepc::check(VecGetSize(x.get(), &n));
    r.n = n;
    // The solver may converge more or fewer pairs than requested: with k = 3, five converged pairs
    // are cut to 3, while two give m = 2.
    r.m = std::min<long>(k, converged);
    r.values.resize(static_cast<std::size_t>(r.m));
    r.vectors.resize(static_cast<std::size_t>(r.n * r.m));
    for (long j = 0; j < r.m; ++j) {
        PetscScalar value = 0;
        // The imaginary outputs are null because a complex PetscScalar already holds the whole
        // eigenvalue, and x the whole vector.
        slepc::check(EPSGetEigenpair(eps.get(), static_cast<PetscInt>(j), &value, nullptr, x.get(), nullptr));
        r.values[j] = value;
        const PetscScalar* e = nullptr;
        // The array is only borrowed from x. It must be given back before the next pass lets
        // EPSGetEigenpair overwrite x.
        slepc::check(VecGetArrayRead(x.get(), &e));
        // Vector j starts at offset j * n; with n = 4, vector 2 fills entries 8 to 11.
        std::copy(e, e + r.n, r.vectors.begin() + j * r.n);
        slepc::check(VecRestoreArrayRead(x.get(), &e));
    }
    return r;
}

// Orders up to this stay with the complex build, whose values they keep bit for bit (the real
// build's differ in the last bits: 5 + 2^-50 for the largest of diag(1:5)); the real build pays
// off on large matrices.
constexpr long real_arithmetic_from = 32;

// A real symmetric A (and B) in real arithmetic; the pairs come back in the complex path's form.
eigenpairs solve_real(const za_obj& a, const za_obj* b, long k)
{
    // A complex operand would leave the rows empty, so the caller has to rule out complex A and B
    // before choosing this path.
    const auto rows = [](const za_obj& x) {
        slepc::real::rows r;
        csc::with_floating_type(x.type(), [&]<class T>() {
            if constexpr (!LAP::lap_is_complex<T>::value) r = slepc::real::rows_of_transposed(x.payload<sparse_matrix<T>>().transpose());
        });
        return r;
    };
    const slepc::real::rows ra = rows(a);
    slepc::real::rows rb;
    if (b) rb = rows(*b);
    const zv_real_rows va = ra.view(), vb = rb.view();
    eigenpairs r;
    r.n = ra.count;
    // The buffers are sized for all k pairs since the count is known only afterwards. With n =
    // 100, k = 5 and count = 3, 500 vector entries are allocated and the first 300 are kept.
    std::vector<double> values(static_cast<std::size_t>(k)), vectors(static_cast<std::size_t>(r.n * k));
    int count = 0;
    // Starts as an empty string, so check() gets terminated text even if the call writes no
    // message.
    char message[512] = "";
    {
        const slepc::real::session session;
        slepc::real::check(session.eig(&va, b ? &vb : nullptr, static_cast<int>(k), &count, values.data(),
                                       vectors.data(), message, sizeof message),
                           message);
    }
    r.m = count;
    r.values.assign(values.begin(), values.begin() + r.m);
    r.vectors.assign(vectors.begin(), vectors.begin() + r.n * r.m);
    return r;
}

// Gives the slot a new zero-filled matrix and returns its elements for the caller to fill. The
// code must name the same element class as E; the two are passed separately and not compared.
template <class E> E* put(std::shared_ptr<za_obj>& slot, int code, long rows, long cols)
{
    auto* m = new matrix<E>(rows, cols, 0);
    slot = std::make_shared<za_obj>(code, m);
    return m->data();
}

void write(value_outputs& out, const eigenpairs& r, bool hermitian, bool real_vectors_wanted, const real_metric& metric)
{
    if (!hermitian) {
        // Without a solve the values are 0 x 0; a solve in which nothing converged gives 0 x 1.
        std::copy(r.values.begin(), r.values.end(), put<cplx>(out[0], ZA_COMPLEX_DOUBLE, r.m, r.m > 0 || r.n > 0 ? 1 : 0));
        if (out.size() > 1) std::copy(r.vectors.begin(), r.vectors.end(), put<cplx>(out[1], ZA_COMPLEX_DOUBLE, r.n, r.m));
        return;
    }
    double* d = put<double>(out[0], ZA_DOUBLE, r.m, 1);
    // On this path the eigenvalues are returned as real doubles, so the imaginary parts are
    // dropped.
    for (long j = 0; j < r.m; ++j) d[j] = r.values[j].real();
    if (out.size() < 2) return;
    const long rows = r.m > 0 || r.n > 0 ? r.n : 0;
    // Vectors are made real only if neither operand has a complex class; otherwise they stay
    // complex beside real values. The metric is empty for a standard problem.
    if (real_vectors_wanted)
        real_vectors(d, r.n, r.m, r.vectors.data(), put<double>(out[1], ZA_DOUBLE, rows, r.m), metric);
    else
        std::copy(r.vectors.begin(), r.vectors.end(), put<cplx>(out[1], ZA_COMPLEX_DOUBLE, rows, r.m));
}

}  // namespace

void builtin_zelv_eig(value_inputs& in, value_outputs& out)
{
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in.size() > 3) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    const za_obj& a = *in[0];
    if (!csc::is_sparse_floating(a.type())) msg::arg_error("输入必须为浮点类型的稀疏矩阵。");
    const std::optional<long> k = in[1]->try_as_int();
    if (!k || *k < 0) msg::arg_error("特征值的数量必须为非负整数。");
    const za_obj* b = in.size() == 3 ? in[2].get() : nullptr;
    if (b && !csc::is_sparse_floating(b->type()))
        msg::arg_error("对于广义问题，输入矩阵 B 必须为浮点类型的稀疏矩阵。");
    const long n = a.payload<matrix_base>().rows();
    if (a.payload<matrix_base>().cols() != n) msg::arg_error("输入必须为方阵。");
    if (b && (b->payload<matrix_base>().rows() != n || b->payload<matrix_base>().cols() != n))
        msg::arg_error("对于广义问题，输入矩阵 B 必须为与 A 大小相同的方阵。");

    const bool h = hermitian(a) && (!b || hermitian(*b));
    const bool complex = complex_code(a.type()) || (b && complex_code(b->type()));
    eigenpairs r;
    // If k or the order is zero, SLEPc is not started and r keeps its default state.
    if (*k > 0 && n > 0) {
        // Complex matrices go to the non-Hermitian kinds; h then only decides the outputs.
        const bool hermitian_kind = h && !complex_code(a.type());
        // The kind depends on h and on A's class alone. A complex A with h true is solved as
        // EPS_NHEP, yet write() still returns real eigenvalues for it.
        const EPSProblemType kind = b ? (hermitian_kind ? EPS_GHEP : EPS_GNHEP) : (hermitian_kind ? EPS_HEP : EPS_NHEP);
        // The comparison is strict: order 32 stays with the complex build and order 33 is the
        // first that may use the real one. Either way k is capped at n, so k = 10 on a matrix of
        // order 4 asks for 4 pairs.
        if (hermitian_kind && !complex && n > real_arithmetic_from && slepc::real::available())
            r = solve_real(a, b, std::min<long>(*k, n));
        else
            r = solve(a, b, std::min<long>(*k, n), kind);
    }
    write(out, r, h, !complex, b && !complex ? metric_of(*b) : real_metric{});
}

}  // namespace zelv::internal
