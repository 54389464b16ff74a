// intersect: argument and option checks, the class that two different operand classes
// meet in and the result class, then one typed core per element type.
#include <complex>
#include <map>
#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../message.hpp"
#include "intersect.hpp"
#include "set_keys.hpp"

namespace zelv::internal {

const char* const k_intersect_help =
    "\nintersect 设置两个数组的交集。\n\n"
    "    C = intersect(A,B) 返回 A 和 B 的共有数据，不包含重复项。C 已排序。\n\n"
    "    C = intersect(A,B,setOrder) 以特定顺序返回 C。\n"
    "    setOrder 可以是 'sorted'(排序) 或 'stable'(在原数组顺序)。\n\n"
    "    C = intersect(A,B,___,'rows') 返回 A 和 B 的共有行，不包含重复项。\n"
    "    必须指定 A 和 B，setOrder 是可选的。\n\n"
    "    C = intersect(A,B,'rows',___) 用法同上。\n\n"
    "    [C,ia,ib] = intersect(___) 使用上述任何语法另返回索引向量 ia 和 ib。\n"
    "    一般情况下，C = A(ia) 且 C = B(ib)。\n"
    "    如果指定了 'rows' 选项，则 C = A(ia,:) 且 C = B(ib,:)。\n";

namespace {

constexpr int D = ZA_DOUBLE, S = ZA_SINGLE, CD = ZA_COMPLEX_DOUBLE, CS = ZA_COMPLEX_SINGLE, L = ZA_LOGICAL;
constexpr int SD = ZA_SPARSE_DOUBLE, SS = ZA_SPARSE_SINGLE, SCD = ZA_SPARSE_COMPLEX_DOUBLE,
              SCS = ZA_SPARSE_COMPLEX_SINGLE, SL = ZA_SPARSE_LOGICAL;

bool any_of(int x, std::initializer_list<int> codes) {
    for (int c : codes)
        if (x == c) return true;
    return false;
}

// The result class when one operand has class x and the other y; 0 for none.
int rule(int x, int y) {
    switch (x) {
        case CD:
            if (is_integer(y) || any_of(y, {D, S, CS, ZA_CHAR, SD, SS, SCD, SCS})) return y;
            if (y == L) return D;
            if (y == SL) return SD;
            break;
        case D:
            if (is_integer(y) || any_of(y, {S, ZA_CHAR})) return y;
            if (y == CS) return S;
            if (y == L) return D;
            if (any_of(y, {SD, SL, SCD})) return SD;
            if (any_of(y, {SS, SCS})) return SS;
            break;
        case SD:
            if (any_of(y, {S, CS, SS, SCS})) return SS;
            if (any_of(y, {L, SL, SCD})) return SD;
            break;
        case SCD:
            if (any_of(y, {S, SS})) return SS;
            if (any_of(y, {CS, SCS})) return SCS;
            if (any_of(y, {L, SL})) return SD;
            break;
        case CS:
            if (any_of(y, {S, SS, SCS})) return y;
            break;
        case S:
            if (any_of(y, {SS, SCS})) return SS;
            break;
        case SS:
            if (y == SCS) return SS;
            break;
        case L:
            if (y == SL) return SL;
            break;
        case ZA_CELL:
            if (y == ZA_CHAR) return ZA_CELL;
            break;
        case ZA_STRING:
            if (y == ZA_CHAR || y == ZA_CELL) return ZA_STRING;
            break;
        default: break;
    }
    return 0;
}

// The first rule, in this order of the one operand's class, that matches either way round.
int result_class(int a, int b) {
    for (int x : {CD, D, SD, SCD, CS, S, SS, L, int(ZA_CELL), int(ZA_STRING)}) {
        if (a == x)
            if (const int r = rule(x, b)) return r;
        if (b == x)
            if (const int r = rule(x, a)) return r;
    }
    return 0;
}

std::shared_ptr<const za_obj> to_string_matrix(const std::shared_ptr<const za_obj>& v) {
    if (v->type() == ZA_STRING) return v;
    if (v->type() == ZA_CELL) return cell_as_string_mat(v);
    if (v->type() == ZA_CHAR) return char_as_string_mat(v);
    msg::arg_error("无法转换为字符串矩阵。");
}

void cast_operands_to_class_pair(intersect_inputs& in, int sparse_code, int dense_code) {
    for (std::size_t k = 0; k < 2; ++k) {
        const int t = in[k]->type();
        if (t != sparse_code && t != dense_code)
            in[k] = matrix_numeric_cast(in[k], t > ZA_CELL ? sparse_code : dense_code);
    }
}

// Brings entries 0 and 1 to the classes the typed cores take for result class r.
void intersect_prepare_operands(intersect_inputs& in, int r) {
    const int a = in[0]->type(), b = in[1]->type();
    if (r == ZA_CELL) {
        in[a == ZA_CELL ? 1 : 0] = char_as_cell(in[a == ZA_CELL ? 1 : 0]);
        return;
    }
    if (r == ZA_STRING) {
        const std::size_t other = a == ZA_STRING ? 1 : 0;
        in[other] = to_string_matrix(in[other]);
        return;
    }
    if (any_of(a, {CD, SCD})) return cast_operands_to_class_pair(in, SCD, CD);
    if (!any_of(a, {D, SD}) && !any_of(b, {D, CD, SD, SCD})) {
        if (any_of(r, {S, SS}) && (any_of(a, {CS, SCS}) || any_of(b, {CS, SCS})))
            return cast_operands_to_class_pair(in, SCS, CS);
        if (a == SL || b == SL) return cast_operands_to_class_pair(in, SS, S);
        return;
    }
    if (any_of(a, {CS, SCS}) || any_of(b, {CD, CS, SCD, SCS})) return cast_operands_to_class_pair(in, SCD, CD);
    cast_operands_to_class_pair(in, SD, D);
}

// The dense class of a sparse one; a dense class itself.
int dense_class(int code) {
    switch (code) {
        case SD: return D;
        case SS: return S;
        case SCD: return CD;
        case SCS: return CS;
        case SL: return L;
        default: return code;
    }
}

void run_typed(int element_class, const za_obj& a, const za_obj& b, int c_type, intersect_outputs& out, bool sorted,
               bool rows) {
    with_dense_element(element_class, [&](auto tag) {
        using K = typename decltype(tag)::type;
        intersect_typed<K>(a, b, c_type, out, sorted, rows);
    });
}

void intersect_dispatch(intersect_inputs& in, intersect_outputs& out, bool sorted, bool rows, int r) {
    const int a = in[0]->type(), b = in[1]->type();
    if (a == ZA_CELL) {
        const std::shared_ptr<const za_obj> sa = cell_as_string_mat(in[0]), sb = cell_as_string_mat(in[1]);
        intersect_typed<std::string>(*sa, *sb, ZA_STRING, out, sorted, rows);
        out[0] = string_mat_as_cell(out[0]);
        return;
    }
    const bool known = (is_dense(a) || is_sparse(a) || a == ZA_STRING) && dense_class(a) == dense_class(b);
    if (!known) msg::arg_error("不支持这种类型的输入。");
    // C takes the sparse operand's class, else A's.
    const int c_type = is_sparse(b) ? b : a;
    run_typed(dense_class(a), *in[0], *in[1], c_type, out, sorted, rows);
    if (r != 0 && r != ZA_STRING && out[0]->type() != r) out[0] = matrix_numeric_cast(out[0], r);
}

}  // namespace

void builtin_intersect(intersect_inputs& in, intersect_outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in.size() > 4) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 3) msg::core_arg_error("输出参数过多。");

    StringArgParser parser;
    parser.add_option("row");
    parser.add_option("rows");
    parser.add_option("setOrder", {"sorted", "stable"});
    std::map<std::string, int> options = parser.parse(in, 2);
    if (options["row"] == 1 && options["rows"] == 1) msg::arg_error("不能多次指定 'rows' 标志。");
    const bool sorted = options["setOrder"] != 1;
    const bool rows = options["row"] != 0 || options["rows"] != 0;

    const int a = in[0]->type(), b = in[1]->type();
    int r = 0;
    if (a != b) {
        r = result_class(a, b);
        if (r == 0) {
            if ((a >= ZA_INT8 && a <= CS) || (b >= ZA_INT8 && b <= CS))
                msg::arg_error("如果是不同数值类型取交集，必须有一个是double类型！");
            msg::arg_error("不支持这两种类型取交集！");
        }
        // 64-bit integers meet double and complex double by exact value, not as doubles.
        if (r == ZA_INT64 || r == ZA_UINT64) {
            if (r == ZA_INT64)
                intersect_typed<long>(*in[0], *in[1], r, out, sorted, rows);
            else
                intersect_typed<unsigned long>(*in[0], *in[1], r, out, sorted, rows);
            return;
        }
        intersect_prepare_operands(in, r);
    }
    intersect_dispatch(in, out, sorted, rows, r);
}

}  // namespace zelv::internal
