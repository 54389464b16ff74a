// spalloc (an all-zero sparse matrix with room reserved) and spones (the pattern of an argument
// with a one at every stored or nonzero place).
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

// Builds sparse matrices whose stored values carry no information from the input: an empty one
// with reserved room, or one filled with ones. Both builtins check their argument counts first and
// write out[0] last. spones sends sparse inputs through spones_pattern and dense ones through
// spones_from_dense; each derives column starts and row indices, which ones_at turns into the
// matrix.
void check_counts(const za_inputs& in, const std::vector<std::shared_ptr<za_obj>>& out, std::size_t inputs) {
    if (in.size() < inputs) msg::core_arg_error("输入参数过少。");
    if (in.size() > inputs) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
}

// The element type of the spones result: complex inputs give ones of their real component type,
// other types, logical included, keep their own.
template <class T> struct real_of { using type = T; };
template <class T> struct real_of<std::complex<T>> { using type = T; };

// A matrix of the given compressed pattern with a one at every entry.
template <class R>
std::unique_ptr<sparse_matrix<R>> ones_at(long rows, long cols, const za_sparse_vector<long>& starts,
                                          const za_sparse_vector<long>& ir) {
    // The entry count comes from ir, so the last element of starts has to equal ir.size().
    const long count = static_cast<long>(ir.size());
    za_sparse_vector<R> ones(static_cast<std::size_t>(count), R(1));
    return std::make_unique<sparse_matrix<R>>(rows, cols, count, ir.data(), starts.data(), ones.data());
}

// Copies the row indices of each column and never looks at the values. With jc = {0,4,...} and jce
// = {2,5}, entries 0, 1 and 4 are taken and starts becomes {0,2,3}.
template <class T> void spones_pattern(const za_obj& x, za_obj& out) {
    using R = typename real_of<T>::type;
    const sparse_matrix<T>& s = x.payload<sparse_matrix<T>>();
    const long cols = s.cols();
    za_sparse_vector<long> starts(static_cast<std::size_t>(cols) + 1, 0);
    za_sparse_vector<long> ir;
    // Only saves regrowth; the inserts below extend ir as needed.
    ir.reserve(static_cast<std::size_t>(s.nnz()));
    // Column ranges only, so gaps between columns are closed; stored zeros become ones too.
    for (long c = 0; c < cols; ++c) {
        starts[c] = static_cast<long>(ir.size());
        ir.insert(ir.end(), s.ir() + s.jc()[c], s.ir() + s.jce()[c]);
    }
    starts[cols] = static_cast<long>(ir.size());
    out = za_obj(sparse_code_of<R>(), ones_at<R>(s.rows(), cols, starts, ir).release());
}

// Keeps only the places of the nonzeros, as the values are replaced anyway. A 2 x 2 input with
// columns (0,1) and (1,1) gives starts {0,1,3} and ir {1,0,1}.
template <class T> void spones_from_dense(const za_obj& x, za_obj& out) {
    using R = typename real_of<T>::type;
    const matrix<T>& src = x.payload<matrix<T>>();
    if (src.ndims() > 2) msg::arg_error("输入必须为二维矩阵。");
    // The index c * rows + r holds only for packed column-major elements.
    const matrix<T> m = src.contiguous();
    const long rows = m.rows(), cols = m.cols();
    za_sparse_vector<long> starts(static_cast<std::size_t>(cols) + 1, 0);
    za_sparse_vector<long> ir;
    for (long c = 0; c < cols; ++c) {
        starts[c] = static_cast<long>(ir.size());
        for (long r = 0; r < rows; ++r)
            if (is_nonzero(m.data()[c * rows + r])) ir.push_back(r);
    }
    // Closes the last column; for a matrix without columns this is the single start, 0.
    starts[cols] = static_cast<long>(ir.size());
    out = za_obj(sparse_code_of<R>(), ones_at<R>(rows, cols, starts, ir).release());
}

}  // namespace

void builtin_spalloc(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out) {
    check_counts(in, out, 3);
    long size[3];
    for (int k = 0; k < 3; ++k) {
        // A failed conversion becomes -1, so a non-integer argument and a negative one end in the
        // same message. All three sizes pass this check before the matrix is built.
        try {
            size[k] = in[k]->as_int();
        } catch (const std::exception&) {
            size[k] = -1;
        }
        if (size[k] < 0) msg::arg_error("输入的 m，n，sz 必须是非负整数标量。");
    }
    // The third size is only room for entries; the matrix itself holds none yet.
    auto s = std::make_unique<sparse_matrix<double>>(size[0], size[1], size[2]);
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    *out[0] = za_obj(static_cast<int>(ZA_SPARSE_DOUBLE), s.release());
}

void builtin_spones(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out) {
    check_counts(in, out, 1);
    const za_obj& x = *in[0];
    za_obj result;
    // A false result means the code is not sparse and result is still untouched, so the dense
    // types are tried next.
    if (!with_sparse_type(x.type(), [&](auto tag) { spones_pattern<typename decltype(tag)::type>(x, result); })) {
        // Stays false only for a type without a case below, which then raises the error.
        bool done = false;
        switch (x.type()) {
        case ZA_DOUBLE: spones_from_dense<double>(x, result); done = true; break;
        case ZA_SINGLE: spones_from_dense<float>(x, result); done = true; break;
        case ZA_COMPLEX_DOUBLE: spones_from_dense<std::complex<double>>(x, result); done = true; break;
        case ZA_COMPLEX_SINGLE: spones_from_dense<std::complex<float>>(x, result); done = true; break;
        case ZA_LOGICAL: spones_from_dense<bool>(x, result); done = true; break;
        default: break;
        }
        if (!done) msg::arg_error("不支持将该类型对象转化为稀疏矩阵。");
    }
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    *out[0] = std::move(result);
}

}  // namespace zelv::internal
