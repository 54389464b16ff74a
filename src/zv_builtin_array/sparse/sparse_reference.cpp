// Indexed reference of a sparse array: the result is a sparse array of the same type for every
// subscript form, gathered as triplets by merging the stored entries with the sorted positions.
#include <algorithm>
#include <utility>

#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "sparse_index.hpp"
#include "sparse_types.hpp"

namespace zelv::internal {

namespace {

// (target place, result place) pairs ordered by the target place; equal places keep their order.
using place_pairs = std::vector<std::pair<long, long>>;

// The second member keeps each place's index in the request, so callers can walk the places in
// ascending order and still know where a value belongs in the result. Places {5, 2, 5} give {2,
// 1}, {5, 0}, {5, 2}.
place_pairs sorted_pairs(const std::vector<long>& places) {
    place_pairs p(places.size());
    for (std::size_t k = 0; k < places.size(); ++k) p[k] = {places[k], static_cast<long>(k)};
    std::stable_sort(p.begin(), p.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return p;
}

// Triplets are written as {value, column, row}, counted from zero. The new matrix is complete
// before out is replaced, and release() hands its ownership to out.
template <class T>
void finish(std::vector<triplet<T>>& list, long rows, long cols, za_obj& out) {
    auto r = std::make_unique<sparse_matrix<T>>(list, rows, cols);
    out = za_obj(sparse_code_of<T>(), r.release());
}

// Treats A as one long column in which row i of column c has place c * rows + i. Columns taken in
// turn, with ascending stored rows, give ascending places, so a single forward pass over the
// entries and the sorted positions finds the matches. Stored rows out of order within a column
// would make it skip matches.
template <class T>
void linear_reference(const sparse_matrix<T>& a, const array_subscript_state& plan, za_obj& out) {
    const long rows = a.rows();
    const long* jc = a.jc();
    const long* jce = a.jce();
    const long* ir = a.ir();
    const T* pr = a.pr();
    long vr = plan.value_rows;
    long vc = checked_product(plan.value_dims, 1);
    std::vector<triplet<T>> list;
    if (plan.mode == mode_colon) {
        // The result column has rows * cols places, a product that can be huge even when few
        // entries are stored, so it goes through checked_mul before any place below it is
        // computed.
        vr = checked_mul(rows, a.cols());
        vc = 1;
        list.reserve(static_cast<std::size_t>(a.nnz()));
        for (long c = 0; c < a.cols(); ++c)
            for (long e = jc[c]; e < jce[c]; ++e) list.push_back({pr[e], 0, c * rows + ir[e]});
        finish(list, vr, vc, out);
        return;
    }
    const place_pairs want = sorted_pairs(plan.positions);
    std::size_t t = 0;
    for (long c = 0; c < a.cols() && t < want.size(); ++c) {
        for (long e = jc[c]; e < jce[c] && t < want.size(); ++e) {
            const long p = c * rows + ir[e];
            while (t < want.size() && want[t].first < p) ++t;
            // A position requested several times takes the same entry each time, so t advances
            // while e stays. Result places run down the columns: with vr = 3, k = 4 lands in
            // column 1, row 1. An empty request never reaches the division by vr.
            while (t < want.size() && want[t].first == p) {
                const long k = want[t++].second;
                list.push_back({pr[e], k / vr, k % vr});
            }
        }
    }
    finish(list, vr, vc, out);
}

// A zero kp or kq stands for a colon, and the matching list p or q is then not read. The caller
// deals with two colons itself.
template <class T>
void two_list_reference(const sparse_matrix<T>& a, const std::vector<long>& p, std::int32_t kp,
                        const std::vector<long>& q, std::int32_t kq, za_obj& out) {
    const long* jc = a.jc();
    const long* jce = a.jce();
    const long* ir = a.ir();
    const T* pr = a.pr();
    std::vector<triplet<T>> list;
    if (kp == 0) {  // A(:,J): the named columns are already in order, so they are copied as arrays
        const long nq = static_cast<long>(q.size());
        // The constructor is given plain arrays through data(), which std::vector<bool> could not
        // supply when T is bool.
        za_sparse_vector<long> starts(static_cast<std::size_t>(nq) + 1, 0);
        za_sparse_vector<long> rows_out;
        za_sparse_vector<T> values;
        for (long k = 0; k < nq; ++k) {
            // Starts are counted anew from what has been copied, since stored zeros and the free
            // slots between jce[c] and the next column are left behind. A column named twice in q
            // is copied twice.
            starts[k] = static_cast<long>(rows_out.size());
            for (long e = jc[q[k]]; e < jce[q[k]]; ++e) {
                if (!is_nonzero(pr[e])) continue;
                rows_out.push_back(ir[e]);
                values.push_back(pr[e]);
            }
        }
        starts[nq] = static_cast<long>(rows_out.size());
        auto r = std::make_unique<sparse_matrix<T>>(a.rows(), nq, starts[nq], rows_out.data(), starts.data(),
                                                    values.data());
        out = za_obj(sparse_code_of<T>(), r.release());
        return;
    }
    const place_pairs rows = sorted_pairs(p);
    const long np = static_cast<long>(p.size());
    if (kq == 0) {  // A(I,:): one merge per column of its ascending rows with the sorted row list
        for (long c = 0; c < a.cols() && np > 0; ++c) {
            long e = jc[c];
            for (std::size_t t = 0; t < rows.size() && e < jce[c]; ++t) {
                while (e < jce[c] && ir[e] < rows[t].first) ++e;
                // The entry is not passed on a match, so a repeated row meets it again. With p =
                // {4, 1} the sorted pairs are {1, 1}, {4, 0}, and the triplets come out for result
                // row 1 before row 0.
                if (e < jce[c] && ir[e] == rows[t].first) list.push_back({pr[e], c, rows[t].second});
            }
        }
        finish(list, np, a.cols(), out);
        return;
    }
    // A(I,J): a search of each stored row among the sorted row list, so the cost follows the
    // stored entries of the named columns and not the dimensions.
    const long nq = static_cast<long>(q.size());
    for (long k = 0; k < nq && np > 0; ++k) {
        const long c = q[k];
        // For a short row list the search runs the other way: each requested row is looked up by
        // bisection among the stored rows of the column, which must ascend. The range ends at
        // jce[c] because slots beyond it hold no entries.
        if (np <= 128) {
            for (long j = 0; j < np; ++j) {
                const long* hit = std::lower_bound(ir + jc[c], ir + jce[c], p[j]);
                if (hit != ir + jce[c] && *hit == p[j]) list.push_back({pr[hit - ir], k, j});
            }
        } else {
            for (long e = jc[c]; e < jce[c]; ++e) {
                // The comparison looks at the target row alone, so the 0 in the probe has no
                // effect and the range covers every repeat of that row.
                auto range = std::equal_range(rows.begin(), rows.end(), std::pair<long, long>{ir[e], 0},
                                              [](const auto& x, const auto& y) { return x.first < y.first; });
                for (auto it = range.first; it != range.second; ++it) list.push_back({pr[e], k, it->second});
            }
        }
    }
    finish(list, np, nq, out);
}

}  // namespace

// The payload of a must be a sparse_matrix<T>, so the caller picks T from the type code. Two
// inputs mean one subscript over all places; otherwise in[1] and in[2] select rows and columns,
// and A(:,:) is simply assigned from a.
template <class T> void sparse_reference(const za_obj& a, za_obj& out, const za_inputs& in) {
    const sparse_matrix<T>& s = a.payload<sparse_matrix<T>>();
    if (in.size() == 2) {
        array_subscript_state plan;
        resolve_array_subscripts(plan, in, 1);
        linear_reference(s, plan, out);
        return;
    }
    std::vector<long> p, q;
    std::int32_t kp = 0, kq = 0;
    subscript_positions(p, *in[1], kp, true, s.rows());
    subscript_positions(q, *in[2], kq, true, s.cols());
    if (kp == 0 && kq == 0) {
        out = a;
        return;
    }
    two_list_reference(s, p, kp, q, kq, out);
}

// These instantiations answer the extern template declarations in the header. The template body is
// visible only here, so a further element type needs a line in both places.
template void sparse_reference<double>(const za_obj&, za_obj&, const za_inputs&);
template void sparse_reference<float>(const za_obj&, za_obj&, const za_inputs&);
template void sparse_reference<std::complex<double>>(const za_obj&, za_obj&, const za_inputs&);
template void sparse_reference<std::complex<float>>(const za_obj&, za_obj&, const za_inputs&);
template void sparse_reference<bool>(const za_obj&, za_obj&, const za_inputs&);

}  // namespace zelv::internal
