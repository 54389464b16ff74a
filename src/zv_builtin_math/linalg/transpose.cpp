/*
 * Swaps rows and columns of any supported value, with or without conjugation, and builds the
 * result as a new value. The builtin entries and transpose_value lead to one dispatch on the type
 * code, which picks a routine for dense, sparse, cell, struct or time data. Dense, cell, struct
 * and time data end in the same tiled copy loop, unless a dense vector can share its storage;
 * sparse matrices use their own methods. That loop needs contiguous column-major input, so callers
 * make their source contiguous first. Results are complete before they are assigned, which allows
 * the destination to be the source.
 */
#include "linalg/transpose.hpp"

#include <stdexcept>

#include <libintl.h>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "message.hpp"

namespace zelv::internal {

namespace {

// Edge length of the square blocks. One side of a transpose is read or written with a long stride,
// and small blocks keep the cache lines of both sides in use.
constexpr long tile = 32;

template <class T> inline constexpr bool is_complex_elem = false;
template <class R> inline constexpr bool is_complex_elem<std::complex<R>> = true;

// Moves one element in the tiled loop. For types without an imaginary part conj is the same as
// copy, so a conjugate transpose also compiles for strings and integers.
template <class T> struct element_move {
    static void copy(const T& from, T& to) { to = from; }
    static void conj(const T& from, T& to) { to = from; }
};
template <class R> struct element_move<std::complex<R>> {
    static void copy(const std::complex<R>& from, std::complex<R>& to) { to = from; }
    static void conj(const std::complex<R>& from, std::complex<R>& to) { to = std::complex<R>(from.real(), -from.imag()); }
};
// A handle keeps its own value object, which receives a copy sharing the source payload.
template <> struct element_move<std::shared_ptr<za_obj>> {
    // Assigns through the pointer: copying the handle itself would make source and result cells
    // one object, and a change to one would show in the other. Both handles must therefore point
    // to an object already.
    static void copy(const std::shared_ptr<za_obj>& from, std::shared_ptr<za_obj>& to) { *to = za_obj(*from); }
    static void conj(const std::shared_ptr<za_obj>& from, std::shared_ptr<za_obj>& to) { *to = za_obj(*from); }
};

// Moves element (r, c) from src[r + c * rows] to dst[c + r * cols]. In a 2x3 matrix, element (1,
// 0) goes from position 1 to position 3. The two buffers must not overlap and dst must have room
// for rows * cols elements.
template <bool Conjugate, class T> void tiled(long rows, long cols, const T* src, T* dst) {
    if (rows <= 0 || cols <= 0) return;
    for (long c0 = 0; c0 < cols; c0 += tile) {
        // Clips the last block: 70 columns are handled as 0-31, 32-63 and 64-69.
        const long c1 = c0 + tile < cols ? c0 + tile : cols;
        for (long r0 = 0; r0 < rows; r0 += tile) {
            const long r1 = r0 + tile < rows ? r0 + tile : rows;
            for (long r = r0; r < r1; ++r) {
                T* out = dst + r * cols;
                for (long c = c0; c < c1; ++c) {
                    if constexpr (Conjugate) element_move<T>::conj(src[r + c * rows], out[c]);
                    else element_move<T>::copy(src[r + c * rows], out[c]);
                }
            }
        }
    }
}

[[noreturn]] void refuse_nd() { math_msg::arg_error("(c)transpose 操作仅支持二维数组。"); }

// A new 2-D array holding the (conjugate) transpose of a dense array of any kernel type.
template <class T> matrix<T> transposed(const matrix<T>& a, bool conjugate) {
    // The result is built from rows() and cols() alone, so further dimensions have to be refused
    // before the allocation.
    if (a.ndims() > 2) refuse_nd();
    const matrix<T> src = a.contiguous();
    matrix<T> b(a.cols(), a.rows());
    if (conjugate) ctranspose_tiled<T>(src.rows(), src.cols(), src.data(), b.data());
    else transpose_tiled<T>(src.rows(), src.cols(), src.data(), b.data());
    return b;
}

template <class T> za_obj dense_transposed(const za_obj& v, bool conjugate) {
    const matrix<T>& a = v.payload<matrix<T>>();
    // A contiguous vector keeps its element order: the result shares the block (copy-on-write).
    const bool conjugates = conjugate && is_complex_elem<T>;
    // The view swaps the sizes and leaves neighbours one element apart: a 1x5 row becomes sizes
    // 5,1 with strides 1,5, a 5x1 column sizes 1,5 with strides 1,1. A complex vector under
    // conjugation cannot take this path because its values change.
    if (!conjugates && a.ndims() == 2 && (a.rows() == 1 || a.cols() == 1) && a.is_contiguous())
        return za_obj(v.type(), new matrix<T>(a.view(std::vector<long>{a.cols(), a.rows()},
                                                      std::vector<long>{1, a.cols()}, 0)));
    return za_obj(v.type(), new matrix<T>(transposed(a, conjugate)));
}

template <class T> za_obj sparse_transposed(const za_obj& v, bool conjugate) {
    const auto& s = v.payload<sparse_matrix<T>>();
    return za_obj(v.type(), new sparse_matrix<T>(conjugate ? s.ctranspose() : s.transpose()));
}

// Transposes the table of handles, not the values inside the cells: a matrix in a cell keeps its
// own orientation.
za_obj cell_transposed(const za_obj& v) {
    const auto& c = v.payload<cell_array>();
    if (c.ndims() > 2) refuse_nd();
    auto* result = new cell_array(c.cols(), c.rows());
    // The holder takes ownership before the copy, so the new array is released if an element copy
    // throws.
    za_obj holder(ZA_CELL, result);
    const auto src = c.data().contiguous();
    transpose_tiled(src.rows(), src.cols(), src.data(), result->data().data());
    return holder;
}

// Each field has its own table of handles, transposed separately. Fields are created in the order
// of fieldnames(), and a struct array without fields still gets its sizes swapped.
za_obj struct_transposed(const za_obj& v) {
    const auto& s = v.payload<structure>();
    if (s.ndims() > 2) refuse_nd();
    const std::vector<long>& dims = s.dim_vec();
    auto* result = new structure(std::vector<long>{dims[1], dims[0]});
    za_obj holder(ZA_STRUCT, result);
    for (const std::string& name : s.fieldnames()) {
        const auto src = s.get_field_table(name)->contiguous();
        transpose_tiled(src.rows(), src.cols(), src.data(), result->create_field_table(name)->data());
    }
    return holder;
}

// Date and time values keep their format and zone; only the instants move.
template <class P> za_obj timed_transposed(const za_obj& v) {
    const auto& p = v.payload<P>();
    // The payload is real, so no conjugation is needed. Transposing before the copy of p is
    // allocated means a refused N-D array leaves nothing to release.
    matrix<double> data = transposed(p.data(), false);
    auto* result = new P(p);
    za_obj holder(v.type(), result);
    result->data() = std::move(data);
    return holder;
}

// Types that visit_dense handles take the first function; the second covers the rest by type code
// and raises an error naming the operation and the type.
za_obj transposed_value(const za_obj& v, bool conjugate) {
    return visit_dense<is_dense>(
        v.type(), [&]<class T>() { return dense_transposed<T>(v, conjugate); },
        [&]() -> za_obj {
            switch (v.type()) {
            case ZA_STRING: return dense_transposed<std::string>(v, conjugate);
            case ZA_CELL: return cell_transposed(v);
            case ZA_STRUCT: return struct_transposed(v);
            case ZA_SPARSE_DOUBLE: return sparse_transposed<double>(v, conjugate);
            case ZA_SPARSE_SINGLE: return sparse_transposed<float>(v, conjugate);
            case ZA_SPARSE_COMPLEX_DOUBLE: return sparse_transposed<std::complex<double>>(v, conjugate);
            case ZA_SPARSE_COMPLEX_SINGLE: return sparse_transposed<std::complex<float>>(v, conjugate);
            // Logical values have nothing to conjugate, so both operations use the plain
            // transpose.
            case ZA_SPARSE_LOGICAL: return sparse_transposed<bool>(v, false);
            case ZA_DATETIME: return timed_transposed<datetime>(v);
            case ZA_DURATION: return timed_transposed<duration>(v);
            // A function handle counts as a scalar and comes back as a copy.
            case ZA_FUNCTION_HANDLE: return za_obj(v);
            default:
                math_msg::arg_error("%1$s() 对类型 %2$s 还未实现。", conjugate ? "ctranspose" : "transpose",
                                    type_str(v.type()));
            }
        });
}

// Common path of both builtins: exactly one input is accepted.
void transpose_entry(value_inputs& in, value_outputs& out, bool conjugate) {
    if (in.empty()) throw std::invalid_argument(dgettext("zelv_core", "输入参数过少。"));
    if (in.size() > 1) throw std::invalid_argument(dgettext("zelv_core", "输入参数过多。"));
    // Built aside first: the output slot may be the operand itself.
    za_obj result = transposed_value(*in[0], conjugate);
    *out[0] = std::move(result);
}

}  // namespace

// Named entry points to the tiled loop; the conjugation choice is a template argument, so it is
// not tested for each element.
template <class T> void transpose_tiled(long rows, long cols, const T* src, T* dst) { tiled<false>(rows, cols, src, dst); }
template <class T> void ctranspose_tiled(long rows, long cols, const T* src, T* dst) { tiled<true>(rows, cols, src, dst); }

// For callers that know the element type: the input must hold a matrix<T>, as no type code is
// checked here.
template <class T> void transpose_matrix(const za_obj& in, za_obj& out) { out = dense_transposed<T>(in, false); }
template <class T> void ctranspose_matrix(const za_obj& in, za_obj& out) { out = dense_transposed<T>(in, true); }

// The local result keeps the source readable until the transpose is finished, so both arguments
// may be the same object.
void transpose_value(const za_obj& source, za_obj& destination, bool conjugate) {
    za_obj result = transposed_value(source, conjugate);
    destination = std::move(result);
}

void transpose_impl(value_inputs& in, value_outputs& out) { transpose_entry(in, out, false); }
void ctranspose_impl(value_inputs& in, value_outputs& out) { transpose_entry(in, out, true); }

// The template bodies live in this source file, so other sources can link just to the element
// types instantiated here; a new element type needs an entry.
#define ZV_TRANSPOSE_INSTANCE(T)                                                \
    template void transpose_tiled<T>(long, long, const T*, T*);                \
    template void ctranspose_tiled<T>(long, long, const T*, T*);
// Adapts to the two-argument form of the type list; the type code is not needed for an
// instantiation.
#define ZV_TRANSPOSE_INSTANCE_OF(T, CODE) ZV_TRANSPOSE_INSTANCE(T)
ZV_DENSE_ELEMENT_TYPES(ZV_TRANSPOSE_INSTANCE_OF)
#undef ZV_TRANSPOSE_INSTANCE_OF
ZV_TRANSPOSE_INSTANCE(std::string)
ZV_TRANSPOSE_INSTANCE(std::shared_ptr<za_obj>)
#undef ZV_TRANSPOSE_INSTANCE

template void transpose_matrix<double>(const za_obj&, za_obj&);
template void transpose_matrix<float>(const za_obj&, za_obj&);
// The conjugating form is instantiated for the complex types and the plain one for the real types,
// where conjugation would change nothing.
template void ctranspose_matrix<std::complex<double>>(const za_obj&, za_obj&);
template void ctranspose_matrix<std::complex<float>>(const za_obj&, za_obj&);

}  // namespace zelv::internal
