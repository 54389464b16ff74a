// The arrays of the eight integer element types.
#include "matrix_impl.hpp"

namespace zelv {

template class matrix<signed char>;
template class matrix<short>;
template class matrix<int>;
template class matrix<long>;
template class matrix<unsigned char>;
template class matrix<unsigned short>;
template class matrix<unsigned int>;
template class matrix<unsigned long>;

}  // namespace zelv
