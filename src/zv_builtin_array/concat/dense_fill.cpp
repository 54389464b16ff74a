// Dense fill: one kernel per destination element type. Operands of the destination's own
// type move as column runs (one run per page when whole columns line up); others convert
// element by element through the shared element conversion.
#include <cstring>
#include <type_traits>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "concat/block_walk.hpp"
#include "concat/concat.hpp"
#include "index/dense_types.hpp"
#include "index/element_convert.hpp"

namespace zelv::internal {

namespace {

// Concatenation reads only the real part of a complex value, also for a logical result.
template <class T, class S> inline T concat_convert(const S& v) {
    if constexpr (std::is_same_v<T, bool> && is_complex_elem<S>::value)
        return convert_element<bool>(v.real());
    else
        return convert_element<T>(v);
}

// Copies src into dst with src(0,0,k) at (r0,c0,k), clipped at dst's edges; src is read
// through its strides.
template <class T, class S> void place_block(matrix<T>& dst, long r0, long c0, const matrix<S>& src) {
    const long rend = std::min(dst.rows(), r0 + src.rows());
    const long cend = std::min(dst.cols(), c0 + src.cols());
    const long pages = std::min(page_count(dst.dim_vec()), page_count(src.dim_vec()));
    if (pages < 1 || r0 >= rend || c0 >= cend) return;
    const long nr = rend - r0, nc = cend - c0;
    const long ds0 = dst.row_stride(), ds1 = dst.col_stride();
    const long dsp = dst.stride(2);
    const long ss0 = src.row_stride(), ss1 = src.col_stride();
    const long ssp = src.stride(2);
    // Whole columns on both sides with unit row strides: one flat run per page.
    const bool flat = ds0 == 1 && ss0 == 1 && nr == dst.rows() && nr == src.rows() && ds1 == nr && ss1 == nr;
    for (long k = 0; k < pages; ++k) {
        T* d = dst.data() + r0 * ds0 + c0 * ds1 + k * dsp;
        const S* s = src.data() + k * ssp;
        if (flat) {
            const long n = nr * nc;
            if constexpr (std::is_same_v<T, S>) {
                std::memmove(d, s, static_cast<std::size_t>(n) * sizeof(T));
            } else {
                for (long e = 0; e < n; ++e) d[e] = concat_convert<T>(s[e]);
            }
            continue;
        }
        for (long j = 0; j < nc; ++j, d += ds1, s += ss1) {
            if constexpr (std::is_same_v<T, S>) {
                if (ss0 == 1 && ds0 == 1) {
                    std::memmove(d, s, static_cast<std::size_t>(nr) * sizeof(T));
                    continue;
                }
            }
            for (long i = 0; i < nr; ++i) d[i * ds0] = concat_convert<T>(s[i * ss0]);
        }
    }
}

template <class T> void fill_dense(const concat_layout& L, output_list& outputs) {
    auto* result = new matrix<T>(L.dims);
    za_obj value(matrix_elem_traits<T>::code, result);
    const std::size_t n = std::min(L.placed.size(), L.offsets.size());
    for (std::size_t k = 0; k < n; ++k) {
        const za_obj& v = *L.placed[k];
        const long r0 = L.offsets[k].first, c0 = L.offsets[k].second;
        with_dense_type(v.type(), [&](auto tag) {
            using S = typename decltype(tag)::type;
            place_block(*result, r0, c0, v.payload<matrix<S>>());
        });
    }
    *outputs[0] = std::move(value);
}

}  // namespace

void concat_fill_dense(int type, const concat_layout& L, output_list& outputs) {
    with_dense_type(type, [&](auto tag) { fill_dense<typename decltype(tag)::type>(L, outputs); });
}

}  // namespace zelv::internal
