// Fill-reducing and bandwidth orderings of sparse patterns as 1-based double rows.
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <limits>

#include <zelvara/zv_core/core_bridge.hpp>

#include "linear_algebra_package/lap_amd.hpp"
#include "linear_algebra_package/lap_colamd.hpp"
#include "linear_algebra_package/lap_etree.hpp"
#include "linear_algebra_package/lap_rcm.hpp"
#include "message.hpp"
#include "sparse_basic_algorithms/csc_values.hpp"
#include "sparse_basic_algorithms/sparse_basic_builtins.hpp"

namespace zelv::internal {

namespace {

// Computes column or symmetric orderings of sparse patterns and returns them as rows of doubles
// counted from 1. Each builtin checks counts and classes, reduces its matrix to a pattern without
// values, lets the ordering routine fill a 0-based permutation and converts it with one_based_row.
// colamd and symamd also read knobs, can print them, pass the permutation through a postorder step
// and offer a statistics row. symamd alone accepts dense and logical input, which any_pattern
// handles.
std::shared_ptr<za_obj> one_based_row(const long* v, long count)
{
    auto* d = new matrix<double>(1, count, 0);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), d);
    for (long k = 0; k < count; ++k) d->data()[k] = static_cast<double>(v[k] + 1);
    return result;
}

// A floating value truncated toward zero; NaN, infinities and values outside the 64-bit
// range give the most negative one.
long truncated(double v)
{
    // The negated test also catches NaN, for which both comparisons are false. The upper bound is
    // exclusive because 2^63 itself does not fit, and casting an unrepresentable value is
    // undefined. 2.9 gives 2.
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) return std::numeric_limits<long>::min();
    return static_cast<long>(v);
}

// The first element of an int64, int32, double or single order; false for another class.
bool read_order(const za_obj& v, long& order)
{
    // The argument serves only to select E. An empty array sets order to 0, which builtin_amd then
    // rejects by its range check.
    auto first = [&]<class E>(E) -> bool {
        const auto& a = v.payload<matrix<E>>();
        if (a.size() == 0) order = 0;
        else if constexpr (std::is_floating_point_v<E>) order = truncated(static_cast<double>(a.data()[0]));
        else order = static_cast<long>(a.data()[0]);
        return true;
    };
    switch (v.type()) {
    case ZA_INT64: return first(std::int64_t{});
    case ZA_INT32: return first(std::int32_t{});
    case ZA_DOUBLE: return first(double{});
    case ZA_SINGLE: return first(float{});
    default: return false;
    }
}

// stats must hold 20 entries. Those at 4 and 5 are raised by one; the others are copied as they
// are.
std::shared_ptr<za_obj> stats_row(const long* stats)
{
    auto* d = new matrix<double>(1, 20, 0);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), d);
    for (long k = 0; k < 20; ++k) d->data()[k] = static_cast<double>(stats[k] + (k == 4 || k == 5 ? 1 : 0));
    return result;
}

// Pattern of a dense floating or logical array: its nonzero elements.
template <class E> LAP::CscMatrix<double> dense_pattern(const matrix<E>& a)
{
    // Extents past the first are folded into columns, so 2 x 3 x 4 is read as 2 x 12. The test on
    // rows avoids a division by zero.
    const long rows = a.dim(0), cols = rows ? a.size() / rows : a.dim(1);
    long count = 0;
    // Counted first so that the pattern is allocated at its exact size. NaN differs from 0 and
    // counts as an entry.
    for (long k = 0; k < a.size(); ++k) count += a.data()[k] != E(0);
    LAP::CscMatrix<double> c(rows, cols, count, 0);
    long q = 0;
    // Walks in storage order, which leaves row indices ascending within a column. [1 0; 2 3] is
    // stored as 1, 2, 0, 3 and gives column pointers 0, 2, 3 and rows 0, 1, 1.
    for (long j = 0; j < cols; ++j) {
        c.p[j] = q;
        for (long r = 0; r < rows; ++r)
            if (a.data()[j * rows + r] != E(0)) c.i[q++] = r;
    }
    c.p[cols] = q;
    return c;
}

// Gate for both inputs of symamd. any_pattern and symamd_knob_values treat what their explicit
// tests leave over as dense floating, so a class added here needs a branch in both.
bool symamd_class(int code)
{
    return csc::is_dense_floating(code) || code == ZA_LOGICAL || csc::is_sparse_floating(code) ||
           code == ZA_SPARSE_LOGICAL;
}

