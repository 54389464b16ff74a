#pragma once
// Window sums, products and sums of squared deviations of a run of positions, computed side by
// side: each position of a block owns one accumulator lane (two for complex elements, one per
// part) and every lane combines its window's elements from the first to the last. Each value is
// therefore exactly the one a lone left-to-right loop over its window gives; only the lanes run
// together, in vector registers.
#include <cstring>

namespace zelv::internal::moving {

template <class F> struct lane_vector {
    typedef F type __attribute__((vector_size(16)));
};

struct add_lanes {
    static constexpr int start = 0;
    template <class V> static V apply(V acc, V x) { return acc + x; }
};

struct multiply_lanes {
    static constexpr int start = 1;
    template <class V> static V apply(V acc, V x) { return acc * x; }
};

template <class F> struct block_layout {
    using V = typename lane_vector<F>::type;
    static constexpr int per_vector = static_cast<int>(16 / sizeof(F));
    // Eight independent vector chains hide the latency of an addition.
    static constexpr int vectors = 8;
    static constexpr int lanes = per_vector * vectors;
};

// For p in [p0, p1): out[(p - p0) * L + l] = the combination, j = 0 .. w - 1 in order, of
// x[(p - b + j) * L + l], starting from Combine::start. x is the line's first element, L values
// per element; every window must lie inside the line.
template <class F, int L, class Combine>
void combine_windows(const F* x, long p0, long p1, long b, long w, F* out) {
    using layout = block_layout<F>;
    using V = typename layout::V;
    constexpr int positions = layout::lanes / L;
    long p = p0;
    for (; p + positions <= p1; p += positions) {
        V acc[layout::vectors];
        for (auto& v : acc) v = V{} + F(Combine::start);
        const F* s = x + (p - b) * L;
        for (long j = 0; j < w; ++j, s += L) {
#pragma GCC unroll 8
            for (int k = 0; k < layout::vectors; ++k) {
                V v;
                std::memcpy(&v, s + k * layout::per_vector, sizeof(V));
                acc[k] = Combine::apply(acc[k], v);
            }
        }
        std::memcpy(out + (p - p0) * L, acc, sizeof(acc));
    }
    for (; p < p1; ++p)
        for (int l = 0; l < L; ++l) {
            F acc = F(Combine::start);
            const F* s = x + (p - b) * L + l;
            for (long j = 0; j < w; ++j) acc = Combine::apply(acc, s[j * L]);
            out[(p - p0) * L + l] = acc;
        }
}

// For p in [p0, p1): out[p - p0] = the sum, j = 0 .. w - 1 in order, of (x[p - b + j] - mean[p - p0])^2.
template <class F>
void squared_deviation_windows(const F* x, long p0, long p1, long b, long w, const F* mean, F* out) {
    using layout = block_layout<F>;
    using V = typename layout::V;
    long p = p0;
    for (; p + layout::lanes <= p1; p += layout::lanes) {
        V acc[layout::vectors], m[layout::vectors];
        std::memcpy(m, mean + (p - p0), sizeof(m));
        for (auto& v : acc) v = V{};
        const F* s = x + (p - b);
        for (long j = 0; j < w; ++j, ++s) {
#pragma GCC unroll 8
            for (int k = 0; k < layout::vectors; ++k) {
                V v;
                std::memcpy(&v, s + k * layout::per_vector, sizeof(V));
                const V d = v - m[k];
                acc[k] = acc[k] + d * d;
            }
        }
        std::memcpy(out + (p - p0), acc, sizeof(acc));
    }
    for (; p < p1; ++p) {
        F acc = 0;
        const F* s = x + (p - b);
        const F mp = mean[p - p0];
        for (long j = 0; j < w; ++j) {
            const F d = s[j] - mp;
            acc = acc + d * d;
        }
        out[p - p0] = acc;
    }
}

}  // namespace zelv::internal::moving
