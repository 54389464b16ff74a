// orderfields: a copy of a struct array with its fields in a new order (sorted by bytes, another
// struct's order, a list of names or a permutation), and where each field came from.
#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>

#include <zelvara/zv_builtin_base/index.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "structs.hpp"

namespace zelv::internal {

const char* const k_orderfields_help =
    "\n"
    "orderfields 结构体数组的顺序字段。\n"
    "\n"
    "    S = orderfields(S1) 按字段名称的 UTF-8 编码顺序排列 S1 的字段。\n"
    "\n"
    "    S = orderfields(S1,S2) 按 S2 的字段顺序排列 S1 的字段，S1 和 S2 必须具有相同的字段名称。\n"
    "\n"
    "    S = orderfields(S1,C) 按元胞数组或字符串数组 C 中名称的顺序排列，S1 的每个字段名称必须在 C\n"
    "    中恰好出现一次。\n"
    "\n"
    "    S = orderfields(S1,P) 按置换向量 P 排列，P 以任意顺序包含整数 1 到 n。\n"
    "\n"
    "    [S,Pout] = orderfields(___) 同时返回置换向量 Pout，S 的第 j 个字段是 S1 的第 Pout(j) 个字段。\n"
    "\n"
    "示例：\n"
    "    s = struct('b', 1, 'a', 2);\n"
    "    [t, p] = orderfields(s)\n";

namespace {

using names = std::vector<std::string>;

// Takes copies because it sorts them. Repeated names survive the sort, so {a, a} does not match
// {a, b}, and a true result means that one list is a rearrangement of the other.
bool same_name_set(names a, names b) {
    if (a.size() != b.size()) return false;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// The array has to hold exactly n values, since reshape changes only the dimensions. For a
// permutation vector that was checked in permuted.
template <class T>
void reshape_column(za_obj& v, long n) {
    v.payload<matrix<T>>().reshape(n, 1);
}

// A real numeric array as an n x 1 column of its own type, values in column-major order.
void make_column(za_obj& v, long n) {
    // Chooses the element type from the type tag, so an int32 vector stays int32. The last
    // callback covers types outside the predicate, which the caller has already excluded.
    visit_dense<is_real_numeric>(
        v.type(), [&]<class T>() { reshape_column<T>(v, n); }, [&] { reshape_column<double>(v, n); });
}

names permuted(const za_obj& p, const names& current) {
    const long n = static_cast<long>(current.size());
    std::vector<long> positions;
    try {
        // The positions are used directly as subscripts below, so they have to lie in 0 to n - 1
        // although the user counts from 1.
        positions = as_index_vector(p, n);
    } catch (const std::exception&) {
        msg::arg_error("置换向量包含无效的索引！");
    }
    if (static_cast<long>(positions.size()) != n) msg::arg_error("置换向量的长度必须与结构体中字段的数目相同。");
    // With n positions in range, a count of one everywhere proves a permutation. For n = 3, the
    // input [1 1 3] gives the counts 2, 0, 1 and is refused.
    std::vector<int> seen(static_cast<std::size_t>(n), 0);
    for (long k : positions) ++seen[static_cast<std::size_t>(k)];
    for (int c : seen)
        if (c != 1) msg::arg_error("置换向量不能包含重复的索引!");
    names order;
    order.reserve(current.size());
    // For the fields b, a and the vector [2 1], the positions are 1, 0 and the order becomes a, b.
    for (long k : positions) order.push_back(current[static_cast<std::size_t>(k)]);
    return order;
}

// Every way of giving the order is reduced to a list of names that is a rearrangement of current.
// The caller depends on that, because it dereferences the field tables without a null test.
names new_order(const struct_inputs& in, const names& current) {
    if (in.size() == 1) {
        names order = current;
        // Strings compare byte by byte, so B comes before a.
        std::sort(order.begin(), order.end());
        return order;
    }
    const za_obj& how = *in[1];
    if (how.type() == ZA_STRUCT) {
        names order = how.payload<structure>().fieldnames();
        if (!same_name_set(order, current)) msg::arg_error("两个结构体的字段必须完全相同。");
        return order;
    }
    if (how.type() == ZA_STRING || how.type() == ZA_CELL) {
        names order;
        try {
            as_string_vector(order, in[1], true);
        } catch (const std::exception&) {
            msg::arg_error("输入类型是元胞时，必须是字符向量元胞数组。");
        }
        if (!same_name_set(order, current)) msg::arg_error("第二个输入中的文本必须与结构体的字段名称匹配。");
        return order;
    }
    if (is_real_numeric(how.type())) return permuted(how, current);
    msg::arg_error("第二个参数必须为结构体、字符串、字符向量元胞数组或置换向量。");
}

}  // namespace

void builtin_orderfields(struct_inputs& in, struct_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    if (in[0]->type() != ZA_STRUCT) msg::arg_error("第一个参数必须为结构体。");
    const structure& s1 = in[0]->payload<structure>();
    const names& current = s1.fieldnames();
    const names order = new_order(in, current);

    // Same dimensions as the input, so whole field tables can be assigned one for one.
    auto* s = new structure(s1.dim_vec());
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
    // Fields are created in the new order, which is what fixes their order in the result. The
    // entries are shared pointers, so the field values are shared with s1, not duplicated.
    for (const std::string& name : order) *s->create_field_table(name) = *s1.get_field_table(name);
    out[0] = std::move(result);
    if (out.size() < 2) return;

    const long n = static_cast<long>(order.size());
    // A permutation given by the user is returned as it was, in its own numeric type, only turned
    // into a column.
    if (in.size() == 2 && is_real_numeric(in[1]->type())) {
        auto p = std::make_shared<za_obj>(*in[1]);
        // Detaches the copy first; reshaping a shared payload would also change the caller's
        // vector.
        p->copy_on_write(false);
        make_column(*p, n);
        out[1] = std::move(p);
        return;
    }
    // Maps each name to its old position, counted from 0. For the fields b, a sorted to a, b the
    // output is [2; 1], with 1 added to each position. Every name in order is a key, so the lookup
    // never inserts one.
    std::unordered_map<std::string, long> position;
    for (long i = 0; i < n; ++i) position.emplace(current[static_cast<std::size_t>(i)], i);
    auto* p = new matrix<double>(n, 1);
    auto pout = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), p);
    for (long j = 0; j < n; ++j) (*p)[j] = static_cast<double>(position[order[static_cast<std::size_t>(j)]] + 1);
    out[1] = std::move(pout);
}

}  // namespace zelv::internal
