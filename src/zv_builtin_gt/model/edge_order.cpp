#include "model/edge_order.hpp"

#include <algorithm>
#include <exception>
#include <mutex>
#include <numeric>

#include <omp.h>

namespace zelv::graphtheory {

namespace {

// Bits needed for values below bound (at least 1).
int bits_for(std::uint64_t bound) {
    int b = 1;
    while (b < 64 && (std::uint64_t(1) << b) < bound) ++b;
    return b;
}

// Sorts the packed values of [first, last) ascending, their weights along.
void sort_run(std::uint64_t* first, std::uint64_t* last, double* weight) {
    const auto n = last - first;
    if (n <= 24) {
        for (std::ptrdiff_t i = 1; i < n; ++i) {
            const std::uint64_t v = first[i];
            const double x = weight[i];
            std::ptrdiff_t j = i;
            for (; j > 0 && first[j - 1] > v; --j) {
                first[j] = first[j - 1];
                weight[j] = weight[j - 1];
            }
            first[j] = v;
            weight[j] = x;
        }
        return;
    }
    std::vector<std::pair<std::uint64_t, double>> run(static_cast<std::size_t>(n));
    for (std::ptrdiff_t i = 0; i < n; ++i) run[static_cast<std::size_t>(i)] = {first[i], weight[i]};
    std::sort(run.begin(), run.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (std::ptrdiff_t i = 0; i < n; ++i) std::tie(first[i], weight[i]) = run[static_cast<std::size_t>(i)];
}

// Runs of one source from this length on are sorted by counting passes over the target bits.
constexpr std::size_t long_run = 4096;

// Sorts a run of packed values of one source, which lie in ascending order of position, by their
// target (the bn bits above the bk position bits): stable passes of at most 11 bits each, the
// weights along.
void sort_long_run(std::uint64_t* v, double* w, std::size_t n, int bk, int bn, std::vector<std::uint64_t>& v2,
                   std::vector<double>& w2) {
    const int passes = (bn + 10) / 11, digit = (bn + passes - 1) / passes;
    v2.resize(n);
    w2.resize(n);
    std::vector<std::size_t> counts(std::size_t(1) << digit);
    std::uint64_t* from = v;
    double* wf = w;
    std::uint64_t* to = v2.data();
    double* wt = w2.data();
    for (int p = 0; p < passes; ++p) {
        const int shift = bk + p * digit;
        const std::uint64_t mask = (std::uint64_t(1) << std::min(digit, bn - p * digit)) - 1;
        std::fill(counts.begin(), counts.end(), 0);
        for (std::size_t i = 0; i < n; ++i) ++counts[from[i] >> shift & mask];
        std::size_t sum = 0;
        for (std::size_t d = 0; d <= mask; ++d) sum += std::exchange(counts[d], sum);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t q = counts[from[i] >> shift & mask]++;
            to[q] = from[i];
            wt[q] = wf[i];
        }
        std::swap(from, to);
        std::swap(wf, wt);
    }
    if (from != v) {
        std::copy(from, from + n, v);
        std::copy(wf, wf + n, w);
    }
}

// Splits one part of packed values (from, with its weights) into one run per source by the
// source's low bits, sorts each run by target and position, and leaves the part in v and the
// weights back in weights.
void sort_part(const std::uint64_t* from, double* weights, std::size_t size, std::vector<std::uint64_t>& v,
               std::vector<double>& w, std::vector<edge_id>& run, std::vector<edge_id>& at,
               std::vector<std::uint64_t>& scratch, std::vector<double>& scratch_w, int source_shift,
               std::uint64_t low_mask, std::size_t lows, int bk, int bn) {
    v.resize(size);
    w.resize(size);
    std::fill(run.begin(), run.end(), 0);
    for (std::size_t i = 0; i < size; ++i) ++run[(from[i] >> source_shift & low_mask) + 1];
    for (std::size_t d = 0; d < lows; ++d) run[d + 1] += run[d];
    std::copy(run.begin(), run.end() - 1, at.begin());
    for (std::size_t i = 0; i < size; ++i) {
        const edge_id q = at[from[i] >> source_shift & low_mask]++;
        v[q] = from[i];
        w[q] = weights[i];
    }
    for (std::size_t d = 0; d < lows; ++d) {
        const std::size_t r0 = run[d], r1 = run[d + 1];
        if (r1 - r0 >= long_run) {
            sort_long_run(v.data() + r0, w.data() + r0, r1 - r0, bk, bn, scratch, scratch_w);
            continue;
        }
        if (r1 - r0 > 24) {
            sort_run(v.data() + r0, v.data() + r1, w.data() + r0);
            continue;
        }
        for (std::size_t i = r0 + 1; i < r1; ++i) {
            const std::uint64_t key = v[i];
            const double x = w[i];
            std::size_t j = i;
            for (; j > r0 && v[j - 1] > key; --j) {
                v[j] = v[j - 1];
                w[j] = w[j - 1];
            }
            v[j] = key;
            w[j] = x;
        }
    }
    std::copy(w.begin(), w.end(), weights);
}

// Edge lists from this many edges on are sorted by a team of at most sort_team.
constexpr std::size_t sort_team_from = std::size_t(1) << 16;
constexpr int sort_team = 8;

// (source, target, position) packed in 64 bits: distinct values, so sorting them is stable. One
// pass splits them by the source's top bits into at most 256 parts, moving the weights along.
// Each part, small enough to stay in cache, is then split by the source's remaining bits into
// one run per source (a counting pass), and each run sorted by target and position.
template <class Weight>
void sort_packed(const node_id* a, const node_id* b, std::size_t n, int bn, int bk, const Weight& weight,
                 sorted_edges& out, bool positions) {
    const int hb = std::min(bn, 8), low_bits = bn - hb;
    const std::size_t parts = std::size_t(1) << hb, lows = std::size_t(1) << low_bits;
    std::vector<edge_id> start(parts + 1, 0);
    for (std::size_t k = 0; k < n; ++k) ++start[(a[k] >> low_bits) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    flat_array<std::uint64_t> packed(n);
    {
        std::vector<edge_id> at(start.begin(), start.end() - 1);
        for (std::size_t k = 0; k < n; ++k) {
            const edge_id p = at[a[k] >> low_bits]++;
            packed[p] = ((std::uint64_t(a[k]) << bn | b[k]) << bk) | k;
            out.w[p] = weight(k);
        }
    }
    const int source_shift = bk + bn;
    const std::uint64_t low_mask = lows - 1, end_mask = (std::uint64_t(1) << bn) - 1,
                        key_mask = (std::uint64_t(1) << bk) - 1;
    // The parts are sorted apart, by a team when there are many edges; each member keeps its
    // own work arrays, and a failure in one (out of memory) is raised after the team ends.
    const int team = n >= sort_team_from && !omp_in_parallel() ? std::min(omp_get_max_threads(), sort_team) : 1;
    std::exception_ptr failure;
    std::mutex failure_lock;
#pragma omp parallel num_threads(team)
    {
        std::vector<std::uint64_t> v;
        std::vector<double> w;
        std::vector<edge_id> run, at;
        std::vector<std::uint64_t> scratch;
        std::vector<double> scratch_w;
#pragma omp for schedule(dynamic, 1)
        for (std::size_t x = 0; x < parts; ++x) {
            const std::size_t first = start[x], size = start[x + 1] - first;
            if (size == 0) continue;
            try {
                run.resize(lows + 1);
                at.resize(lows);
                sort_part(packed.data() + first, out.w.data() + first, size, v, w, run, at, scratch, scratch_w,
                          source_shift, low_mask, lows, bk, bn);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failure_lock);
                if (!failure) failure = std::current_exception();
                continue;
            }
            for (std::size_t i = 0; i < size; ++i) {
                out.s[first + i] = static_cast<node_id>(v[i] >> source_shift);
                out.t[first + i] = static_cast<node_id>(v[i] >> bk & end_mask);
            }
            if (positions)
                for (std::size_t i = 0; i < size; ++i) out.k[first + i] = static_cast<edge_id>(v[i] & key_mask);
        }
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

sorted_edges sort_edges(const node_id* a, const node_id* b, std::size_t n, long bound, const double* weights,
                        std::size_t weight_count, bool positions) {
    auto weight = [&](std::size_t k) { return weight_count == 0 ? 1.0 : weights[weight_count == 1 ? 0 : k]; };
    sorted_edges out;
    out.s.resize(n);
    out.t.resize(n);
    out.w.resize(n);
    if (positions) out.k.resize(n);
    // Ends already in order, or far more nodes than keys: by position.
    bool sorted = true;
    for (std::size_t k = 1; k < n && sorted; ++k) sorted = std::pair{a[k - 1], b[k - 1]} <= std::pair{a[k], b[k]};
    const int bk = bits_for(n), bn = bits_for(static_cast<std::uint64_t>(bound));
    if (sorted || bound > 4 * static_cast<long>(n) + 1024 || bk + bn > 64) {
        flat_array<edge_id> order(n);
        std::iota(order.begin(), order.end(), edge_id(0));
        if (!sorted)
            std::stable_sort(order.begin(), order.end(),
                             [&](edge_id x, edge_id y) { return std::pair{a[x], b[x]} < std::pair{a[y], b[y]}; });
        for (std::size_t i = 0; i < n; ++i) {
            const edge_id k = order[i];
            out.s[i] = a[k];
            out.t[i] = b[k];
            out.w[i] = weight(k);
        }
        if (positions) out.k = std::move(order);
        return out;
    }
    if (2 * bn + bk <= 64) {
        sort_packed(a, b, n, bn, bk, weight, out, positions);
        return out;
    }
    // One counting pass by source moves each key's target and position, packed in 64 bits, and
    // its weight into its source's run; each run is then sorted by the packed value, which orders
    // equal targets by position. Runs are short, so their sorts stay in cache.
    std::vector<edge_id> start(static_cast<std::size_t>(bound) + 1, 0);
    for (std::size_t k = 0; k < n; ++k) ++start[a[k] + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    flat_array<std::uint64_t> packed(n);
    {
        std::vector<edge_id> at(start.begin(), start.end() - 1);
        for (std::size_t k = 0; k < n; ++k) {
            const edge_id p = at[a[k]]++;
            packed[p] = std::uint64_t(b[k]) << bk | k;
            out.w[p] = weight(k);
        }
    }
    const std::uint64_t key_mask = (std::uint64_t(1) << bk) - 1;
    for (std::size_t x = 0; x + 1 < start.size(); ++x) {
        const std::size_t first = start[x], last = start[x + 1];
        if (last - first > 1) sort_run(packed.data() + first, packed.data() + last, out.w.data() + first);
        for (std::size_t i = first; i < last; ++i) {
            out.s[i] = static_cast<node_id>(x);
            out.t[i] = static_cast<node_id>(packed[i] >> bk);
        }
        if (positions)
            for (std::size_t i = first; i < last; ++i) out.k[i] = static_cast<edge_id>(packed[i] & key_mask);
    }
    return out;
}

}  // namespace zelv::graphtheory
