// Unary and binary operators: operands evaluated here, the operation done by the builtin of
// the operator's name, or by the class method of that name for class and handle objects.

#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/scalar_reuse.hpp"

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include <cmath>
#include <utility>
#include <stdexcept>
#include <typeinfo>

namespace zelv {

namespace {

// The method (and builtin) name and the operator text by node kind; null names for the kinds
// that are no operator.
struct operator_rows {
    operator_row by_kind[node_kind_count] = {};
    constexpr operator_rows() {
#define ZV_OPERATOR_ROW(kind, method, text) by_kind[kind] = operator_row{method, text};
        ZV_BINARY_OPERATOR_ROWS(ZV_OPERATOR_ROW)
        ZV_UNARY_OPERATOR_ROWS(ZV_OPERATOR_ROW)
#undef ZV_OPERATOR_ROW
    }
};

constexpr operator_rows operator_table;

// Every listed kind keeps its own row (a kind listed twice would lose one).
constexpr int operator_row_count() {
    int n = 0;
    for (const auto& row : operator_table.by_kind) n += row.method != nullptr;
    return n;
}
#define ZV_COUNT_ROW(kind, method, text) +1
static_assert(operator_row_count() == 0 ZV_BINARY_OPERATOR_ROWS(ZV_COUNT_ROW) ZV_UNARY_OPERATOR_ROWS(ZV_COUNT_ROW));
#undef ZV_COUNT_ROW

const operator_rows& operator_method_table() { return operator_table; }

// The builtin entries of the operators by node kind, looked up once (a missing one included).
struct operator_entries {
    BuiltinFunction by_kind[node_kind_count] = {};
    BuiltinFunction plus = nullptr;
    operator_entries() {
        const auto& rows = operator_method_table().by_kind;
        for (int kind = 0; kind < node_kind_count; ++kind)
            if (rows[kind].method) by_kind[kind] = find_builtin(rows[kind].method);
        plus = by_kind[node_add];
    }
};

const operator_entries& entries() {
    static const operator_entries e;
    return e;
}

const operator_row& row_of(nodeType kind) {
    const operator_row* row = find_operator_row(kind);
    if (!row) throw std::runtime_error(kernel_gettext("运算尚未实现。"));
    return *row;
}

bool is_object(const za_obj& v) { return v.type() == ZA_HANDLE || v.type() == ZA_CLASS; }

// slot: a value the builtin may write its result into (see result_slot), or null.
value_ptr apply_builtin(pcdata& frame, const std::shared_ptr<ast>& node, const char* name, call_vectors& v,
                        value_ptr slot = nullptr) {
    v.out().push_back(slot ? std::move(slot) : make_void_value());
    try {
        BuiltinFunction fn = entries().by_kind[node->kind];
        if (!fn) throw std::runtime_error(format_message(kernel_gettext("内部错误：'%s' 函数没有实现。"), name));
        fn(v.in(), v.out());
    } catch (const std::exception& e) {
        return report_error(frame, node, zelv::internal::error_text(e));
    }
    return std::move(v.out()[0]);
}

bool real_double_scalar(const za_obj& v, double& x) {
    if (v.type() != ZA_DOUBLE) return false;
    const auto& m = v.payload<matrix<double>>();
    if (m.size() != 1) return false;
    x = m.data()[0];
    return true;
}

// A dense real double, logical or char scalar as the number the arithmetic and relational
// builtins take it for (a char element is a signed byte); their result class is that of two
// doubles under the operators scalar_operation does.
bool scalar_operand(const za_obj& v, double& x) {
    switch (v.type()) {
    case ZA_DOUBLE: return real_double_scalar(v, x);
    case ZA_LOGICAL: {
        const auto& m = v.payload<matrix<bool>>();
        if (m.size() != 1) return false;
        x = m.data()[0] ? 1.0 : 0.0;
        return true;
    }
    case ZA_CHAR: {
        const auto& m = v.payload<matrix<char>>();
        if (m.size() != 1) return false;
        x = static_cast<signed char>(m.data()[0]);
        return true;
    }
    default: return false;
    }
}

// A NaN converts to no truth value, whatever the context asks for.
bool is_nan_scalar(const za_obj& v) {
    if (v.type() == ZA_DOUBLE) {
        const auto& m = v.payload<matrix<double>>();
        return m.size() == 1 && std::isnan(m.data()[0]);
    }
    if (v.type() == ZA_SINGLE) {
        const auto& m = v.payload<matrix<float>>();
        return m.size() == 1 && std::isnan(m.data()[0]);
    }
    return false;
}

// Two real double scalars: the operators whose builtins reduce to one IEEE operation on them.
// 0 when the operator takes the builtin, 1 for a double result, 2 for a logical one.
int scalar_operation(nodeType kind, double a, double b, double& number, bool& truth) {
    switch (kind) {
    case node_add: number = a + b; return 1;
    case node_subtract: number = a - b; return 1;
    case node_multiply: case node_element_mul: number = a * b; return 1;
    case node_right_divide: case node_element_rdiv: number = a / b; return 1;
    case node_left_divide: case node_element_ldiv: number = b / a; return 1;
    case node_less_than: truth = a < b; return 2;
    case node_greater_than: truth = a > b; return 2;
    case node_leq: truth = a <= b; return 2;
    case node_geq: truth = a >= b; return 2;
    case node_eq: truth = a == b; return 2;
    case node_noteq: truth = a != b; return 2;
    default: return 0;
    }
}

bool is_scalar_operator(nodeType kind) {
    double number = 0;
    bool truth = false;
    return scalar_operation(kind, 0, 0, number, truth) != 0;
}

}  // namespace

// The live variable of the frame a name node is bound to, or null.
symbol* bound_variable(pcdata& frame, const ast& node) {
    const auto& ref = static_cast<const symref&>(node);
    if (ref.cached_in != &frame) return nullptr;
    symbol* sym = ref.cached.peek();
    return sym && sym->type == sym_variable && sym->value ? sym : nullptr;
}

// A name bound to a variable of the frame that holds a real double scalar, or a decimal literal
// read before: its number, taken without evaluating anything (nothing runs, nothing can fail).
bool peek_double(pcdata& frame, const ast& node, double& x) {
    if (node.kind == node_name) {
        const symbol* sym = bound_variable(frame, node);
        return sym && real_double_scalar(*sym->value, x);
    }
    if (node.kind != node_number) return false;
    // The exact types checked first: the casts' search is only for other kinds of node.
    const auto* literal = is_exactly<numval>(node) ? static_cast<const numval*>(&node)
                                                         : dynamic_cast<const numval*>(&node);
    const numval::cache* base = literal ? literal->value_cache.get() : nullptr;
    const auto* cached = !base ? nullptr
                         : is_exactly<numval::cache_t<double>>(*base)
                             ? static_cast<const numval::cache_t<double>*>(base)
                             : dynamic_cast<const numval::cache_t<double>*>(base);
    if (!cached) return false;
    x = cached->value;
    return true;
}

namespace {

// The assignment whose right side is being evaluated: its operator may write into the target.
struct reuse_hint {
    const ast* rhs = nullptr;
    symref* target = nullptr;
    const pcdata* frame = nullptr;
    bool* stored = nullptr;
};

// The library is loaded with the program: its thread's block is reached without a call.
thread_local reuse_hint the_reuse_hint __attribute__((tls_model("initial-exec")));

reuse_hint& current_reuse_hint() { return the_reuse_hint; }

// The result in the current value of the hinted target when that is an unshared scalar of T
// (the binding the assignment will store into), else in a new value.
template <class T>
value_ptr scalar_result(pcdata& frame, const reuse_hint& hint, T v) {
    if (hint.target)
        if (symbol* sym = bound_variable(frame, *hint.target); sym && is_unshared_scalar<T>(sym->value)) {
            sym->value->payload<matrix<T>>().data()[0] = v;
            *hint.stored = true;
            return sym->value;
        }
    return std::make_shared<za_obj>(v);
}

// && and ||: the left operand decides whether the right one is evaluated at all.
value_ptr eval_short_circuit(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, bool is_or) {
    static const std::string bad_operand = kernel_gettext(
        "运算符 && 或 || 的参数必须可以转化为逻辑类型的标量。可使用 any 或 all 将参数转化为逻辑标量。");
    static const std::string nan_operand = kernel_gettext("无法将 NaN 转换为逻辑值。");
    value_ptr failure;
    auto truth = [&](const std::shared_ptr<ast>& operand, const value_ptr& v, bool& ok) {
        if (is_nan_scalar(*v)) {
            failure = report_error(frame, operand, nan_operand);
            ok = false;
            return false;
        }
        std::optional<bool> truth;
        try {
            truth = value_to_logical_scalar(v);
        } catch (const std::exception&) {
            // An extension object whose own conversion fails is no logical scalar either.
        }
        ok = truth.has_value();
        if (!ok) failure = report_error(frame, operand, bad_operand);
        return truth.value_or(false);
    };
    const auto& left = child(*node, 0);
    const auto& right = node->children.size() >= 2 ? node->children.back() : child(*node, 1);
    value_ptr lv = run_statement(s, frame, left);
    if (is_error(*lv)) return lv;
    bool ok = false;
    const bool l = truth(left, lv, ok);
    if (!ok) return failure;
    value_ptr result;
    if (l == is_or) {
        result = std::make_shared<za_obj>(is_or);
    } else {
        value_ptr rv = run_statement(s, frame, right);
        if (is_error(*rv)) return rv;
        const bool r = truth(right, rv, ok);
        if (!ok) return failure;
        result = std::make_shared<za_obj>(r);
    }
    return result;
}

value_ptr eval_increment(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const value_ptr& operand) {
    static const std::shared_ptr<const za_obj> plus_one = std::make_shared<const za_obj>(1.0);
    static const std::shared_ptr<const za_obj> minus_one = std::make_shared<const za_obj>(-1.0);
    const nodeType k = node->kind;
    BuiltinFunction plus = entries().plus;
    if (!plus) throw std::runtime_error(kernel_gettext("内部错误：plus 函数没有实现。"));
    value_ptr updated;
    try {
        input_values in{operand, (k == node_post_plus_plus || k == node_pre_plus_plus) ? plus_one : minus_one};
        output_values out{make_void_value()};
        plus(in, out);
        updated = out[0];
        if (value_ptr error = assign_target_error(s, frame, node->children[0], 0, updated)) return error;
    } catch (const std::exception& e) {
        return report_error(frame, node, zelv::internal::error_text(e));
    }
    value_ptr result = (k == node_pre_plus_plus || k == node_pre_minus_minus) ? updated : operand;
    return result;
}

bool is_comparison(nodeType kind) {
    switch (kind) {
    case node_less_than: case node_greater_than: case node_leq: case node_geq: case node_eq: case node_noteq:
        return true;
    default: return false;
    }
}

// The elementwise operators whose builtins write over an operand offered as the result slot
// when it has the result's class and shape, and otherwise leave it intact.
bool writes_over_operand(nodeType kind) {
    switch (kind) {
    case node_add: case node_subtract: case node_element_mul: case node_element_rdiv: case node_element_ldiv:
    case node_logic_and: case node_logic_or:
        return true;
    default: return is_comparison(kind);
    }
}

// An operand the operator may overwrite with its result: a dense array that nothing but the
// operand list holds (a temporary), or that only the hinted target holds besides (x = x + 1),
// which the assignment replaces anyway. The builtin checks class, shape and that the value's
// payload and block are unshared.
value_ptr result_slot(pcdata& frame, const reuse_hint& hint, nodeType kind, const input_values& in) {
    if (in.size() != 2 || !writes_over_operand(kind)) return nullptr;
    auto dense = [](const za_obj& v) { return v.type() >= ZA_INT8 && v.type() <= ZA_LOGICAL; };
    if (!dense(*in[0]) || !dense(*in[1])) return nullptr;
    const symbol* target = hint.target ? bound_variable(frame, *hint.target) : nullptr;
    for (const auto& operand : in) {
        const long held = (in[0] == operand) + (in[1] == operand) + (target && target->value == operand);
        if (operand.use_count() == held) return std::const_pointer_cast<za_obj>(operand);
    }
    return nullptr;
}

// A comparison of two operands read in place, or && and || of such conditions: decided without
// evaluating anything (peek_double only reads).
bool scalar_condition_ready(pcdata& frame, const ast& node) {
    const auto& kids = node.children;
    if (kids.size() != 2 || !kids[0] || !kids[1]) return false;
    if (node.kind == node_logic_and_short || node.kind == node_logic_or_short)
        return scalar_condition_ready(frame, *kids[0]) && scalar_condition_ready(frame, *kids[1]);
    double x = 0;
    return is_comparison(node.kind) && peek_double(frame, *kids[0], x) && peek_double(frame, *kids[1], x);
}

// What run_statement and dispatch_node do on entering a node: the stop check, and the node
// becomes the frame's current one.
void enter_node(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    check_stop_requests(s);
    if (frame.current != node && current_debug_state() != 2) frame.make_current(node);
}

// The truth of a ready condition, with the stop checks and current nodes the general
// evaluation would have made on its way.
bool run_scalar_condition(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    enter_node(s, frame, node);
    const auto& left = node->children[0];
    const auto& right = node->children[1];
    if (node->kind == node_logic_and_short || node->kind == node_logic_or_short) {
        const bool is_or = node->kind == node_logic_or_short;
        if (run_scalar_condition(s, frame, left) == is_or) return is_or;
        return run_scalar_condition(s, frame, right);
    }
    double a = 0, b = 0, number = 0;
    bool truth = false;
    for (const auto* operand : {&left, &right}) {
        check_stop_requests(s);
        if ((*operand)->kind == node_number && current_debug_state() != 2) frame.make_current(*operand);
    }
    peek_double(frame, *left, a);
    peek_double(frame, *right, b);
    scalar_operation(node->kind, a, b, number, truth);
    return truth;
}

}  // namespace

bool scalar_condition(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, bool& truth) {
    if (!node || !normal_node_evaluation() || !scalar_condition_ready(frame, *node)) return false;
    truth = run_scalar_condition(s, frame, node);
    return true;
}

assignment_reuse_scope::assignment_reuse_scope(const ast* rhs, symref* target, const pcdata* frame) {
    current_reuse_hint() = reuse_hint{rhs, target, frame, &stored_};
}

assignment_reuse_scope::~assignment_reuse_scope() { current_reuse_hint() = reuse_hint{}; }

const operator_row* find_operator_row(nodeType kind) {
    if (kind < 0 || kind >= node_kind_count) return nullptr;
    const operator_row& row = operator_method_table().by_kind[kind];
    return row.method ? &row : nullptr;
}

value_ptr dispatch_operator_to_method(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node,
                                      const operator_row& row, const value_ptr& object, const input_values& operands) {
    // Class metadata comes from the class machinery; without it an object has none and the
    // operator yields the error value, as for an object whose class is gone.
    if (auto dispatch = evaluator_hooks().object_operator)
        return dispatch(s, frame, node, row.method, row.text, object, operands);
    return make_error_value();
}

value_ptr eval_unary_op(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    if (node->children.empty() || !node->children[0])
        throw std::runtime_error(kernel_gettext("单目运算符作用在非法的对象上。"));
    value_ptr operand = eval_operand(s, frame, node->children[0]);
    if (is_error(*operand)) return operand;
    const nodeType k = node->kind;
    if (k == node_post_plus_plus || k == node_pre_plus_plus || k == node_post_minus_minus ||
        k == node_pre_minus_minus)
        return eval_increment(s, frame, node, operand);
    const operator_row& row = row_of(k);
    if (is_object(*operand)) return dispatch_operator_to_method(s, frame, node, row, operand, input_values{operand});
    switch (k) {
#define ZV_OPERATOR_CASE(kind, method, text) case kind:
    ZV_UNARY_OPERATOR_ROWS(ZV_OPERATOR_CASE) {
#undef ZV_OPERATOR_CASE
        call_vectors v;
        v.in().push_back(std::move(operand));
        return apply_builtin(frame, node, row.method, v);
    }
    default:
        return report_error(frame, node, kernel_gettext("不支持的单目运算。"));
    }
}

value_ptr eval_binary_op(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    if (node->kind == node_logic_or_short) return eval_short_circuit(s, frame, node, true);
    if (node->kind == node_logic_and_short) return eval_short_circuit(s, frame, node, false);
    static const std::string void_operand = kernel_gettext("存在返回空值的分支，无法完成计算。");
    // Taken before the operands run: their own assignments set hints of their own.
    reuse_hint hint;
    if (reuse_hint& h = current_reuse_hint(); h.rhs == node.get() && h.frame == &frame) {
        hint = h;
        h = reuse_hint{};
    }
    const auto& left = child(*node, 0);
    const auto& right = node->children.size() >= 2 ? node->children.back() : child(*node, 1);
    double a = 0, b = 0, number = 0;
    bool truth = false;
    // Operands that are variables or literals holding double scalars are read in place, with what
    // evaluating them does besides (the stop check; a literal becomes the current node). A read
    // operand becomes a value only when the builtin needs it.
    const bool peek = left && right && is_scalar_operator(node->kind) && normal_node_evaluation();
    auto read = [&](const std::shared_ptr<ast>& operand, double& x) {
        if (!peek_double(frame, *operand, x)) return false;
        check_stop_requests(s);
        if (operand->kind == node_number && current_debug_state() != 2) frame.make_current(operand);
        return true;
    };
    // The value evaluating a read operand hands out: a variable's own value, a literal's value.
    auto value_of = [&](const std::shared_ptr<ast>& operand) {
        if (operand->kind == node_name)
            if (const symbol* sym = bound_variable(frame, *operand)) return sym->value;
        return eval_operand(s, frame, operand);
    };
    value_ptr lv, rv;
    bool left_read = peek && read(left, a);
    if (!left_read) {
        lv = eval_operand(s, frame, left);
        if (is_void(*lv)) throw std::runtime_error(void_operand);
        if (is_error(*lv)) return lv;
    }
    const bool right_read = peek && read(right, b);
    if (!right_read) {
        // The left value is taken before the right operand runs, as it would have been.
        if (left_read) {
            lv = value_of(left);
            left_read = false;
            if (is_error(*lv)) return lv;
        }
        rv = eval_operand(s, frame, right);
        if (is_void(*rv)) throw std::runtime_error(void_operand);
        if (is_error(*rv)) return rv;
    }
    if ((left_read || scalar_operand(*lv, a)) && (right_read || scalar_operand(*rv, b))) {
        if (const int kind = scalar_operation(node->kind, a, b, number, truth)) {
            // The operands let go first, so that an operand that is the target leaves it unshared.
            lv.reset();
            rv.reset();
            return kind == 1 ? scalar_result(frame, hint, number) : scalar_result(frame, hint, truth);
        }
    }
    // Both read means both double scalars under an operator done above: only the right one can
    // be left to turn into a value here.
    if (right_read) {
        rv = value_of(right);
        if (is_error(*rv)) return rv;
    }
    const operator_row& row = row_of(node->kind);
    if (is_object(*lv)) return dispatch_operator_to_method(s, frame, node, row, lv, input_values{lv, rv});
    if (is_object(*rv)) return dispatch_operator_to_method(s, frame, node, row, rv, input_values{lv, rv});
    call_vectors v;
    v.in().push_back(std::move(lv));
    v.in().push_back(std::move(rv));
    return apply_builtin(frame, node, row.method, v, result_slot(frame, hint, node->kind, v.in()));
}

}  // namespace zelv
