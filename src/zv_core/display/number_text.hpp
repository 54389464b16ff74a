// Element texts of the rational and engineering display modes.
#pragma once

#include <complex>
#include <string>

namespace zelv::internal {

// T is double or float; the float forms compute in single precision throughout.
template <class T> std::string rational_text(T x, T tol);
template <class T> std::string rational_imag_text(T y, T tol);
template <class T> std::string complex_rational_text(std::complex<T> z, T tol);

// The tolerance of the rational modes for an element of magnitude m.
template <class T> T rational_tolerance(T m) { return m > T(1) ? T(1e-6) : T(1e-6) * m; }

template <class T> std::string eng_short_text(T x);
template <class T> std::string eng_long_text(T x);
template <class T> std::string complex_eng_short_text(std::complex<T> z);
template <class T> std::string complex_eng_long_text(std::complex<T> z);

}  // namespace zelv::internal
