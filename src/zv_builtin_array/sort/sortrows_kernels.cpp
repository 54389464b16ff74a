// The typed row kernels of sortrows: every dense element type, datetime and
// duration run the one row sorter under the order their comparison method
// picks, then gather the rows once.
#include <complex>
#include <string>

#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "row_sorter.hpp"
#include "sortrows.hpp"

namespace zelv::internal {

namespace {

using namespace sorting;

void check_kernel_arguments(const matrix_base& m, int method) {
    if (m.ndims() > 2) msg::arg_error("输入必须为二维矩阵。");
    if (method < 0 || method > 2) msg::arg_error("不支持的排序方式。");
}

template <class T>
std::vector<long> row_order(const matrix<T>& m, const std::vector<long>& keys, int method, int placement) {
    std::vector<long> order;
    with_row_order<T>(method, [&](auto o) { row_sorter<T, decltype(o)>(m, keys, placement).order(order); });
    return order;
}

template <class T>
void gather_rows(const matrix<T>& src, const std::vector<long>& order, matrix<T>& dst) {
    const long rows = src.rows(), cols = src.cols();
    T* d = dst.data();
    for (long c = 0; c < cols; ++c)
        for (long i = 0; i < rows; ++i) d[c * rows + i] = src(order[static_cast<std::size_t>(i)], c);
}

void put_index(const std::vector<long>& order, row_outputs& out) {
    if (out.size() < 2) return;
    auto* idx = new matrix<double>(static_cast<long>(order.size()), 1);
    for (std::size_t i = 0; i < order.size(); ++i) idx->data()[i] = static_cast<double>(order[i] + 1);
    out[1] = std::make_shared<za_obj>(ZA_DOUBLE, idx);
}

template <class T>
void sortrows_matrix(const std::shared_ptr<const za_obj>& a, const std::vector<long>& keys, int method, int placement,
                     row_outputs& out) {
    const matrix<T>& m = a->payload<matrix<T>>();
    check_kernel_arguments(m, method);
    const std::vector<long> order = row_order(m, keys, method, placement);
    auto* sorted = new matrix<T>(m.rows(), m.cols());
    auto value = std::make_shared<za_obj>(a->type(), sorted);
    gather_rows(m, order, *sorted);
    out[0] = std::move(value);
    put_index(order, out);
}

// Datetime and duration: the stored doubles (NaN for NaT and missing) sort as
// double keys; the copy keeps format and zone.
template <class P>
void sortrows_time(const std::shared_ptr<const za_obj>& a, const std::vector<long>& keys, int method, int placement,
                   row_outputs& out) {
    const matrix<double>& m = a->payload<P>().data();
    check_kernel_arguments(m, method);
    const std::vector<long> order = row_order(m, keys, method, placement);
    auto value = std::make_shared<za_obj>(*a);
    value->copy_on_write();
    gather_rows(m, order, value->payload<P>().data());
    out[0] = std::move(value);
    put_index(order, out);
}

}  // namespace

void sortrows_typed(const std::shared_ptr<const za_obj>& a, const std::vector<long>& keys, int comparison_method,
                    int missing_placement, row_outputs& out) {
    const int cm = comparison_method, mp = missing_placement;
    const auto dense = [&](auto tag) { sortrows_matrix<typename decltype(tag)::type>(a, keys, cm, mp, out); };
    if (with_dense_type(a->type(), dense)) return;
    switch (a->type()) {
        case ZA_STRING: return sortrows_matrix<std::string>(a, keys, cm, mp, out);
        case ZA_DATETIME: return sortrows_time<datetime>(a, keys, cm, mp, out);
        case ZA_DURATION: return sortrows_time<duration>(a, keys, cm, mp, out);
        default: msg::arg_error("参数 1 必须为矩阵、持续时间数组、日期时间数组、元胞数组、表或时间表。");
    }
}

}  // namespace zelv::internal
