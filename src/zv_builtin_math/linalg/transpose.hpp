#pragma once
// Out-of-place transposes of column-major pages in 32 x 32 tiles, and the transposes of values.
#include <complex>
#include <memory>
#include <string>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/za_type.hpp>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

// dst (cols x rows) := src (rows x cols) transposed; the blocks must not overlap. For strings and
// value handles the destination elements exist already and are assigned.
template <class T> void transpose_tiled(long rows, long cols, const T* src, T* dst);
// The same, conjugating complex elements (sign bit of the imaginary part flipped).
template <class T> void ctranspose_tiled(long rows, long cols, const T* src, T* dst);

// out := the transpose of a 2-D dense value of code 9 or 10, or the conjugate transpose of one of
// code 11 or 12. in and out must be different objects.
template <class T> void transpose_matrix(const za_obj& in, za_obj& out);
template <class T> void ctranspose_matrix(const za_obj& in, za_obj& out);

// destination := source.' (or source' with conjugate) for every transposable type.
void transpose_value(const za_obj& source, za_obj& destination, bool conjugate);

// The operators .' and '.
void transpose_impl(value_inputs& in, value_outputs& out);
void ctranspose_impl(value_inputs& in, value_outputs& out);

#define ZV_TRANSPOSE_EXTERN(T)                                                        \
    extern template void transpose_tiled<T>(long, long, const T*, T*);              \
    extern template void ctranspose_tiled<T>(long, long, const T*, T*);
#define ZV_TRANSPOSE_EXTERN_OF(T, CODE) ZV_TRANSPOSE_EXTERN(T)
ZV_DENSE_ELEMENT_TYPES(ZV_TRANSPOSE_EXTERN_OF)
#undef ZV_TRANSPOSE_EXTERN_OF
ZV_TRANSPOSE_EXTERN(std::string)
ZV_TRANSPOSE_EXTERN(std::shared_ptr<za_obj>)
#undef ZV_TRANSPOSE_EXTERN

extern template void transpose_matrix<double>(const za_obj&, za_obj&);
extern template void transpose_matrix<float>(const za_obj&, za_obj&);
extern template void ctranspose_matrix<std::complex<double>>(const za_obj&, za_obj&);
extern template void ctranspose_matrix<std::complex<float>>(const za_obj&, za_obj&);

}  // namespace zelv::internal
