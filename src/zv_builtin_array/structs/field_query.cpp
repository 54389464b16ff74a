// Field queries: getfield (also along a path of names and index cells, and the variables and
// properties of tables and timetables), isfield, fieldnames and rmfield.
#include <string>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/table_args.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/object_member.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/variable_list.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../index/block.hpp"
#include "../message.hpp"
#include "../predicates/predicate_builtins.hpp"
#include "structs.hpp"

namespace zelv::internal {

const char* const k_getfield_help =
    "\n"
    "getfield 读取一个结构体某字段的值。\n"
    "\n"
    "    V = getfield(S, FIELD) 返回 S.(FIELD)。S 为结构体数组时返回各元素字段值组成的列表。\n"
    "\n"
    "    V = getfield(S, FIELD1, FIELD2, ...) 返回嵌套字段 S.FIELD1.FIELD2...。\n"
    "\n"
    "    V = getfield(S, IDX, FIELD1, IDX1, ..., FIELDn, IDXn) 中的 IDX 为元胞数组，给出下标，\n"
    "    例如 getfield(S, {2}, 'x', {3, 4}) 返回 S(2).x(3, 4)。\n"
    "\n"
    "示例：\n"
    "    s.a.b = 1;\n"
    "    v = getfield(s, 'a', 'b')\n";

const char* const k_isfield_help =
    "\n"
    "isfield 检查一个结构体是否定义了某字段。\n"
    "\n"
    "    TF = isfield(S, FIELD) 当 FIELD 是结构体 S 的字段时返回 true。FIELD 为元胞数组或字符串\n"
    "    数组时，返回与之同样大小的逻辑数组。S 不是结构体时返回 false。\n"
    "\n"
    "示例：\n"
    "    s.a = 1;\n"
    "    tf = isfield(s, {'a', 'b'})\n";

const char* const k_fieldnames_help =
    "\n"
    "fieldnames 获取结构体所有的字段名称。\n"
    "\n"
    "    fields = fieldnames(S) 返回列元胞数组，按顺序列出结构体 S 的字段名称。\n"
    "\n"
    "    fields = fieldnames(obj) 列出类对象 obj 的公有非隐藏属性。\n"
    "\n"
    "    fields = fieldnames(obj, '-full') 同时注明继承而来的属性所属的类。\n"
    "\n"
    "示例：\n"
    "    s.a = 1; s.b = 2;\n"
    "    f = fieldnames(s)\n";

const char* const k_rmfield_help =
    "\n"
    "rmfield 从结构体中删除字段。\n"
    "\n"
    "    S = rmfield(S, FIELD) 删除结构体 S 的字段 FIELD。FIELD 可以是字符向量、字符串或字符向量\n"
    "    元胞数组。\n"
    "\n"
    "示例：\n"
    "    s.a = 1; s.b = 2;\n"
    "    s = rmfield(s, 'a')\n";

namespace {

// Operator code that get_extern hands to apply_operator; dot assignment uses 32 with the same
// call.
constexpr int k_dot_reference_op = 31;
constexpr const char* k_one_table_index = "只能指定一个表变量索引。";

// Exactly one slot has to be present, since the callers write out[0] without a further check.
void check_one_output(const struct_outputs& out) {
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
}

// A cell of char rows; no names gives a 0x0 cell.
std::shared_ptr<za_obj> name_cell(const std::vector<std::string>& names, bool column) {
    // Three names give a 3x1 cell when column is set and a 1x3 cell otherwise. Variable names are
    // returned as a row and row names as a column.
    const long n = static_cast<long>(names.size());
    auto* c = n == 0 ? new cell_array() : column ? new cell_array(n, 1) : new cell_array(1, n);
    // The new cell is handed to its owner before it is filled, so an exception while creating the
    // elements does not leak it.
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), c);
    for (long i = 0; i < n; ++i) c->data()[i] = std::make_shared<za_obj>(names[static_cast<std::size_t>(i)].c_str(), ZA_CHAR);
    return result;
}

