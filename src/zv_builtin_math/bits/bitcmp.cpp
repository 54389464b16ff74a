// bitcmp: every bit of each element inverted, an integer X in its own class, a double X in the
// assumed class (each element tested first) and converted back to double.
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "array/array_builtins.hpp"
#include "bits/bits.hpp"

namespace zelv::internal {

namespace {

template <class U, class X> za_obj complement(const za_obj& v) {
    const matrix<X> src = v.payload<matrix<X>>().contiguous();
    auto* result = bits::unwritten_array<X>(src.dim_vec());
    za_obj holder(v.type(), result);
    const X* __restrict a = src.data();
    X* __restrict o = result->data();
    // A double element is tested before it is complemented, several times the work of an integer.
    constexpr long threshold = std::is_same_v<X, double> ? bits::tested_bits_parallel_threshold
                                                          : bits::plain_bits_parallel_threshold;
    engine::run_items(src.size(), threshold, [&](long first, long last) {
        if constexpr (std::is_same_v<X, double>) {
            for (long i = first; i < last; ++i) o[i] = static_cast<double>(static_cast<U>(~bits::assumed_integer<U>(a[i])));
        } else {
#pragma omp simd
            for (long i = first; i < last; ++i) o[i] = static_cast<X>(~a[i]);
        }
    });
    return holder;
}

}  // namespace

void builtin_bitcmp(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 1, 2);
    const int x = in[0]->type();
    if (!bits::integer_or_double(x)) math_msg::arg_error("数据类型无效。第一个参数必须为整数或双精度值。");
    int assumed = x == ZA_DOUBLE ? ZA_UINT64 : x;
    bits::parse_assumed_type(in, x, 1, assumed);
    za_obj result;
    bits::with_integer_type(assumed, [&]<class U>() {
        result = x == ZA_DOUBLE ? complement<U, double>(*in[0]) : complement<U, U>(*in[0]);
    });
    bits::store_result(out, std::move(result));
}

}  // namespace zelv::internal
