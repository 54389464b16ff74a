/*
 * Carries out A(s...) = V and A(s...) = [] on struct arrays from a plan that
 * resolve_array_subscripts has already filled. A struct array is handled as one table of elements
 * per field name, so the same moves are repeated field by field. struct_set_merge checks its
 * inputs, resolves the plan, copies the value and then calls assign_struct_elements, which either
 * deletes or checks sizes, resizes and stores. The plan must be resolved while the target still
 * has its old shape, because its positions and target_dims are derived from that shape.
 */
#include "struct_assign.hpp"

#include <string>

#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"

namespace zelv::internal {

namespace {

using table = structure::field_table;

constexpr const char* k_size_mismatch = "无法执行赋值，因为左侧的索引与右侧的大小不兼容。";

// Assigns through the element pointers, so both slots must already hold an object; the
// destination's object takes a new value and its pointer stays.
void store(table& dst, long at, const table& src, long from) { *dst.data()[at] = *src.data()[from]; }

void delete_struct_elements(structure& s, const array_subscript_state& p) {
    // With no positions there is nothing to shift: either all elements go or none do, and
    // target_dims already says which.
    if (p.mode == mode_all_colons || p.positions.empty()) {
        s.conservative_resize(p.target_dims);
        s.compress_dims();
        return;
    }
    if (p.mode != mode_nd_general) msg::arg_error("无效的索引类型。");
    // Survivors are read from old, since s already has its smaller shape by the time they are
    // written.
    const structure old(s);
    s.conservative_resize(p.target_dims);
    const long* pos = p.positions.data();
    const long np = static_cast<long>(p.positions.size());
    for (const std::string& name : s.fieldnames()) {
        const table& src = *old.get_field_table(name);
        table& dst = *s.get_field_table(name);
        // Walks positions and elements together, which needs positions ascending and without
        // duplicates, as resolve_deletion leaves them. With 5 elements and positions {1,3},
        // elements 0, 2 and 4 land in slots 0, 1 and 2.
        long k = 0, w = 0;
        for (long j = 0; j < src.size(); ++j) {
            if (k < np && pos[k] == j) {
                ++k;
                continue;
            }
            store(dst, w++, src, j);
        }
    }
    s.compress_dims();
}

// Compares names pairwise in the iteration order of the two containers; the size test comes first
// so that j cannot run past its end.
bool same_field_sets(const structure& a, const structure& b) {
    const auto& x = a.data();
    const auto& y = b.data();
    if (x.size() != y.size()) return false;
    for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
        if (i->first != j->first) return false;
    return true;
}

}  // namespace

void assign_struct_elements(za_obj& target, const za_obj& value, bool merge, const array_subscript_state& p,
                            bool target_defined) {
    target.copy_on_write(false);
    structure& s = target.payload<structure>();
    if (p.is_deletion) {
        delete_struct_elements(s, p);
        return;
    }
    const structure& r = value.payload<structure>();
    const long nv = checked_product(r.dim_vec());
    const bool scalar = r.is_scalar();
    const bool vector_value = r.rows() == 1 || r.cols() == 1;

    // An undefined target addressed by colons alone takes its shape and its fields from the value,
    // so no size or field comparison applies.
    if (!target_defined &&
        (p.mode == mode_colon || p.mode == mode_colon_colon || p.mode == mode_all_colons)) {
        if (p.mode == mode_colon) {
            if (r.rows() > 1 && r.cols() > 1) msg::arg_error("无法执行赋值，B 必须为向量。");
            s.conservative_resize(1, nv);
        } else {
            s.conservative_resize(p.target_dims);
            s.compress_dims();
        }
        const long n = checked_product(s.dim_vec());
        for (const std::string& name : r.fieldnames()) {
            table& dst = *s.create_field_table(name);
            const table& src = *r.get_field_table(name);
            for (long i = 0; i < n && i < nv; ++i) store(dst, i, src, i);
        }
        return;
    }

    // Field and size tests all precede the first resize, so a refused assignment leaves the
    // target's shape and fields as they were.
    if (!merge && !same_field_sets(s, r)) msg::arg_error("不允许在不同结构体之间进行下标赋值。");
    const long k = static_cast<long>(p.positions.size());
    const long before = checked_product(s.dim_vec());
    bool ok = scalar;
    switch (p.mode) {
    case mode_colon:
    case mode_all_colons: ok = ok || nv == before; break;
    case mode_colon_colon: ok = ok || (p.target_rows == r.rows() && p.target_cols == r.cols()); break;
    case mode_colon_list:
        // One selected column accepts a row or a column of target_rows elements; otherwise the
        // value must match in both rows and columns.
        ok = ok || (vector_value && k == 1 ? p.target_rows == nv : (p.target_rows == r.rows() && k == r.cols()));
        break;
    case mode_list_colon:
        ok = ok || (vector_value && k == 1 ? p.target_cols == nv : (k == r.rows() && p.target_cols == r.cols()));
        break;
    case mode_list_list:
    case mode_linear:
    case mode_nd_general: ok = ok || k == nv; break;
    default: msg::arg_error("无效的索引类型。");
    }
    if (!ok) msg::arg_error(k_size_mismatch);

    if (p.mode == mode_colon_list || p.mode == mode_list_colon) {
        s.conservative_resize(p.target_rows, p.target_cols);
    } else {
        s.conservative_resize(p.target_dims);
        if (p.mode == mode_list_list || p.mode == mode_linear || p.mode == mode_nd_general) s.compress_dims();
    }
    // From here on s has every field of r, which the dereference of get_field_table in the loop
    // below relies on; without merge, same_field_sets has ensured it.
    if (merge)
        for (const std::string& name : r.fieldnames())
            if (!s.isfield(name)) s.create_field_table(name);

    const bool whole = p.mode == mode_colon || p.mode == mode_all_colons || p.mode == mode_colon_colon;
    const std::vector<std::string> names = whole ? r.fieldnames() : s.fieldnames();
    const long rows = s.rows(), cols = s.cols();
    const long n = checked_product(s.dim_vec());
    const long* pos = p.positions.data();
    for (const std::string& name : names) {
        const table* src = r.get_field_table(name);
        // Fields of s that the value lacks keep the elements they have.
        if (!src) continue;
        table& dst = *s.get_field_table(name);
        long m = 0;
        // A scalar value is repeated from element 0; any other is consumed in column-major order,
        // starting again at 0 for the next field.
        auto next = [&] { return scalar ? 0 : m++; };
        switch (p.mode) {
        case mode_colon_list:
            // Here pos holds column numbers, not linear positions: with 3 rows, column 2 fills
            // slots 6, 7 and 8.
            for (long q = 0; q < k; ++q)
                for (long i = 0; i < rows; ++i) store(dst, i + rows * pos[q], *src, next());
            break;
        case mode_list_colon:
            for (long c = 0; c < cols; ++c)
                for (long q = 0; q < k; ++q) store(dst, pos[q] + rows * c, *src, next());
            break;
        case mode_list_list:
        case mode_linear:
        case mode_nd_general:
            // With duplicate positions the later element of the value wins.
            for (long q = 0; q < k; ++q) store(dst, pos[q], *src, next());
            break;
        default:
            for (long i = 0; i < n; ++i) store(dst, i, *src, next());
            break;
        }
    }
}

void struct_set_merge(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    std::shared_ptr<za_obj> target = std::const_pointer_cast<za_obj>(in[0]);
    const bool defined = target->type() != ZA_VOID;
    const int vt = in.back()->type();
    // A double passes here because a 0x0 double is the deletion marker; other doubles are refused
    // once the plan shows that this is no deletion.
    if ((defined && target->type() != ZA_STRUCT) || (vt != ZA_STRUCT && vt != ZA_DOUBLE))
        msg::arg_error("暂不支持'%s'类型数据的取下标操作。", type_str(target->type()));
    // Resolved on the inputs as they came, so that an undefined target takes the value's shape.
    array_subscript_state plan;
    resolve_array_subscripts(plan, in, out.size());
    if (plan.is_reference) msg::core_arg_error("输出参数过多。");
    if (!plan.is_deletion && vt != ZA_STRUCT)
        msg::arg_error("无法从 %1$s 转换为 %2$s 。", type_str(vt), type_str(ZA_STRUCT));
    // V may be the target itself: this copy makes the copy-on-write give the target its own payload.
    const za_obj value(*in.back());
    if (!defined) target->reset(ZA_STRUCT, false);
    assign_struct_elements(*target, value, true, plan, defined);
}

}  // namespace zelv::internal
