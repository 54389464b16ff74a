// eomday: the length of month M of year Y over implicit expansion, on the elementwise engine.
#include <cmath>
#include <cstdint>
#include <type_traits>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_math/elementwise_engine_impl.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "civil.hpp"
#include "real_types.hpp"
#include "serial_dates.hpp"

namespace zelv::internal {

namespace {

// Why an element was rejected: month_end sets it and raise turns it into the message.
enum eomday_fault : int { no_fault = 0, bad_year, bad_month, month_out_of_range };

template <class T> constexpr bool is_float_v = std::is_floating_point_v<T>;

// Whole numbers in the signed 32-bit range pass, tested in the operand's own precision.
template <class F> bool whole_int32(F x) {
    // The upper bound is exclusive because a float cannot hold 2147483647; that literal would
    // round up to 2147483648 and let it through. NaN fails the comparisons and infinities fail the
    // bounds.
    return x >= static_cast<F>(-2147483648.0) && x < static_cast<F>(2147483648.0) && x == std::trunc(x);
}

// Floating years must have passed whole_int32 first, so that the cast is exact.
template <class Y> bool leap_year(Y y) {
    if constexpr (is_float_v<Y>) {
        return civil::is_leap(static_cast<std::int64_t>(y));
    } else if constexpr (std::is_unsigned_v<Y>) {
        // Worked out in the unsigned type itself: a 64-bit year above the signed maximum would
        // turn negative in a cast to int64_t.
        return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    } else {
        return civil::is_leap(static_cast<std::int64_t>(y));
    }
}

// Days of the month, or 0 with the fault in *fault; integer years count by their full value.
template <class Y, class M> int month_end(Y y, M m, eomday_fault* fault) {
    bool leap = false;
    if constexpr (is_float_v<Y>) {
        // An infinite year passes as a common year. NaN, a fraction or a finite year outside 32
        // bits is a fault; the comma expression stores it and returns 0.
        if (whole_int32(y)) leap = leap_year(y);
        else if (!std::isinf(y)) return *fault = bad_year, 0;
    } else {
        leap = leap_year(y);
    }
    int month = 0;
    if constexpr (is_float_v<M>) {
        // The whole-number test comes first, so 2.5, NaN and infinity report bad_month while 13
        // reports month_out_of_range.
        if (!whole_int32(m)) return *fault = bad_month, 0;
        if (m < 1 || m > 12) return *fault = month_out_of_range, 0;
        month = static_cast<int>(m);
    } else {
        // The range is tested before narrowing to int, so a large 64-bit month cannot wrap into
        // 1..12.
        if (m < 1 || m > 12) return *fault = month_out_of_range, 0;
        month = static_cast<int>(m);
    }
    // February 2024 gives 29 and February 2023 gives 28; for other months the leap flag has no
    // effect.
    return month == 2 && leap ? 29 : civil::month_days[month - 1];
}

// The engine's per-element operation. It drops the fault and leaves only the 0, from which
// run_pair later recovers the reason. Lengths reach 31 at most, so even an 8-bit result type holds
// them.
struct eomday_rule {
    static constexpr bool vectorizable = true;
    template <class Out, class Y, class M> Out apply(Y y, M m) const {
        eomday_fault fault = no_fault;
        return static_cast<Out>(month_end(y, m, &fault));
    }
};

[[noreturn]] void raise(eomday_fault fault) {
    switch (fault) {
        case bad_year: msg::arg_error("Y 必须为整数类型的年份数。");
        case bad_month: msg::arg_error("M 必须为整数类型的月份数。");
        default: msg::arg_error("M 必须为从 1 到 12 的月份数。");
    }
}

// The operand element behind result position i under implicit expansion.
template <class T> T expanded_element(const matrix<T>& a, const std::vector<long>& out_dims, long i) {
    // Peels the subscripts off i in column-major order and rebuilds the operand's own index,
    // skipping dimensions of extent 1. For a 1x3 operand in a 2x3 result, i = 3 has subscripts (1,
    // 1); the first is skipped and the second gives element 1.
    long index = 0, step = 1;
    for (size_t k = 0; k < out_dims.size(); ++k) {
        const long sub = i % out_dims[k];
        i /= out_dims[k];
        const long extent = a.dim(static_cast<long>(k));
        if (extent != 1) index += sub * step;
        step *= extent;
    }
    return a(index);
}

// The result must already have the expanded dimensions, since the fault scan derives operand
// positions from them.
template <class Y, class M, class R> void run_pair(const za_obj& y, const za_obj& m, za_obj& result) {
    const auto& ym = y.payload<matrix<Y>>();
    const auto& mm = m.payload<matrix<M>>();
    auto& rm = result.payload<matrix<R>>();
    elementwise<eomday_rule, Y, M, R>::run(ym, mm, rm);
    // A rejected element is written as 0; the first one in column-major order is reported.
    const R* p = rm.data();
    const long n = rm.size();
    for (long i = 0; i < n; ++i) {
        // Valid lengths are 28 to 31, so 0 can only mean a rejected element. Its month_end is run
        // again just to learn the fault, and raise ends the scan by throwing.
        if (p[i] != 0) continue;
        eomday_fault fault = no_fault;
        month_end(expanded_element(ym, rm.dim_vec(), i), expanded_element(mm, rm.dim_vec(), i), &fault);
        raise(fault);
    }
}

// Separates codes that get the general unsupported-type message from those that go on to the more
// specific pair check.
bool recognised_code(int c) {
    return (c >= ZA_INT8 && c <= ZA_LOGICAL) || c == ZA_STRING || c == ZA_HANDLE || is_sparse(c) ||
           is_time_code(c) || c == ZA_CATEGORICAL;
}

}  // namespace

void builtin_eomday(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 2, 2, 1);
    const int a = in[0]->type(), b = in[1]->type();
    if (!recognised_code(a) || !recognised_code(b)) msg::arg_error("不支持的数据类型。输入应当为数值、逻辑、或字符矩阵。");
    // Both operands must be real numeric, and either share one type or include a double.
    if (!(is_real_numeric(a) && is_real_numeric(b) && (a == ZA_DOUBLE || b == ZA_DOUBLE || a == b))) {
        if (is_integer(a) || is_integer(b)) msg::arg_error("整数数组只能与相同类型整数或双精度类型数组运算。");
        throw std::invalid_argument(msg::format(msg::tr("运算 '%1$s' 不支持输入类型为 %2$s 和 %3$s 的变量。"), "eomday",
                                                type_str(a), type_str(b)));
    }
    const auto& yb = in[0]->payload<matrix_base>();
    const auto& mb = in[1]->payload<matrix_base>();
    const long n = std::min(yb.ndims(), mb.ndims());
    for (long i = 0; i < n; ++i)
        if (yb.dim(i) != mb.dim(i) && yb.dim(i) != 1 && mb.dim(i) != 1) msg::arg_error("矩阵维数必须一致。");
    std::vector<long> dims = yb.ndims() > mb.ndims() ? yb.dim_vec() : mb.dim_vec();
    // An extent of 1 yields to the other operand's, so 1x3 with 2x1 gives 2x3, and 1 against 0
    // gives 0. Dimensions beyond the shared ones were already copied from the operand that has
    // more.
    for (long i = 0; i < n; ++i) dims[static_cast<size_t>(i)] = yb.dim(i) == 1 ? mb.dim(i) : yb.dim(i);

    // The operand that is not double sets the result type: double with int8 gives int8. This code
    // has to agree with R below.
    const int result_code = a == ZA_DOUBLE ? b : a;
    with_real_type(a, [&](auto* y_tag) {
        with_real_type(b, [&](auto* m_tag) {
            using Y = std::remove_pointer_t<decltype(y_tag)>;
            using M = std::remove_pointer_t<decltype(m_tag)>;
            using R = std::conditional_t<std::is_same_v<Y, double>, M, Y>;
            // Only the accepted pairs get here; the others would not be instantiated usefully.
            if constexpr (std::is_same_v<Y, M> || std::is_same_v<Y, double> || std::is_same_v<M, double>) {
                auto* r = new matrix<R>(dims);
                auto result = std::make_shared<za_obj>(result_code, r);
                // An empty result skips the fault scan too, so a bad scalar year paired with an
                // empty month array raises no error.
                if (r->size() > 0) run_pair<Y, M, R>(*in[0], *in[1], *result);
                out[0] = std::move(result);
            }
        });
    });
}

}  // namespace zelv::internal
