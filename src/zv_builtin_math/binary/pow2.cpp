// pow2: 2 raised to every element (one input, in the input's floating type), or F scaled by
// 2^floor(E) element by element under implicit expansion (two inputs, real parts, real result).
#include <climits>
#include <cmath>
#include <complex>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "array/array_builtins.hpp"
#include "binary_builtins.hpp"
#include "message.hpp"
#include "typed_pairs.hpp"
#include "unary/unary_engine_impl.hpp"

namespace zelv::internal {

namespace {

using binary::opaque_two;

struct power_of_two {
    static void fill(const double* x, double* y, long n) { binary::pow2_fill(x, y, n); }
    double operator()(double x) const { return std::pow(opaque_two<double>(), x); }
    float operator()(float x) const { return std::pow(opaque_two<float>(), x); }
    std::complex<double> operator()(std::complex<double> z) const { return std::pow(std::complex<double>(2.0, 0.0), z); }
    std::complex<float> operator()(std::complex<float> z) const { return std::pow(std::complex<float>(2.0f, 0.0f), z); }
};

// Each thread takes at least half the threshold. pow costs about 15 ns an element here and takes
// singles and complex values: two threads win from 2500 elements, while each thread of a larger
// team costs some 25 us to wake on a loaded machine, which a share of 5000 pays for several times
// over. Most doubles take about 3.5 ns (12.5 us against 7.1 on two warm threads at 2500), so
// theirs is a share of 32768 (about 115 us).
struct pow2_desc {
    static constexpr const char* name = "pow2";
    static constexpr unary::code_set accepts = unary::dense_floating;
    static constexpr long parallel_threshold_for(int code) { return code == ZA_DOUBLE ? 65535 : 9999; }
    using rule = power_of_two;
};

template <class T> auto real_part(T v) {
    if constexpr (is_complex_elem<T>) return v.real();
    else return v;
}

// f * 2^floor(e): a finite exponent scales f exactly (the result overflows or underflows only
// when the product does); infinite and NaN exponents multiply by pow(2, e). Single results round
// both operands to single first.
struct pow2_rule {
    static constexpr long parallel_threshold = 9999;
    template <class Out, class F, class E> Out apply(F f_in, E e_in) const {
        const Out f = static_cast<Out>(real_part(f_in));
        const Out e = std::floor(static_cast<Out>(real_part(e_in)));
        if (!std::isfinite(e)) return std::pow(Out(2), e) * f;
        const Out limit = Out(1 << 20);  // beyond any exponent a finite nonzero value can take
        return std::ldexp(f, static_cast<int>(e > limit ? limit : (e < -limit ? -limit : e)));
    }
};

bool complex_code(int c) { return c == ZA_COMPLEX_DOUBLE || c == ZA_COMPLEX_SINGLE; }

}  // namespace

void builtin_pow2(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 1, 2);
    if (in.size() == 1) {
        unary::unary_map<pow2_desc>(in, out);
        return;
    }
    const int a = in[0]->type(), b = in[1]->type();
    if (complex_code(a) || complex_code(b)) write_io_flush(ZELV_IO_WARNING, msg::tr("警告: 虚部已被忽略。\n"));
    // The first two dimensions agree, or one operand is 1-by-1; values without dimensions are
    // left to the type screen.
    std::vector<long> da, db;
    try {
        da = getDimVec(in[0]);
        db = getDimVec(in[1]);
    } catch (const std::invalid_argument&) {
        da.clear();
    }
    if (!da.empty() && !db.empty()) {
        const bool same = da[0] == db[0] && da[1] == db[1];
        if (!same && !(da[0] == 1 && da[1] == 1) && !(db[0] == 1 && db[1] == 1)) msg::arg_error("矩阵维数必须一致。");
    }
    binary::screen_operands(a, b);
    const auto floating = [](int c) { return c >= ZA_DOUBLE && c <= ZA_COMPLEX_SINGLE; };
    if (!floating(a) || !floating(b)) binary::refuse_pair("pow2", a, b);
    const bool single = a == ZA_SINGLE || a == ZA_COMPLEX_SINGLE || b == ZA_SINGLE || b == ZA_COMPLEX_SINGLE;
    const value_inputs operands{in[0], in[1]};
    if (!binary::prepare_result(operands, out, single ? ZA_SINGLE : ZA_DOUBLE)) return;
    binary::with_floating_pair(a, b, [&]<class F, class E>() {
        constexpr bool narrow = std::is_same_v<F, float> || std::is_same_v<F, std::complex<float>> ||
                                std::is_same_v<E, float> || std::is_same_v<E, std::complex<float>>;
        using Out = std::conditional_t<narrow, float, double>;
        elementwise<pow2_rule, F, E, Out>::run(operands[0]->payload<matrix<F>>(), operands[1]->payload<matrix<E>>(),
                                               out[0]->payload<matrix<Out>>());
    });
}

}  // namespace zelv::internal
