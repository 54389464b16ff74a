// betaincinv(x, a, b [, tail]): the y in [0, 1] with I_y(a, b) = x (lower tail) or
// 1 - I_y(a, b) = x (upper tail), element by element through Boost.Math under the library's
// policy. Every element reaches Boost in its own type, so a double result is evaluated in long
// double and an all-single one in double. One template over (x, a, b, tail kind).
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include <boost/math/special_functions/beta.hpp>

#include "boost_policy.hpp"
#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

enum class tail { lower, upper };

// An inverse costs about 10 us (Boost's root finder in long double): the team pays from two
// blocks of 16 elements on.
constexpr long inverse_block = 16;
constexpr long inverse_parallel_threshold = 2 * inverse_block;

// Single if any is single, else double if any is double, else int32 if any is int32, else int64.
template <class... T>
using inverse_result =
    std::conditional_t<(std::is_same_v<T, float> || ...), float,
                       std::conditional_t<(std::is_same_v<T, double> || ...), double,
                                          std::conditional_t<(std::is_same_v<T, int> || ...), int, long>>>;

template <class R> R narrow_inverse(double y) {
    if constexpr (std::is_same_v<R, float>) return static_cast<float>(y);
    else if constexpr (std::is_integral_v<R>) return static_cast<R>(y);  // y is in [0, 1]
    else return y;
}

template <class Tx, class Ta, class Tb>
void betaincinv_typed(value_inputs& in, value_outputs& out, tail which) {
    using R = inverse_result<Tx, Ta, Tb>;
    if (!out[0] || out[0].get() == in[0].get() || out[0].get() == in[1].get() || out[0].get() == in[2].get())
        out[0] = std::make_shared<za_obj>();
    za_obj& target = *out[0];
    target.reset(matrix_elem_traits<R>::code, false);
    target.copy_on_write(false);
    matrix<R>& y = target.payload<matrix<R>>();
    const matrix<Tx> x = in[0]->payload<matrix<Tx>>().contiguous();
    const matrix<Ta> a = in[1]->payload<matrix<Ta>>().contiguous();
    const matrix<Tb> b = in[2]->payload<matrix<Tb>>().contiguous();
    const long nx = x.size(), na = a.size(), nb = b.size();
    if (nx == 0 || na == 0 || nb == 0) {
        y.resize(0, 0);
        return;
    }
    // The shape comes from the first array in the order a, b, x.
    const matrix_base* shape = na > 1 ? static_cast<const matrix_base*>(&a)
                               : nb > 1 ? static_cast<const matrix_base*>(&b)
                               : nx > 1 ? static_cast<const matrix_base*>(&x)
                                        : nullptr;
    const long n = shape ? std::max(nx, std::max(na, nb)) : 1;
    if ((nx != 1 && nx != n) || (na != 1 && na != n) || (nb != 1 && nb != n)) dims_error();
    if (shape) y.resize(shape->rows(), shape->cols());
    else y.resize(1, 1);
    R* const result = y.data();
    const Tx* const px = x.data();
    const Ta* const pa = a.data();
    const Tb* const pb = b.data();
    const long sx = nx > 1, sa = na > 1, sb = nb > 1;
    const auto element = [&](SfErrorState&, long i) {
        const Tx xi = px[i * sx];
        const Ta ai = pa[i * sa];
        const Tb bi = pb[i * sb];
        if (which == tail::lower) result[i] = narrow_inverse<R>(boost::math::ibeta_inv(ai, bi, xi, boost_policy()));
        else result[i] = narrow_inverse<R>(boost::math::ibetac_inv(ai, bi, xi, boost_policy()));
    };
    frame::run_elements(n, inverse_parallel_threshold, element, inverse_block);
}

// Exactly "lower" or "upper", tested before any count.
template <class Tx, class Ta, class Tb> void betaincinv_tail_typed(value_inputs& in, value_outputs& out) {
    const std::string text = in[3]->as_string();
    if (text == "lower") betaincinv_typed<Tx, Ta, Tb>(in, out, tail::lower);
    else if (text == "upper") betaincinv_typed<Tx, Ta, Tb>(in, out, tail::upper);
    else argument_error();
}

template <class Tx, class Ta, class Tb> void betaincinv_lower(value_inputs& in, value_outputs& out) {
    betaincinv_typed<Tx, Ta, Tb>(in, out, tail::lower);
}

using routine = void (*)(value_inputs&, value_outputs&);

// Row 16 x + 4 a + b over the element indices (int32, int64, double, single).
template <bool Tail, std::size_t... Row> constexpr std::array<routine, 64> make_routines(std::index_sequence<Row...>) {
    using T = element_types;
    if constexpr (Tail)
        return {&betaincinv_tail_typed<std::tuple_element_t<Row / 16, T>, std::tuple_element_t<Row / 4 % 4, T>,
                                       std::tuple_element_t<Row % 4, T>>...};
    else
        return {&betaincinv_lower<std::tuple_element_t<Row / 16, T>, std::tuple_element_t<Row / 4 % 4, T>,
                                  std::tuple_element_t<Row % 4, T>>...};
}

constexpr auto three_input = make_routines<false>(std::make_index_sequence<64>{});
constexpr auto with_tail = make_routines<true>(std::make_index_sequence<64>{});

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_betaincinv_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    using namespace sf;
    const std::size_t n = in.size();
    if (n != 3 && n != 4) count_error();
    if (out.size() != 1) count_error();
    std::size_t row = 0;
    for (std::size_t j = 0; j < 3; ++j) {
        const int k = element_index(in[j]->type());
        if (k < 0) type_error();
        row = row * 4 + static_cast<std::size_t>(k);
    }
    if (n == 3) return three_input[row](in, out);
    if (in[3]->type() != ZA_STRING && in[3]->type() != ZA_CHAR) type_error();
    with_tail[row](in, out);
}

}  // namespace zelv
