#include "minmax/minmax_sparse_pair.hpp"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_type.hpp>
#include <zelvara/zv_builtin_math/elementwise_engine.hpp>

#include <omp.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "sparse_column_cursor.hpp"
#include "sparse_operand_check.hpp"

namespace zelv::internal {

namespace sparse_minmax_detail {
// Made in the units of the left operand groups, the sparse and the dense right operands apart.
template <CLASSNAME Kind, class PA, bool SparseRight> void with_left(const PA& a, const za_obj& b, za_obj& slot);

std::vector<long> entry_chunks(const long* jc, long cols, long pieces) {
    const long work = jc[cols] + cols;
    std::vector<long> first(static_cast<std::size_t>(pieces) + 1, cols);
    first[0] = 0;
    for (long c = 1; c < pieces; ++c) {
        const long goal = work / pieces * c + work % pieces * c / pieces;
        long lo = first[c - 1], hi = cols;
        while (lo < hi) {
            const long mid = lo + (hi - lo) / 2;
            if (jc[mid] + mid < goal) lo = mid + 1;
            else hi = mid;
        }
        first[c] = lo;
    }
    return first;
}

std::vector<long> entry_runs(const long* jc, long cols) {
    // A column costs about what an entry does: its start and end are read and written. The pass
    // is bound by memory, and a team waits for its last thread to start and stop; as the chunks
    // go to whichever thread is free, a thread that starts late costs little (1.1e6 items, ms of
    // max and min: load 7-11, 4 threads 0.52 and 0.49, 6 threads 0.49 and 0.44; load 40-90, 4
    // threads 0.86 and 0.83, 8 threads 0.78 and 0.68).
    const long work = jc[cols] + cols;
    const long team =
        elementwise_in_parallel(work) ? std::min(8, elementwise_team_size(work, memory_bound_parallel_threshold)) : 1;
    return entry_chunks(jc, cols, team);
}

void for_each_run(long runs, void* context, void (*run)(void*, long)) {
    if (runs == 1) {
        run(context, 0);
        return;
    }
#pragma omp parallel num_threads(static_cast<int>(runs))
    for (long t = omp_get_thread_num(); t < runs; t += omp_get_num_threads()) run(context, t);
}

namespace {
// A chunk's kept count and the kept count up to and including it, -1 until known; one cache
// line each, as different threads write neighbouring chunks.
struct alignas(64) chunk_counts {
    std::atomic<long> own{-1}, through{-1};
};

// A count another thread is about to publish: a short spin, then yielding, as on a busy machine
// that thread may be waiting for a core.
long wait_for(const std::atomic<long>& v) {
    long x;
    for (int spins = 0; (x = v.load(std::memory_order_acquire)) < 0; ++spins) {
        if (spins < 256) {
#if defined(__x86_64__)
            _mm_pause();
#endif
        } else {
            std::this_thread::yield();
        }
    }
    return x;
}
}  // namespace

void for_each_chunk_in_order(long chunks, long team, void* context, long (*count)(void*, long),
                             void (*write)(void*, long, long, long)) {
    std::unique_ptr<chunk_counts[]> counts(new chunk_counts[static_cast<std::size_t>(chunks)]);
    std::atomic<long> next{0};
    const auto work = [&] {
        for (long c; (c = next.fetch_add(1, std::memory_order_relaxed)) < chunks;) {
            const long own = count(context, c);
            counts[c].own.store(own, std::memory_order_release);
            // The chunks before were taken earlier, and a chunk counts before it waits for
            // anything: each count below comes.
            long before = 0;
            for (long b = c - 1; b >= 0; --b) {
                const long through = counts[b].through.load(std::memory_order_acquire);
                if (through >= 0) {
                    before += through;
                    break;
                }
                before += wait_for(counts[b].own);
            }
            counts[c].through.store(before + own, std::memory_order_release);
            write(context, c, before, own);
        }
    };
    if (team <= 1 || chunks <= 1) {
        work();
        return;
    }
#pragma omp parallel num_threads(static_cast<int>(team))
    work();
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
