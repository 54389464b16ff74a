// clausen(x), dawson(x) and dilog(x): the Clausen function, Dawson's integral and the
// dilogarithm, element by element through GSL. dilog also takes complex arrays (double or
// single) and gives a complex double array; the real dilog of x > 1 is the real part.
#include <cmath>
#include <complex>
#include <limits>
#include <memory>

#include <gsl/gsl_sf_clausen.h>
#include <gsl/gsl_sf_dawson.h>
#include <gsl/gsl_sf_dilog.h>
#include <gsl/gsl_sf_result.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

struct clausen_x {
    using operands = std::tuple<real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double x) {
        return sf_checked(state, "gsl_sf_clausen_e(x, &result)", gsl_sf_clausen, x);
    }
};

struct dawson_x {
    using operands = std::tuple<real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double x) {
        return sf_checked(state, "gsl_sf_dawson_e(x, &result)", gsl_sf_dawson, x);
    }
};

struct dilog_x {
    using operands = std::tuple<real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double x) {
        // GSL's series gives 0 for NaN without a report.
        if (std::isnan(x)) return x;
        return sf_checked(state, "gsl_sf_dilog_e(x, &result)", gsl_sf_dilog, x);
    }
};

// The complex dilog in polar form; a single element's modulus and argument are taken in single.
template <class T> std::complex<double> complex_dilog(SfErrorState& state, std::complex<T> z) {
    const double theta = std::atan2(z.imag(), z.real());
    const double r = std::hypot(z.real(), z.imag());
    gsl_sf_result re, im;
    gsl_sf_complex_dilog_e(r, theta, &re, &im);
    check_sf_error(state);
    return {re.val, im.val};
}

template <class T> void dilog_complex(value_inputs& in, value_outputs& out) {
    const matrix<std::complex<T>> z = in[0]->payload<matrix<std::complex<T>>>().contiguous();
    std::vector<long> dims = z.dim_vec();
    if (z.size() == 0) dims = {0, 0};
    if (!out[0] || out[0].get() == in[0].get()) out[0] = std::make_shared<za_obj>();
    za_obj& target = *out[0];
    target.reset(ZA_COMPLEX_DOUBLE, false);
    target.copy_on_write(false);
    auto& y = target.payload<matrix<std::complex<double>>>();
    y.resize(dims);
    std::complex<double>* const result = y.data();
    const std::complex<T>* const source = z.data();
    frame::run_elements(z.size(), default_parallel_threshold,
                        [&](SfErrorState& state, long i) { result[i] = complex_dilog(state, source[i]); });
}

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_clausen_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::clausen_x>(in, out); }
void proto_dawson_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::dawson_x>(in, out); }

void proto_dilog_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    if (in.size() != 1 || out.size() != 1) sf::count_error();
    switch (in[0]->type()) {
    case ZA_COMPLEX_DOUBLE: sf::dilog_complex<double>(in, out); break;
    case ZA_COMPLEX_SINGLE: sf::dilog_complex<float>(in, out); break;
    default: sf::sf_map<sf::dilog_x>(in, out);
    }
}

}  // namespace zelv
