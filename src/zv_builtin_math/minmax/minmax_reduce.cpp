// The driver of the max and min reductions: picks the typed reduction by the element type and
// publishes the value and the index outputs.
#include <complex>
#include <memory>
#include <vector>

#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../message.hpp"
#include "minmax_builtins.hpp"
#include "minmax_reduce_typed.hpp"

namespace zelv {

namespace {

// Turns a max or min over a value of run-time type into one typed reduction and stores its results
// in the caller's output list. The kind becomes a template argument first, then a switch on the
// type code selects the element type and a matching lambda. Dense, datetime, duration and
// categorical inputs have their result allocated first and share one path that fills it, while
// sparse inputs get theirs back from the reduction. The outputs are assigned only after the
// reduction has returned.
template <class T>
constexpr za_type dense_code() {
    return matrix_elem_traits<T>::code;
}

// A negative dim collapses everything to 1 by 1, whatever the rank. Otherwise only that extent
// becomes 1: {3, 4, 5} with dim 1 gives {3, 1, 5}. The index is not checked, so dim must be below
// dims.size().
std::vector<long> reduced_dims(std::vector<long> dims, long dim) {
    if (dim < 0) dims.assign({1, 1});
    else dims[static_cast<size_t>(dim)] = 1;
    return dims;
}

// The double index array of out[1] when two outputs are asked for, else null.
matrix<double>* index_output(const std::vector<long>& rdims, minmax_outputs& out,
                             std::shared_ptr<za_obj>& index_value) {
    if (out.size() < 2) return nullptr;
    auto* idx = new matrix<double>(rdims);
    // The caller writes through the raw pointer, while this wrapper around the same matrix is what
    // gets published later.
    index_value = std::make_shared<za_obj>(ZA_DOUBLE, idx);
    return idx;
}

// Reduces the element array in into res (already sized, the payload of value) with the index
// output, and publishes value and index once both are complete.
template <CLASSNAME K, class T>
void reduce_elements(const matrix<T>& in, long dim, bool linear, matrix<T>& res, std::shared_ptr<za_obj> value,
                     minmax_outputs& out) {
    std::shared_ptr<za_obj> index_value;
    matrix<double>* idx = index_output(res.dim_vec(), out, index_value);
    // The loops behind this call step through the data with strides computed from the dimensions,
    // hence the contiguous form of in.
    dense_minmax_reduce<K, T>(in.contiguous(), dim, linear, res, idx);
    out[0] = std::move(value);
    if (idx) out[1] = std::move(index_value);
}

// With linear set, an index counts through the whole array, otherwise along dim. In a 3 by 4
// matrix reduced along dim 0, a best element in the second row of the second column gives 1 * 3 +
// 1 + 1 = 5 when linear and 2 when not.
template <CLASSNAME K>
void reduce_kind(const std::shared_ptr<const za_obj>& a, long dim, bool linear, minmax_outputs& out) {
    const int t = a->type();
    auto run_dense = [&]<class T>() {
        const matrix<T>& in = a->payload<matrix<T>>();
        auto* res = new matrix<T>(reduced_dims(in.dim_vec(), dim));
        reduce_elements<K, T>(in, dim, linear, *res, std::make_shared<za_obj>(dense_code<T>(), res), out);
    };
    // The number of stored entries is known only after reducing, so no result can be sized
    // beforehand and value starts out null. The index output is still a dense matrix. Only two
    // extents exist here, so dim must be -1, 0 or 1.
    auto run_sparse = [&]<class T>() {
        const auto& in = a->payload<sparse_matrix<T>>();
        std::shared_ptr<za_obj> index_value;
        matrix<double>* idx = index_output(reduced_dims({in.rows(), in.cols()}, dim), out, index_value);
        std::shared_ptr<za_obj> value;
        sparse_minmax_reduce<K, T>(in, dim, linear, value, idx);
        out[0] = std::move(value);
        if (idx) out[1] = std::move(index_value);
    };
    // Instants and lengths reduce as doubles, categories by their codes (undefined, 0, is the
    // smallest); the result keeps zone, format and categories.
    auto run_datetime = [&] {
        const datetime& in = a->payload<datetime>();
        auto* res = new datetime(reduced_dims(in.dim_vec(), dim));
        auto value = std::make_shared<za_obj>(ZA_DATETIME, res);
        copy_datetime_style(in, *res);
        // Moving value hands over only the shared_ptr; the datetime that res points to stays in
        // place. The reduction is the same instantiation that plain doubles use, so NaN elements
        // follow the same rules.
        reduce_elements<K, double>(in.data(), dim, linear, res->data(), std::move(value), out);
    };
    auto run_duration = [&] {
        const duration& in = a->payload<duration>();
        auto* res = new duration(reduced_dims(in.dim_vec(), dim));
        auto value = std::make_shared<za_obj>(ZA_DURATION, res);
        res->set_format(in.get_format());
        reduce_elements<K, double>(in.data(), dim, linear, res->data(), std::move(value), out);
    };
    auto run_categorical = [&] {
        const categorical& in = a->payload<categorical>();
        auto* res = ordinal_categorical_like(in, reduced_dims(in.dim_vec(), dim));
        auto value = std::make_shared<za_obj>(ZA_CATEGORICAL, res);
        // Codes are reduced as long, through the same instantiation as ZA_INT64.
        reduce_elements<K, long>(in.codes_, dim, linear, res->codes_, std::move(value), out);
    };
    // T appears in no lambda parameter, so each case must name it through operator(). A new
    // element type needs a case here and also an explicit instantiation for both kinds in the
    // group units, or the program will not link.
    switch (t) {
        case ZA_INT8: return run_dense.template operator()<signed char>();
        case ZA_INT16: return run_dense.template operator()<short>();
        case ZA_INT32: return run_dense.template operator()<int>();
        case ZA_INT64: return run_dense.template operator()<long>();
        case ZA_UINT8: return run_dense.template operator()<unsigned char>();
        case ZA_UINT16: return run_dense.template operator()<unsigned short>();
        case ZA_UINT32: return run_dense.template operator()<unsigned int>();
        case ZA_UINT64: return run_dense.template operator()<unsigned long>();
        case ZA_DOUBLE: return run_dense.template operator()<double>();
        case ZA_SINGLE: return run_dense.template operator()<float>();
        case ZA_COMPLEX_DOUBLE: return run_dense.template operator()<std::complex<double>>();
        case ZA_COMPLEX_SINGLE: return run_dense.template operator()<std::complex<float>>();
        case ZA_LOGICAL: return run_dense.template operator()<bool>();
        case ZA_SPARSE_DOUBLE: return run_sparse.template operator()<double>();
        case ZA_SPARSE_SINGLE: return run_sparse.template operator()<float>();
        case ZA_SPARSE_COMPLEX_DOUBLE: return run_sparse.template operator()<std::complex<double>>();
        case ZA_SPARSE_COMPLEX_SINGLE: return run_sparse.template operator()<std::complex<float>>();
        case ZA_SPARSE_LOGICAL: return run_sparse.template operator()<bool>();
        case ZA_DATETIME: return run_datetime();
        case ZA_DURATION: return run_duration();
        case ZA_CATEGORICAL: return run_categorical();
        default: internal::msg::arg_error("不支持数据类型 '%s'。", type_str(t));
    }
}

}  // namespace

void max_reduce(const std::shared_ptr<const za_obj>& a, long dim, bool linear, minmax_outputs& out) {
    reduce_kind<maximum_kind>(a, dim, linear, out);
}

void min_reduce(const std::shared_ptr<const za_obj>& a, long dim, bool linear, minmax_outputs& out) {
    reduce_kind<minimum_kind>(a, dim, linear, out);
}

// Turns the run-time kind into a compile-time one; any kind other than maximum_kind takes the min
// branch. A negative dim reduces over all elements.
void minmax_reduce(CLASSNAME kind, const std::shared_ptr<const za_obj>& a, std::int64_t dim, bool linear,
                   minmax_outputs& out) {
    if (kind == maximum_kind) max_reduce(a, static_cast<long>(dim), linear, out);
    else min_reduce(a, static_cast<long>(dim), linear, out);
}

}  // namespace zelv
