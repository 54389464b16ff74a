#pragma once
// The one scan for NaN and infinite elements that the decompositions make before LAPACK runs.
#include <complex>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {

// True when an element is NaN or infinite (complex: either part); with nan_only, NaN alone counts.
template <class T> bool has_nonfinite(const matrix<T>& m, bool nan_only = false);

// The same for a value of code 9-12; false for every other code.
bool has_nonfinite(const za_obj& v, bool nan_only = false);

extern template bool has_nonfinite<double>(const matrix<double>&, bool);
extern template bool has_nonfinite<float>(const matrix<float>&, bool);
extern template bool has_nonfinite<std::complex<double>>(const matrix<std::complex<double>>&, bool);
extern template bool has_nonfinite<std::complex<float>>(const matrix<std::complex<float>>&, bool);

}  // namespace zelv::internal
