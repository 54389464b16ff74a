// Chi(x), Ci(x), Ei(x), Ei_3(x), Shi(x), Si(x) and atanint(x): the exponential, hyperbolic,
// sine, cosine and arctangent integrals element by element through GSL. The result keeps the
// operand's type (double or single) and its dims; each builtin's row says what it settles
// before GSL and what a failed element becomes.
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>

#include <gsl/gsl_sf_expint.h>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_core/core_bridge.hpp>

#include "sf_entries.hpp"
#include "sf_map.hpp"
#include "sf_text.hpp"

namespace zelv::sf {

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

struct integral_rule {
    double (*value)(double) = nullptr;
    const char* call = nullptr;        // GSL's text when the call fails
    bool nan_kept = false;             // NaN gives the operand's own NaN, bit for bit; else the quiet NaN
    const char* negative = nullptr;    // a negative element (-Inf included) ends the call with this text
    bool zero_is_minus_inf = false;    // either zero gives -Inf
    bool infinities_settled = false;   // +Inf and -Inf give at_plus_inf and at_minus_inf
    double at_plus_inf = 0.0, at_minus_inf = 0.0;
    bool failure_caught = false;       // a failed element becomes +Inf at x >= 0, else failed_below_zero
    double failed_below_zero = 0.0;
    bool warns = false;                // one warning for a call with failed elements
};

// Chi(x) is real for x < 0 (its imaginary part, pi, is left out); Ei(0) is -Inf as its limit.
constexpr integral_rule chi_rule{.value = gsl_sf_Chi, .call = "gsl_sf_Chi_e(x, &result)", .zero_is_minus_inf = true,
                                 .failure_caught = true, .failed_below_zero = inf, .warns = true};
constexpr integral_rule ci_rule{.value = gsl_sf_Ci, .call = "gsl_sf_Ci_e(x, &result)",
                                .negative = "输入参数必须为非负实数稠密矩阵。", .zero_is_minus_inf = true,
                                .infinities_settled = true, .at_plus_inf = 0.0};
constexpr integral_rule ei_rule{.value = gsl_sf_expint_Ei, .call = "gsl_sf_expint_Ei_e(x, &result)", .nan_kept = true,
                                .zero_is_minus_inf = true, .failure_caught = true, .failed_below_zero = 0.0};
constexpr integral_rule ei_3_rule{.value = gsl_sf_expint_3, .call = "gsl_sf_expint_3_e(x, &result)", .nan_kept = true,
                                  .negative = "不支持 x 为负数。"};
constexpr integral_rule shi_rule{.value = gsl_sf_Shi, .call = "gsl_sf_Shi_e(x, &result)", .failure_caught = true,
                                 .failed_below_zero = -inf};
constexpr integral_rule si_rule{.value = gsl_sf_Si, .call = "gsl_sf_Si_e(x, &result)", .infinities_settled = true,
                                .at_plus_inf = M_PI_2, .at_minus_inf = -M_PI_2};
constexpr integral_rule atanint_rule{.value = gsl_sf_atanint, .call = "gsl_sf_atanint_e(x, &result)"};

template <class T> T integral_element(const integral_rule& r, SfErrorState& state, T x, std::atomic<bool>& failed) {
    if (std::isnan(x)) return r.nan_kept ? x : std::numeric_limits<T>::quiet_NaN();
    if (r.negative && x < T(0)) invalid(r.negative);
    if (r.zero_is_minus_inf && x == T(0)) return -std::numeric_limits<T>::infinity();
    if (r.infinities_settled && std::isinf(x)) return store_as<T>(x > T(0) ? r.at_plus_inf : r.at_minus_inf);
    if (!r.failure_caught) return store_as<T>(sf_checked(state, r.call, r.value, static_cast<double>(x)));
    try {
        return store_as<T>(sf_checked(state, r.call, r.value, static_cast<double>(x)));
    } catch (...) {
        failed.store(true, std::memory_order_relaxed);
        return store_as<T>(x >= T(0) ? inf : r.failed_below_zero);
    }
}

// One input and one output, counted with the core's messages.
void check_counts(const value_inputs& in, const value_outputs& out) {
    using internal::msg::core_arg_error;
    if (in.empty()) core_arg_error("输入参数过少。");
    if (in.size() > 1) core_arg_error("输入参数过多。");
    if (out.empty()) core_arg_error("输出参数过少。");
    if (out.size() > 1) core_arg_error("输出参数过多。");
}

// The result replaces out[0] before the first element; elements are written in place, so those
// before a refused one keep their values.
template <class T> void integral_map(const integral_rule& r, value_inputs& in, value_outputs& out) {
    const matrix<T> x = in[0]->payload<matrix<T>>().contiguous();
    if (!out[0] || out[0].get() == in[0].get()) out[0] = std::make_shared<za_obj>();
    auto* made = new matrix<T>(x.dim_vec());
    *out[0] = za_obj(matrix_elem_traits<T>::code, made);
    T* const result = out[0]->payload<matrix<T>>().data();
    const T* const source = x.data();
    std::atomic<bool> failed{false};
    frame::run_elements(x.size(), default_parallel_threshold, [&](SfErrorState& state, long i) {
        result[i] = integral_element<T>(r, state, source[i], failed);
    });
    if (r.warns && failed.load()) write_io_flush(ZELV_IO_WARNING, sf_text("警告：输入参数过大或过小。\n"));
}

void integral_entry(const integral_rule& r, value_inputs& in, value_outputs& out) {
    check_counts(in, out);
    switch (in[0]->type()) {
    case ZA_SINGLE: integral_map<float>(r, in, out); break;
    case ZA_DOUBLE: integral_map<double>(r, in, out); break;
    default: invalid("输入参数类型不正确。");
    }
}

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_Chi_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::integral_entry(sf::chi_rule, in, out); }
void proto_Ci_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::integral_entry(sf::ci_rule, in, out); }
void proto_Ei_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::integral_entry(sf::ei_rule, in, out); }
void proto_Ei_3_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::integral_entry(sf::ei_3_rule, in, out); }
void proto_Shi_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::integral_entry(sf::shi_rule, in, out); }
void proto_Si_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::integral_entry(sf::si_rule, in, out); }
void proto_atanint_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::integral_entry(sf::atanint_rule, in, out);
}

}  // namespace zelv