// A timetable keeps its row times as plain doubles, with a flag telling points in time from
// durations. The flag picks the type that is built, and the numbers are copied across unchanged.
std::shared_ptr<za_obj> row_times_of(const tabular<0>& t) {
    const std::vector<double>& times = t.row_names();
    const long n = static_cast<long>(times.size());
    if (t.is_row_names_datetime()) {
        // Without rows the result is 0x0, not 0x1.
        auto* d = n == 0 ? new datetime(0, 0) : new datetime(n, 1);
        auto result = std::make_shared<za_obj>(static_cast<int>(ZA_DATETIME), d);
        for (long i = 0; i < n; ++i) d->data()[i] = times[static_cast<std::size_t>(i)];
        // The resolved display pattern and zone travel with the values, so the returned column
        // reads like the timetable. toUTF8String appends, hence the fresh strings.
        std::string format, zone;
        icu::UnicodeString id;
        display_pattern(t).toUTF8String(format);
        display_zone(t).getID(id).toUTF8String(zone);
        d->set_format(format);
        d->set_timezone(zone);
        return result;
    }
    // Same shape rule as for datetime, but there is no zone to carry over.
    auto* d = n == 0 ? new duration(0, 0) : new duration(n, 1);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_DURATION), d);
    for (long i = 0; i < n; ++i) d->data()[i] = times[static_cast<std::size_t>(i)];
    std::string format;
    display_pattern(t).toUTF8String(format);
    d->set_format(format);
    return result;
}

template <class Tab>
std::shared_ptr<za_obj> get_tabular(const struct_inputs& in) {
    constexpr bool timetable = std::is_same_v<Tab, tabular<0>>;
    // A single name or index is allowed after the table; paths into a variable are for structs
    // only.
    if (in.size() != 2) msg::arg_error(k_one_table_index);
    const Tab& t = in[0]->payload<Tab>();
    // Properties win over variables of the same name, in the same order as the assignment uses.
    // Other text, and indices that are not text, go on to the variable lookup.
    if (is_text_scalar(*in[1])) {
        const std::string name = in[1]->as_string();
        if (name == "VariableNames") return name_cell(t.col_names(), false);
        // For a timetable the RowNames branch is dropped at compile time, so that name is looked
        // up as a variable.
        if constexpr (timetable) {
            if (name == "RowTimes") return row_times_of(t);
        } else if (name == "RowNames") {
            return name_cell(t.row_names(), true);
        }
    }
    const std::vector<long> index = timetable ? parse_timetable_vars(in) : parse_vars(in);
    if (index.size() != 1) msg::arg_error(k_one_table_index);
    // The caller gets a value object of its own, not the one stored in the table.
    return std::make_shared<za_obj>(*t.column(index[0]));
}

std::shared_ptr<za_obj> get_extern(const struct_inputs& in) {
    if (in.size() != 2) msg::arg_error("只能指定一个外部对象索引。");
    struct_inputs operands{in[0], in[1]};
    std::int32_t status = 0;
    return plugin_manager::get_instance().apply_operator(k_dot_reference_op, operands, status);
}

// One field of every element: the value itself for one element, else a comma list.
std::shared_ptr<za_obj> get_field_values(const structure& s, const za_obj& name_value) {
    // Checked here because a cell can reach this point: getfield(S, {2}) has two inputs and so
    // does not take the path reader, and it is refused.
    if (!is_text_scalar(name_value)) msg::arg_error("字段名必须为字符串标量或字符向量。");
    const std::string name = name_value.as_string();
    // A null table means that the field does not exist. A struct array without elements can still
    // have the field, and then the result is an empty list.
    const structure::field_table* values = s.get_field_table(name);
    if (!values) msg::arg_error("结构体中不存在 '%s' 字段。", name.c_str());
    // A 1x1 struct yields the plain value, while a 1x3 struct yields a list of three.
    if (values->size() == 1) return std::make_shared<za_obj>(*(*values)(0));
    std::vector<std::shared_ptr<za_obj>> list;
    list.reserve(static_cast<std::size_t>(values->size()));
    // A separate value object for each entry keeps the list apart from the objects held in the
    // struct.
    for (long i = 0; i < values->size(); ++i) list.push_back(std::make_shared<za_obj>(*(*values)(i)));
    return std::make_shared<za_obj>(static_cast<int>(ZA_VARIABLE_LIST), new VariableList(std::move(list)));
}

