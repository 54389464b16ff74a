/*
 * Computes the negative of a value, or hands it back as it is, for dense, sparse, duration and
 * calendar duration arrays. The builtin entries call the impl functions, which check the counts
 * and then choose a conversion by type code. A conversion builds its result in a new object, and
 * the output is assigned last. That assignment goes through the pointer in the output slot, so the
 * slot must already hold an object when an impl function is called.
 */
#include "unary/unary_sign.hpp"

#include <cmath>
#include <complex>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include <libintl.h>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "arith/elementwise_impl.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

// Marked noreturn so that a switch can end in this call without a value to return.
[[noreturn]] void refuse(const char* op, const za_obj& v) {
    math_msg::arg_error("运算 '%1$s' 不支持输入类型为 %2$s 的变量。", op, type_str(v.type()));
}

// Inputs are tested before outputs, so when both counts are wrong the caller hears about the
// inputs. Once this returns, in[0] and out[0] both exist.
void check_counts(value_inputs& in, value_outputs& out) {
    if (in.empty()) throw std::invalid_argument(dgettext("zelv_core", "输入参数过少。"));
    if (in.size() > 1) throw std::invalid_argument(dgettext("zelv_core", "输入参数过多。"));
    if (out.empty()) throw std::invalid_argument(dgettext("zelv_core", "输出参数过少。"));
    if (out.size() > 1) throw std::invalid_argument(dgettext("zelv_core", "输出参数过多。"));
}

// Negation that never overflows: the signed minimum saturates to the maximum, unsigned gives 0,
// floating values flip their sign bit (so 0 gives -0 and NaN keeps its payload).
template <class T> T negate(T x) {
    if constexpr (std::is_floating_point_v<T>) {
        // Joins the magnitude of x to the sign opposite its own: -2.5 has its sign bit set, so it
        // takes the sign of 1 and becomes 2.5. Subtracting from zero would not do, since 0 - 0.0
        // is +0.0.
        return std::copysign(x, std::signbit(x) ? T(1) : T(-1));
    } else if constexpr (std::is_unsigned_v<T>) {
        // The exact result is zero or lies below the range, so clamping leaves 0: for 5 it would
        // be -5.
        return T(0);
    } else {
        // As signed char, -128 has no positive counterpart and gives 127. The test must come
        // before the minus, because negating the minimum of int or long overflows.
        return x == std::numeric_limits<T>::min() ? std::numeric_limits<T>::max() : T(-x);
    }
}
// Each part goes through the real overload, so 0+0i becomes -0-0i.
template <class R> std::complex<R> negate(std::complex<R> z) { return {negate(z.real()), negate(z.imag())}; }

// Char codes are signed 8-bit numbers; logical bytes are 0 or 1.
inline double char_number(char c) { return static_cast<double>(static_cast<signed char>(c)); }

// The element rule f turns a From into a To. The caller must pass the result_type that belongs to
// matrix<To>, as nothing here compares the two.
template <class To, class From, class F> za_obj map_dense(const za_obj& v, int result_type, F f) {
    // The loop reads through a raw pointer, so the elements must lie in one run. src has to live
    // until the loop ends, because a points into it.
    const matrix<From> src = v.payload<matrix<From>>().contiguous();
    matrix<To>* result;
    {
        // The loop stores every element, so the new array needs no initial values. The inner scope
        // keeps the guard to this one allocation.
        const blocks_for_overwrite unwritten;
        result = new matrix<To>(src.dim_vec());
    }
    za_obj holder(result_type, result);
    const From* a = src.data();
    To* b = result->data();
    // Each run writes only its own b[i], so the threads need no locking.
    engine::run_items(src.size(), memory_bound_parallel_threshold, [&](long first, long last) {
        engine::each_index<true>(first, last, [&](long i) { b[i] = f(a[i]); });
    });
    return holder;
}

