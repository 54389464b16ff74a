// Indexed assignment and deletion of sparse targets, and the sparse entry of block. Every kernel
// collects the complete result (surviving entries and new ones) as triplets and builds a new
// matrix from them, so the target is changed only once everything has been checked.
#include <algorithm>
#include <complex>
#include <new>
#include <utility>

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../index/element_convert.hpp"
#include "../value_extent.hpp"
#include "../message.hpp"
#include "sparse_builtins.hpp"
#include "sparse_index.hpp"
#include "sparse_types.hpp"

namespace zelv::internal {

namespace {

constexpr const char* k_size_mismatch = "无法执行赋值，因为左侧的索引与右侧的大小不兼容。";

[[noreturn]] void size_mismatch() { msg::arg_error(k_size_mismatch); }

bool is_complex_code(int code) {
    return code == ZA_COMPLEX_DOUBLE || code == ZA_COMPLEX_SINGLE || code == ZA_SPARSE_COMPLEX_DOUBLE ||
           code == ZA_SPARSE_COMPLEX_SINGLE;
}

bool is_deletion_marker(const za_obj& v) {
    if (v.type() != ZA_DOUBLE) return false;
    const auto& d = v.payload<matrix<double>>().dim_vec();
    return d.size() == 2 && d[0] == 0 && d[1] == 0;
}

// Room for count more triplets; a count that no memory can hold is the out-of-memory error, raised
// before anything is tried (overcommitting systems would otherwise fail later, on first touch).
template <class T> void reserve_triplets(std::vector<triplet<T>>& list, long count) {
    if (count <= 0) return;
    long total;
    if (__builtin_add_overflow(static_cast<long>(list.size()), count, &total)) throw insufficient_memory(~0ULL);
    refuse_beyond_physical_memory(static_cast<unsigned long>(total), sizeof(triplet<T>));
    const unsigned long bytes = static_cast<unsigned long>(total) * sizeof(triplet<T>);
    try {
        list.reserve(static_cast<std::size_t>(total));
    } catch (const std::bad_alloc&) {
        throw insufficient_memory(bytes);
    } catch (const std::length_error&) {
        throw insufficient_memory(bytes);
    }
}

// The matrix of triplets already in column-major order without repeated places; zeros are
// dropped. Built in place, so no scratch array of the dimensions is needed.
template <class T> sparse_matrix<T> from_sorted(const std::vector<triplet<T>>& list, long rows, long cols) {
    sparse_matrix<T> m(rows, cols, static_cast<long>(list.size()));
    long* jc = m.jc();
    long* jce = m.jce();
    long* ir = m.ir();
    T* pr = m.pr();
    std::size_t k = 0;
    long w = 0;
    for (long c = 0; c < cols; ++c) {
        jc[c] = w;
        for (; k < list.size() && list[k].col == c; ++k) {
            if (!is_nonzero(list[k].value)) continue;
            ir[w] = list[k].row;
            pr[w++] = list[k].value;
        }
        jce[c] = w;
    }
    jc[cols] = w;
    return m;
}

// One assigned element as T; a NaN stored into a logical matrix has no truth value.
template <class T, class S> T assigned_element(const S& x) {
    if constexpr (std::is_same_v<T, bool> && std::is_floating_point_v<S>)
        if (x != x) msg::arg_error("无法将 NaN 转换为逻辑值。");
    return convert_element<T, S>(x);
}

// The assigned value as elements of T: dense through its column-major storage, sparse by a search
// in its column. Dims beyond the second fold into the columns.
template <class T> class value_source {
public:
    explicit value_source(const za_obj& v) {
        const int code = v.type();
        if (with_sparse_type(code, [&](auto tag) {
                using U = typename decltype(tag)::type;
                const sparse_matrix<U>& s = v.payload<sparse_matrix<U>>();
                if constexpr (std::is_same_v<U, T>) {
                    sparse_ = &s;
                } else {
                    std::vector<triplet<U>> from = s.to_triplet();
                    std::vector<triplet<T>> to;
                    to.reserve(from.size());
                    for (const auto& e : from) to.push_back({assigned_element<T, U>(e.value), e.col, e.row});
                    owned_sparse_ = std::make_unique<sparse_matrix<T>>(to, s.rows(), s.cols());
                    sparse_ = owned_sparse_.get();
                }
                rows_ = s.rows();
                cols_ = s.cols();
            })) {
            count_ = checked_mul(rows_, cols_);
            return;
        }
        with_dense_type(code, [&](auto tag) {
            using S = typename decltype(tag)::type;
            const matrix<S>& m = v.payload<matrix<S>>();
            dense_ = true;
            rows_ = m.dim_vec()[0];
            cols_ = checked_product(m.dim_vec(), 1);
            count_ = m.size();
            if constexpr (std::is_same_v<S, T>) {
                same_ = m.contiguous();
                data_ = same_.data();
            } else {
                const matrix<S> c = m.contiguous();
                buffer_.resize(static_cast<std::size_t>(count_));
                for (long k = 0; k < count_; ++k) buffer_[k] = assigned_element<T, S>(c.data()[k]);
                data_ = buffer_.data();
            }
        });
    }

    long rows() const { return rows_; }
    long cols() const { return cols_; }
    long count() const { return count_; }
    bool scalar() const { return count_ == 1; }
    bool is_vector() const { return rows_ == 1 || cols_ == 1; }

    T at(long k) const {
        if (dense_) return data_[k];
        const long r = k % rows_, c = k / rows_;
        const long* ir = sparse_->ir();
        const long* lo = ir + sparse_->jc()[c];
        const long* hi = ir + sparse_->jce()[c];
        const long* hit = std::lower_bound(lo, hi, r);
        return hit != hi && *hit == r ? sparse_->pr()[hit - ir] : T{};
    }

    // f(k, value) for every nonzero element, k its linear place, ascending.
    template <class F> void for_each_nonzero(F&& f) const {
        if (dense_) {
            for (long k = 0; k < count_; ++k)
                if (is_nonzero(data_[k])) f(k, data_[k]);
            return;
        }
        const long* jc = sparse_->jc();
        const long* jce = sparse_->jce();
        for (long c = 0; c < cols_; ++c)
            for (long e = jc[c]; e < jce[c]; ++e)
                if (is_nonzero(sparse_->pr()[e])) f(c * rows_ + sparse_->ir()[e], sparse_->pr()[e]);
    }

private:
    long rows_ = 0, cols_ = 0, count_ = 0;
    // A dense value of no element has no element array: its kind is kept apart.
    bool dense_ = false;
    const T* data_ = nullptr;
    matrix<T> same_;
    za_sparse_vector<T> buffer_;
    const sparse_matrix<T>* sparse_ = nullptr;
    std::unique_ptr<sparse_matrix<T>> owned_sparse_;
};

// (place, value index) pairs sorted by place; of repeated places only the last survives.
std::vector<std::pair<long, long>> last_of_each(const std::vector<long>& places) {
    std::vector<std::pair<long, long>> p(places.size());
    for (std::size_t k = 0; k < places.size(); ++k) p[k] = {places[k], static_cast<long>(k)};
    std::stable_sort(p.begin(), p.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t w = 0;
    for (std::size_t k = 0; k < p.size(); ++k) {
        if (w > 0 && p[w - 1].first == p[k].first) p[w - 1] = p[k];
        else p[w++] = p[k];
    }
    p.resize(w);
    return p;
}

const std::pair<long, long>* find_place(const std::vector<std::pair<long, long>>& sel, long key) {
    auto it = std::lower_bound(sel.begin(), sel.end(), key, [](const auto& a, long k) { return a.first < k; });
    return it != sel.end() && it->first == key ? &*it : nullptr;
}

// A region of n1 x n2 places takes V of that shape, or a vector V of as many elements when the
// region is a vector.
template <class T> void check_region(long n1, long n2, const value_source<T>& v) {
    if (v.scalar()) return;
    if (v.count() != checked_mul(n1, n2)) size_mismatch();
    const bool same_shape = v.rows() == n1 && v.cols() == n2;
    if (!same_shape && !((n1 == 1 || n2 == 1) && v.is_vector())) size_mismatch();
}

template <class T>
sparse_matrix<T> assign_kernel(const sparse_matrix<T>& a, const value_source<T>& v, array_subscript_state& s,
                               bool defined) {
    long R = s.target_rows, C = s.target_cols;
    // The kernels walk every column of the result: a column count beyond memory is refused
    // before the walk.
    refuse_beyond_physical_memory(static_cast<unsigned long>(C) + 1, sizeof(long));
    const long* jc = a.jc();
    const long* jce = a.jce();
    const long* ir = a.ir();
    const T* pr = a.pr();
    const long old_cols = a.cols();
    const T fill = v.scalar() ? v.at(0) : T{};
    const bool fill_nonzero = v.scalar() && is_nonzero(fill);
    std::vector<triplet<T>> list;
    auto keep_column = [&](long c) {
        for (long e = jc[c]; e < jce[c]; ++e) list.push_back({pr[e], c, ir[e]});
    };
    switch (s.mode) {
    case mode_colon:
    case mode_colon_colon: {
        if (!v.scalar()) {
            if (!defined && s.mode == mode_colon) {
                // A new variable A(:) = V is a row of V's elements.
                if (v.rows() > 1 && v.cols() > 1) msg::arg_error("B 必须为行向量或列向量。");
                R = 1;
                C = v.count();
            } else if (s.mode == mode_colon) {
                if (v.count() != checked_mul(R, C)) size_mismatch();
            } else if (v.rows() != R || v.cols() != C) {
                size_mismatch();
            }
        }
        const long numel = checked_mul(R, C);
        if (v.scalar()) {
            if (!fill_nonzero) break;
            reserve_triplets(list, numel);
            for (long c = 0; c < C; ++c)
                for (long r = 0; r < R; ++r) list.push_back({fill, c, r});
            break;
        }
        v.for_each_nonzero([&](long k, const T& x) { list.push_back({x, k / R, k % R}); });
        break;
    }
    case mode_colon_list: {
        const long nq = static_cast<long>(s.positions.size());
        check_region(R, nq, v);
        const auto sel = last_of_each(s.positions);
        if (fill_nonzero) reserve_triplets(list, checked_mul(R, static_cast<long>(sel.size())));
        for (long c = 0; c < C; ++c) {
            const auto* hit = find_place(sel, c);
            if (!hit) {
                if (c < old_cols) keep_column(c);
                continue;
            }
            if (v.scalar()) {
                if (fill_nonzero)
                    for (long r = 0; r < R; ++r) list.push_back({fill, c, r});
                continue;
            }
            for (long r = 0; r < R; ++r) {
                const T x = v.at(hit->second * R + r);
                if (is_nonzero(x)) list.push_back({x, c, r});
            }
        }
        break;
    }
    case mode_list_colon: {
        const long np = static_cast<long>(s.positions.size());
        check_region(np, C, v);
        const auto sel = last_of_each(s.positions);
        if (fill_nonzero) reserve_triplets(list, checked_mul(C, static_cast<long>(sel.size())));
        for (long c = 0; c < C; ++c) {
            if (c < old_cols)
                for (long e = jc[c]; e < jce[c]; ++e)
                    if (!find_place(sel, ir[e])) list.push_back({pr[e], c, ir[e]});
            for (const auto& [r, k] : sel) {
                const T x = v.scalar() ? fill : v.at(c * np + k);
                if (is_nonzero(x)) list.push_back({x, c, r});
            }
        }
        break;
    }
    case mode_list_list:
    case mode_linear: {
        if (!v.scalar() && v.count() != static_cast<long>(s.positions.size())) size_mismatch();
        // A single element write costs the stored entries, never the dimensions.
        const auto updates = last_of_each(s.positions);
        reserve_triplets(list, a.nnz() + static_cast<long>(updates.size()));
        std::size_t u = 0;
        auto put = [&](const std::pair<long, long>& w) {
            const T x = v.scalar() ? fill : v.at(w.second);
            if (is_nonzero(x)) list.push_back({x, w.first / R, w.first % R});
        };
        for (long c = 0; c < old_cols; ++c) {
            for (long e = jc[c]; e < jce[c]; ++e) {
                const long p = c * R + ir[e];
                while (u < updates.size() && updates[u].first < p) put(updates[u++]);
                if (u < updates.size() && updates[u].first == p) put(updates[u++]);
                else list.push_back({pr[e], c, ir[e]});
            }
        }
        while (u < updates.size()) put(updates[u++]);
        break;
    }
    default: msg::arg_error("无效的索引类型。");
    }
    // The result's column starts take room whatever its entries: a column count grown
    // beyond memory is refused before anything is built.
    refuse_beyond_physical_memory(static_cast<unsigned long>(C) + 1, sizeof(long));
    // Only the row kind appends its new rows after the kept ones of each column; merging its
    // entries takes one place per row.
    if (s.mode == mode_list_colon) {
        refuse_beyond_physical_memory(static_cast<unsigned long>(R), sizeof(long));
        return sparse_matrix<T>(list, R, C);
    }
    return from_sorted(list, R, C);
}

// Count of sorted removed places below key.
long removed_below(const std::vector<long>& removed, long key) {
    return std::lower_bound(removed.begin(), removed.end(), key) - removed.begin();
}

bool is_removed(const std::vector<long>& removed, long key) {
    return std::binary_search(removed.begin(), removed.end(), key);
}

template <class T> sparse_matrix<T> delete_kernel(const sparse_matrix<T>& a, const za_inputs& in) {
    const long R = a.rows(), C = a.cols();
    const long* jc = a.jc();
    const long* jce = a.jce();
    const long* ir = a.ir();
    const T* pr = a.pr();
    std::vector<triplet<T>> list;
    if (in.size() == 3) {
        std::vector<long> k;
        std::int32_t kind = 0;
        subscript_positions(k, *in[1], kind, true, checked_mul(R, C));
        if (kind == 0) return sparse_matrix<T>(0, 0, 0);
        if (k.empty()) return a;
        sort_unique_positions(k);
        const long kept = R * C - static_cast<long>(k.size());
        const bool column = C == 1;
        const long nr = column ? kept : 1;
        for (long c = 0; c < C; ++c)
            for (long e = jc[c]; e < jce[c]; ++e) {
                const long p = c * R + ir[e];
                const long below = removed_below(k, p);
                if (below < static_cast<long>(k.size()) && k[below] == p) continue;
                const long q = p - below;
                list.push_back({pr[e], q / nr, q % nr});
            }
        return from_sorted(list, nr, column ? 1 : kept);
    }
    std::vector<long> p, q;
    std::int32_t kp = 0, kq = 0;
    subscript_positions(p, *in[1], kp, true, R);
    subscript_positions(q, *in[2], kq, true, C);
    if (kp == 0 && kq == 0) return sparse_matrix<T>(0, C, 0);
    if (kp != 0 && kq != 0) {
        if (R == 0 && C == 0) return a;
        msg::arg_error("不允许执行索引空矩阵赋值。");
    }
    std::vector<long>& removed = kp == 0 ? q : p;
    if (removed.empty()) return a;
    sort_unique_positions(removed);
    const long n = static_cast<long>(removed.size());
    for (long c = 0; c < C; ++c) {
        if (kp == 0 && is_removed(removed, c)) continue;
        const long nc = kp == 0 ? c - removed_below(removed, c) : c;
        for (long e = jc[c]; e < jce[c]; ++e) {
            if (kq == 0 && is_removed(removed, ir[e])) continue;
            const long nr = kq == 0 ? ir[e] - removed_below(removed, ir[e]) : ir[e];
            list.push_back({pr[e], nc, nr});
        }
    }
    return kp == 0 ? from_sorted(list, R, C - n) : from_sorted(list, R - n, C);
}

// The target as a sparse matrix of element type T (a real target taking a complex value).
template <class T, class U> std::shared_ptr<za_obj> widen(const za_obj& target) {
    const sparse_matrix<U>& s = target.payload<sparse_matrix<U>>();
    std::vector<triplet<U>> from = s.to_triplet();
    std::vector<triplet<T>> to;
    to.reserve(from.size());
    for (const auto& e : from) to.push_back({convert_element<T, U>(e.value), e.col, e.row});
    return std::make_shared<za_obj>(sparse_code_of<T>(), new sparse_matrix<T>(to, s.rows(), s.cols()));
}

template <class T>
void assign_typed(std::shared_ptr<za_obj>& work, const za_inputs& in, bool defined, bool deletion) {
    const sparse_matrix<T>& a = work->payload<sparse_matrix<T>>();
    std::unique_ptr<sparse_matrix<T>> result;
    if (deletion) {
        result = std::make_unique<sparse_matrix<T>>(delete_kernel(a, in));
    } else {
        // Hold V for the whole call: it may share its payload with the target.
        const std::shared_ptr<const za_obj> value = in.back();
        value_source<T> v(*value);
        // The planner sees the target in its final type and V folded to two dims.
        za_inputs plan_in = in;
        plan_in[0] = work;
        plan_in.back() = std::make_shared<za_obj>(static_cast<int>(ZA_SPARSE_LOGICAL),
                                                  new sparse_matrix<bool>(v.rows(), v.cols(), 0));
        array_subscript_state plan;
        resolve_array_subscripts(plan, plan_in, 0);
        result = std::make_unique<sparse_matrix<T>>(assign_kernel(a, v, plan, defined));
    }
    *work = za_obj(sparse_code_of<T>(), result.release());
}

// Sparse subscripts (a mask such as S(S ~= 0)) are read as the dense arrays they stand for.
za_inputs dense_subscripts(const za_inputs& in, long first, long last) {
    za_inputs r = in;
    for (long k = first; k < last; ++k)
        with_sparse_type(in[k]->type(), [&](auto tag) {
            using T = typename decltype(tag)::type;
            auto m = std::make_unique<matrix<T>>(in[k]->template payload<sparse_matrix<T>>().to_full());
            r[k] = std::make_shared<za_obj>(dense_code_of<T>(), m.release());
        });
    return r;
}

}  // namespace

void sparse_block(za_inputs& given, std::vector<std::shared_ptr<za_obj>>& out, bool reference) {
    const long n = static_cast<long>(given.size()) - (reference ? 1 : 2);
    if (n > 2) msg::arg_error("稀疏矩阵仅支持 2 以下维度的操作。");
    const za_inputs in = dense_subscripts(given, 1, 1 + std::max(n, 0L));
    if (reference) {
        const za_obj& a = *in[0];
        if (n == 0) {
            *out[0] = a;
            return;
        }
        with_sparse_type(a.type(), [&](auto tag) { sparse_reference<typename decltype(tag)::type>(a, *out[0], in); });
        return;
    }
    if (n <= 0) msg::arg_error("赋值左侧的索引表达式必须至少包含一个下标。");
    const za_obj& value = *in.back();
    const bool defined = in[0]->type() != ZA_VOID;
    const bool deletion = defined && is_deletion_marker(value);
    int at = in[0]->type();
    const int vt = value.type();
    std::shared_ptr<za_obj> work;
    if (defined) {
        work = std::make_shared<za_obj>(*in[0]);
    } else {
        at = vt;
        with_sparse_type(vt, [&](auto tag) {
            using T = typename decltype(tag)::type;
            work = std::make_shared<za_obj>(at, new sparse_matrix<T>());
        });
    }
    if (!deletion) {
        auto refuse = [&] { msg::arg_error("无法从 %1$s 转换为 %2$s 。", type_str(vt), type_str(at)); };
        if (!is_dense_code(vt) && !is_sparse_code(vt)) refuse();
        if (is_complex_code(vt) && !is_complex_code(at)) {
            if (at == ZA_SPARSE_LOGICAL) refuse();
            if (at == ZA_SPARSE_SINGLE) work = widen<std::complex<float>, float>(*work);
            else work = widen<std::complex<double>, double>(*work);
            at = work->type();
        }
    }
    with_sparse_type(at, [&](auto tag) { assign_typed<typename decltype(tag)::type>(work, in, defined, deletion); });
    *std::const_pointer_cast<za_obj>(in[0]) = *work;
}

}  // namespace zelv::internal
