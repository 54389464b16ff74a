// Counting and listing the nonzero elements of dense arrays and the stored entries of sparse ones.
#include <complex>
#include <memory>
#include <stdexcept>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "sparse_builtins.hpp"
#include "sparse_types.hpp"

namespace zelv::internal {

namespace {

// Callers dereference in[0] right after this check, so the error calls must not return.
void check_counts(const za_inputs& in, const std::vector<std::shared_ptr<za_obj>>& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
}

// Calls f(values, count) for each run of candidates of a dense or sparse value; false for other types.
template <class F> bool with_candidates(const za_obj& a, F&& f) {
    // The dense values are read through m, which has to outlive the call of f because f receives a
    // bare pointer into it. A dense value gives one run.
    if (with_dense_type(a.type(), [&](auto tag) {
            using T = typename decltype(tag)::type;
            const matrix<T> m = a.payload<matrix<T>>().contiguous();
            f(m.data(), m.size());
        }))
        return true;
    return with_sparse_type(a.type(), [&](auto tag) {
        using T = typename decltype(tag)::type;
        const sparse_matrix<T>& s = a.payload<sparse_matrix<T>>();
        // Column ranges, so that free slots between columns are never read.
        const long* jc = s.jc();
        const long* jce = s.jce();
        // Each column gives one run, possibly of length zero, in column order. With jc starting
        // {0, 4} and jce {2, 5}, the runs cover slots 0-1 and slot 4, and slots 2-3 are passed
        // over.
        for (long c = 0; c < s.cols(); ++c) f(s.pr() + jc[c], jce[c] - jc[c]);
    });
}

// An existing output object is overwritten in place, so every holder of that pointer sees the new
// value.
void set_output(std::vector<std::shared_ptr<za_obj>>& out, za_obj&& v) {
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    *out[0] = std::move(v);
}

}  // namespace

// Each candidate is tested by value, so a zero that is stored explicitly does not count: stored
// values 3, 0 and NaN give 2. The count is returned as a double.
void builtin_nnz(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out) {
    check_counts(in, out);
    long count = 0;
    if (!with_candidates(*in[0], [&](const auto* p, long n) {
            for (long k = 0; k < n; ++k) count += is_nonzero(p[k]) ? 1 : 0;
        }))
        msg::arg_error("不支持的输入类型。");
    set_output(out, za_obj(static_cast<double>(count)));
}

// Works in two steps: a column is allocated for the largest possible number of results, then
// filled in candidate order and cut to the k values found. An input with no nonzeros gives a
// 0-by-1 column.
void builtin_nonzeros(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out) {
    check_counts(in, out);
    const za_obj& a = *in[0];
    auto list_of = [&](auto tag) {
        using T = typename decltype(tag)::type;
        long candidates = 0;
        // The lambda is compiled for every dense element type as well, so the sparse payload is
        // named only for the five types that have one.
        if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                      std::is_same_v<T, std::complex<double>> || std::is_same_v<T, std::complex<float>>)
            if (is_sparse_code(a.type())) candidates = a.payload<sparse_matrix<T>>().nnz();
        if (is_dense_code(a.type())) candidates = a.payload<matrix<T>>().size();
        auto column = std::make_unique<matrix<T>>(candidates, 1, 0);
        long k = 0;
        with_candidates(a, [&](const auto* p, long n) {
            using P = std::remove_cv_t<std::remove_pointer_t<decltype(p)>>;
            // with_candidates compiles this callback for all its element types. The test drops the
            // bodies where the pointer type differs from T; at run time the value's own type is
            // the one that matches.
            if constexpr (std::is_same_v<P, T>)
                for (long e = 0; e < n; ++e)
                    if (is_nonzero(p[e])) (*column)[k++] = p[e];
        });
        column->conservative_resize(k, 1);
        // Dense input keeps its own type code. It cannot go through dense_code_of, which answers
        // ZA_LOGICAL for any T outside its four named types. Sparse input becomes the dense type
        // of its elements.
        set_output(out, za_obj(static_cast<int>(is_sparse_code(a.type()) ? dense_code_of<T>() : a.type()),
                               column.release()));
    };
    if (!with_dense_type(a.type(), list_of) && !with_sparse_type(a.type(), list_of))
        msg::arg_error("不支持的输入类型。");
}

// One pass over the stored entries fills both count vectors, and the requested dimension only
// decides which are returned. Nonzeros at (0,0), (1,0) and (1,2) of a 2-by-3 matrix give column
// counts {2, 0, 1} and row counts {1, 2}.
void builtin_getNNZcounts(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    long dim = 0;
    if (in.size() == 2) {
        if (out.size() > 1) msg::arg_error("当指定维度时，只能有一个输出参数。");
        try {
            dim = in[1]->as_int();
        } catch (const std::exception&) {
            // A value that cannot be converted becomes 0 and so ends in the same error as a
            // dimension out of range.
            dim = 0;
        }
        if (dim != 1 && dim != 2) msg::arg_error("维度必须是正整数且只能是 1 或 2。");
    }
    const za_obj& s = *in[0];
    // Declared outside the typed lambda because the counts are double whatever the element type.
    // They stay null when the input is not sparse.
    std::unique_ptr<matrix<double>> nzcols, nzrows;
    if (!with_sparse_type(s.type(), [&](auto tag) {
            using T = typename decltype(tag)::type;
            const sparse_matrix<T>& m = s.payload<sparse_matrix<T>>();
            nzcols = std::make_unique<matrix<double>>(m.cols(), 1, 0);
            nzrows = std::make_unique<matrix<double>>(m.rows(), 1, 0);
            const long* jc = m.jc();
            const long* jce = m.jce();
            const long* ir = m.ir();
            const T* pr = m.pr();
            for (long c = 0; c < m.cols(); ++c) {
                long count = 0;
                for (long e = jc[c]; e < jce[c]; ++e) {
                    if (!is_nonzero(pr[e])) continue;
                    ++count;
                    (*nzrows)[ir[e]] += 1.0;
                }
                (*nzcols)[c] = static_cast<double>(count);
            }
        }))
        msg::arg_error("参数 1 必须为稀疏矩阵。");
    auto put = [&](std::size_t slot, std::unique_ptr<matrix<double>>& v) {
        if (!out[slot]) out[slot] = std::make_shared<za_obj>();
        *out[slot] = za_obj(static_cast<int>(ZA_DOUBLE), v.release());
    };
    // Dimension 1 returns the counts per row and dimension 2 those per column. Without a
    // dimension, dim is still 0 and the column counts come first, followed by the row counts if a
    // second output was requested.
    if (dim == 1) put(0, nzrows);
    else if (dim == 2) put(0, nzcols);
    else {
        put(0, nzcols);
        if (out.size() == 2) put(1, nzrows);
    }
}

}  // namespace zelv::internal
