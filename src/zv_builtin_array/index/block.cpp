// The internal builtin block: every parenthesis reference A(s...), assignment A(s...) = V and
// deletion A(s...) = [] of values other than extern objects.
#include "block.hpp"

#include <string>

#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "../sparse/sparse_builtins.hpp"
#include "assign_convert.hpp"
#include "assign_table.hpp"
#include "dense_types.hpp"
#include "object_index.hpp"
#include "reference.hpp"
#include "scalar_index.hpp"
#include "struct_assign.hpp"
#include "subscript_state.hpp"
#include "table_index.hpp"

namespace zelv::internal {

namespace {

bool admitted(int code) {
    switch (code) {
    case ZA_STRUCT: case ZA_STRING: case ZA_HANDLE: case ZA_CLASS: case ZA_EXTERN: case ZA_VOID: case ZA_CELL:
    case ZA_TABLE: case ZA_DATETIME: case ZA_DURATION: case ZA_CALENDAR_DURATION: case ZA_TIMETABLE:
    case ZA_CATEGORICAL:
        return true;
    default: return is_dense_code(code) || is_sparse_code(code);
    }
}

// Always names the target's type as it arrived, also after an undefined target took V's type.
[[noreturn]] void refuse(int arrived) {
    throw std::invalid_argument(msg::text("暂不支持'%s'类型数据的取下标操作。", type_str(arrived)));
}

// The kernel of the working type; false when there is none.
bool run_assignment(za_obj& target, const za_obj& value, const array_subscript_state& p, bool defined) {
    const int t = target.type();
    const int v = value.type();
    if (is_dense_code(t)) {
        if (!is_dense_code(v)) return false;
        dense_assign(target, value, p, defined);
        return true;
    }
    const bool same = p.is_deletion || v == t;
    switch (t) {
    case ZA_STRING: if (!same) return false; string_assign(target, value, p, defined); return true;
    case ZA_CELL: if (!same) return false; cell_assign(target, value, p, defined); return true;
    case ZA_STRUCT: if (!same) return false; assign_struct_elements(target, value, false, p, defined); return true;
    case ZA_DATETIME: if (!same) return false; datetime_assign(target, value, p, defined); return true;
    case ZA_DURATION:
        if (!same && v != ZA_DOUBLE) return false;
        duration_assign(target, value, p, defined);
        return true;
    case ZA_CALENDAR_DURATION:
        if (!same) return false;
        calendar_duration_assign(target, value, p, defined);
        return true;
    case ZA_CATEGORICAL:
        if (p.is_deletion) categorical_delete(target, p);
        else categorical_assign(target, value, p, defined);
        return true;
    default: return false;
    }
}

}  // namespace

void block(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const za_obj& a = *in[0];
    const int arrived = a.type();
    if (!admitted(arrived)) refuse(arrived);
    const bool defined = arrived != ZA_VOID;
    const bool reference = out.size() == 1;
    if (reference && !out[0]) out[0] = std::make_shared<za_obj>();

    const bool tabular = arrived == ZA_TABLE || arrived == ZA_TIMETABLE;
    if (tabular || (!defined && !reference && (in.back()->type() == ZA_TABLE || in.back()->type() == ZA_TIMETABLE))) {
        table_block(in, out, reference);
        return;
    }

    if (reference && (try_slice_reference(in, *out[0]) || try_scalar_reference(in, *out[0]))) return;
    if (!reference && try_scalar_assignment(in)) return;

    // Object arrays, and an undefined or empty target that receives an object.
    if (is_object_code(arrived) || (!reference && is_object_code(in.back()->type()))) {
        if (reference) object_reference(in, *out[0]);
        else object_assignment(in);
        return;
    }

    // Sparse targets, and undefined ones that receive a sparse value, have their own kernels.
    if (is_sparse_code(arrived) || (!defined && !reference && is_sparse_code(in.back()->type()))) {
        sparse_block(in, out, reference);
        return;
    }
    // Extern objects are indexed by their own libraries.
    if (arrived == ZA_EXTERN) refuse(arrived);

    // The working target: the caller's own object when it exists, else a new one.
    std::shared_ptr<za_obj> work;
    if (defined) {
        work = std::const_pointer_cast<za_obj>(in[0]);
    } else {
        work = std::make_shared<za_obj>(a);
        if (!reference) work->reset(static_cast<int>(in.back()->type()), true);
    }

    array_subscript_state plan;
    plan.keep_lists = true;
    resolve_array_subscripts(plan, in, reference ? 1 : 0);

    if (reference) {
        if (!block_reference(*work, *out[0], plan)) refuse(arrived);
        return;
    }

    if (!assign_by_plan(work, in.back(), plan, defined)) refuse(arrived);
    if (work.get() != in[0].get()) *std::const_pointer_cast<za_obj>(in[0]) = *work;
}

bool assign_by_plan(std::shared_ptr<za_obj>& work, const std::shared_ptr<const za_obj>& v,
                    const array_subscript_state& plan, bool defined) {
    // A new value object sharing V's payload: when V is the target itself it raises the payload
    // count, so the copy-on-write below gives the target its own payload and the kernel never
    // reads what it writes. The caller's V is never converted in place.
    std::shared_ptr<const za_obj> value = std::make_shared<za_obj>(*v);
    convert_for_assignment(work, value, defined);
    work->copy_on_write(false);
    // Struct elements are placed by linear position.
    if (work->type() == ZA_STRUCT) {
        array_subscript_state linear = plan;
        build_positions(linear);
        return run_assignment(*work, *value, linear, defined);
    }
    return run_assignment(*work, *value, plan, defined);
}

}  // namespace zelv::internal