// The path reader: names step into the first element's field, cells index with block.
std::shared_ptr<za_obj> get_field_path(const struct_inputs& in) {
    // current always owns the value reached so far, which matters because block can return a
    // temporary that nothing else holds. For getfield(S, {2}, 'x', {3, 4}) it is S, then S(2),
    // then S(2).x, then the element at (3, 4).
    std::shared_ptr<const za_obj> current = in[0];
    for (std::size_t k = 1; k < in.size(); ++k) {
        const za_obj& step = *in[k];
        if (step.type() == ZA_CELL) {
            // The value to index comes first and the cell's elements follow as subscripts, so {3,
            // 4} becomes block(current, 3, 4).
            struct_inputs args{current};
            for (const auto& e : step.payload<cell_array>().as_std_vector()) args.push_back(e);
            struct_outputs out{std::make_shared<za_obj>()};
            block(args, out);
            current = out[0];
        } else if (is_text_scalar(step)) {
            // Tested at every name, since the step before may have produced a value of any type.
            if (current->type() != ZA_STRUCT) msg::arg_error("无法对嵌套结构中非结构体进行取字段操作。");
            const std::string name = step.as_string();
            // child shares ownership of the field value, so it survives when the assignment below
            // releases the struct it came from.
            std::shared_ptr<const za_obj> child = current->payload<structure>().get_field(name);
            if (!child) msg::arg_error("结构体中不存在 %s 字段，或结构体大小为 0。", name.c_str());
            current = std::move(child);
        } else {
            msg::arg_error("参数必须为字符串标量，字符数组或元胞数组。");
        }
    }
    // Wrapped in a new object, so that the output is not the very object stored in the struct.
    return std::make_shared<za_obj>(*current);
}

// Only the shape is set here; callers write every element afterwards.
std::shared_ptr<za_obj> logical_array(const std::vector<long>& dims) {
    return std::make_shared<za_obj>(static_cast<int>(ZA_LOGICAL), new matrix<bool>(dims));
}

}  // namespace

void builtin_getfield(struct_inputs& in, struct_outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    check_one_output(out);
    switch (in[0]->type()) {
        case ZA_STRUCT: break;
        case ZA_TABLE: out[0] = get_tabular<table>(in); return;
        case ZA_TIMETABLE: out[0] = get_tabular<tabular<0>>(in); return;
        case ZA_EXTERN: out[0] = get_extern(in); return;
        default: msg::arg_error("参数 1 必须为结构体、表或外部对象。");
    }
    // With one name the whole array is read, with a longer path only one element at each step. For
    // a 1x3 struct S, getfield(S, 'a') lists three values, while getfield(S, 'a', 'b') follows the
    // first element.
    out[0] = in.size() == 2 ? get_field_values(in[0]->payload<structure>(), *in[1]) : get_field_path(in);
}

void builtin_isfield(struct_inputs& in, struct_outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    check_one_output(out);
    // Decided before the second input is looked at, so an invalid name type raises no error when
    // the first input is not a struct.
    if (in[0]->type() != ZA_STRUCT) {
        out[0] = std::make_shared<za_obj>(false);
        return;
    }
    const structure& s = in[0]->payload<structure>();
    const za_obj& f = *in[1];
    // A char matrix with several rows is not a name. It matches none of the branches and ends in
    // the error at the bottom.
    if (f.type() == ZA_CHAR && f.is_char_vector()) {
        out[0] = std::make_shared<za_obj>(s.isfield(f.as_string()));
        return;
    }
    if (f.type() == ZA_STRING) {
        const auto& texts = f.payload<matrix<std::string>>();
        // No names gives a scalar false, not an empty logical array. The cell branch keeps the
        // same rule.
        if (texts.size() == 0) {
            out[0] = std::make_shared<za_obj>(false);
            return;
        }
        // The answer takes the shape of the names: a 2x2 string array gives a 2x2 logical array,
        // filled in linear order.
        auto result = logical_array(texts.dim_vec());
        auto& r = result->payload<matrix<bool>>();
        for (long i = 0; i < texts.size(); ++i) r[i] = s.isfield(texts(i));
        out[0] = std::move(result);
        return;
    }
    if (f.type() == ZA_CELL) {
        const auto& e = f.payload<cell_array>().data();
        if (e.size() == 0) {
            out[0] = std::make_shared<za_obj>(false);
            return;
        }
        auto result = logical_array(e.dim_vec());
        auto& r = result->payload<matrix<bool>>();
        for (long i = 0; i < e.size(); ++i) {
            const za_obj& name = *e(i);
            // An element that is not a char vector counts as false instead of raising an error,
            // and that includes a string inside the cell. The tests come first so that as_string
            // runs only on char vectors.
            r[i] = name.type() == ZA_CHAR && name.is_char_vector() && s.isfield(name.as_string());
        }
        out[0] = std::move(result);
        return;
    }
    msg::arg_error("参数 2 必须为字符向量、元胞数组或字符串数组。");
}

