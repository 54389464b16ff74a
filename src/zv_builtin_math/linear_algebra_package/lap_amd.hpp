#pragma once
// Approximate minimum degree ordering on a quotient graph.
//
// amd_quotient is the one elimination core: it takes a symmetric pattern without diagonal as
// plain index arrays (with elbow room) and two parameters, the dense threshold and whether
// elements are absorbed aggressively. Its callers differ only in the graph and the parameters:
//   lap_amd(order 1, square A)   graph of A+A',        dense = min(n-2, max(16, 10 sqrt n)), aggressive
//   lap_amd(order 2)             A'A without the rows holding more than dense entries, same
//   lap_amd(order 3, or order 1 on a rectangular A)   A'A, same
// The result has n+1 entries: the ordering and then n.
// lap_colamd and lap_symamd (lap_colamd.hpp) take the column tie-breaks below; lap_colamd also
// gives its rows as elements.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "lap_csc.hpp"
#include "lap_csc_ops.hpp"
#include "lap_memory.hpp"

namespace zelv::LAP {

template <class I> using amd_vec = lap_work_vec<I>;
using amd_vector = amd_vec<long>;

// Quotient graph: n variables, then ne elements given from the start (none for a symmetric
// graph without diagonal). Cp holds the n+ne list starts and the end, Ci the lists; its size is
// the capacity. With elements, a variable's list holds only elements (elen0 of them) and
// degree0 bounds its initial external degree.
// I is the index type of the lists and of the elimination's work arrays.
template <class I = long> struct amd_graph_t {
    long n = 0;
    long ne = 0;
    amd_vec<I> Cp, Ci;
    amd_vec<I> elen0, degree0;
};
using amd_graph = amd_graph_t<long>;

// Whether 32-bit indices hold an elimination of N = n + ne + 1 nodes over cap list entries: the
// marks reach mark + 3N before they are reset.
inline bool amd_fits_int32(long N, long cap)
{
    constexpr long lim = 2147483647L;
    return N < lim / 8 && cap < lim - 1;
}

// Dense threshold of an n-node graph.
inline long amd_dense_threshold(long n)
{
    long dense = std::max(16L, static_cast<long>(10.0 * std::sqrt(static_cast<double>(n))));
    return std::min(dense, n - 2);
}

// Pattern of A+A' (square A) without the diagonal.
template <class I = long> amd_graph_t<I> amd_graph_sym(long n, const long* p, const long* i)
{
    // Count each column's entries of A and of A' with a per-column stamp; duplicates merge.
    std::vector<long> tp(static_cast<std::size_t>(n + 1), 0), ti(static_cast<std::size_t>(p[n]));
    for (long q = 0; q < p[n]; ++q) ++tp[i[q] + 1];
    for (long r = 0; r < n; ++r) tp[r + 1] += tp[r];
    {
        std::vector<long> w(tp.begin(), tp.end() - 1);
        for (long j = 0; j < n; ++j)
            for (long q = p[j]; q < p[j + 1]; ++q) ti[w[i[q]]++] = j;
    }
    std::vector<long> stamp(static_cast<std::size_t>(n), -1);
    amd_graph_t<I> G;
    G.n = n;
    G.Cp.assign(static_cast<std::size_t>(n + 1), 0);
    for (int pass = 0; pass < 2; ++pass) {
        std::fill(stamp.begin(), stamp.end(), -1);
        long cnz = 0;
        for (long j = 0; j < n; ++j) {
            if (pass == 1) G.Cp[j] = static_cast<I>(cnz);
            stamp[j] = j;
            auto visit = [&](long r) {
                if (stamp[r] == j) return;
                stamp[r] = j;
                if (pass == 1) G.Ci[cnz] = static_cast<I>(r);
                ++cnz;
            };
            for (long q = p[j]; q < p[j + 1]; ++q) visit(i[q]);
            for (long q = tp[j]; q < tp[j + 1]; ++q) visit(ti[q]);
        }
        if (pass == 0) G.Ci.assign(static_cast<std::size_t>(cnz + cnz / 5 + 2 * n), 0);
        else G.Cp[n] = static_cast<I>(cnz);
    }
    return G;
}

// Pattern of A'A without the diagonal; rows with more than drop_above entries are left out
// (drop_above < 0 keeps every row).
template <class I = long>
amd_graph_t<I> amd_graph_ata(long m, long n, const long* p, const long* i, long drop_above)
{
    std::vector<long> tp(static_cast<std::size_t>(m + 1), 0), ti(static_cast<std::size_t>(p[n]));
    for (long q = 0; q < p[n]; ++q) ++tp[i[q] + 1];
    for (long r = 0; r < m; ++r) tp[r + 1] += tp[r];
    {
        std::vector<long> w(tp.begin(), tp.end() - 1);
        for (long j = 0; j < n; ++j)
            for (long q = p[j]; q < p[j + 1]; ++q) ti[w[i[q]]++] = j;
    }
    auto kept = [&](long r) { return drop_above < 0 || tp[r + 1] - tp[r] <= drop_above; };
    std::vector<long> stamp(static_cast<std::size_t>(n), -1);
    amd_graph_t<I> G;
    G.n = n;
    G.Cp.assign(static_cast<std::size_t>(n + 1), 0);
    for (int pass = 0; pass < 2; ++pass) {
        std::fill(stamp.begin(), stamp.end(), -1);
        long cnz = 0;
        for (long j = 0; j < n; ++j) {
            if (pass == 1) G.Cp[j] = static_cast<I>(cnz);
            stamp[j] = j;
            for (long q = p[j]; q < p[j + 1]; ++q) {
                const long r = i[q];
                if (!kept(r)) continue;
                for (long t = tp[r]; t < tp[r + 1]; ++t) {
                    const long c = ti[t];
                    if (stamp[c] == j) continue;
                    stamp[c] = j;
                    if (pass == 1) G.Ci[cnz] = static_cast<I>(c);
                    ++cnz;
                }
            }
        }
        if (pass == 0) G.Ci.assign(static_cast<std::size_t>(cnz + cnz / 5 + 2 * n), 0);
        else G.Cp[n] = static_cast<I>(cnz);
    }
    return G;
}

// Tie-breaks of the elimination. symmetric: of equal initial degrees the last variable is taken
// first, and a variable's newest element heads its element list. column: the first variable is
// taken first, and each variable's elements stay in their order of creation, the newest last.
enum class amd_ties { symmetric, column };

// One field of an array of records, indexed like a plain array.
template <class Node, class I, I Node::*M> struct amd_field {
    Node* base;
    I& operator[](long k) const { return base[k].*M; }
};

// Eliminates G (consumed) and writes the postorder of its assembly tree into P (n+1 entries):
// the variables (each pivot standing for its element), then the collector of dense variables
// n+ne.
template <class I>
void amd_quotient(amd_graph_t<I>& G, long dense, bool aggressive, long* P, amd_ties ties = amd_ties::symmetric)
{
    const bool column = ties == amd_ties::column;
    const long n = G.n, nd = G.n + G.ne, N = nd + 1;
    I* Ci = G.Ci.data();
    const long nzmax = static_cast<long>(G.Ci.size());
    long cnz = G.Cp[static_cast<std::size_t>(nd)];
    // A node's fields lie together: the elimination reaches most of them at each visit.
    struct node {
        I Cp, len, nv, next, elen, degree, w, last;
    };
    amd_vec<node> nodes(static_cast<std::size_t>(N));
    amd_vec<I> lists(static_cast<std::size_t>(2 * N));
    const amd_field<node, I, &node::len> len{nodes.data()};
    const amd_field<node, I, &node::nv> nv{nodes.data()};
    const amd_field<node, I, &node::next> next{nodes.data()};
    const amd_field<node, I, &node::elen> elen{nodes.data()};
    const amd_field<node, I, &node::degree> degree{nodes.data()};
    const amd_field<node, I, &node::w> w{nodes.data()};
    const amd_field<node, I, &node::last> last{nodes.data()};
    const amd_field<node, I, &node::Cp> Cp{nodes.data()};
    for (long k = 0; k < N; ++k) Cp[k] = G.Cp[static_cast<std::size_t>(k)];
    amd_vec<I>().swap(G.Cp);
    I* head = lists.data();
    I* hhead = head + N;
    int hbits_max = 1;  // the hash table hhead has N slots
    while ((2L << hbits_max) <= N) ++hbits_max;
    for (long k = 0; k < nd; ++k) len[k] = Cp[k + 1] - Cp[k];
    len[nd] = 0;
    for (long i = 0; i <= nd; ++i) {
        head[i] = last[i] = next[i] = hhead[i] = -1;
        nv[i] = 1;
        w[i] = 1;
        elen[i] = i < n ? 0 : -2;
        degree[i] = len[i];
    }
    if (G.ne > 0)
        for (long i = 0; i < n; ++i) {
            elen[i] = G.elen0[i];
            degree[i] = G.degree0[i];
        }
    // lemax bounds every element's external degree, the given ones included, so that mark + lemax
    // clears the set-difference marks of the previous step.
    long mark = 2, lemax = 0, nel = 0, mindeg = 0;
    // Narrow marks are reset (live elements back to 1) before they could overflow a step.
    const long mark_limit = std::numeric_limits<I>::max() - 3 * N;
    for (long e = n; e < nd; ++e) lemax = std::max<long>(lemax, len[e]);
    Cp[nd] = -1;
    w[nd] = 0;
    // Inserted at the list heads: the variable inserted last is taken first.
    for (long t = 0; t < n; ++t) {
        const long i = column ? n - 1 - t : t;
        const long d = degree[i];
        if (d == 0) {
            elen[i] = -2;
            ++nel;
            Cp[i] = -1;
            w[i] = 0;
        } else if (d > dense) {
            nv[i] = 0;
            elen[i] = -1;
            ++nel;
            Cp[i] = lap_flip(nd);
            ++nv[nd];
        } else {
            if (head[d] != -1) last[head[d]] = i;
            next[i] = head[d];
            head[d] = i;
        }
    }
    while (nel < n) {
        if (mark >= mark_limit) {
            for (long x = 0; x < N; ++x)
                if (w[x] != 0) w[x] = 1;
            mark = 2;
        }
        long k = -1;
        for (; mindeg < n && (k = head[mindeg]) == -1; ++mindeg) {
        }
        if (next[k] != -1) last[next[k]] = -1;
        head[mindeg] = next[k];
        const long elenk = elen[k];
        long nvk = nv[k];
        nel += nvk;
        if (elenk > 0 && cnz + mindeg >= nzmax) {
            for (long j = 0; j < nd; ++j) {
                const long q = Cp[j];
                if (q >= 0) {
                    Cp[j] = Ci[q];
                    Ci[q] = lap_flip(j);
                }
            }
            long q = 0;
            for (long s = 0; s < cnz;) {
                const long j = lap_flip(Ci[s++]);
                if (j >= 0) {
                    Ci[q] = Cp[j];
                    Cp[j] = q++;
                    for (long t = 0; t < len[j] - 1; ++t) Ci[q++] = Ci[s++];
                }
            }
            cnz = q;
        }
        // New element Lk from k's elements and variables.
        long dk = 0;
        nv[k] = -nvk;
        long pe = Cp[k];
        const long pk1 = elenk == 0 ? pe : cnz;
        long pk2 = pk1;
        for (long k1 = 1; k1 <= elenk + 1; ++k1) {
            long e, pj, ln;
            if (k1 > elenk) {
                e = k;
                pj = pe;
                ln = len[k] - elenk;
            } else {
                e = Ci[pe++];
                pj = Cp[e];
                ln = len[e];
                if (k1 < elenk) __builtin_prefetch(&nodes[Ci[pe]]);
            }
            for (long k2 = 1; k2 <= ln; ++k2) {
                if (k2 + 4 <= ln) __builtin_prefetch(&nodes[Ci[pj + 4]]);
                const long i = Ci[pj++];
                const long nvi = nv[i];
                if (nvi <= 0) continue;
                dk += nvi;
                nv[i] = -nvi;
                Ci[pk2++] = i;
                if (next[i] != -1) last[next[i]] = last[i];
                if (last[i] != -1)
                    next[last[i]] = next[i];
                else
                    head[degree[i]] = next[i];
            }
            if (e != k) {
                Cp[e] = lap_flip(k);
                w[e] = 0;
            }
        }
        if (elenk != 0) cnz = pk2;
        degree[k] = dk;
        Cp[k] = pk1;
        len[k] = pk2 - pk1;
        elen[k] = -2;
        // Hash buckets of this step: a table of at least 2 |Lk| slots, so that it stays in cache.
        // Identical variables share a bucket in their insertion order whatever the table size,
        // so the merges do not depend on it; every bucket filled is emptied by the merge scan.
        int hbits = 1;
        while (hbits < hbits_max && (1L << hbits) < 2 * (pk2 - pk1)) ++hbits;
        const int hshift = 64 - hbits;
        // |Le \ Lk| for every element e adjacent to Lk. The records and lists of the variables
        // a few places ahead are touched early, so their cache misses overlap.
        for (long pk = pk1; pk < pk2; ++pk) {
            if (pk + 4 < pk2) __builtin_prefetch(&nodes[Ci[pk + 4]]);
            if (pk + 2 < pk2) __builtin_prefetch(Ci + Cp[Ci[pk + 2]]);
            if (pk + 1 < pk2) {
                const long i1 = Ci[pk + 1], q1 = Cp[i1], e1 = q1 + std::min<long>(elen[i1], 4);
                for (long q = q1; q < e1; ++q) __builtin_prefetch(&nodes[Ci[q]]);
            }
            const long i = Ci[pk];
            const long eln = elen[i];
            if (eln <= 0) continue;
            const long nvi = -nv[i];
            for (long q = Cp[i], qe = q + eln; q < qe; ++q) {
                const long e = Ci[q];
                if (w[e] >= mark)
                    w[e] -= nvi;
                else if (w[e] != 0)
                    w[e] = degree[e] + mark - nvi;
            }
        }
        // Degree update, element absorption, mass elimination and hashing.
        for (long pk = pk1; pk < pk2; ++pk) {
            const long i = Ci[pk];
            const long p1 = Cp[i], p2 = p1 + elen[i] - 1;
            long pn = p1, h = 0, d = 0;
            for (long q = p1; q <= p2; ++q) {
                const long e = Ci[q];
                if (w[e] == 0) continue;
                const long dext = w[e] - mark;
                if (dext > 0 || !aggressive) {
                    d += dext;
                    Ci[pn++] = e;
                    h += e;
                } else {
                    Cp[e] = lap_flip(k);
                    w[e] = 0;
                }
            }
            elen[i] = pn - p1 + 1;
            const long p3 = pn, p4 = p1 + len[i];
            for (long q = p2 + 1; q < p4; ++q) {
                const long j = Ci[q];
                const long nvj = nv[j];
                if (nvj <= 0) continue;
                d += nvj;
                Ci[pn++] = j;
                h += j;
            }
            if (d == 0) {
                Cp[i] = lap_flip(k);
                const long nvi = -nv[i];
                dk -= nvi;
                nvk += nvi;
                nel += nvi;
                nv[i] = 0;
                elen[i] = -1;
            } else {
                degree[i] = std::min<long>(degree[i], d);
                // k joins i's elements (first or last); the variable it displaces goes to the end.
                Ci[pn] = Ci[p3];
                if (column) {
                    Ci[p3] = k;
                } else {
                    Ci[p3] = Ci[p1];
                    Ci[p1] = k;
                }
                len[i] = pn - p1 + 1;
                h = static_cast<long>((static_cast<unsigned long>(h) * 0x9E3779B97F4A7C15UL) >> hshift);
                next[i] = hhead[h];
                hhead[h] = i;
                last[i] = h;
            }
        }
        degree[k] = dk;
        lemax = std::max(lemax, dk);
        mark += lemax;
        // Indistinguishable variables of one hash bucket merge into supervariables. Every list
        // holds k; with the symmetric tie-breaks it heads the list and is not compared.
        const long skip = column ? 0 : 1;
        for (long pk = pk1; pk < pk2; ++pk) {
            long i = Ci[pk];
            if (nv[i] >= 0) continue;
            const long h = last[i];
            i = hhead[h];
            hhead[h] = -1;
            for (; i != -1 && next[i] != -1; i = next[i], ++mark) {
                const long ln = len[i], eln = elen[i];
                for (long q = Cp[i] + skip; q <= Cp[i] + ln - 1; ++q) w[Ci[q]] = mark;
                long jlast = i;
                for (long j = next[i]; j != -1;) {
                    bool same = len[j] == ln && elen[j] == eln;
                    for (long q = Cp[j] + skip; same && q <= Cp[j] + ln - 1; ++q)
                        if (w[Ci[q]] != mark) same = false;
                    if (same) {
                        Cp[j] = lap_flip(i);
                        nv[i] += nv[j];
                        nv[j] = 0;
                        elen[j] = -1;
                        j = next[j];
                        next[jlast] = j;
                    } else {
                        jlast = j;
                        j = next[j];
                    }
                }
            }
        }
        // Back into the degree lists; Lk keeps its live variables.
        long q = pk1;
        for (long pk = pk1; pk < pk2; ++pk) {
            const long i = Ci[pk];
            const long nvi = -nv[i];
            if (nvi <= 0) continue;
            nv[i] = nvi;
            const long d = std::min(degree[i] + dk - nvi, n - nel - nvi);
            if (head[d] != -1) last[head[d]] = i;
            next[i] = head[d];
            last[i] = -1;
            head[d] = i;
            mindeg = std::min(mindeg, d);
            degree[i] = d;
            Ci[q++] = i;
        }
        nv[k] = nvk;
        len[k] = q - pk1;
        if (len[k] == 0) {
            Cp[k] = -1;
            w[k] = 0;
        }
        if (elenk != 0) cnz = q;
    }
    // Postorder of the assembly tree; element children first, then absorbed variables. An element
    // never absorbed is a root: without aggressive absorption, one whose variables all left by mass
    // elimination. The given elements are leaves (only pivots and nd absorb): they are left out,
    // so the tree holds the variables and nd, the t-th of them being tree_node(t).
    const auto tree_node = [&](long t) { return t < n ? t : nd; };
    for (long i = 0; i < n; ++i) Cp[i] = Cp[i] >= 0 ? -1 : lap_flip(Cp[i]);
    for (long t = 0; t <= n; ++t) head[tree_node(t)] = -1;
    // With the column tie-breaks the variables absorbed into a variable follow it, lowest first:
    // they hang from a list of their own (headed by last), walked after it is placed.
    for (long t = 0; t <= n; ++t) last[tree_node(t)] = -1;
    for (long t = n; t >= 0; --t) {
        const long j = tree_node(t);
        if (nv[j] > 0 || (column && Cp[j] != nd)) continue;
        next[j] = head[Cp[j]];
        head[Cp[j]] = j;
    }
    if (column)
        for (long t = 0; t < n; ++t) {
            if (nv[t] > 0 || Cp[t] == nd) continue;
            next[t] = last[Cp[t]];
            last[Cp[t]] = t;
        }
    for (long t = n; t >= 0; --t) {
        const long e = tree_node(t);
        if (nv[e] <= 0) continue;
        if (Cp[e] != -1) {
            next[e] = head[Cp[e]];
            head[Cp[e]] = e;
        }
    }
    long k = 0;
    for (long t = 0; t <= n; ++t) {
        const long r = tree_node(t);
        if (Cp[r] != -1) continue;
        long top = 0;
        w[0] = static_cast<I>(r);
        while (top >= 0) {
            const long v = w[top];
            const long c = head[v];
            if (c == -1) {
                --top;
                P[k++] = v;
                for (long a = last[v]; a != -1; a = next[a]) w[++top] = static_cast<I>(a);
            } else {
                head[v] = next[c];
                w[++top] = static_cast<I>(c);
            }
        }
    }
}

// Ordering of an m x n pattern for order 1 (A+A', or A'A when m != n), 2 (A'A without dense
// rows) or 3 (A'A); empty for any other order.
inline std::unique_ptr<long[]> amd_order_pattern(long order, long m, long n, const long* p, const long* i)
{
    if (order < 1 || order > 3) return nullptr;
    const long dense = amd_dense_threshold(n);
    std::unique_ptr<long[]> P(new long[static_cast<std::size_t>(n + 1)]());
    auto eliminate = [&](auto index) {
        using I = decltype(index);
        amd_graph_t<I> G = order == 1 && m == n ? amd_graph_sym<I>(n, p, i)
                                                : amd_graph_ata<I>(m, n, p, i, order == 2 ? dense : -1);
        if (G.Ci.empty()) G.Ci.resize(1);
        amd_quotient(G, dense, true, P.get());
    };
    // A+A' holds at most 2 nnz entries plus elbow room; A'A, known only once built, keeps long.
    if (order == 1 && m == n && amd_fits_int32(n + 1, 3 * p[n] + 2 * n + 1))
        eliminate(std::int32_t{});
    else
        eliminate(long{});
    return P;
}

template <class T> long* lap_amd(long order, const CscMatrix<T>* A)
{
    if (!A || A->nz != -1) return nullptr;
    return amd_order_pattern(order, A->m, A->n, A->p, A->i).release();
}

}  // namespace zelv::LAP
