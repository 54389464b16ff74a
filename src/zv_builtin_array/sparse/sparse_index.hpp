#pragma once
// Kernels of indexed reference, assignment and deletion for the five sparse element types.
#include <complex>

#include "../index/subscript_state.hpp"

namespace zelv::internal {

// A(s1) or A(s1,s2) of a sparse A into out; in = [A, s1(, s2)].
template <class T> void sparse_reference(const za_obj& a, za_obj& out, const za_inputs& in);

extern template void sparse_reference<double>(const za_obj&, za_obj&, const za_inputs&);
extern template void sparse_reference<float>(const za_obj&, za_obj&, const za_inputs&);
extern template void sparse_reference<std::complex<double>>(const za_obj&, za_obj&, const za_inputs&);
extern template void sparse_reference<std::complex<float>>(const za_obj&, za_obj&, const za_inputs&);
extern template void sparse_reference<bool>(const za_obj&, za_obj&, const za_inputs&);

}  // namespace zelv::internal
