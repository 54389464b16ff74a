// Sparse concatenation: count the nonzeros every result column receives, allocate exactly
// that, then append each operand's nonzeros at its column's fill level. Placements never
// overlap and earlier operands of a column sit higher, so rows stay ascending.
#include <complex>
#include <type_traits>

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "concat/concat.hpp"
#include "index/dense_types.hpp"
#include "index/element_convert.hpp"

namespace zelv::internal {

namespace {

// Decides which values get stored. Both passes of build_sparse reach it through for_each_entry, so
// counting and filling agree.
template <class T> bool is_nonzero(const T& v) {
    if constexpr (is_complex_elem<T>::value)
        return v.real() != 0 || v.imag() != 0 || v.real() != v.real() || v.imag() != v.imag();
    else if constexpr (std::is_same_v<T, bool>)
        return v;
    else
        return v != T(0) || v != v;  // NaN is stored
}

// Element of S into R: real part for real and logical results, NaN counting as false.
template <class R, class S> R to_sparse_elem(const S& v) {
    // The imaginary part is ignored for a logical result: 0+2i becomes false and is therefore not
    // stored.
    if constexpr (std::is_same_v<R, bool> && is_complex_elem<S>::value)
        return convert_element<bool>(v.real());
    else
        return convert_element<R>(v);
}

// Calls f(tag<S>, is_sparse) for the five floating and logical element types; false otherwise.
template <class F> bool with_sparse_source(int code, F&& f) {
    // For other codes f is not called. build_sparse ignores the returned false, so such an operand
    // would add no entries in either pass.
    switch (code) {
    case ZA_DOUBLE: f(type_tag<double>{}, false); return true;
    case ZA_SINGLE: f(type_tag<float>{}, false); return true;
    case ZA_COMPLEX_DOUBLE: f(type_tag<std::complex<double>>{}, false); return true;
    case ZA_COMPLEX_SINGLE: f(type_tag<std::complex<float>>{}, false); return true;
    case ZA_LOGICAL: f(type_tag<bool>{}, false); return true;
    case ZA_SPARSE_DOUBLE: f(type_tag<double>{}, true); return true;
    case ZA_SPARSE_SINGLE: f(type_tag<float>{}, true); return true;
    case ZA_SPARSE_COMPLEX_DOUBLE: f(type_tag<std::complex<double>>{}, true); return true;
    case ZA_SPARSE_COMPLEX_SINGLE: f(type_tag<std::complex<float>>{}, true); return true;
    case ZA_SPARSE_LOGICAL: f(type_tag<bool>{}, true); return true;
    default: return false;
    }
}

// Walks the entries of an operand that survive conversion into R: f(col, row, value).
template <class R, class S, class F> void for_each_entry(const za_obj& v, bool sparse, F&& f) {
    // Entries are visited column by column. A column's stored range ends at jce[j], which is read
    // on its own and not taken from the next column's start.
    if (sparse) {
        const auto& m = v.payload<sparse_matrix<S>>();
        const long* jc = m.jc();
        const long* jce = m.jce();
        const long* ir = m.ir();
        const S* pr = m.pr();
        for (long j = 0; j < m.cols(); ++j)
            for (long p = jc[j]; p < jce[j]; ++p) {
                // The test follows the conversion, because a stored value can turn into zero on
                // the way to R and must then be left out.
                const R x = to_sparse_elem<R>(pr[p]);
                if (is_nonzero(x)) f(j, ir[p], x);
            }
    } else {
        const auto& m = v.payload<matrix<S>>();
        const S* d = m.data();
        const long s0 = m.row_stride(), s1 = m.col_stride();
        for (long j = 0; j < m.cols(); ++j)
            for (long i = 0; i < m.rows(); ++i) {
                // Dense operands are read through their strides, so a view with gaps between its
                // elements works as well.
                const R x = to_sparse_elem<R>(d[i * s0 + j * s1]);
                if (is_nonzero(x)) f(j, i, x);
            }
    }
}

// Runs the same walk twice, first to count and then to write. Both runs have to visit the same
// entries, since the second writes into space sized by the first without checking bounds.
template <class R>
std::shared_ptr<za_obj> build_sparse(int type, long rows, long cols, const std::vector<placement>& offsets,
                                     const value_list& operands) {
    const std::size_t n = std::min(offsets.size(), operands.size());
    // The extra slot in front lets the counts become column starts in place. With 2, 0 and 3
    // entries in three columns, count goes from 0 2 0 3 to 0 2 2 5, and the last slot is the
    // total.
    std::vector<long> count(static_cast<std::size_t>(std::max(cols, 0L)) + 1, 0);
    for (std::size_t k = 0; k < n; ++k) {
        const long c0 = offsets[k].second;
        with_sparse_source(operands[k]->type(), [&](auto tag, bool sparse) {
            using S = typename decltype(tag)::type;
            for_each_entry<R, S>(*operands[k], sparse, [&](long j, long, const R&) { ++count[c0 + j + 1]; });
        });
    }
    // Running sum from left to right; a total that does not fit a long is reported as a lack of
    // memory before anything is allocated.
    for (long j = 0; j < cols; ++j)
        if (__builtin_add_overflow(count[j + 1], count[j], &count[j + 1]))
            throw insufficient_memory(static_cast<std::uint64_t>(-1));

    auto* m = new sparse_matrix<R>(rows, cols, count[cols]);
    auto result = std::make_shared<za_obj>(type, m);
    long* jc = m->jc();
    long* jce = m->jce();
    long* ir = m->ir();
    R* pr = m->pr();
    for (long j = 0; j <= cols; ++j) jc[j] = count[j];
    // During the fill, jce[j] is the next free slot of column j. It begins at the column's start
    // and has reached the start of the next column once the operands are written.
    for (long j = 0; j < cols; ++j) jce[j] = count[j];
    // Operands must be taken in list order: for a vertical join their row offsets grow, and that
    // keeps the rows of a shared column ascending.
    for (std::size_t k = 0; k < n; ++k) {
        const long r0 = offsets[k].first, c0 = offsets[k].second;
        with_sparse_source(operands[k]->type(), [&](auto tag, bool sparse) {
            using S = typename decltype(tag)::type;
            for_each_entry<R, S>(*operands[k], sparse, [&](long j, long i, const R& x) {
                // A reference, so the increment below moves the column's fill level itself. If the
                // first operand left two entries in column 0, the next one writes its first entry
                // there at slot 2.
                long& at = jce[c0 + j];
                ir[at] = r0 + i;
                pr[at] = x;
                ++at;
            });
        });
    }
    return result;
}

}  // namespace

// Picks the kernel by result type and returns null for a code that is not sparse, which the driver
// turns into an error.
std::shared_ptr<za_obj> concat_sparse(int type, long rows, long cols, const std::vector<placement>& offsets,
                                      const value_list& operands) {
    switch (type) {
    case ZA_SPARSE_DOUBLE: return build_sparse<double>(type, rows, cols, offsets, operands);
    case ZA_SPARSE_SINGLE: return build_sparse<float>(type, rows, cols, offsets, operands);
    case ZA_SPARSE_COMPLEX_DOUBLE: return build_sparse<std::complex<double>>(type, rows, cols, offsets, operands);
    case ZA_SPARSE_COMPLEX_SINGLE: return build_sparse<std::complex<float>>(type, rows, cols, offsets, operands);
    case ZA_SPARSE_LOGICAL: return build_sparse<bool>(type, rows, cols, offsets, operands);
    default: return nullptr;
    }
}

}  // namespace zelv::internal
