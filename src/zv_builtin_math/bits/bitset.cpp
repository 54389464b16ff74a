// bitset: one bit of every element of A set (V true, the default) or cleared (V false). A, bit
// and V are each a scalar or of one common size; an integer A is worked on in its own class, a
// double A in the assumed class and converted back to double.
#include <cmath>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "array/array_builtins.hpp"
#include "bits/bits.hpp"

namespace zelv::internal {

namespace {

[[noreturn]] void refuse_value() { math_msg::arg_error("输入必须为数值。"); }

// A scalar goes with any size; the other operands must have one dims vector, that of A when A is
// not a scalar.
std::vector<long> result_dims(const value_inputs& operands) {
    const std::vector<long>* dims = nullptr;
    for (const auto& v : operands) {
        if (is_scalar(v)) continue;
        const std::vector<long>& d = v->payload<matrix_base>().dim_vec();
        if (!dims) dims = &d;
        else if (*dims != d) math_msg::arg_error("各个输入的大小必须相同或为标量。");
    }
    return dims ? *dims : std::vector<long>{1, 1};
}

template <class U> bool valid_position(double b) { return b >= 1 && b <= bits::width_of<U> && bits::is_whole(b); }

template <class U> U mask_at(double b) {
    using B = std::make_unsigned_t<U>;
    return static_cast<U>(B(1) << (static_cast<int>(b) - 1));
}

template <class U, class X>
za_obj set_bits(const za_obj& a_value, const matrix<double>& bit, const matrix<bool>& set, const std::vector<long>& dims) {
    const matrix<X> a = a_value.payload<matrix<X>>().contiguous();
    auto* result = bits::unwritten_array<X>(dims);
    za_obj holder(a_value.type(), result);
    const long n = result->size();
    if (n == 0) return holder;
    const X* pa = a.data();
    const double* pb = bit.data();
    const bool* pv = set.data();
    X* o = result->data();
    if (bit.size() == 1 && set.size() == 1) {
        // One bit and one value for every element: tested once, after the first element of A.
        if (!valid_position<U>(pb[0])) {
            (void)bits::as_assumed<U>(pa[0]);
            bits::refuse_position();
        }
        const U mask = mask_at<U>(pb[0]);
        const U keep = pv[0] ? static_cast<U>(~U(0)) : static_cast<U>(~mask), add = pv[0] ? mask : U(0);
        const long sa = a.size() == 1 ? 0 : 1;
        if constexpr (std::is_same_v<X, double>) {
            for (long i = 0; i < n; ++i) o[i] = static_cast<X>(static_cast<U>((bits::as_assumed<U>(pa[i * sa]) & keep) | add));
        } else {
#pragma omp simd
            for (long i = 0; i < n; ++i) o[i] = static_cast<X>((pa[i * sa] & keep) | add);
        }
        return holder;
    }
    const long sa = a.size() == 1 ? 0 : 1, sb = bit.size() == 1 ? 0 : 1, sv = set.size() == 1 ? 0 : 1;
    for (long i = 0; i < n; ++i) {
        const U x = bits::as_assumed<U>(pa[i * sa]);
        const double b = pb[i * sb];
        if (!valid_position<U>(b)) bits::refuse_position();
        const U mask = mask_at<U>(b);
        o[i] = static_cast<X>(static_cast<U>(pv[i * sv] ? x | mask : x & ~mask));
    }
    return holder;
}

}  // namespace

void builtin_bitset(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 2, 4);
    const int x = in[0]->type();
    if (!bits::integer_or_double(x)) math_msg::arg_error("数据类型无效。第一个参数必须为整数或双精度值。");
    if (!bits::integer_or_double(in[1]->type())) math_msg::arg_error("第二个参数输入必须为数值或双精度。");
    int assumed = x == ZA_DOUBLE ? ZA_UINT64 : x;
    std::shared_ptr<const za_obj> set = std::make_shared<za_obj>(true);
    std::size_t name_at = in.size();
    if (in.size() == 3) {
        const int t = in[2]->type();
        if (bits::integer_or_double(t)) set = matrix_numeric_cast<ZA_LOGICAL>(in[2]);
        else if ((t == ZA_CHAR || t == ZA_STRING) && is_text_scalar(*in[2])) name_at = 2;
        else refuse_value();
    } else if (in.size() == 4) {
        const int t = in[2]->type();
        if (!bits::integer_or_double(t) && t != ZA_LOGICAL) refuse_value();
        set = matrix_numeric_cast<ZA_LOGICAL>(in[2]);
        if (!is_text_scalar(*in[3])) math_msg::arg_error("ASSUMEDTYPE 必须为整数类型名称。");
        name_at = 3;
    }
    bits::parse_assumed_type(in, x, name_at, assumed);
    const std::shared_ptr<const za_obj> bit = matrix_numeric_cast<ZA_DOUBLE>(in[1]);
    const std::vector<long> dims = result_dims({in[0], bit, set});
    const matrix<double> bit_array = bit->payload<matrix<double>>().contiguous();
    const matrix<bool> set_array = set->payload<matrix<bool>>().contiguous();
    za_obj result;
    bits::with_integer_type(assumed, [&]<class U>() {
        result = x == ZA_DOUBLE ? set_bits<U, double>(*in[0], bit_array, set_array, dims)
                                : set_bits<U, U>(*in[0], bit_array, set_array, dims);
    });
    bits::store_result(out, std::move(result));
}

}  // namespace zelv::internal