// Sparse inputs keep their stored entries, even a stored zero, whereas dense ones are tested
// element by element.
LAP::CscMatrix<double> any_pattern(const za_obj& a)
{
    if (csc::is_sparse_floating(a.type())) return csc::pattern_of(a);
    if (a.type() == ZA_SPARSE_LOGICAL) return csc::to_pattern(a.payload<sparse_matrix<bool>>());
    if (a.type() == ZA_LOGICAL) return dense_pattern(a.payload<matrix<bool>>());
    LAP::CscMatrix<double> c;
    csc::with_floating_type(a.type(), [&]<class T>() { c = dense_pattern(a.payload<matrix<T>>()); });
    return c;
}

// Up to two knob values: dense elements in order or stored sparse values; real parts.
std::vector<double> symamd_knob_values(const za_obj& k)
{
    std::vector<double> v;
    // The size test caps the list at two values, whichever loop calls it.
    auto take = [&](auto x) {
        if (v.size() >= 2) return;
        if constexpr (LAP::lap_is_complex<decltype(x)>::value) v.push_back(static_cast<double>(x.real()));
        else v.push_back(static_cast<double>(x));
    };
    auto dense = [&]<class E>(const matrix<E>& a) {
        for (long t = 0; t < a.size() && t < 2; ++t) take(a.data()[t]);
    };
    auto sparse = [&]<class E>(const sparse_matrix<E>& s) {
        // Goes by stored entries, not positions: a sparse [0 1] whose zero is not stored yields
        // the single value 1, which becomes the first knob. Each column is read up to jce, past
        // which slots may be free.
        for (long j = 0; j < s.cols() && v.size() < 2; ++j)
            for (long t = s.jc()[j]; t < s.jce()[j] && v.size() < 2; ++t) take(s.pr()[t]);
    };
    if (k.type() == ZA_LOGICAL) dense(k.payload<matrix<bool>>());
    else if (k.type() == ZA_SPARSE_LOGICAL) sparse(k.payload<sparse_matrix<bool>>());
    else if (csc::is_sparse_floating(k.type()))
        csc::with_floating_type(k.type(), [&]<class T>() { sparse(k.payload<sparse_matrix<T>>()); });
    else
        csc::with_floating_type(k.type(), [&]<class T>() { dense(k.payload<matrix<T>>()); });
    return v;
}

}  // namespace

void builtin_amd(value_inputs& in, value_outputs& out)
{
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    long order = 0;
    if (!csc::is_sparse_floating(in[0]->type()) || !read_order(*in[1], order)) msg::arg_error("参数类型不支持！");
    // NaN, infinities and huge values were truncated to the most negative long, so they fail here
    // as well.
    if (order < 1 || order > 3) msg::arg_error("amd: order取值为1,2,3!");
    const LAP::CscMatrix<double> A = csc::pattern_of(*in[0]);
    // lap_amd returns a new array that the caller owns.
    std::unique_ptr<long[]> P(LAP::lap_amd(order, &A));
    if (out.empty()) out.resize(1);
    out[0] = one_based_row(P.get(), A.n);
}

