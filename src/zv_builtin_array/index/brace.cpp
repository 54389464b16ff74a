/*
 * Reads and writes the contents of cells through brace subscripts. brace_get copies out the
 * selected elements, brace_get_lhs fetches the single element that a further index step will work
 * on, brace_set stores one value, and brace_get_ref returns the cell's own element handles,
 * growing the cell first if needed. The two readers take their positions from the subscript
 * planner, whereas the two that change the cell work them out here. Positions are zero-based and
 * column-major. Both writers modify the object behind in[0] in place and unshare its payload
 * before they touch its elements.
 */
#include "brace.hpp"

#include <algorithm>
#include <string>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/variable_list.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "assign_kernel.hpp"
#include "scalar_index.hpp"

namespace zelv::internal {

namespace {

using handle = std::shared_ptr<za_obj>;

constexpr const char* k_not_cell = "只能对 cell 类型的变量或外部对象调用花括号索引。";
constexpr const char* k_kind_unsupported = "该类索引类型还未支持。";
constexpr const char* k_ref_bad_index = "输入的索引必须是正整数向量或逻辑数组。";

// The callers use out[0] without a further size check, so this has to run first.
void check_one_output(const za_outputs& out) {
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
}

// One value goes out as itself, anything else as a comma list (also an empty one).
void deliver_brace_result(std::vector<handle>&& list, za_outputs& out) {
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    if (list.size() == 1) {
        *out[0] = *list[0];
        return;
    }
    *out[0] = za_obj(static_cast<int>(ZA_VARIABLE_LIST), new VariableList(std::move(list)));
}

// Recognises [], which brace_get_lhs and brace_get_ref accept where a cell does not exist yet.
bool is_empty_double(const za_obj& v) {
    return v.type() == ZA_DOUBLE && v.payload<matrix<double>>().is_empty();
}

}  // namespace

// Tries the scalar fast path first and falls back to the planner. Except for whole-cell
// selections, the list gets new objects copied from the elements.
void brace_get(za_inputs& in, za_outputs& out) {
    if (in.size() < 2) msg::arg_error("使用 {} 进行索引时，索引下标不能为空。");
    check_one_output(out);
    const za_obj& c = *in[0];
    if (c.type() != ZA_CELL) msg::arg_error(k_not_cell);
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    if (try_scalar_brace(in, *out[0])) return;
    array_subscript_state p;
    resolve_array_subscripts(p, in, 1);
    const cell_array& cell = c.payload<cell_array>();
    // A contiguous view lets the offsets below be computed as row + rows * column.
    const matrix<handle> e = cell.data().contiguous();
    const handle* d = e.data();
    const long rows = e.rows(), cols = e.cols();
    std::vector<handle> list;
    auto copy_of = [](const handle& h) { return std::make_shared<za_obj>(*h); };
    switch (p.mode) {
    case mode_colon:
    case mode_colon_colon:
    case mode_all_colons:
        // The whole cell: the list shares the cell's own element objects.
        list.assign(d, d + e.size());
        break;
    // Here positions are columns, taken whole in the order given: with 2 rows, positions {2, 0}
    // read offsets 4, 5, 0, 1.
    case mode_colon_list:
        for (long q : p.positions)
            for (long r = 0; r < rows; ++r) list.push_back(copy_of(d[r + rows * q]));
        break;
    // Here positions are rows, repeated for each column: with 2 rows and 3 columns, position 1
    // reads offsets 1, 3, 5.
    case mode_list_colon:
        for (long j = 0; j < cols; ++j)
            for (long q : p.positions) list.push_back(copy_of(d[q + rows * j]));
        break;
    // In these modes the positions already are linear offsets.
    case mode_list_list:
    case mode_linear:
    case mode_nd_general:
        for (long q : p.positions) list.push_back(copy_of(d[q]));
        break;
    default: msg::arg_error(k_kind_unsupported);
    }
    deliver_brace_result(std::move(list), out);
}

// Leaves out[0] untouched when the target is void, is [] or lacks the addressed element, so the
// caller must be ready to find its earlier value there. Selecting several elements, or none, is an
// error.
void brace_get_lhs(za_inputs& in, za_outputs& out) {
    if (in.empty() || out.empty()) return;
    const za_obj& c = *in[0];
    if (c.type() == ZA_VOID) return;
    if (c.type() == ZA_DOUBLE) {
        if (is_empty_double(c)) return;
        msg::arg_error(k_not_cell);
    }
    if (c.type() != ZA_CELL) msg::arg_error(k_not_cell);
    array_subscript_state p;
    resolve_array_subscripts(p, in, 2);
    const matrix<handle> e = c.payload<cell_array>().data().contiguous();
    const long rows = e.rows(), cols = e.cols(), numel = e.size();
    const long np = static_cast<long>(p.positions.size());
    // The count follows from the plan alone, before bounds are looked at. On a 2x3 cell, {:,1}
    // counts 2 * 1 = 2 and is refused.
    long count = 0;
    switch (p.mode) {
    case mode_colon:
    case mode_colon_colon:
    case mode_all_colons: count = numel; break;
    case mode_colon_list: count = rows * np; break;
    case mode_list_colon: count = cols * np; break;
    case mode_list_list:
    case mode_linear:
    case mode_nd_general: count = np; break;
    default: msg::arg_error(k_kind_unsupported);
    }
    if (count != 1)
        throw std::runtime_error(msg::text(
            "花括号 '{}' 索引生成了包含 %d 个值的列表，但当它后面紧跟后续索引操作时，必须返回单一值。",
            static_cast<int>(count)));
    // An element beyond the cell does not exist yet: the caller keeps its value.
    long at = 0;
    switch (p.mode) {
    // A count of 1 means one row and one column position, so the offset equals the column.
    case mode_colon_list:
        if (p.positions[0] >= cols) return;
        at = rows * p.positions[0];
        break;
    // A count of 1 means the cell has one column, so the row is itself the offset.
    case mode_list_colon:
        if (p.positions[0] >= rows) return;
        at = p.positions[0];
        break;
    case mode_list_list: {
        // Both subscripts are single; the planner folded them with the cell's row count.
        std::int32_t kind;
        std::vector<long> r, q;
        subscript_positions(r, *in[1], kind, false, 0);
        subscript_positions(q, *in[2], kind, false, 0);
        // The folded offset cannot show a row overflow: on a 2x3 cell, {3,1} folds to offset 2,
        // which is the valid element {1,2}. The two subscripts are therefore compared separately.
        if (r[0] >= rows || q[0] >= cols) return;
        at = p.positions[0];
        break;
    }
    case mode_linear:
        if (p.positions[0] >= numel) return;
        at = p.positions[0];
        break;
    case mode_nd_general: {
        const long n = static_cast<long>(in.size()) - 1;
        const auto& dims = e.dim_vec();
        for (long i = 0; i < n; ++i) {
            std::int32_t kind;
            std::vector<long> l;
            subscript_positions(l, *in[i + 1], kind, false, 0);
            if (kind == 0) continue;
            // The last subscript spans the remaining dims folded together, and one beyond the
            // stored dims has extent 1. On a 2x3x4 cell, the second of two subscripts may reach 3
            // * 4 = 12.
            const long extent = i >= static_cast<long>(dims.size()) ? 1
                                : i == n - 1 ? checked_product(dims, static_cast<std::size_t>(i))
                                             : dims[i];
            if (l[0] >= extent) return;
        }
        at = p.positions[0];
        break;
    }
    // The whole-cell modes get here with exactly one element, at offset 0.
    default: break;
    }
    *out[0] = *e.data()[at];
}

// Turns the subscripts into one zero-based position per dimension, works out the grown dims, and
// then unshares, grows and stores. The result stays in in[0]; the output slot is checked but not
// written.
void brace_set(za_inputs& in, za_outputs& out) {
    if (in.size() <= 2) msg::core_arg_error("输入参数过少。");
    check_one_output(out);
    za_obj& c = const_cast<za_obj&>(*in[0]);
    if (c.type() != ZA_CELL) msg::arg_error(k_not_cell);
    // The value comes off the end of the inputs; this handle keeps it alive.
    const std::shared_ptr<const za_obj> value = in.back();
    // From here on the inputs are the cell and its subscripts, so k counts just the subscripts.
    in.pop_back();
    const long k = static_cast<long>(in.size()) - 1;

    // Positions of the subscripts; every check comes before the cell is touched.
    const std::vector<long> d = c.payload<cell_array>().dim_vec();
    const long n = static_cast<long>(d.size());
    // Dims past the stored ones count as 1.
    auto dim = [&](long i) { return i < n ? d[i] : 1L; };
    std::vector<long> p(static_cast<std::size_t>(k), 0);
    for (long i = 0; i < k; ++i) {
        const za_obj& s = *in[i + 1];
        // A colon is accepted only where it covers one element. As the last of too few subscripts
        // it covers the folded rest, so {1,:} on a 1x1x4 cell spans 4 and is refused.
        if (is_colon_marker(s)) {
            long e = dim(i);
            if (k < n && i == k - 1) e = checked_product(d, static_cast<std::size_t>(i));
            if (e != 1) msg::arg_error("不支持同时赋值多个元素。");
            p[i] = 0;
        } else if (s.type() == ZA_LOGICAL) {
            // A logical subscript must hold one true, whose place is the position: {false, true,
            // false} gives 1.
            const matrix<bool> m = s.payload<matrix<bool>>().contiguous();
            long count = 0, at = 0;
            for (long j = 0; j < m.size(); ++j)
                if (m.data()[j]) {
                    ++count;
                    at = j;
                }
            if (count != 1)
                msg::arg_error("不支持同时赋值多个元素。使用逻辑值指定索引时，有且只能有一个分量为 true。");
            p[i] = at;
        } else {
            long v = 0;
            try {
                v = s.as_int();
            } catch (const std::invalid_argument&) {
                msg::arg_error("索引类型非法。只能为正整数。");
            }
            if (v < 1) msg::arg_error("索引类型非法。只能为正整数。");
            p[i] = v - 1;
        }
    }
    if (k < n) {
        const long numel = checked_product(d);
        // One subscript on an empty 2-D cell grows it as a row: {3} on 0x0 gives p = {0, 2} and a
        // 1x3 cell.
        if (n == 2 && numel == 0 && k == 1) {
            p = {0, p[0]};
        } else if (p[k - 1] < checked_product(d, static_cast<std::size_t>(k - 1))) {
            // the last position addresses the remaining dims folded together
        } else if (k > 1) {
            msg::arg_error("无法对矩阵进行扩充，不能确定增长的维数。");
        } else {
            // A linear position past the end can grow a cell with at most one dim other than 1,
            // since otherwise the direction is ambiguous. {5} on 3x1 gives p = {4, 0} and a 5x1
            // cell.
            long grow = -1, count = 0;
            for (long i = 0; i < n; ++i)
                if (d[i] != 1) {
                    ++count;
                    grow = i;
                }
            if (count >= 2) msg::arg_error("无法对矩阵进行扩充，不能确定增长的维数。");
            // With every dim equal to 1, growth goes along the last, so {3} on 1x1 gives a 1x3
            // cell.
            if (grow < 0) grow = n - 1;
            const long at = p[0];
            p.assign(static_cast<std::size_t>(n), 0);
            p[grow] = at;
        }
    }
    const long np = static_cast<long>(p.size());
    std::vector<long> nd;
    // The last position lies inside the folded dims and needs no growth, but earlier ones may: p =
    // {2, 5} on 2x3x4 gives 3x3x4.
    if (np < n) {
        nd = d;
        for (long i = 0; i + 1 < np; ++i) nd[i] = std::max(nd[i], p[i] + 1);
    } else {
        for (long i = 0; i < np; ++i) nd.push_back(std::max(dim(i), p[i] + 1));
    }
    // Checked before the cell is unshared or resized, so an oversized request leaves it as it was.
    check_byte_size(checked_product(nd), sizeof(handle));

    // The element array must be fetched after this call, which can replace the payload.
    c.copy_on_write(false);
    auto& e = c.payload<cell_array>().data();
    grow_to(e, nd, handle{});
    long at = 0;
    // Positions past the array's own dims are 0, as their extent is 1, so leaving them out does
    // not change the offset.
    const std::size_t nstrides = std::min(p.size(), static_cast<std::size_t>(e.ndims()));
    for (std::size_t i = 0; i < nstrides; ++i) at += p[i] * e.stride(static_cast<long>(i));
    // Replaces the handle instead of writing through the old one, so other holders of the previous
    // element object see no change.
    e.data()[at] = std::make_shared<za_obj>(*value);
}

// Collects the element handles themselves, not copies, in selection order. Void or [] is first
// turned into a cell in place.
void brace_get_ref(za_inputs& in, za_outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    check_one_output(out);
    za_obj& c = const_cast<za_obj&>(*in[0]);
    const bool was_cell = c.type() == ZA_CELL;
    if (!was_cell) {
        if (c.type() != ZA_VOID && !is_empty_double(c)) msg::arg_error("输入参数只能是 cell、za_void 或者 []。");
        c.reset(ZA_CELL, true);
    }
    // One subscript: either explicit positions or a colon. A colon with rest set also covers the
    // dims after its own.
    struct record {
        bool colon = false;
        bool rest = false;
        std::vector<long> index;  // zero-based
    };
    const std::size_t k = in.size() - 1;
    std::vector<record> recs(k);
    for (std::size_t i = 0; i < k; ++i) {
        const za_obj& s = *in[i + 1];
        record& r = recs[i];
        const bool text = s.type() == ZA_STRING ||
                          (s.type() == ZA_CHAR && (s.payload<matrix<char>>().is_empty() ||
                                                   (s.payload<matrix<char>>().ndims() == 2 &&
                                                    s.payload<matrix<char>>().rows() == 1)));
        // A string, empty char or char row must be the colon marker; other subscripts are
        // converted to positions below.
        if (text) {
            if (!is_colon_marker(s)) msg::arg_error(k_ref_bad_index);
            // A cell that did not exist has no extent for a colon to take.
            if (!was_cell)
                msg::arg_error("当任何索引是冒号(:)时，不支持对不存在的变量进行逗号分隔列表赋值。"
                               "请使用显式索引或在执行赋值前先定义变量。");
            r.colon = true;
            r.rest = i + 1 == k;
            continue;
        }
        std::int32_t kind = 0;
        try {
            subscript_positions(r.index, s, kind, false, 0);
        } catch (const std::invalid_argument&) {
            msg::arg_error(k_ref_bad_index);
        }
    }
    // Trailing colons merge into one that spans the rest: {2,:,:} on 2x3x4 becomes position 1 and
    // a colon of extent 12. {:,:} shrinks to one record and takes the whole-cell path.
    while (recs.size() >= 2 && recs.back().colon && recs[recs.size() - 2].colon) {
        recs.pop_back();
        recs.back().rest = true;
    }

    c.copy_on_write(false);
    auto& e = c.payload<cell_array>().data();
    std::vector<handle> list;
    auto largest = [](const record& r) {
        // The extent needed to hold the largest position; an empty list needs 0 and so causes no
        // growth.
        return r.index.empty() ? 0L : *std::max_element(r.index.begin(), r.index.end()) + 1;
    };
    if (recs.size() == 1) {
        const record& r = recs[0];
        if (r.colon) {
            list.assign(e.data(), e.data() + e.size());
        } else {
            // A column grows downwards and a row or empty 2-D cell grows sideways, so {5} on 3x1
            // gives 5x1. Other shapes accept only positions they already hold.
            const long m = largest(r), have = e.size();
            if (e.ndims() == 2 && e.cols() == 1) {
                e.conservative_resize(std::max(have, m), 1);
            } else if (e.ndims() == 2 && (e.rows() == 1 || have == 0)) {
                e.conservative_resize(1, std::max(have, m));
            } else if (m > have) {
                msg::arg_error("尝试沿不明确的维度扩展数组。");
            }
            // Order and repeats are kept: a position given twice yields the same handle twice.
            for (long q : r.index) list.push_back(e.data()[q]);
        }
    } else {
        std::vector<long> dims = e.dim_vec();
        if (dims.size() < recs.size()) dims.resize(recs.size(), 1);
        // Colons take the extent as it stands; explicit positions alone enlarge dims.
        for (std::size_t i = 0; i < recs.size(); ++i)
            if (!recs[i].colon) dims[i] = std::max(dims[i], largest(recs[i]));
        check_byte_size(checked_product(dims), sizeof(handle));
        e.conservative_resize(dims);
        // Column-major walk of the selection, first subscript fastest.
        std::vector<std::vector<long>> lists(recs.size());
        // Column-major strides of the resized array: dims 2x3x4 give 1, 2, 6.
        std::vector<long> mult(recs.size(), 1);
        for (std::size_t i = 0; i < recs.size(); ++i) {
            if (i > 0) mult[i] = mult[i - 1] * dims[i - 1];
            if (recs[i].colon) {
                const long extent = recs[i].rest ? checked_product(dims, i) : dims[i];
                for (long q = 0; q < extent; ++q) lists[i].push_back(q);
            } else {
                lists[i] = recs[i].index;
            }
        }
        std::vector<std::size_t> at(recs.size(), 0);
        bool any = true;
        // One empty list makes the selection empty, and the walk must not start because it reads
        // an entry from each list.
        for (const auto& l : lists) any = any && !l.empty();
        // Counts like an odometer: with 2 rows, lists {0, 1} and {2} give offsets 4 and 5. A
        // counter that wraps resets to 0 and carries to the next; when the last one wraps, the
        // walk ends.
        while (any) {
            long pos = 0;
            for (std::size_t i = 0; i < lists.size(); ++i) pos += lists[i][at[i]] * mult[i];
            list.push_back(e.data()[pos]);
            std::size_t i = 0;
            for (; i < lists.size(); ++i) {
                if (++at[i] < lists[i].size()) break;
                at[i] = 0;
            }
            if (i == lists.size()) break;
        }
    }
    // Even a single handle goes out inside a list, unlike in brace_get.
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    *out[0] = za_obj(static_cast<int>(ZA_VARIABLE_LIST), new VariableList(std::move(list)));
}

}  // namespace zelv::internal
