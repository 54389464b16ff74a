// struct2cell, the field values of a struct array as a cell, and structfun, a function called
// once per field of a scalar struct.
#include <string>
#include <variant>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_builtin_base/name_value_parser.hpp>

#include "../message.hpp"
#include "cells.hpp"
#include "per_element.hpp"

namespace zelv::internal {

// Both builtins read a struct through its per-field tables, in the order fieldnames() gives.
// struct2cell fills a two-dimensional cell of fields by elements and gives it its final dims at
// the end. structfun lets run_each make one call per field: a fill callback supplies the field
// value and a sink collects what comes back, cellfun_to_array for the uniform case and struct_sink
// otherwise. The call index is the field index, which is how struct_sink finds the name for a
// result.
const char* const k_struct2cell_help =
    "\n"
    "struct2cell 将结构体转化为元胞数组。\n"
    "\n"
    "    C = struct2cell(S) 把结构体数组 S 的字段值放入元胞数组 C。\n"
    "    S 有 P 个字段、大小为 M×N 时，C 的大小为 P×M×N，C(:, i) 依字段顺序保存 S(i) 的各字段值。\n"
    "\n"
    " 示例：\n"
    "      s.x = 1; s.y = 'a';\n"
    "      C = struct2cell(s)\n";

const char* const k_structfun_help =
    "\n"
    "structfun 对标量结构体的每个字段应用函数。\n"
    "\n"
    "    A = structfun(FUNC, S) 按字段顺序对标量结构体 S 的每个字段值调用函数句柄 FUNC，\n"
    "    每次调用必须返回同一类型的标量，A 是由这些标量组成的列向量。\n"
    "\n"
    "    A = structfun(FUNC, S, 'UniformOutput', false) 返回与 S 字段名相同的结构体 A，\n"
    "    每个字段保存对应调用的结果。\n"
    "\n"
    " 示例：\n"
    "      s.a = 1; s.b = 2;\n"
    "      structfun(@(x) 2*x, s)\n";

namespace {

// Results under the field names of the calls that gave one, in call order.
struct struct_sink {
    // Borrowed from the structure being walked, which must outlive the sink; in structfun the copy
    // `held` sees to that.
    const std::vector<std::string>& names;
    std::shared_ptr<za_obj> result = std::make_shared<za_obj>(ZA_STRUCT, new structure(1, 1));
    bool has_result = false;

    // A void result creates no field, so the struct can end up with fewer fields than there were
    // calls.
    void add_result(long index, const call_outputs& results) {
        if (results[0]->type() == ZA_VOID) return;
        has_result = true;
        result->copy_on_write(false);
        const std::string& name = names[static_cast<std::size_t>(index)];
        structure& s = result->payload<structure>();
        s.create_field_table(name);
        s.set_field(name, results[0], true);
    }
    // Leaves `result` null, so add_result must not be called afterwards.
    std::shared_ptr<za_obj> take() { return std::move(result); }
};

}  // namespace

void builtin_struct2cell(call_inputs& in, call_outputs& out) {
    check_cell_counts(in, out, 1, 1);
    if (in[0]->type() != ZA_STRUCT) msg::arg_error("参数 1 必须为结构体。");
    const structure& s = in[0]->payload<structure>();
    const long fields = s.nfields();
    long count = 1;
    for (long d : s.dim_vec()) count *= d;
    // The struct's dims are flattened to one column index, so two loops serve any number of dims:
    // 2 fields of a 1x3 struct array give a 2x3 cell here.
    auto* c = new cell_array(fields, count);
    auto result = std::make_shared<za_obj>(ZA_CELL, c);
    auto& cells = c->data();
    for (long i = 0; i < fields; ++i) {
        const structure::field_table& table = *s.get_field_table(s.fieldnames()[static_cast<std::size_t>(i)]);
        for (long j = 0; j < count; ++j)
            if (const auto& v = table(j)) *cells(i, j) = *v;
    }
    // The field count goes in front of the struct's own dims, so the 2x3 cell of a 1x3 struct
    // array becomes 2x1x3.
    std::vector<long> dims{fields};
    dims.insert(dims.end(), s.dim_vec().begin(), s.dim_vec().end());
    cells.reshape(dims);
    out[0] = std::move(result);
}

void builtin_structfun(call_inputs& in, call_outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (in[0]->type() != ZA_FUNCTION_HANDLE) msg::arg_error("第 1 个参数必须是函数句柄。");
    if (in[1]->type() != ZA_STRUCT) msg::arg_error("第 2 个参数必须是结构体。");
    // A value of its own keeps the fields alive whatever the calls do to the caller's variable.
    const za_obj held = *in[1];
    const structure& s = held.payload<structure>();
    if (!s.is_scalar()) msg::arg_error("structfun 的输入必须为标量结构体。");
    NameValueParser parser;
    parser.add_logical_option("UniformOutput", true);
    auto options = parser.parse(in, 2);
    const bool uniform = std::get<bool>(options["UniformOutput"]);

    const bool statement = is_statement_slot(out[0]);
    const std::vector<std::string>& names = s.fieldnames();
    const long fields = s.nfields();
    // With no field there is no call whose result could settle the type, so the empty result is
    // fixed here: a 0x1 double or a 1x1 struct without fields.
    if (fields == 0) {
        if (statement) return;
        out[0] = uniform ? std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0, 1))
                         : std::make_shared<za_obj>(ZA_STRUCT, new structure(1, 1));
        return;
    }
    per_element_call call(in[0], 1, statement);
    // Reading element 0 is enough because s was checked to be scalar. The references captured here
    // tie the callback to this function's locals.
    auto fill = [&](long k) { call.set_shared(1, (*s.get_field_table(names[static_cast<std::size_t>(k)]))(0)); };
    if (uniform) {
        cellfun_to_array sink;
        sink.dims = {fields, 1};
        run_each(call, fields, sink, out, fill);
    } else {
        struct_sink sink{names};
        run_each(call, fields, sink, out, fill);
    }
}

}  // namespace zelv::internal
