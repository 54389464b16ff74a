// The typed row kernels of sortrows by type code: every dense element type,
// datetime and duration run the one row sorter under the order their
// comparison method picks, then gather the rows once.
#include <complex>
#include <string>

#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "sortrows.hpp"
#include "sortrows_kernels.hpp"

namespace zelv::internal {

void check_row_kernel(const matrix_base& m, int method) {
    if (m.ndims() > 2) msg::arg_error("输入必须为二维矩阵。");
    if (method < 0 || method > 2) msg::arg_error("不支持的排序方式。");
}

void put_row_index(const std::vector<long>& order, row_outputs& out) {
    if (out.size() < 2) return;
    auto* idx = new matrix<double>(static_cast<long>(order.size()), 1);
    for (std::size_t i = 0; i < order.size(); ++i) idx->data()[i] = static_cast<double>(order[i] + 1);
    out[1] = std::make_shared<za_obj>(ZA_DOUBLE, idx);
}

namespace {

// Datetime and duration: the stored doubles (NaN for NaT and missing) sort as
// double keys; the copy keeps format and zone.
template <class P>
void sortrows_time(const std::shared_ptr<const za_obj>& a, const std::vector<long>& keys, int method, int placement,
                   row_outputs& out) {
    const matrix<double>& m = a->payload<P>().data();
    check_row_kernel(m, method);
    const std::vector<long> order = sortrows_order(m, keys, method, placement);
    auto value = std::make_shared<za_obj>(*a);
    value->copy_on_write();
    sortrows_gather(m, order, value->payload<P>().data());
    out[0] = std::move(value);
    put_row_index(order, out);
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
