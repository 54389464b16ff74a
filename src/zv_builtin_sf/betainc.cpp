// betainc(X, Z, W [, tail]): the regularized incomplete beta function I_X(Z, W) or its upper
// tail, element by element through GSL. X, Z and W are double or single arrays of one common
// N-d size (a scalar goes with any); every domain test runs before the first evaluation.
#include <libintl.h>

#include <algorithm>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include <gsl/gsl_sf_gamma.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

constexpr const char* beta_inc_call = "gsl_sf_beta_inc_e(a, b, x, &result)";

enum class tail { lower, upper };

// An argument's elements as doubles, read at i or, for a scalar, at 0.
struct operand {
    std::vector<double> values;
    bool scalar;
    double at(long i) const { return values[scalar ? 0 : static_cast<std::size_t>(i)]; }
};

template <class T> operand read_operand(const za_obj& v) {
    const matrix<T> m = v.payload<matrix<T>>().contiguous();
    return {std::vector<double>(m.data(), m.data() + m.size()), m.is_scalar()};
}

operand to_double(const za_obj& v) {
    return v.type() == ZA_SINGLE ? read_operand<float>(v) : read_operand<double>(v);
}

// The dims of the first argument that is not a scalar ({1, 1} when all are); every other
// non-scalar argument must have exactly these dims.
std::vector<long> betainc_common_dims(const value_inputs& in) {
    std::vector<long> dims{1, 1};
    bool adopted = false;
    for (int j = 0; j < 3; ++j) {
        const za_obj& v = *in[j];
        const bool scalar = v.type() == ZA_SINGLE ? v.payload<matrix<float>>().is_scalar()
                                                  : v.payload<matrix<double>>().is_scalar();
        if (scalar) continue;
        const std::vector<long>& d = v.type() == ZA_SINGLE ? v.payload<matrix<float>>().dim_vec()
                                                           : v.payload<matrix<double>>().dim_vec();
        if (d == dims) continue;
        if (adopted) invalid("所有数组的大小必须相同，或者任一数组可以为标量。");
        dims = d;
        adopted = true;
    }
    return dims;
}

tail read_tail(const za_obj& v) {
    std::string text;
    try {
        text = v.as_string();
    } catch (const std::exception&) {
        invalid("TAIL 必须为 'lower' 或 'upper'。");
    }
    const auto& facet = std::use_facet<std::ctype<char>>(std::locale());
    for (char& c : text) c = facet.tolower(c);
    const auto prefix_of = [&](const std::string& word) { return text.size() <= 5 && word.compare(0, text.size(), text) == 0; };
    if (prefix_of("upper")) return tail::upper;
    if (prefix_of("lower")) return tail::lower;
    invalid("TAIL 必须为 'lower' 或 'upper'。");
}

// The upper tail 1 - I_x(a, b) cancels when I_x(a, b) is near 1: there it is I_(1-x)(b, a).
template <tail Tail> double beta_inc(SfErrorState& state, double x, double a, double b) {
    const double v = sf_checked(state, beta_inc_call, gsl_sf_beta_inc, a, b, x);
    if constexpr (Tail == tail::lower) {
        return v;
    } else {
        if (v > 0.5) return sf_checked(state, beta_inc_call, gsl_sf_beta_inc, b, a, 1.0 - x);
        return 1.0 - v;
    }
}

template <class T, tail Tail> void betainc_typed(value_inputs& in, value_outputs& out) {
    const std::vector<long> dims = betainc_common_dims(in);
    const operand x = to_double(*in[0]), z = to_double(*in[1]), w = to_double(*in[2]);
    if (std::any_of(x.values.begin(), x.values.end(), [](double v) { return v < 0 || v > 1; }))
        invalid("X 必须处于区间 [0,1] 内。");
    if (std::any_of(z.values.begin(), z.values.end(), [](double v) { return v < 0; })) invalid("Z 必须为非负实数。");
    if (std::any_of(w.values.begin(), w.values.end(), [](double v) { return v < 0; })) invalid("W 必须为非负实数。");
    if (!out[0] || out[0].get() == in[0].get() || out[0].get() == in[1].get() || out[0].get() == in[2].get())
        out[0] = std::make_shared<za_obj>();
    za_obj& target = *out[0];
    target = za_obj(matrix_elem_traits<T>::code, new matrix<T>(dims));
    matrix<T>& y = target.payload<matrix<T>>();
    T* const result = y.data();
    frame::run_elements(y.size(), default_parallel_threshold, [&](SfErrorState& state, long i) {
        result[i] = store_as<T>(beta_inc<Tail>(state, x.at(i), z.at(i), w.at(i)));
    });
}

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_betainc_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    using namespace sf;
    const std::size_t n = in.size();
    if (n <= 2) throw std::invalid_argument(dgettext("zelv_core", "输入参数过少。"));
    if (n >= 5) throw std::invalid_argument(dgettext("zelv_core", "输入参数过多。"));
    if (out.empty()) throw std::invalid_argument(dgettext("zelv_core", "输出参数过少。"));
    if (out.size() >= 2) throw std::invalid_argument(dgettext("zelv_core", "输出参数过多。"));
    bool single = false;
    for (int j = 0; j < 3; ++j) {
        const int t = in[j]->type();
        if (t != ZA_DOUBLE && t != ZA_SINGLE) invalid("输入的 X、Z 和 W 必须是双精度或单精度的实数满矩阵。");
        single = single || t == ZA_SINGLE;
    }
    const tail t = n == 4 ? read_tail(*in[3]) : tail::lower;
    if (single) {
        if (t == tail::upper) betainc_typed<float, tail::upper>(in, out);
        else betainc_typed<float, tail::lower>(in, out);
    } else {
        if (t == tail::upper) betainc_typed<double, tail::upper>(in, out);
        else betainc_typed<double, tail::lower>(in, out);
    }
}

}  // namespace zelv