void builtin_colamd(value_inputs& in, value_outputs& out)
{
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    if (!csc::is_sparse_floating(in[0]->type())) msg::arg_error("参数类型不支持！");
    if (in.size() == 2 && in[1]->type() != ZA_DOUBLE) msg::arg_error("参数类型不支持！");
    double knobs[20];
    // Defaults are set first, so that a short or empty knob vector overrides only the entries it
    // has.
    LAP::lap_colamd_default_knobs(knobs);
    if (in.size() == 2) {
        const auto& K = in[1]->payload<matrix<double>>();
        const double* k = K.data();
        if (K.size() >= 1) knobs[0] = k[0];
        if (K.size() >= 2) knobs[1] = k[1];
        // A third knob serves only as a print switch; it is never copied into knobs.
        if (K.size() >= 3 && k[2] != 0) {
            // Written to the process's standard output, not through the kernel's stream.
            std::printf("\ncolamd version %d.%d, %s:\n", 2, 9, "Jan 16, 2023");
            if (knobs[0] >= 0)
                std::printf("knobs(1): %g, rows with > max(16,%g*sqrt(size(A,2))) entries removed\n", k[0], knobs[0]);
            else
                std::printf("knobs(1): %g, only completely dense rows removed\n", k[0]);
            if (knobs[1] >= 0)
                std::printf("knobs(2): %g, cols with > max(16,%g*sqrt(min(size(A))) entries removed\n", k[1], knobs[1]);
            else
                std::printf("knobs(2): %g, only completely dense columns removed\n", k[1]);
            std::printf("knobs(3): %g, statistics and knobs printed\n", k[2]);
            std::fflush(stdout);
        }
    }
    const LAP::CscMatrix<double> A = csc::pattern_of(*in[0]);
    // The routine gets n + 1 slots to work in, but the permutation is the first n, hence the
    // resize afterwards.
    std::vector<long> p(static_cast<std::size_t>(A.n + 1));
    long stats[20];
    LAP::lap_colamd(A.m, A.n, A.p, A.i, p.data(), knobs, stats);
    p.resize(static_cast<std::size_t>(A.n));
    // Reorders p in place using the pattern, so it must follow lap_colamd and precede the
    // conversion to a result. symamd passes 0 as the last argument instead of 1.
    LAP::lap_postorder_permutation(A, p.data(), 1);
    // A call without requested outputs still produces the first one.
    if (out.empty()) out.resize(1);
    out[0] = one_based_row(p.data(), A.n);
    if (out.size() > 1) out[1] = stats_row(stats);
}

void builtin_symamd(value_inputs& in, value_outputs& out)
{
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    // Has to run before the pattern and the knobs are read, since neither helper reports an
    // unsupported class.
    for (const auto& v : in)
        if (!symamd_class(v->type())) msg::arg_error("symamd 函数只接受双精度数组或逻辑数组。");
    const LAP::CscMatrix<double> S = any_pattern(*in[0]);
    if (S.m != S.n) msg::arg_error("矩阵必须为方阵。");
    double knobs[20];
    LAP::lap_colamd_default_knobs(knobs);
    std::vector<double> V;
    if (in.size() == 2) V = symamd_knob_values(*in[1]);
    // An empty knob array leaves the default in place.
    if (!V.empty()) knobs[0] = V[0];
    // Here the second value is the print switch, where colamd uses the third, and the text goes to
    // the kernel's stream.
    if (V.size() >= 2 && V[1] != 0) {
        write_io_flush(ZELV_IO_COUT, msg::format(msg::tr("symamd version %1$d.%2$d, %3$s:\n"), 2, 9, "Jan 16, 2023"));
        if (knobs[0] >= 0)
            write_io_flush(ZELV_IO_COUT,
                           msg::format(msg::tr("knobs(1): %1$g, rows/cols with > max(16,%2$g*sqrt(size(A,2))) entries removed\n"),
                                       V[0], knobs[0]));
        else
            write_io_flush(ZELV_IO_COUT, msg::format(msg::tr("knobs(1): %1$g, only completely dense rows removed\n"), V[0]));
        write_io_flush(ZELV_IO_COUT, msg::format(msg::tr("knobs(2): %1$g, statistics and knobs printed\n"), V[1]));
    }
    const long n = S.n;
    std::vector<long> p(static_cast<std::size_t>(n + 1));
    long stats[20];
    // Row indices come before column pointers, the reverse of lap_colamd's order.
    LAP::lap_symamd(n, S.i, S.p, p.data(), knobs, stats);
    p.resize(static_cast<std::size_t>(n));
    LAP::lap_postorder_permutation(S, p.data(), 0);
    if (out.empty()) out.resize(1);
    out[0] = one_based_row(p.data(), n);
    if (out.size() > 1) out[1] = stats_row(stats);
}

void builtin_symrcm(value_inputs& in, value_outputs& out)
{
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (!csc::is_sparse_floating(in[0]->type())) msg::arg_error("参数类型不支持！");
    const LAP::CscMatrix<double> A = csc::pattern_of(*in[0]);
    // Rows and columns share one ordering of length n, so a rectangular pattern is refused before
    // the buffer is sized.
    if (A.m != A.n) LAP::lap_invalid("输入必须为方阵。");
    std::vector<long> order(static_cast<std::size_t>(A.n));
    // Fills exactly n entries; unlike colamd and symamd, there is no extra slot and no postorder
    // step.
    LAP::rcm_order_pattern(A.n, A.p, A.i, order.data());
    if (out.empty()) out.resize(1);
    out[0] = one_based_row(order.data(), A.n);
}

}  // namespace zelv::internal
