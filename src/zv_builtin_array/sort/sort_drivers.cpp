// Typed sort drivers: each element type picks its relation from the option
// codes and runs the one slice sort over it. Every instance of the slice sort
// is made here.
#include <complex>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../message.hpp"
#include "sort.hpp"
#include "order_choice.hpp"
#include "sort_along_dim.hpp"
#include "sort_sparse.hpp"

namespace zelv::internal {

namespace {

using namespace sorting;

// Missing values go low for 'first' with 'ascend' and 'last' with 'descend';
// high otherwise.
bool missing_low(bool ascend, int missing_placement) {
    return (missing_placement == sort_missing_first && ascend) || (missing_placement == sort_missing_last && !ascend);
}

std::shared_ptr<za_obj> index_output(const std::vector<long>& dims) {
    return std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(dims));
}

template <class T>
void sort_matrix(const std::shared_ptr<const za_obj>& a, sort_outputs& out, long dim, bool ascend, int placement,
                 int method) {
    const matrix<T>& in = a->payload<matrix<T>>();
    auto values = std::make_shared<za_obj>(a->type(), new matrix<T>(in.dim_vec()));
    std::shared_ptr<za_obj> index = out.size() == 2 ? index_output(in.dim_vec()) : nullptr;
    matrix<double>* idx = index ? &index->payload<matrix<double>>() : nullptr;
    with_order<T>(missing_low(ascend, placement), method, [&](auto order) {
        sort_along_dim<T, decltype(order)>(in, dim, values->template payload<matrix<T>>(), idx, ascend);
    });
    out[0] = std::move(values);
    if (index) out[1] = std::move(index);
}

// Datetime and duration: the double values sort as doubles (NaT and missing are
// NaN); the copy keeps format and zone.
template <class P>
void sort_time(const std::shared_ptr<const za_obj>& a, sort_outputs& out, long dim, bool ascend, int placement) {
    auto values = std::make_shared<za_obj>(*a);
    values->copy_on_write();
    matrix<double>& data = values->payload<P>().data();
    std::shared_ptr<za_obj> index = out.size() == 2 ? index_output(data.dim_vec()) : nullptr;
    matrix<double>* idx = index ? &index->payload<matrix<double>>() : nullptr;
    // Gathering each slice before writing it makes the sort safe in place.
    with_order<double>(missing_low(ascend, placement), sort_compare_auto,
                       [&](auto order) { sort_along_dim<double, decltype(order)>(data, dim, data, idx, ascend); });
    out[0] = std::move(values);
    if (index) out[1] = std::move(index);
}

template <class T>
void sort_sparse(const std::shared_ptr<const za_obj>& a, sort_outputs& out, long dim, bool ascend, int placement,
                 int method) {
    const sparse_matrix<T>& in = a->payload<sparse_matrix<T>>();
    with_order<T>(missing_low(ascend, placement), method, [&](auto order) {
        auto [b, i] = sort_sparse_columns<T, decltype(order)>(in, dim, ascend, out.size() == 2);
        out[0] = std::make_shared<za_obj>(a->type(), new sparse_matrix<T>(std::move(b)));
        if (out.size() == 2) out[1] = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(std::move(i)));
    });
}

}  // namespace

void sort_typed(const std::shared_ptr<const za_obj>& a, sort_outputs& out, long dim, bool ascend, int missing_placement,
                int comparison_method) {
    const int mp = missing_placement, cm = comparison_method;
    switch (a->type()) {
        case ZA_INT8:
            return sort_matrix<signed char>(a, out, dim, ascend, mp, cm);
        case ZA_INT16:
            return sort_matrix<short>(a, out, dim, ascend, mp, cm);
        case ZA_INT32:
            return sort_matrix<int>(a, out, dim, ascend, mp, cm);
        case ZA_INT64:
            return sort_matrix<long>(a, out, dim, ascend, mp, cm);
        case ZA_UINT8:
            return sort_matrix<unsigned char>(a, out, dim, ascend, mp, cm);
        case ZA_UINT16:
            return sort_matrix<unsigned short>(a, out, dim, ascend, mp, cm);
        case ZA_UINT32:
            return sort_matrix<unsigned int>(a, out, dim, ascend, mp, cm);
        case ZA_UINT64:
            return sort_matrix<unsigned long>(a, out, dim, ascend, mp, cm);
        case ZA_DOUBLE:
            return sort_matrix<double>(a, out, dim, ascend, mp, cm);
        case ZA_SINGLE:
            return sort_matrix<float>(a, out, dim, ascend, mp, cm);
        case ZA_COMPLEX_DOUBLE:
            return sort_matrix<std::complex<double>>(a, out, dim, ascend, mp, cm);
        case ZA_COMPLEX_SINGLE:
            return sort_matrix<std::complex<float>>(a, out, dim, ascend, mp, cm);
        case ZA_CHAR:
            return sort_matrix<char>(a, out, dim, ascend, mp, cm);
        case ZA_LOGICAL:
            return sort_matrix<bool>(a, out, dim, ascend, mp, cm);
        case ZA_STRING:
            return sort_matrix<std::string>(a, out, dim, ascend, mp, cm);
        case ZA_SPARSE_DOUBLE:
            return sort_sparse<double>(a, out, dim, ascend, mp, cm);
        case ZA_SPARSE_SINGLE:
            return sort_sparse<float>(a, out, dim, ascend, mp, cm);
        case ZA_SPARSE_COMPLEX_DOUBLE:
            return sort_sparse<std::complex<double>>(a, out, dim, ascend, mp, cm);
        case ZA_SPARSE_COMPLEX_SINGLE:
            return sort_sparse<std::complex<float>>(a, out, dim, ascend, mp, cm);
        case ZA_SPARSE_LOGICAL:
            return sort_sparse<bool>(a, out, dim, ascend, mp, cm);
        case ZA_DATETIME:
            return sort_time<datetime>(a, out, dim, ascend, mp);
        case ZA_DURATION:
            return sort_time<duration>(a, out, dim, ascend, mp);
        default:
            msg::arg_error("不支持这种类型的输入。");
    }
}

}  // namespace zelv::internal
