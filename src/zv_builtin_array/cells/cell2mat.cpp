// cell2mat: the elements of a cell joined into one array by cat, one dimension at a time.
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../concat/concat.hpp"
#include "../message.hpp"
#include "cells.hpp"

namespace zelv::internal {

// Joins the elements of a cell into one ordinary array by repeated calls to cat. Empty and
// one-element cells are answered directly, and a row or column needs a single join. Any other
// shape is folded from its last dimension to its first, each round replacing the handle list by a
// shorter one until one value is left. Element types are checked before any joining starts.
const char* const k_cell2mat_help =
    "\n"
    "cell2mat 将元胞数组转换为基础数据类型的普通数组。\n"
    "\n"
    "    A = cell2mat(C) 将元胞数组 C 的元素串联为一个普通数组 A。C 的元素必须具有相同的数据类型，\n"
    "    并且串联后的大小必须相容。元素不能是元胞数组或对象。\n"
    "\n"
    "示例：\n"
    "    C = {[1 2], 3; [4 5], 6};\n"
    "    A = cell2mat(C)\n";

namespace {

using handles = std::vector<std::shared_ptr<za_obj>>;

// Gives cat the dimension as its first argument, followed by count handles taken step apart from
// first. The handles are shared, not copied, and the caller must make sure that first[(count - 1)
// * step] exists.
std::shared_ptr<za_obj> cat_along(long dim, const std::shared_ptr<za_obj>* first, long count, long step) {
    value_list args;
    args.reserve(static_cast<std::size_t>(count) + 1);
    args.push_back(std::make_shared<za_obj>(static_cast<double>(dim)));
    for (long k = 0; k < count; ++k) args.push_back(first[k * step]);
    output_list out{std::make_shared<za_obj>()};
    cat(args, out);
    return out[0];
}

void check_element_types(const handles& e) {
    // Needs a non-empty list. A lone element skips the comparison and the function handle refusal,
    // so a cell holding one handle is accepted.
    const int t = e[0]->type();
    if (e.size() > 1)
        for (const auto& v : e)
            if (v->type() != t) msg::arg_error("元胞数组的元素必须全都包括相同的数据类型。");
    if (t == ZA_CELL || t == ZA_CLASS) msg::arg_error("CELL2MAT 不支持包含元胞数组或对象的元胞数组。");
    if (e.size() > 1 && t == ZA_FUNCTION_HANDLE) msg::arg_error("不允许使用函数句柄的非标量数组！");
}

}  // namespace

void builtin_cell2mat(cell_inputs& in, cell_outputs& out) {
    check_cell_counts(in, out, 1, 1);
    if (in[0]->type() != ZA_CELL) msg::arg_error("输入数据必须是元胞数组。");
    const cell_array& c = in[0]->payload<cell_array>();
    handles e = c.as_std_vector();
    if (e.empty()) {
        out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), nullptr);
        return;
    }
    check_element_types(e);
    if (e.size() == 1) {
        // The element is copied, so the result is a value object separate from the one inside the
        // cell.
        out[0] = std::make_shared<za_obj>(*e[0]);
        return;
    }
    const std::vector<long> dims = c.dim_vec();
    const long n = static_cast<long>(e.size());
    if (dims.size() == 2 && (dims[0] == 1 || dims[1] == 1)) {
        out[0] = cat_along(dims[0] == 1 ? 2 : 1, e.data(), n, 1);
        return;
    }
    // Reduce the last dimension first: element u of the next cell joins u, u + P, u + 2P, ...
    for (long d = static_cast<long>(dims.size()); d >= 1; --d) {
        // p is the number of positions before dimension d, hence both the number of joins and the
        // distance between their pieces. A 2x3 cell first makes 2 joins of 3 pieces with step 2,
        // then 1 join of 2 pieces with step 1.
        long p = 1;
        for (long k = 0; k < d - 1; ++k) p *= dims[static_cast<std::size_t>(k)];
        handles next(static_cast<std::size_t>(p));
        for (long u = 0; u < p; ++u)
            next[static_cast<std::size_t>(u)] = cat_along(d, e.data() + u, dims[static_cast<std::size_t>(d - 1)], p);
        // The list now has p entries, exactly the product of the dimensions still to be folded.
        e = std::move(next);
    }
    out[0] = e[0];
}

}  // namespace zelv::internal
