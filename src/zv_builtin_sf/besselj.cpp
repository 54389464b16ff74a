// besselj(n, x): J of real order over single and double arrays of any number of dimensions,
// paired by identical dims or a scalar. NaN and infinite operands are settled before GSL; an
// element GSL cannot evaluate takes its limit value, except for a negative x.
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <zelvara/zv_builtin_base/message.hpp>

#include "bessel_jy.hpp"
#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

double besselj_value(SfErrorState& state, double nu, double x) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    if (std::isnan(nu) || std::isnan(x)) return nan;
    if (std::isinf(nu)) {
        if (x != 0) return nu > 0 ? 0.0 : nan;
    } else if (std::isinf(x)) {
        return nan;
    }
    double v;
    if (try_bessel_j(state, nu, x, v)) return v;
    if (x < 0) invalid("第二个参数输入必须为非负数。");
    // x = 0 and the values GSL cannot reach: +Inf for a negative order that is not an integer,
    // else J's value at 0.
    if (nu < 0 && (std::isinf(nu) || std::floor(nu) != nu)) return std::numeric_limits<double>::infinity();
    return nu == 0 ? 1.0 : 0.0;
}

struct besselj_n_x {
    using operands = std::tuple<real_role, real_role>;
    using result = single_if_any_single;
    static constexpr std::array<unsigned, 2> accepts{floating_types, floating_types};
    static double eval(SfErrorState& state, double nu, double x) { return besselj_value(state, nu, x); }
};

template <class T> const std::vector<long>& dims_of(const za_obj& v) { return v.payload<matrix<T>>().dim_vec(); }

const std::vector<long>& dims_of(const za_obj& v) {
    return v.type() == ZA_DOUBLE ? dims_of<double>(v) : dims_of<float>(v);
}

long count_of(const std::vector<long>& dims) {
    long n = 1;
    for (long d : dims) n *= d;
    return n;
}

template <class R> void store_empty(za_obj& target, const std::vector<long>& dims) {
    target = za_obj(matrix_elem_traits<R>::code, new matrix<R>(dims));
}

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_besselj_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    using internal::msg::core_arg_error;
    if (in.size() < 2) core_arg_error("输入参数过少。");
    if (in.size() > 2) core_arg_error("输入参数过多。");
    if (out.empty()) core_arg_error("输出参数过少。");
    if (out.size() > 1) core_arg_error("输出参数过多。");
    for (const auto& v : in)
        if (v->type() != ZA_DOUBLE && v->type() != ZA_SINGLE)
            sf::invalid("输入参数只支持 single 或 double 类型的实数数组。");
    const std::vector<long>& n_dims = sf::dims_of(*in[0]);
    const std::vector<long>& x_dims = sf::dims_of(*in[1]);
    const bool n_scalar = sf::count_of(n_dims) == 1;
    if (!n_scalar && sf::count_of(x_dims) != 1 && n_dims != x_dims)
        sf::invalid("两个输入参数大小必须相同，或者其中至少有一个是标量。");
    // The result has the dims of n, or of x beside a scalar n; an empty one is made here, with
    // its dims, as the frame would give it 0x0.
    const std::vector<long>& dims = n_scalar ? x_dims : n_dims;
    if (sf::count_of(dims) == 0) {
        if (!out[0] || out[0].get() == in[0].get() || out[0].get() == in[1].get()) out[0] = std::make_shared<za_obj>();
        if (in[0]->type() == ZA_DOUBLE && in[1]->type() == ZA_DOUBLE) sf::store_empty<double>(*out[0], dims);
        else sf::store_empty<float>(*out[0], dims);
        return;
    }
    sf::sf_map<sf::besselj_n_x>(in, out);
}

}  // namespace zelv