template <class T> za_obj negated_dense(const za_obj& v) {
    // The lambda settles which negate is meant; the bare name of an overloaded template could not
    // be deduced as F.
    return map_dense<T, T>(v, v.type(), [](T x) { return negate(x); });
}

// Same structure, every stored entry negated.
template <class T> za_obj negated_sparse(const za_obj& v) {
    auto* result = new sparse_matrix<T>(v.payload<sparse_matrix<T>>());
    za_obj holder(v.type(), result);
    T* values = result->pr();
    const long* jc = result->jc();
    const long* jce = result->jce();
    const long cols = result->cols();
    // Entries of column c lie from jc[c] up to jce[c]; the slots from there to jc[c + 1] may be
    // free and are skipped. Negation makes no nonzero entry zero, so no compression follows.
    for (long c = 0; c < cols; ++c)
        for (long k = jc[c]; k < jce[c]; ++k) values[k] = negate(values[k]);
    return holder;
}

// A sparse logical matrix as sparse double, each stored true becoming value; stored false
// entries become zeros that the compression drops.
za_obj sparse_logical_as_double(const za_obj& v, double value) {
    std::vector<triplet<double>> entries;
    // The caller passes -1.0 for minus and 1.0 for plus.
    for (const auto& t : v.payload<sparse_matrix<bool>>().to_triplet())
        entries.push_back({t.value ? value : 0.0, t.col, t.row});
    const auto& s = v.payload<sparse_matrix<bool>>();
    auto* result = new sparse_matrix<double>(entries, s.rows(), s.cols());
    za_obj holder(ZA_SPARSE_DOUBLE, result);
    result->compress(false);
    return holder;
}

za_obj negated_duration(const za_obj& v) {
    auto* result = new duration(v.payload<duration>());
    za_obj holder(ZA_DURATION, result);
    matrix<double>& d = result->data();
    // Must come before data() is called: the assignment may replace the storage, and x has to
    // point into the final run.
    d = d.contiguous();
    double* x = d.data();
    engine::run_items(d.size(), memory_bound_parallel_threshold, [&](long first, long last) {
        for (long i = first; i < last; ++i) x[i] = -x[i];
    });
    return holder;
}

// Every part negated; the result keeps the default display format of a new calendarDuration.
za_obj negated_calendar_duration(const za_obj& v) {
    const matrix<za_calendar_duration_elem> src = v.payload<calendar_duration>().data().contiguous();
    auto* result = new calendar_duration(src.dim_vec());
    za_obj holder(ZA_CALENDAR_DURATION, result);
    za_calendar_duration_elem* b = result->data().data();
    const za_calendar_duration_elem* a = src.data();
    engine::run_items(src.size(), memory_bound_parallel_threshold, [&](long first, long last) {
        for (long i = first; i < last; ++i) {
            za_calendar_duration_elem e = a[i];
            // These counts saturate as negate does: 3 months become -3, while -2147483648 becomes
            // 2147483647.
            for (std::int32_t* part : {&e.years, &e.quarters, &e.months, &e.weeks, &e.days, &e.hours, &e.minutes})
                *part = *part == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                                          : -*part;
            e.seconds = -e.seconds;
            b[i] = e;
        }
    });
    return holder;
}

