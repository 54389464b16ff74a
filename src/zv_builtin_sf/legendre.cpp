// legendre(n, X) and legendre(n, X, norm): for every element of X the associated Legendre
// functions of degree n and orders 0 .. n, one column each. The two-argument form and "unnorm"
// carry the Condon-Shortley factor (-1)^m, which GSL leaves out; "sch", "norm" and "sph" are
// GSL's normalised values.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gsl/gsl_sf_legendre.h>
#include <omp.h>

#include <zelvara/zv_core/insufficient_memory.hpp>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

struct legendre_form {
    gsl_sf_legendre_t norm;
    bool condon_shortley;
};

constexpr legendre_form unnormalised{GSL_SF_LEGENDRE_NONE, true};

// The option's text: one of the four forms, or none.
const legendre_form* form_named(const std::string& text) {
    static constexpr std::pair<const char*, legendre_form> forms[] = {
        {"unnorm", unnormalised},
        {"sch", {GSL_SF_LEGENDRE_SCHMIDT, false}},
        {"norm", {GSL_SF_LEGENDRE_FULL, false}},
        {"sph", {GSL_SF_LEGENDRE_SPHARM, false}},
    };
    for (const auto& f : forms)
        if (text == f.first) return &f.second;
    return nullptr;
}

// The degree trunc(n); a negative, NaN or infinite one is refused before anything is allocated.
template <class N> std::uint64_t degree_of(N v) {
    if constexpr (std::is_integral_v<N>) {
        if (v < 0) argument_error();
        return static_cast<std::uint64_t>(v);
    } else {
        if (!std::isfinite(v)) argument_error();
        const double t = std::trunc(static_cast<double>(v));
        if (t < 0) argument_error();
        // Far beyond any work array that can be allocated; the size check names it.
        if (t >= 0x1p62) throw internal::oversized_request();
        return static_cast<std::uint64_t>(t);
    }
}

// GSL's work array for degree d: the (d+1)(d+2)/2 functions and 2d+2 square roots, plus one.
std::size_t work_length(std::uint64_t d) {
    std::uint64_t a = 0, b = 0, count = 0, bytes = 0;
    const bool over = __builtin_add_overflow(d, 1, &a) || __builtin_add_overflow(d, 2, &b) ||
                      __builtin_mul_overflow(a, b, &count) ||
                      __builtin_add_overflow(count / 2, 2 * a + 1, &count) ||
                      __builtin_mul_overflow(count, sizeof(double), &bytes) ||
                      count > std::numeric_limits<std::size_t>::max() / sizeof(double);
    if (over) throw internal::oversized_request();
    if (internal::beyond_physical_memory(bytes)) throw internal::insufficient_memory(bytes);
    return static_cast<std::size_t>(count);
}

template <class N, class X> void legendre_kernel(value_inputs& in, value_outputs& out, bool with_option) {
    using R = typename single_if_any_single::template type<N, X>;
    const legendre_form* form = &unnormalised;
    if (with_option) form = form_named(in[2]->as_string());
    if (!out[0] || out[0].get() == in[0].get() || out[0].get() == in[1].get()) out[0] = std::make_shared<za_obj>();
    za_obj& target = *out[0];
    target.reset(matrix_elem_traits<R>::code, false);
    target.copy_on_write(false);
    matrix<R>& y = target.payload<matrix<R>>();
    const matrix<N>& n = in[0]->payload<matrix<N>>();
    const matrix<X>& given = in[1]->payload<matrix<X>>();
    const long count = given.size();
    if (count == 0) {
        y.resize(0, 0);
        return;
    }
    if (form == nullptr || n.size() != 1) argument_error();
    const std::uint64_t d = degree_of(n.data()[0]);
    const std::size_t length = work_length(d);
    const long rows = static_cast<long>(d + 1);
    y.resize(rows, count);
    R* const result = y.data();
    const matrix<X> x = given.contiguous();
    const X* const xs = x.data();
    const std::size_t first = gsl_sf_legendre_array_index(d, 0);
    // An element costs about as much as one plain evaluation per 32 entries of the work array:
    // the threshold and the blocks shrink with the degree.
    const long cost = static_cast<long>(std::min<std::size_t>(length / 32 + 1, 1UL << 20));
    int team = sf_team_size(count, std::max(1L, default_parallel_threshold / cost));
    if (team > 1 && internal::beyond_physical_memory(static_cast<std::uint64_t>(length) * sizeof(double) * team / 4))
        team = 1;
    // One work array per thread for the whole call.
    std::vector<std::vector<double>> work(static_cast<std::size_t>(team));
    for (auto& w : work) w.resize(length);
    auto element = [&](SfErrorState& state, long k) {
        double* const w = work[static_cast<std::size_t>(team > 1 ? omp_get_thread_num() : 0)].data();
        gsl_sf_legendre_array(form->norm, d, static_cast<double>(xs[k]), w);
        check_sf_error(state);
        R* const column = result + k * rows;
        for (long m = 0; m < rows; ++m) {
            const double v = w[first + static_cast<std::size_t>(m)];
            column[m] = store_as<R>(form->condon_shortley && (m & 1) ? -v : v);
        }
    };
    const long block = std::max(1L, interrupt_poll_elements / cost);
    if (team > 1) {
        frame::run_parallel(count, team, element, block);
        return;
    }
    SfErrorState& state = get_sf_error_state();
    for (long k = 0; k < count; ++k) {
        if (k && k % block == 0 && interrupt_requested()) leave_for_interrupt();
        element(state, k);
    }
}

using kernel_fn = void (*)(value_inputs&, value_outputs&, bool);

template <std::size_t... I> constexpr std::array<kernel_fn, 16> make_kernels(std::index_sequence<I...>) {
    return {&legendre_kernel<std::tuple_element_t<I / 4, element_types>, std::tuple_element_t<I % 4, element_types>>...};
}

constexpr auto kernels = make_kernels(std::make_index_sequence<16>{});

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_legendre_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    if ((in.size() != 2 && in.size() != 3) || out.size() != 1) sf::count_error();
    const int n = sf::element_index(in[0]->type());
    if (n < 0) sf::type_error();
    const int x = sf::element_index(in[1]->type());
    if (x < 0) sf::type_error();
    const bool with_option = in.size() == 3;
    if (with_option && in[2]->type() != ZA_STRING && in[2]->type() != ZA_CHAR) sf::type_error();
    sf::kernels[static_cast<std::size_t>(n * 4 + x)](in, out, with_option);
}

}  // namespace zelv
