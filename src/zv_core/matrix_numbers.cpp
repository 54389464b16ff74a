// The arrays of the floating-point, complex, char and logical element types.
#include <complex>

#include "matrix_impl.hpp"

namespace zelv {

template class matrix<double>;
template class matrix<float>;
template class matrix<std::complex<double>>;
template class matrix<std::complex<float>>;
template class matrix<char>;
template class matrix<bool>;

}  // namespace zelv