za_obj negated_value(const za_obj& v) {
    switch (v.type()) {
    case ZA_INT8: return negated_dense<signed char>(v);
    case ZA_INT16: return negated_dense<short>(v);
    case ZA_INT32: return negated_dense<int>(v);
    case ZA_INT64: return negated_dense<long>(v);
    case ZA_UINT8: return negated_dense<unsigned char>(v);
    case ZA_UINT16: return negated_dense<unsigned short>(v);
    case ZA_UINT32: return negated_dense<unsigned int>(v);
    case ZA_UINT64: return negated_dense<unsigned long>(v);
    case ZA_DOUBLE: return negated_dense<double>(v);
    case ZA_SINGLE: return negated_dense<float>(v);
    case ZA_COMPLEX_DOUBLE: return negated_dense<std::complex<double>>(v);
    case ZA_COMPLEX_SINGLE: return negated_dense<std::complex<float>>(v);
    // The char is read as a signed number first: byte 200 counts as -56, so the result is 56.
    case ZA_CHAR: return map_dense<double, char>(v, ZA_DOUBLE, [](char c) { return negate(char_number(c)); });
    // False gives -0.0, just what negating 0.0 gives, so logical and double zeros agree down to
    // the sign bit.
    case ZA_LOGICAL: return map_dense<double, bool>(v, ZA_DOUBLE, [](bool b) { return b ? -1.0 : -0.0; });
    case ZA_SPARSE_DOUBLE: return negated_sparse<double>(v);
    case ZA_SPARSE_SINGLE: return negated_sparse<float>(v);
    case ZA_SPARSE_COMPLEX_DOUBLE: return negated_sparse<std::complex<double>>(v);
    case ZA_SPARSE_COMPLEX_SINGLE: return negated_sparse<std::complex<float>>(v);
    case ZA_SPARSE_LOGICAL: return sparse_logical_as_double(v, -1.0);
    case ZA_DURATION: return negated_duration(v);
    case ZA_CALENDAR_DURATION: return negated_calendar_duration(v);
    default: refuse("uminus", v);
    }
}

// The range tests depend on the numbering of the type codes: a new code placed inside either range
// would be returned unconverted and never reach the switch in uplus_impl.
bool uplus_keeps(int type) {
    return (type >= ZA_INT8 && type <= ZA_COMPLEX_SINGLE) ||
           (type >= ZA_SPARSE_DOUBLE && type <= ZA_SPARSE_COMPLEX_SINGLE) || type == ZA_DURATION ||
           type == ZA_CALENDAR_DURATION;
}

}  // namespace

void uminus_impl(value_inputs& in, value_outputs& out) {
    check_counts(in, out);
    // Built aside first: the output slot may be the operand itself.
    za_obj result = negated_value(*in[0]);
    *out[0] = std::move(result);
}

void uplus_impl(value_inputs& in, value_outputs& out) {
    check_counts(in, out);
    const za_obj& v = *in[0];
    if (uplus_keeps(v.type())) {
        // The same value: the payload is shared, copy-on-write separates them later.
        *out[0] = v;
        return;
    }
    za_obj result;
    // Only types that uplus_keeps turned down arrive here, and each accepted one changes to double
    // or sparse double.
    switch (v.type()) {
    case ZA_CHAR: result = map_dense<double, char>(v, ZA_DOUBLE, char_number); break;
    case ZA_LOGICAL: result = map_dense<double, bool>(v, ZA_DOUBLE, [](bool b) { return b ? 1.0 : 0.0; }); break;
    case ZA_SPARSE_LOGICAL: result = sparse_logical_as_double(v, 1.0); break;
    default: refuse("uplus", v);
    }
    *out[0] = std::move(result);
}

// The operator entries require exactly one output; extern operands reach the implementation,
// which refuses their type, until the plug-in operator table is wired here.
void builtin_uminus(value_inputs& in, value_outputs& out) {
    // Runs before check_counts, so a wrong output count is reported ahead of a wrong input count.
    if (out.size() != 1) math_msg::arg_error("输出参数过多。");
    uminus_impl(in, out);
}

void builtin_uplus(value_inputs& in, value_outputs& out) {
    // Past this test, only the input count can still fail in check_counts.
    if (out.size() != 1) math_msg::arg_error("输出参数过多。");
    uplus_impl(in, out);
}

const char* const uminus_help =
    "\n- 取相反数。\n\n    -A 或 uminus(A) 返回数组 A 的相反数。当作用于 char 或 logical 类型的数组时，\n    返回的是 double 数组。\n";
const char* const uplus_help =
    "\n+ 单目加运算。\n\n    +A 或 uplus(A) 返回数组 A 本身。当作用于 char 或 logical 类型的数组时，\n    返回的是 double 数组。\n";

}  // namespace zelv::internal
