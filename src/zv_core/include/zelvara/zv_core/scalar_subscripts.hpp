#pragma once
// Real whole-number subscripts inside a contiguous array: the check every fast path of A(i),
// A(i,j), C{i} and A(i) = v shares, the evaluator's and the indexing builtins' alike. Anything
// else (growth, errors, other subscripts) is left to the general indexing, which gives the messages.
#include <cstddef>
#include <memory>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv {

// A whole number in [1, bound] as a zero-based position.
inline bool whole_position(double x, long bound, long& out) {
    if (!(x >= 1.0) || x > static_cast<double>(bound)) return false;
    const long k = static_cast<long>(x);
    if (static_cast<double>(k) != x) return false;
    out = k - 1;
    return true;
}

// The number of a 1x1 real double.
inline bool double_subscript(const za_obj& s, double& x) {
    if (s.type() != ZA_DOUBLE || !s.has_payload()) return false;
    const auto& m = s.payload<matrix<double>>();
    if (m.size() != 1) return false;
    x = m.data()[0];
    return true;
}

// The numbers of the n values at `first` when n is 1 or 2 and each is a 1x1 real double.
inline bool double_subscripts(const std::shared_ptr<const za_obj>* first, std::size_t n, double (&subs)[2]) {
    if (n < 1 || n > 2) return false;
    for (std::size_t k = 0; k < n; ++k)
        if (!double_subscript(*first[k], subs[k])) return false;
    return true;
}

// The linear position of one subscript, or two of a 2-D array, inside a contiguous array.
template <class M> inline bool subscript_position(const M& m, const double* subs, std::size_t n, long& pos) {
    if (!m.is_contiguous()) return false;
    if (n == 1) return whole_position(subs[0], m.size(), pos);
    long i, j;
    if (n != 2 || m.ndims() != 2 || !whole_position(subs[0], m.rows(), i) || !whole_position(subs[1], m.cols(), j))
        return false;
    pos = i + j * m.rows();
    return true;
}

// A(i) or A(i,j) of a dense array inside it: `take` gets the element; false (not called) else.
template <class Take> inline bool take_scalar_element(const za_obj& a, const double* subs, std::size_t n, Take&& take) {
    if (!a.has_payload()) return false;
    bool taken = false;
    with_dense_element_type(a.type(), [&]<class T>() {
        const matrix<T>& m = a.payload<matrix<T>>();
        long pos;
        if (!subscript_position(m, subs, n, pos)) return;
        take(m.data()[pos]);
        taken = true;
    });
    return taken;
}

// C{i} or C{i,j} of a cell array inside it: the element, else null.
inline const za_obj* scalar_cell_element(const za_obj& c, const double* subs, std::size_t n) {
    if (c.type() != ZA_CELL || !c.has_payload()) return nullptr;
    const auto& m = c.payload<cell_array>().data();
    long pos;
    return subscript_position(m, subs, n, pos) ? m.data()[pos].get() : nullptr;
}

}  // namespace zelv
