// struct(name1, value1, ...): cell values spread their elements over a struct array of their
// shape; any other value (or a scalar cell's content) goes to every element.
#include <set>
#include <string>

#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "structs.hpp"

namespace zelv::internal {

const char* const k_struct_help =
    "\n"
    "struct 生成或转化为结构体数组\n"
    "\n"
    "    s = struct() 返回没有字段的 1×1 结构体。\n"
    "\n"
    "    s = struct(FIELD1, VAR1, FIELD2, VAR2, ...) 生成字段为 FIELD1, FIELD2, ... 的结构体数组。\n"
    "    VAR 为元胞数组时，其元素依次成为结构体数组各元素的字段值，结构体数组与该元胞数组大小相同；\n"
    "    所有非标量元胞数组必须有相同的大小。标量元胞数组的内容或其他值赋给每个元素。\n"
    "\n"
    "    s = struct([]) 返回没有字段的 0×0 结构体数组。\n"
    "\n"
    "示例：\n"
    "    s = struct('x', {1, 2, 3}, 'y', 'yes')\n";

namespace {

constexpr const char* k_pair_mismatch = "字段与值的个数不匹配。";

// A cell with one element is a wrapper around a common value. A cell without elements does spread,
// and it makes the whole struct array empty.
bool spreads(const za_obj& v) { return v.type() == ZA_CELL && v.payload<cell_array>().size() != 1; }

}  // namespace

void builtin_struct(struct_inputs& in, struct_outputs& out) {
    if (out.size() > 1) msg::arg_error("输出参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    // A lone argument can only be an empty double array. The type is tested first because the
    // payload is then read as matrix<double>.
    if (in.size() == 1) {
        const za_obj& v = *in[0];
        if (v.type() != ZA_DOUBLE || v.payload<matrix<double>>().size() != 0) msg::arg_error(k_pair_mismatch);
        out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), new structure(0, 0));
        return;
    }
    // No arguments at all pass this test with zero pairs and end as a 1x1 struct without fields.
    if (in.size() % 2 != 0) msg::arg_error(k_pair_mismatch);
    const std::size_t pairs = in.size() / 2;
    std::vector<std::string> names;
    names.reserve(pairs);
    std::set<std::string> seen;
    // All names are checked before the struct is built. Name j sits at in[2 * j] and is reported
    // counting from 1, so the second name is parameter 3.
    for (std::size_t j = 0; j < pairs; ++j) {
        std::string name;
        try {
            name = in[2 * j]->as_string();
        } catch (const std::invalid_argument&) {
            msg::arg_error("参数 %d 不是合法字符串或字符矩阵。", static_cast<int>(2 * j + 1));
        }
        if (!is_identifier(name)) msg::arg_error("字段名称 %s 无效。", name.c_str());
        if (!seen.insert(name).second) msg::arg_error("字段名称 '%s' 重复。", name.c_str());
        names.push_back(std::move(name));
    }
    // Stays 1x1 unless some value spreads. The first such cell sets the shape and later ones have
    // to match it exactly, so a 1x3 and a 3x1 cell do not go together.
    std::vector<long> dims{1, 1};
    bool shaped = false;
    for (std::size_t j = 0; j < pairs; ++j) {
        const za_obj& v = *in[2 * j + 1];
        if (!spreads(v)) continue;
        const std::vector<long>& d = v.payload<cell_array>().dim_vec();
        if (!shaped) {
            dims = d;
            shaped = true;
        } else if (d != dims) {
            msg::arg_error("所有非标量元胞数组必须有相同的大小。");
        }
    }
    auto* s = new structure(dims);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
    for (std::size_t j = 0; j < pairs; ++j) {
        const za_obj& v = *in[2 * j + 1];
        structure::field_table& values = *s->create_field_table(names[j]);
        // Each field table has one slot for each struct element. A spreading cell has the same
        // dimensions, so n is its element count too.
        const long n = values.size();
        if (spreads(v)) {
            const auto& e = v.payload<cell_array>().data();
            for (long k = 0; k < n; ++k) values[k] = std::make_shared<za_obj>(*e(k));
            continue;
        }
        // A cell of one element is unwrapped by one level: {5} stores 5, and {{1, 2}} stores the
        // inner cell.
        const za_obj& shared = v.type() == ZA_CELL ? *v.payload<cell_array>().data()(0) : v;
        // Each element gets a value object of its own. With struct('x', {1, 2, 3}, 'y', 'yes') the
        // field y holds three separate objects.
        for (long k = 0; k < n; ++k) values[k] = std::make_shared<za_obj>(shared);
    }
    out[0] = std::move(result);
}

}  // namespace zelv::internal
