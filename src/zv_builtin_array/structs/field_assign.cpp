// Field assignment: S.a.b = v on structs (one walk along the path of names), T.x = v on tables
// and timetables, and the dot assignment of extension values.
#include <complex>
#include <string>
#include <type_traits>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/table_args.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "structs.hpp"

namespace zelv::internal {

const char* const k_setfield_help =
    "\n"
    "setfield 新建或修改一个结构体某字段的值。\n"
    "\n"
    "    S = setfield(S, FIELD, VAR) 返回 S.(FIELD) = VAR 之后的结构体，S 本身不变。\n"
    "\n"
    "    S = setfield(S, FIELD1, FIELD2, ..., FIELDn, VAR) 设置嵌套字段 S.FIELD1.FIELD2...FIELDn，\n"
    "    不存在的各级字段会被创建为结构体。\n"
    "\n"
    "示例：\n"
    "    S = setfield(struct(), 'a', 'b', 1)\n";

namespace {

// Shared by the check on the root value in setfield_impl and the check on nested levels in
// set_struct_path.
constexpr const char* k_scalar_struct = "圆点索引赋值仅支持标量结构体，请对该结构体使用下标。";
// Operator code that set_extern hands to apply_operator. Reading a field goes through the same
// call with code 31.
constexpr int k_dot_assign_op = 32;

// The payload is read as matrix<T>, so T has to agree with the type tag of v. The switch in
// is_struct_or_empty keeps that pairing.
template <class T>
bool matrix_has_no_elements(const za_obj& v) {
    return v.payload<matrix<T>>().size() == 0;
}

// Drops const without copying. Writing through the result changes the caller's own object, which
// is why it is used just for the in-place variants.
std::shared_ptr<za_obj> writable(const std::shared_ptr<const za_obj>& v) { return std::const_pointer_cast<za_obj>(v); }

// Collects the names between the root and the value, that is in[1] up to the second last input.
// For setfield(S, 'a', 'b', 1) there are 4 inputs, room is reserved for 2 names and k runs over 1
// and 2. The subtraction is unsigned, so the caller has to have checked for at least 3 inputs, as
// setfield_impl does.
std::vector<std::string> field_path(const struct_inputs& in) {
    std::vector<std::string> path;
    path.reserve(in.size() - 2);
    for (std::size_t k = 1; k + 1 < in.size(); ++k) {
        try {
            path.push_back(in[k]->as_string());
        } catch (const std::invalid_argument&) {
            // Inputs are numbered from 1 in messages, so in[1] is reported as 2.
            msg::arg_error("参数 %d 不是合法字符串或字符矩阵。", static_cast<int>(k + 1));
        }
    }
    return path;
}

// Walks down from the root, one level for each name, turning empties into structs and creating
// missing levels, then stores the value under the last name. holder owns the root during the walk,
// while current is a plain pointer to the level being changed.
void set_struct_path(struct_inputs& in, struct_outputs& out, bool in_place) {
    // The names are converted before anything is modified, so a bad name leaves an in-place target
    // as it was.
    const std::vector<std::string> path = field_path(in);
    std::shared_ptr<za_obj> holder = in_place ? writable(in[0]) : std::make_shared<za_obj>(*in[0]);
    // An empty value such as [] becomes a struct here. The payload<structure>() call below relies
    // on it.
    holder->reset(ZA_STRUCT, false);
    za_obj* current = holder.get();
    for (std::size_t j = 0; j < path.size(); ++j) {
        // The root was already checked by setfield_impl. From the second level on, current is the
        // value of path[j - 1], so that is the name to report: with S.a = 5, setting S.a.b fails
        // at j = 1 and names a.
        if (j > 0) {
            if (!is_struct_or_empty(*current))
                msg::arg_error("字段 %s 不是结构体或空矩阵。无法进行设置。", path[j - 1].c_str());
            // A struct array without elements has no element to store into.
            if (current->type() == ZA_STRUCT && current->payload<structure>().is_empty()) msg::arg_error(k_scalar_struct);
            current->reset(ZA_STRUCT, false);
        }
        // Has to come before the mutable payload is taken, because a copied object can still share
        // its payload with the input. Repeating it at each level detaches just the levels along
        // the path, and the other fields stay shared.
        current->copy_on_write(false);
        structure& s = current->payload<structure>();
        // With the path a, b, the pass j = 0 descends into a and the pass j = 1 stores b and
        // stops.
        if (j + 1 == path.size()) {
            // A value object of its own sharing the payload: the caller's object stays apart.
            s.set_field(path[j], in.back(), true);
            break;
        }
        std::shared_ptr<za_obj> child = s.get_field(path[j]);
        if (!child) {
            // The new level is read back so that child is the object the parent holds, not a
            // separate one.
            s.set_field(path[j], new za_obj(static_cast<int>(ZA_STRUCT), new structure()));
            child = s.get_field(path[j]);
        }
        // child ends with this pass, but the parent structure holds the same object, which keeps
        // the plain pointer valid.
        current = child.get();
    }
    if (!in_place) out[0] = std::move(holder);
}

// Replaces whatever standard exception the conversion raises with the caller's message, so the
// user learns which property was wrong.
std::vector<std::string> names_of(const std::shared_ptr<const za_obj>& v, const char* message) {
    std::vector<std::string> names;
    try {
        as_string_vector(names, v, true);
    } catch (const std::exception&) {
        msg::arg_error(message);
    }
    return names;
}

template <class Tab>
void set_variable_names(Tab& t, const std::shared_ptr<const za_obj>& v) {
    const std::vector<std::string> names = names_of(v, "表列名称必须为文本。");
    // One name is needed for each variable, so cols() is the count to match here, not rows().
    if (static_cast<long>(names.size()) != t.cols()) msg::arg_error("表列名称个数必须和表变量个数一致。");
    // The setter keeps the old names when it refuses a list; refuse it here, with the reason.
    DimensionNamesValid(t.dim_names(), names);
    t.col_names(names);
}

// Checks type, shape and length before touching t, so a refused value leaves the timetable
// unchanged.
void set_row_times(tabular<0>& t, const za_obj& v) {
    if (v.type() != ZA_DATETIME && v.type() != ZA_DURATION) msg::arg_error("RowTimes 属性必须为 datetime 或 duration。");
    // Both types are viewed through their common base, so one set of shape checks serves them.
    const matrix_base& m = v.type() == ZA_DATETIME ? static_cast<const matrix_base&>(v.payload<datetime>())
                                                   : static_cast<const matrix_base&>(v.payload<duration>());
    // Exactly one column is required: a row vector is refused, and so is a 0x0 value, since it has
    // no column.
    if (m.ndims() != 2 || m.cols() != 1) msg::arg_error("RowTimes 属性必须为 datetime 或 duration 的列向量。");
    if (m.rows() != t.rows()) msg::arg_error("RowTimes 属性必须为时间表中的每一行提供一个时间。");
    const matrix<double>& ms = v.type() == ZA_DATETIME ? v.payload<datetime>().data() : v.payload<duration>().data();
    std::vector<double> times(static_cast<std::size_t>(ms.size()));
    for (long i = 0; i < ms.size(); ++i) times[static_cast<std::size_t>(i)] = ms(i);
    if (v.type() == ZA_DATETIME) {
        const datetime& d = v.payload<datetime>();
        // toUTF8String appends to its target, so both strings have to start empty. getID fills id
        // and returns a reference to it.
        std::string format, zone;
        icu::UnicodeString id;
        display_pattern(d).toUTF8String(format);
        display_zone(d).getID(id).toUTF8String(zone);
        t.set_row_names_by_datetime(times);
        t.set_format(format);
        t.set_timezone(zone);
    } else {
        // Durations carry a format but no time zone.
        t.set_row_names_by_duration(times);
        t.set_format(v.payload<duration>().get_format());
    }
}

// Tables (tabular = table) and timetables (tabular<0>): a named property or one variable.
template <class Tab>
void set_tabular(struct_inputs& in, struct_outputs& out, bool in_place) {
    constexpr bool timetable = std::is_same_v<Tab, tabular<0>>;
    std::shared_ptr<za_obj> working = in_place ? writable(in[0]) : std::make_shared<za_obj>(*in[0]);
    working->copy_on_write(false);
    Tab& t = working->payload<Tab>();
    // Each successful path has to leave through this, otherwise a call that is not in place would
    // lose its result.
    const auto finish = [&] {
        if (!in_place) out[0] = working;
    };
    // Property names are tried before variables, so a variable that is itself called VariableNames
    // cannot be reached by that text. Text that names no property falls through to the variable
    // lookup.
    if (is_text_scalar(*in[1])) {
        const std::string name = in[1]->as_string();
        if (name == "VariableNames") {
            set_variable_names(t, in[2]);
            return finish();
        }
        // Decided at compile time: set_row_times accepts only tabular<0>. RowNames is not a
        // property of a timetable, so there it is looked up as a variable.
        if constexpr (timetable) {
            if (name == "RowTimes") {
                set_row_times(t, *in[2]);
                return finish();
            }
        } else if (name == "RowNames") {
            const std::vector<std::string> names = names_of(in[2], "表行名称必须为文本。");
            // An empty list is accepted whatever the number of rows and skips the validity check.
            // Otherwise one name for each row is required.
            if (!names.empty() && static_cast<long>(names.size()) != t.rows())
                msg::arg_error("表行名称个数必须和表行数一致。");
            if (!names.empty()) RowNamesValid(names);
            t.row_names(names);
            return finish();
        }
    }
    // Only the first dimension has to match, so a table of 3 rows accepts a 3x2 value. A scalar is
    // not expanded.
    if (getDimVec(in[2])[0] != t.rows()) msg::arg_error("要对表变量赋值，变量行数必须与表的行数一致。");
    const std::vector<long> index = timetable ? parse_timetable_vars(in) : parse_vars(in);
    if (index.size() != 1) msg::arg_error("只能指定一个表变量索引。");
    t.set_column(index[0], *in[2]);
    finish();
}

void set_extern(struct_inputs& in, struct_outputs& out, bool in_place) {
    if (in.size() != 3) msg::arg_error("只能指定一个外部对象索引。");
    struct_inputs operands{in[0], in[1], in[2]};
    std::int32_t status = 0;
    plugin_manager::get_instance().apply_operator(k_dot_assign_op, operands, status);
    // The extension changed the native object itself; the copy refers to the same object.
    if (!in_place) out[0] = std::make_shared<za_obj>(*in[0]);
}

}  // namespace

// A struct counts whatever its size, so callers test separately for struct arrays they cannot
// store into. Types not listed give false even when they hold no elements.
bool is_struct_or_empty(const za_obj& v) {
    switch (v.type()) {
        case ZA_STRUCT:
        case ZA_VOID: return true;
        case ZA_INT8: return matrix_has_no_elements<std::int8_t>(v);
        case ZA_INT16: return matrix_has_no_elements<std::int16_t>(v);
        case ZA_INT32: return matrix_has_no_elements<std::int32_t>(v);
        case ZA_INT64: return matrix_has_no_elements<std::int64_t>(v);
        case ZA_UINT8: return matrix_has_no_elements<std::uint8_t>(v);
        case ZA_UINT16: return matrix_has_no_elements<std::uint16_t>(v);
        case ZA_UINT32: return matrix_has_no_elements<std::uint32_t>(v);
        case ZA_UINT64: return matrix_has_no_elements<std::uint64_t>(v);
        case ZA_DOUBLE: return matrix_has_no_elements<double>(v);
        case ZA_SINGLE: return matrix_has_no_elements<float>(v);
        case ZA_COMPLEX_DOUBLE: return matrix_has_no_elements<std::complex<double>>(v);
        case ZA_COMPLEX_SINGLE: return matrix_has_no_elements<std::complex<float>>(v);
        case ZA_CHAR: return matrix_has_no_elements<char>(v);
        case ZA_LOGICAL: return matrix_has_no_elements<bool>(v);
        case ZA_STRING: return matrix_has_no_elements<std::string>(v);
        case ZA_CELL: return v.payload<cell_array>().size() == 0;
        default: return false;
    }
}

// Tables, timetables and extension values have their own routes. Everything else has to be a
// scalar struct or an empty value, and an empty value turns into a struct during the walk.
void setfield_impl(struct_inputs& in, struct_outputs& out, bool in_place) {
    if (in.size() < 3) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    switch (in[0]->type()) {
        case ZA_TABLE: return set_tabular<table>(in, out, in_place);
        case ZA_TIMETABLE: return set_tabular<tabular<0>>(in, out, in_place);
        case ZA_EXTERN: return set_extern(in, out, in_place);
        case ZA_STRUCT:
            // Tested before the general check below, which would let a struct array of any size
            // through.
            if (!in[0]->payload<structure>().is_scalar()) msg::arg_error(k_scalar_struct);
            break;
        default: break;
    }
    if (!is_struct_or_empty(*in[0])) msg::arg_error("不支持对该类型的变量使用圆点运算符进行索引赋值。");
    set_struct_path(in, out, in_place);
}

// Works on a copy of in[0] and returns it in out[0].
void builtin_setfield(struct_inputs& in, struct_outputs& out) { setfield_impl(in, out, false); }

// Changes in[0] itself and leaves out[0] untouched, although exactly one output slot is still
// required.
void builtin_setfield_inplace(struct_inputs& in, struct_outputs& out) { setfield_impl(in, out, true); }

}  // namespace zelv::internal
