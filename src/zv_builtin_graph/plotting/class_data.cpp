/*
 * Copies elements out of a matrix without changing their class: a switch on the type code picks
 * the element type, and one template does the copying for all of them.
 */
#include "plotting/class_data.hpp"

#include <complex>
#include <string>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::graph {

namespace {

// T has to be the element type stored under code. The index is used as it comes, so the caller
// must keep it inside the matrix.
template <class T>
value_ptr extractVectorOfClass(const za_obj& input, za_type code, int mode, long index, int orientation) {
    const auto& m = input.payload<matrix<T>>();
    if (m.is_empty()) return std::make_shared<const za_obj>(static_cast<int>(code), new matrix<T>(0, 0));
    const long n = mode == 0 ? m.size() : mode == 1 ? m.cols() : m.rows();
    auto* out = orientation == 1 ? new matrix<T>(1, n) : new matrix<T>(n, 1);
    // A column is read by linear position: with 3 rows, column 2 covers elements 6, 7 and 8.
    for (long i = 0; i < n; ++i)
        (*out)[i] = mode == 0 ? m(i) : mode == 1 ? m(index, i) : m(index * m.rows() + i);
    return std::make_shared<const za_obj>(static_cast<int>(code), out);
}

}  // namespace

void convertNumericByClass(value_ptr& out, const value_ptr& input, int mode, long index, int orientation) {
    // Cleared before the input is read, so out and input must not be the same pointer variable.
    // Every early exit and unlisted class then leaves it empty.
    out.reset();
    if (!input || !input->has_payload()) return;
    switch (input->type()) {
#define ZV_EXTRACT(T, CODE)                                                            \
    case CODE:                                                                         \
        out = extractVectorOfClass<T>(*input, CODE, mode, index, orientation); \
        break;
        ZV_EXTRACT(int, ZA_INT32)
        ZV_EXTRACT(long, ZA_INT64)
        ZV_EXTRACT(unsigned char, ZA_UINT8)
        ZV_EXTRACT(unsigned short, ZA_UINT16)
        ZV_EXTRACT(unsigned int, ZA_UINT32)
        ZV_EXTRACT(unsigned long, ZA_UINT64)
        ZV_EXTRACT(double, ZA_DOUBLE)
        ZV_EXTRACT(float, ZA_SINGLE)
        ZV_EXTRACT(std::complex<double>, ZA_COMPLEX_DOUBLE)
        ZV_EXTRACT(std::complex<float>, ZA_COMPLEX_SINGLE)
        ZV_EXTRACT(std::string, ZA_STRING)
#undef ZV_EXTRACT
        default:
            break;
    }
}

}  // namespace zelv::graph