void builtin_fieldnames(struct_inputs& in, struct_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    check_one_output(out);
    bool full = false;
    // The option is validated for structs too, although it changes only the listing of class
    // objects.
    if (in.size() == 2) {
        std::string option;
        try {
            option = in[1]->as_string();
        } catch (const std::exception&) {
            msg::arg_error("第二个参数只能输入 '-full'。");
        }
        if (option != "-full") msg::arg_error("第二个参数只能输入 '-full'。");
        full = true;
    }
    if (in[0]->type() == ZA_STRUCT) {
        const auto& names = in[0]->payload<structure>().fieldnames();
        // One row for each field, in the order the struct keeps them. A struct without fields
        // gives a 0x1 cell.
        auto* c = new cell_array(static_cast<long>(names.size()), 1);
        auto result = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), c);
        for (std::size_t i = 0; i < names.size(); ++i)
            c->data()[static_cast<long>(i)] = std::make_shared<za_obj>(names[i].c_str(), ZA_CHAR);
        out[0] = std::move(result);
        return;
    }
    // A null result means that the value is not a class object, which leaves nothing to list.
    const std::shared_ptr<object_meta> meta = classdef_meta(in[0]);
    if (!meta) msg::arg_error("'%s' 类型的输入参数无效。输入必须为结构体或者类对象。", type_str(in[0]->type()));
    // Gathered first because the number of rows is known only after the filter below has run.
    std::vector<std::string> entries;
    for (const std::string& name : meta->all_properties()) {
        const auto p = meta->lookup_property(name);
        // Properties that cannot be looked up, are not public or are hidden are left out without
        // an error.
        if (!p || p->get_access() != public_access || p->hidden()) continue;
        std::string entry = p->name();
        if (full) {
            const auto owner = meta->lookup_superclass(p->classid());
            // The note is added only when the declaring class is found and differs from the
            // object's own class. A property p declared in class A and listed for an object of
            // class B reads "p  % Inherited from A".
            if (owner && owner->classname() != meta->classname()) entry += "  % Inherited from " + owner->classname();
        }
        entries.push_back(std::move(entry));
    }
    auto* c = new cell_array(static_cast<long>(entries.size()), 1);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), c);
    for (std::size_t i = 0; i < entries.size(); ++i)
        c->data()[static_cast<long>(i)] = std::make_shared<za_obj>(entries[i].c_str(), ZA_CHAR);
    out[0] = std::move(result);
}

// Gathers the names first, then removes them one by one from a copy, which becomes the output only
// when all of them were found.
void builtin_rmfield(struct_inputs& in, struct_outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    check_one_output(out);
    if (in[0]->type() != ZA_STRUCT) msg::arg_error("参数 1 必须为结构体。");
    const za_obj& f = *in[1];
    std::vector<std::string> names;
    // A string array with several elements is not accepted; several names have to come as a cell
    // of char vectors.
    if (is_text_scalar(f)) {
        names.push_back(f.as_string());
    } else if (f.type() == ZA_CELL && f.is_cell_of_char_vector()) {
        for (const auto& e : f.payload<cell_array>().as_std_vector()) names.push_back(e->as_string());
    } else {
        msg::arg_error("参数 2 必须为字符向量、字符串或字符向量元胞数组。");
    }
    auto result = std::make_shared<za_obj>(*in[0]);
    // Needed before the mutable payload is taken: the copy may still share it with in[0], whose
    // fields have to stay.
    result->copy_on_write(false);
    structure& s = result->payload<structure>();
    for (const std::string& name : names) {
        // Tested right before each removal, so a repeated name fails the second time: with {'a',
        // 'a'} the field is already gone. Only the copy has been changed by then.
        if (!s.isfield(name)) msg::arg_error("结构体不存在字段 %s。", name.c_str());
        s.remove_field(name);
    }
    out[0] = std::move(result);
}

}  // namespace zelv::internal
