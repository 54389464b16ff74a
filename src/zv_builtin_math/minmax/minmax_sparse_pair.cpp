#include "minmax/minmax_sparse_pair.hpp"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_type.hpp>
#include <zelvara/zv_builtin_math/elementwise_engine.hpp>

#include <omp.h>

#include "sparse_column_cursor.hpp"
#include "sparse_operand_check.hpp"

namespace zelv::internal {

namespace sparse_minmax_detail {
// Made in the units of the left operand groups, the sparse and the dense right operands apart.
template <CLASSNAME Kind, class PA, bool SparseRight> void with_left(const PA& a, const za_obj& b, za_obj& slot);

std::vector<long> entry_runs(const long* jc, long cols) {
    // A column costs about what an entry does: its start and end are read and written. The pass
    // is bound by memory: a thread takes at least a threshold of work, as a larger team gains
    // little and waits longer for its last thread on a busy machine (1.1e6 items, load 65-90:
    // 4 threads 1.6-2.5 ms, 8 threads 2.9-3.3 ms).
    const long work = jc[cols] + cols;
    const long team =
        elementwise_in_parallel(work) ? elementwise_team_size(work, 2 * memory_bound_parallel_threshold) : 1;
    std::vector<long> first(static_cast<std::size_t>(team) + 1, cols);
    for (long t = 0; t < team; ++t) {
        const long goal = work / team * t + work % team * t / team;
        long lo = t > 0 ? first[t - 1] : 0, hi = cols;
        while (lo < hi) {
            const long mid = lo + (hi - lo) / 2;
            if (jc[mid] + mid < goal) lo = mid + 1;
            else hi = mid;
        }
        first[t] = lo;
    }
    return first;
}

void for_each_run(long runs, void* context, void (*run)(void*, long)) {
    if (runs == 1) {
        run(context, 0);
        return;
    }
#pragma omp parallel num_threads(static_cast<int>(runs))
    for (long t = omp_get_thread_num(); t < runs; t += omp_get_num_threads()) run(context, t);
}

void for_each_run_in_two_steps(long runs, void* context, void (*first)(void*, long), void (*second)(void*, long)) {
    if (runs == 1) {
        first(context, 0);
        second(context, 0);
        return;
    }
#pragma omp parallel num_threads(static_cast<int>(runs))
    {
        const long me = omp_get_thread_num(), step = omp_get_num_threads();
        for (long t = me; t < runs; t += step) first(context, t);
#pragma omp barrier
        for (long t = me; t < runs; t += step) second(context, t);
    }
}
}  // namespace sparse_minmax_detail

namespace {

bool is_logical_operand(const za_obj& v) { return v.type() == ZA_LOGICAL || v.type() == ZA_SPARSE_LOGICAL; }

// A logical operand as double (its stored entries and their places kept); any other operand as
// it is.
za_obj widened_logical(const za_obj& v) {
    if (v.type() == ZA_SPARSE_LOGICAL) {
        const sparse_matrix<bool>& x = v.payload<sparse_matrix<bool>>();
        const long cols = x.cols();
        auto* d = new sparse_matrix<double>(x.rows(), cols, x.nzmax());
        za_obj made(ZA_SPARSE_DOUBLE, d);
        std::copy(x.jc(), x.jc() + cols + 1, d->jc());
        std::copy(x.jce(), x.jce() + cols, d->jce());
        for (long j = 0; j < cols; ++j)
            for (long k = x.jc()[j]; k < x.jce()[j]; ++k) {
                d->ir()[k] = x.ir()[k];
                d->pr()[k] = x.pr()[k] ? 1.0 : 0.0;
            }
        return made;
    }
    if (v.type() == ZA_LOGICAL) {
        const matrix<bool>& x = v.payload<matrix<bool>>();
        const long rows = x.rows(), cols = x.cols();
        auto* d = new matrix<double>(rows, cols);
        za_obj made(ZA_DOUBLE, d);
        for (long j = 0; j < cols; ++j)
            for (long i = 0; i < rows; ++i)
                d->data()[i + j * rows] = x.data()[i * x.row_stride() + j * x.col_stride()];
        return made;
    }
    return v;
}

}  // namespace

template <CLASSNAME Kind> void sparse_minmax_two_input(const value_inputs& in, value_outputs& out) {
    check_sparse_operands(*in[0], *in[1]);
    // A logical operand meets a number as 0 or 1 in double, and the result class is the one of a
    // double operand: such a pair runs the kernels of double. Two logical operands stay logical.
    const bool one_logical = is_logical_operand(*in[0]) != is_logical_operand(*in[1]);
    const za_obj left = one_logical ? widened_logical(*in[0]) : za_obj();
    const za_obj right = one_logical ? widened_logical(*in[1]) : za_obj();
    const za_obj& a_obj = one_logical ? left : *in[0];
    const za_obj& b_obj = one_logical ? right : *in[1];
    // Built aside: the output may hold an operand, and a failure leaves it as it was.
    za_obj result;
    const bool sparse_right = is_sparse(b_obj.type());
    with_payload(a_obj, [&](const auto& a) {
        using PA = std::decay_t<decltype(a)>;
        if (sparse_right) sparse_minmax_detail::with_left<Kind, PA, true>(a, b_obj, result);
        else sparse_minmax_detail::with_left<Kind, PA, false>(a, b_obj, result);
    });
    out[0] = std::make_shared<za_obj>(std::move(result));
}

template void sparse_minmax_two_input<maximum_kind>(const value_inputs&, value_outputs&);
template void sparse_minmax_two_input<minimum_kind>(const value_inputs&, value_outputs&);

}  // namespace zelv::internal
