// Scalar programs: translation of assignment, condition and loop nodes, binding to a frame, and
// the run.

#include "eval/nodes/scalar_code.hpp"
#include "eval/nodes/member_access.hpp"
#include "eval/nodes/scalar_reuse.hpp"
#include "eval/nodes/stop_checks.hpp"

#include <zelvara/zv_ast_base/multiple_func_call.hpp>
#include <zelvara/zv_ast_base/numval.hpp>
#include <zelvara/zv_ast_base/symasgn.hpp>
#include <zelvara/zv_ast_base/symref.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

namespace zelv {

namespace {

enum op : std::uint8_t {
    op_load, op_const, op_add, op_sub, op_mul, op_rdiv, op_ldiv,
    op_lt, op_gt, op_le, op_ge, op_eq, op_ne, op_neg, op_not, op_and, op_or,
    op_and_short, op_or_short, op_call,
};

// An operand: another node of the expression, a name's element or a constant, the last two read
// without a step of their own.
struct operand {
    enum : std::uint8_t { node, name, constant } from = node;
    int index = -1;
    double k = 0;
};

struct xnode {
    op o = op_const;
    operand a, b;
    int slot = -1;
    double k = 0;
    // The call of an op_call.
    int site = -1;
};

// The arguments of a call f(a, ...).
constexpr std::size_t max_call_inputs = 8;
struct call_site {
    std::vector<operand> args;
};

// How a name is used: read as a double, assigned a double or a logical, indexed by a store
// (its slot the symbol), the count of the indexed array (`end`; no name of its own), or the
// struct variable of a member store s.a.b = v (its slot the member's double), or the function
// of a call (its slot the scalar_function), or the object variable of a method call obj.name(...)
// (its slot the method's scalar_function as well), or the object of a method body's property read
// obj.name (its slot the property's element; function codes only).
enum class use : std::uint8_t { read, write_double, write_logical, indexed, count, member, call, method, property };

struct name_use {
    symref* ref;
    use how;
    // The member store of a `member` use; the member's name node of a `method` or `property` use.
    ast* store = nullptr;
    // The argument count of a `call` or `method` use.
    std::size_t inputs = 0;
    // A `read` of a call's first argument, which may be an object variable instead (its slot then
    // object_argument); the name of that argument of a `call` use, else -1.
    bool object_ok = false;
    int object_arg = -1;
};

enum class stmt_kind : std::uint8_t { assign, store, branch, loop, leave, next, group };

struct stmt {
    stmt_kind kind = stmt_kind::assign;
    int expr = -1;
    // The subscript of a store.
    int index = -1;
    // Where a statement of a for body's own list sits (lists in it flattened into it), for the
    // general evaluation of the rest of a pass.
    const ast* list = nullptr;
    int position = -1;
    int slot = -1;
    bool logical = false;
    int then_block = -1, else_block = -1;
};

struct block {
    int begin = 0, end = 0;
};

}  // namespace

struct scalar_code {
    std::vector<xnode> expr;
    std::vector<name_use> names;
    std::vector<stmt> stmts;
    std::vector<int> order;
    std::vector<block> blocks;
    std::vector<call_site> calls;
    // Set when a call's name reached something other than a function run in place: the code is
    // not bound again (the general evaluation runs it).
    mutable bool refused = false;
    // An assignment code's variable (not its target) that the last try found unfit to bind, so
    // that the try failed: while it stays unfit, every try fails, and none is made. -1 for none.
    mutable int unfit = -1;
    // The expression of a condition code, the statement of an assignment or while code, the block
    // of a for-body code.
    int root = -1;
    // The slot of `end` in a store's subscript (the count of the store's target, set before it).
    int end_slot = -1;
};

namespace {

// Builds one code; any construct outside the scalar forms makes it fail.
class translator {
public:
    scalar_code code;

    // Set while the subscript of a store is translated: `end` is the count of its target.
    bool end_allowed = false;
    // Set for the next statement when it may be a store: one of a for body's own list (a failed
    // store there falls back on the general evaluation of the statement).
    bool stores_allowed = false;
    // The variable whose obj.name reads are property reads (a method body's object), else empty.
    std::string object_name;

    int name(ast& n, use how) {
        if (code.names.size() >= scalar_run::max_names) return -1;
        code.names.push_back({static_cast<symref*>(&n), how});
        return static_cast<int>(code.names.size()) - 1;
    }

    int add(xnode x) {
        code.expr.push_back(x);
        return static_cast<int>(code.expr.size()) - 1;
    }

    int leaf(op o, int slot, double k) {
        xnode x;
        x.o = o;
        x.slot = slot;
        x.k = k;
        return add(x);
    }

    operand operand_of(int i) const {
        const xnode& x = code.expr[i];
        if (x.o == op_load) return {operand::name, x.slot, 0};
        if (x.o == op_const) return {operand::constant, -1, x.k};
        return {operand::node, i, 0};
    }

    int apply(op o, int a, int b) {
        xnode x;
        x.o = o;
        x.a = operand_of(a);
        if (b >= 0) x.b = operand_of(b);
        return add(x);
    }

    // Nodes and statements deeper than this are left to the general evaluation, whose stack
    // checks report a nesting too deep for the stack: the translation and the run recurse on
    // the tree without checks of their own (a 10000-term sum is as deep).
    static constexpr int max_depth = 256;
    int depth = 0;

    struct deeper {
        int& depth;
        explicit deeper(int& d) : depth(++d) {}
        deeper(const deeper&) = delete;
        deeper& operator=(const deeper&) = delete;
        ~deeper() { --depth; }
    };

    // The index of the expression's node, -1 when it is not a scalar form; `logical` tells its type.
    int expression(const std::shared_ptr<ast>& p, bool& logical) {
        if (!p || depth >= max_depth) return -1;
        const deeper level(depth);
        ast& n = *p;
        logical = false;
        switch (n.kind) {
        case node_name: {
            if (!is_exactly<symref>(n)) return -1;
            const int slot = name(n, use::read);
            return slot < 0 ? -1 : leaf(op_load, slot, 0);
        }
        case node_number: return literal(p);
        case node_multiple_func: return call(n, false);
        case node_struct_get: {
            // obj.name of a method body's object.
            ast* member = object_name.empty() ? nullptr : method_member(p);
            if (!member || static_cast<symref&>(*n.children[0]).name != object_name) return -1;
            const int slot = name(*n.children[0], use::property);
            if (slot < 0) return -1;
            code.names[static_cast<std::size_t>(slot)].store = member;
            return leaf(op_load, slot, 0);
        }
        case node_magic_end: {
            if (!end_allowed) return -1;
            if (code.end_slot < 0) {
                if (code.names.size() >= scalar_run::max_names) return -1;
                code.names.push_back({nullptr, use::count});
                code.end_slot = static_cast<int>(code.names.size()) - 1;
            }
            return leaf(op_load, code.end_slot, 0);
        }
        case node_negative: case node_logic_not: {
            if (n.children.size() != 1) return -1;
            bool l = false;
            const int a = expression(n.children[0], l);
            if (a < 0) return -1;
            if (n.kind == node_logic_not) {
                // ~ of a double fails for NaN: only logical operands.
                if (!l) return -1;
                logical = true;
                return apply(op_not, a, -1);
            }
            return apply(op_neg, a, -1);
        }
        default: break;
        }
        op o;
        bool gives_logical = true, needs_logical = false;
        switch (n.kind) {
        case node_add: o = op_add; gives_logical = false; break;
        case node_subtract: o = op_sub; gives_logical = false; break;
        case node_multiply: case node_element_mul: o = op_mul; gives_logical = false; break;
        case node_right_divide: case node_element_rdiv: o = op_rdiv; gives_logical = false; break;
        case node_left_divide: case node_element_ldiv: o = op_ldiv; gives_logical = false; break;
        case node_less_than: o = op_lt; break;
        case node_greater_than: o = op_gt; break;
        case node_leq: o = op_le; break;
        case node_geq: o = op_ge; break;
        case node_eq: o = op_eq; break;
        case node_noteq: o = op_ne; break;
        // A double operand of these fails for NaN: only logical ones.
        case node_logic_and: o = op_and; needs_logical = true; break;
        case node_logic_or: o = op_or; needs_logical = true; break;
        case node_logic_and_short: o = op_and_short; needs_logical = true; break;
        case node_logic_or_short: o = op_or_short; needs_logical = true; break;
        default: return -1;
        }
        if (n.children.size() != 2) return -1;
        bool la = false, lb = false;
        const int a = expression(n.children[0], la);
        if (a < 0) return -1;
        const int b = expression(n.children[1], lb);
        if (b < 0) return -1;
        if (needs_logical && !(la && lb)) return -1;
        logical = gives_logical;
        return apply(o, a, b);
    }

    static bool plain_name(const std::shared_ptr<ast>& p) {
        return p && p->kind == node_name && is_exactly<symref>(*p) &&
               static_cast<symref&>(*p).name.find_first_of(".:") == std::string::npos;
    }

    // The member name node of obj.name with two plain names, else null (obj.(name) names its
    // member by the variable's value).
    static ast* method_member(const std::shared_ptr<ast>& callee) {
        if (!callee || (callee->kind != node_name_chain && callee->kind != node_struct_get) ||
            callee->children.size() != 2 || !plain_name(callee->children[0]) || !plain_name(callee->children[1]) ||
            callee->children[1]->paren)
            return nullptr;
        return callee->children[1].get();
    }

    // f(a, ...) with a plain name, or obj.name(a, ...) with plain names, and double arguments (with
    // one plain target when `targeted`): bound only when f reaches a function run in place, or
    // obj's class a method run in place.
    int call(ast& n, bool targeted) {
        auto* c = dynamic_cast<multipleFuncCall*>(&n);
        if (!c || c->target_body || n.children.size() != 3 || static_cast<bool>(n.children[0]) != targeted) return -1;
        const auto& callee = n.children[1];
        const auto& args = n.children[2];
        ast* member = method_member(callee);
        if (!member && !plain_name(callee)) return -1;
        if (!args || args->kind != node_list || args->children.size() > max_call_inputs) return -1;
        call_site site;
        // `end` in an argument is not the count of a store's target.
        const bool end_was = std::exchange(end_allowed, false);
        for (const auto& a : args->children) {
            bool logical = false;
            const int i = expression(a, logical);
            if (i < 0 || logical) {
                end_allowed = end_was;
                return -1;
            }
            site.args.push_back(operand_of(i));
        }
        end_allowed = end_was;
        int object_arg = -1;
        if (!member && !site.args.empty() && site.args[0].from == operand::name && plain_name(args->children[0])) {
            object_arg = site.args[0].index;
            code.names[static_cast<std::size_t>(object_arg)].object_ok = true;
        }
        const int slot = member ? name(*callee->children[0], use::method) : name(*callee, use::call);
        if (slot < 0) return -1;
        name_use& u = code.names[static_cast<std::size_t>(slot)];
        u.inputs = site.args.size();
        u.store = member;
        u.object_arg = object_arg;
        code.calls.push_back(std::move(site));
        xnode x;
        x.o = op_call;
        x.slot = slot;
        x.site = static_cast<int>(code.calls.size()) - 1;
        return add(x);
    }

    // A decimal literal of a double (its value made as evaluating it would make it).
    int literal(const std::shared_ptr<ast>& p) {
        auto n = std::dynamic_pointer_cast<numval>(p);
        if (!n) return -1;
        const std::string& t = n->text;
        if (t.empty() || t.back() == 'i' || t.back() == 'j' || t.back() == 'I' || t.back() == 'J') return -1;
        if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X' || t[1] == 'b' || t[1] == 'B')) return -1;
        std::string error;
        value_ptr v = number_literal_value(n, error);
        if (!v || v->type() != ZA_DOUBLE || v->payload<matrix<double>>().size() != 1) return -1;
        return leaf(op_const, -1, v->payload<matrix<double>>().data()[0]);
    }

    // The logical condition (child 0) and the body (child 1) of an if or while.
    bool guarded(ast& n, int loops, stmt& st) {
        if (n.children.empty()) return false;
        bool logical = false;
        st.expr = expression(n.children[0], logical);
        if (st.expr < 0 || !logical) return false;
        st.then_block = body(n.children.size() > 1 ? n.children[1] : nullptr, loops);
        return st.then_block >= 0;
    }

    int statement(const std::shared_ptr<ast>& p, int loops) {
        const bool may_store = std::exchange(stores_allowed, false);
        if (!p || depth >= max_depth) return -1;
        const deeper level(depth);
        ast& n = *p;
        stmt st;
        switch (n.kind) {
        case node_asgn: {
            if (!is_exactly<symasgn>(n) || n.out || static_cast<symasgn&>(n).target_body) return -1;
            if (n.children.size() != 2 || !n.children[0] || !n.children[1]) return -1;
            ast& target = *n.children[0];
            if (target.kind == node_multiple_func && (loops == 0 || may_store)) return store(n, target, st);
            if (target.kind != node_name || !is_exactly<symref>(target)) return -1;
            st.kind = stmt_kind::assign;
            st.expr = expression(n.children[1], st.logical);
            if (st.expr < 0) return -1;
            st.slot = name(target, st.logical ? use::write_logical : use::write_double);
            if (st.slot < 0) return -1;
            break;
        }
        case node_multiple_func: {
            // x = f(...), the call's value to one plain name.
            if (n.out || n.children.size() != 3) return -1;
            const auto& targets = n.children[0];
            if (!targets || targets->kind != node_list || targets->children.size() != 1) return -1;
            const auto& target = targets->children[0];
            if (!target || target->kind != node_name || !is_exactly<symref>(*target) ||
                static_cast<symref&>(*target).name == "~")
                return -1;
            st.kind = stmt_kind::assign;
            st.expr = call(n, true);
            if (st.expr < 0) return -1;
            st.slot = name(*target, use::write_double);
            if (st.slot < 0) return -1;
            break;
        }
        case node_struct_set: {
            // s.a.b = <double expression>, into the member's own double scalar.
            symref* root = n.out ? nullptr : plain_member_store_root(n);
            if (!root || code.names.size() >= scalar_run::max_names) return -1;
            st.kind = stmt_kind::assign;
            st.expr = expression(n.children[2], st.logical);
            if (st.expr < 0 || st.logical) return -1;
            code.names.push_back({root, use::member, &n});
            st.slot = static_cast<int>(code.names.size()) - 1;
            break;
        }
        case node_flow_if:
            st.kind = stmt_kind::branch;
            if (!guarded(n, loops, st)) return -1;
            st.else_block = body(n.children.size() > 2 ? n.children[2] : nullptr, loops);
            if (st.else_block < 0) return -1;
            break;
        case node_flow_while:
            st.kind = stmt_kind::loop;
            if (!guarded(n, loops + 1, st)) return -1;
            break;
        case node_cmdlist: case node_list:
            // A statement with its end marker (an if without else part).
            st.kind = stmt_kind::group;
            st.then_block = body(p, loops);
            if (st.then_block < 0) return -1;
            break;
        case node_break: case node_continue:
            if (loops == 0) return -1;
            st.kind = n.kind == node_break ? stmt_kind::leave : stmt_kind::next;
            break;
        default: return -1;
        }
        code.stmts.push_back(st);
        return static_cast<int>(code.stmts.size()) - 1;
    }

    // x(k) = v with one subscript (which may use `end`) and a double value: a statement code of
    // its own only (the store may move the array's elements).
    int store(ast& n, ast& target, stmt& st) {
        auto* call = dynamic_cast<multipleFuncCall*>(&target);
        if (!call || call->target_body || target.children.size() != 3) return -1;
        const auto& callee = target.children[1];
        const auto& args = target.children[2];
        if (!callee || callee->kind != node_name || !is_exactly<symref>(*callee)) return -1;
        if (!args || args->kind != node_list || args->children.size() != 1) return -1;
        st.kind = stmt_kind::store;
        st.slot = name(*callee, use::indexed);
        if (st.slot < 0) return -1;
        bool logical = false;
        end_allowed = true;
        st.index = expression(args->children[0], logical);
        end_allowed = false;
        if (st.index < 0) return -1;
        st.expr = expression(n.children[1], logical);
        if (st.expr < 0 || logical) return -1;
        code.stmts.push_back(st);
        return static_cast<int>(code.stmts.size()) - 1;
    }

    // A statement list (or one statement, or nothing) as a block; -1 when some statement is not
    // a scalar form.
    static bool is_list(nodeType k) { return k == node_list || k == node_cmdlist || k == node_runlist; }

    // The statements of a for body's own list, lists in it flattened, each with its place.
    bool flatten(const std::shared_ptr<ast>& p, int loops, std::vector<int>& items) {
        if (depth >= max_depth) return false;
        const deeper level(depth);
        for (std::size_t j = 0; j < p->children.size(); ++j) {
            const auto& c = p->children[j];
            if (!c || c->kind == node_nop) continue;
            if (is_list(c->kind)) {
                if (!flatten(c, loops, items)) return false;
                continue;
            }
            stores_allowed = true;
            const int i = statement(c, loops);
            stores_allowed = false;
            if (i < 0) return false;
            code.stmts[i].list = p.get();
            code.stmts[i].position = static_cast<int>(j);
            items.push_back(i);
        }
        return true;
    }

    int body(const std::shared_ptr<ast>& p, int loops) {
        const bool top = std::exchange(stores_allowed, false);
        std::vector<int> items;
        if (p) {
            const nodeType k = p->kind;
            if (top && is_list(k)) {
                if (!flatten(p, loops, items)) return -1;
            } else if (is_list(k)) {
                for (const auto& c : p->children) {
                    if (!c || c->kind == node_nop) continue;
                    const int i = statement(c, loops);
                    if (i < 0) return -1;
                    items.push_back(i);
                }
            } else if (k != node_nop) {
                const int i = statement(p, loops);
                if (i < 0) return -1;
                items.push_back(i);
            }
        }
        block b;
        b.begin = static_cast<int>(code.order.size());
        code.order.insert(code.order.end(), items.begin(), items.end());
        b.end = static_cast<int>(code.order.size());
        code.blocks.push_back(b);
        return static_cast<int>(code.blocks.size()) - 1;
    }
};

// A stored-into array may move its elements: no scalar name of the code may be the same
// variable; stores outside the body's own list (a single statement) need their list.
bool stores_stand_alone(const scalar_code& c) {
    for (const auto& st : c.stmts)
        if (st.kind == stmt_kind::store && !st.list) return false;
    for (const auto& a : c.names) {
        if (a.how != use::indexed) continue;
        for (const auto& b : c.names)
            if (b.ref && b.how != use::indexed && b.ref->name == a.ref->name) return false;
    }
    return true;
}

enum class code_kind { assignment, condition, number, for_body, while_loop };

// The translation itself, out of line: the code kept on the node is read without its frame.
[[gnu::noinline]] const scalar_code* translate_node(ast& node, code_kind kind) {
    using held = std::shared_ptr<const scalar_code>;
    translator t;
    bool ok = false;
    switch (kind) {
    case code_kind::assignment: {
        auto self = std::shared_ptr<ast>(std::shared_ptr<ast>(), &node);
        ok = assignment_kind(node) && (t.code.root = t.statement(self, 0)) >= 0;
        break;
    }
    case code_kind::condition: case code_kind::number: {
        bool logical = false;
        auto self = std::shared_ptr<ast>(std::shared_ptr<ast>(), &node);
        ok = (t.code.root = t.expression(self, logical)) >= 0 && logical == (kind == code_kind::condition);
        break;
    }
    case code_kind::for_body:
        ok = node.kind == node_for && node.children.size() >= 3 && node.children[0] &&
             node.children[0]->kind == node_name && is_exactly<symref>(*node.children[0]) &&
             t.name(*node.children[0], use::write_double) == 0 &&
             ((t.stores_allowed = true), (t.code.root = t.body(node.children[2], 1)) >= 0) &&
             stores_stand_alone(t.code);
        break;
    case code_kind::while_loop: {
        auto self = std::shared_ptr<ast>(std::shared_ptr<ast>(), &node);
        ok = node.kind == node_flow_while && (t.code.root = t.statement(self, 0)) >= 0;
        break;
    }
    }
    held code = ok ? std::make_shared<const scalar_code>(std::move(t.code)) : nullptr;
    node.attachment = code;
    return code.get();
}

const scalar_code* translate(ast& node, code_kind kind) {
    using held = std::shared_ptr<const scalar_code>;
    if (auto* h = std::any_cast<held>(&node.attachment)) return h->get();
    // The slot holds something else (a value node's value): no code for it.
    if (node.attachment.has_value()) return nullptr;
    return translate_node(node, kind);
}

// The real double array of an indexed variable, when the variable alone holds it.
matrix<double>* own_doubles(symbol& sym) {
    const value_ptr& v = sym.value;
    if (!v || v.use_count() != 1 || v->type() != ZA_DOUBLE || !v->has_payload() || v->payload_use_count() != 1)
        return nullptr;
    auto& m = v->payload<matrix<double>>();
    return m.is_standard_format() ? &m : nullptr;
}

// What the slot of a call's first argument holding an object points to: the call binds to a method
// that never reads it.
double object_argument = 0;

// The element of the variable the name stands for in the frame, for the use (for a store the
// symbol); null when the variable does not qualify.
void* element_of(const name_use& u, pcdata& frame) {
    symref& ref = *u.ref;
    symbol* sym = ref.cached_in == &frame ? ref.cached.peek() : nullptr;
    if (!sym) {
        // Not evaluated yet in this frame (a branch not taken so far): a variable of the frame's
        // table is what the name resolves to first, bound as evaluating it would bind it.
        if (!frame.symbols) return nullptr;
        auto it = frame.symbols->find(ref.name);
        if (it == frame.symbols->end() || !it->second || it->second->type != sym_variable) return nullptr;
        ref.cached = it->second;
        ref.cached_in = &frame;
        sym = it->second.get();
    }
    if (sym->type != sym_variable || !sym->value) return nullptr;
    value_ptr& v = sym->value;
    switch (u.how) {
    case use::indexed:
        if (sym->is_global || sym->is_persistent || !own_doubles(*sym)) return nullptr;
        return sym;
    case use::count: case use::call: case use::property: return nullptr;
    case use::method: return v->type() == ZA_CLASS || v->type() == ZA_HANDLE ? sym : nullptr;
    case use::member: return own_member_double(*u.store, frame);
    case use::read:
        if (v->type() != ZA_DOUBLE || v->payload<matrix<double>>().size() != 1)
            return u.object_ok && (v->type() == ZA_CLASS || v->type() == ZA_HANDLE) ? &object_argument : nullptr;
        return v->payload<matrix<double>>().data();
    case use::write_double:
        if (sym->is_global || sym->is_persistent || !is_unshared_scalar<double>(v)) return nullptr;
        return v->payload<matrix<double>>().data();
    case use::write_logical:
        if (sym->is_global || sym->is_persistent || !is_unshared_scalar<bool>(v)) return nullptr;
        return v->payload<matrix<bool>>().data();
    }
    return nullptr;
}

double value(const scalar_code& c, void* const* slots, int i);
int run_block(const scalar_code& c, void* const* slots, yy::scanner* s, int b);

// The callee's body over an array of its own: the argument values, then its variables.
__attribute__((always_inline)) inline double run_bound_here(const bound_function& bound, double* locals) {
    const scalar_function& f = *bound.f;
    for (const auto& [k, v] : f.fixed) locals[static_cast<std::size_t>(k)] = v;
    std::array<void*, scalar_run::max_names> inner;
    const std::size_t names = f.local_of_name.size();
    for (std::size_t j = 0; j < names; ++j) {
        const int k = f.local_of_name[j];
        inner[j] = k >= 0    ? &locals[static_cast<std::size_t>(k)]
                   : k == -1 ? static_cast<void*>(bound.inner[j].get())
                             : bound.properties[static_cast<std::size_t>(-2 - k)];
    }
    if (f.block < 0) return value(*f.code, inner.data(), f.expr);
    run_block(*f.code, inner.data(), nullptr, f.block);
    return locals[static_cast<std::size_t>(f.output)];
}

// A statement's expression: one constant or one name read here, any other evaluated by value.
[[gnu::always_inline]] inline double statement_value(const scalar_code& c, void* const* slots, int i) {
    const xnode& x = c.expr[static_cast<std::size_t>(i)];
    if (x.o == op_const) return x.k;
    if (x.o == op_load) return *static_cast<const double*>(slots[x.slot]);
    return value(c, slots, i);
}

inline double fetch(const scalar_code& c, void* const* slots, const operand& x) {
    if (x.from == operand::name) return *static_cast<const double*>(slots[x.index]);
    if (x.from == operand::constant) return x.k;
    return value(c, slots, x.index);
}

double value(const scalar_code& c, void* const* slots, int i) {
    const xnode& x = c.expr[i];
    const auto a = [&] { return fetch(c, slots, x.a); };
    const auto b = [&] { return fetch(c, slots, x.b); };
    // One switch, each case reading its operands itself: one indirect jump per node.
    switch (x.o) {
    case op_load: return *static_cast<const double*>(slots[x.slot]);
    case op_const: return x.k;
    case op_neg: return -a();
    case op_not: return a() == 0 ? 1.0 : 0.0;
    case op_and_short: return a() != 0 && b() != 0 ? 1.0 : 0.0;
    case op_or_short: return a() != 0 || b() != 0 ? 1.0 : 0.0;
    case op_add: return a() + b();
    case op_sub: return a() - b();
    case op_mul: return a() * b();
    case op_rdiv: { const double l = a(); return l / b(); }
    case op_ldiv: { const double l = a(); return b() / l; }
    case op_lt: { const double l = a(); return l < b() ? 1.0 : 0.0; }
    case op_gt: { const double l = a(); return l > b() ? 1.0 : 0.0; }
    case op_le: { const double l = a(); return l <= b() ? 1.0 : 0.0; }
    case op_ge: { const double l = a(); return l >= b() ? 1.0 : 0.0; }
    case op_eq: { const double l = a(); return l == b() ? 1.0 : 0.0; }
    case op_ne: { const double l = a(); return l != b() ? 1.0 : 0.0; }
    case op_and: { const double l = a(); const double r = b(); return l != 0 && r != 0 ? 1.0 : 0.0; }
    case op_or: { const double l = a(); const double r = b(); return l != 0 || r != 0 ? 1.0 : 0.0; }
    case op_call: {
        const auto& args = c.calls[static_cast<std::size_t>(x.site)].args;
        std::array<double, scalar_run::max_names> locals;
        for (std::size_t j = 0; j < args.size(); ++j) locals[j] = fetch(c, slots, args[j]);
        return run_bound_here(*static_cast<const bound_function*>(slots[x.slot]), locals.data());
    }
    }
    return 0;
}

method_in_place_fn method_in_place = nullptr;
method_in_place_fn call_method_in_place = nullptr;


// run_block: 0 on, 1 break, 2 continue.

}  // namespace

double run_bound(const bound_function& bound, double* locals) { return run_bound_here(bound, locals); }

void set_method_in_place(method_in_place_fn fn) { method_in_place = fn; }
void set_call_method_in_place(method_in_place_fn fn) { call_method_in_place = fn; }

bool run_in_place(const bound_function& bound, std::size_t inputs, const input_values& args, double& result,
                  std::size_t skip) {
    const scalar_function& f = *bound.f;
    if (!f.calls.empty() || bound.properties.size() != f.properties.size() || args.size() != inputs + skip ||
        inputs > max_call_inputs)
        return false;
    std::array<double, scalar_run::max_names> locals;
    for (std::size_t j = 0; j < inputs; ++j) {
        const auto& a = args[skip + j];
        if (!a || a->type() != ZA_DOUBLE || a->payload<matrix<double>>().size() != 1) return false;
        locals[j] = a->payload<matrix<double>>().data()[0];
    }
    result = run_bound(bound, locals.data());
    return true;
}

bool run_in_place(const scalar_function& f, std::size_t inputs, const input_values& args, double& result,
                  std::size_t skip) {
    if (!f.properties.empty()) return false;
    bound_function bound;
    // Shares the function without owning it: `f` outlives the run.
    bound.f = std::shared_ptr<const scalar_function>(std::shared_ptr<const scalar_function>(), &f);
    return run_in_place(bound, inputs, args, result, skip);
}

namespace {

// Inlined into the block loops: one call per block rather than per statement.
__attribute__((always_inline)) inline int run_stmt(const scalar_code& c, void* const* slots, yy::scanner* s,
                                                   const stmt& st) {
    switch (st.kind) {
    case stmt_kind::assign: {
        const double v = statement_value(c, slots, st.expr);
        if (st.logical)
            *static_cast<bool*>(slots[st.slot]) = v != 0;
        else
            *static_cast<double*>(slots[st.slot]) = v;
        return 0;
    }
    case stmt_kind::store: return 0;  // statement codes only: scalar_run::assign
    case stmt_kind::branch:
        return run_block(c, slots, s, value(c, slots, st.expr) != 0 ? st.then_block : st.else_block);
    case stmt_kind::loop:
        for (;;) {
            check_raised_stops(*s);
            if (value(c, slots, st.expr) == 0) return 0;
            if (run_block(c, slots, s, st.then_block) == 1) return 0;
        }
    case stmt_kind::group: return run_block(c, slots, s, st.then_block);
    case stmt_kind::leave: return 1;
    case stmt_kind::next: return 2;
    }
    return 0;
}

int run_block(const scalar_code& c, void* const* slots, yy::scanner* s, int b) {
    const block& bl = c.blocks[b];
    for (int i = bl.begin; i < bl.end; ++i)
        if (int r = run_stmt(c, slots, s, c.stmts[c.order[i]])) return r;
    return 0;
}

}  // namespace

bool scalar_run::bind(const scalar_code& code, pcdata& frame, int skip) {
    settle();
    callees_.clear();
    unbound_ = nullptr;
    if (code.refused) return false;
    const std::size_t n = code.names.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (static_cast<int>(i) == skip) {
            slots_[i] = nullptr;
            continue;
        }
        const name_use& u = code.names[i];
        if (u.how == use::count) {
            slots_[i] = &count_;  // set before each subscript is evaluated
            continue;
        }
        if (u.how == use::call) {
            bool lasting = false;
            std::unique_ptr<bound_function> f;
            if (u.object_arg >= 0 && slots_[static_cast<std::size_t>(u.object_arg)] == &object_argument) {
                // Bound by element_of just before, for this frame.
                const symbol* object = code.names[static_cast<std::size_t>(u.object_arg)].ref->cached.peek();
                if (object && call_method_in_place)
                    f = call_method_in_place(frame, *object->value, u.ref->name, u.ref, u.inputs, lasting);
            } else {
                f = scalar_function_of(frame, u.ref->name, u.inputs, lasting);
            }
            if (!f) {
                code.refused = lasting;
                return false;
            }
            slots_[i] = f.get();
            callees_.push_back(std::move(f));
            continue;
        }
        slots_[i] = element_of(code.names[i], frame);
        if (!slots_[i]) {
            unbound_ = &code;
            failed_at_ = i;
            return false;
        }
        if (u.how == use::method) {
            bool lasting = false;
            const value_ptr& object = static_cast<symbol*>(slots_[i])->value;
            auto f = method_in_place ? method_in_place(frame, *object, static_cast<symref&>(*u.store).name, u.store,
                                                       u.inputs, lasting)
                                     : nullptr;
            if (!f) {
                code.refused = lasting;
                return false;
            }
            slots_[i] = f.get();
            callees_.push_back(std::move(f));
        }
    }
    code_ = &code;
    return true;
}

namespace {

// The dims a vector (or an empty array) of n elements grows to by one more, as the indexing
// builtin grows it; false for any other array (the general evaluation's growth).
bool append_column(const std::vector<long>& d, bool& column) {
    if (d.size() != 2) return false;
    if ((d[0] == 0 && d[1] == 1) || (d[0] >= 2 && d[1] == 1)) column = true;
    else if (d[0] <= 1 || d[1] == 0) column = false;
    else return false;
    return true;
}

}  // namespace

void scalar_run::settle() noexcept {
    if (!pending_) return;
    auto& m = pending_->value->payload<matrix<double>>();
    // Within the block reserved before the elements were written: reshape only sets the dims.
    try {
        if (pending_column_) m.reshape(pending_count_, 1);
        else m.reshape(1, pending_count_);
    } catch (const std::exception&) {
    }
    pending_ = nullptr;
}

scalar_run::~scalar_run() { settle(); }

// x(k) = v into the variable's own array: an element inside it, or one appended to a vector (or
// an empty array). False, with nothing changed, for any other subscript (an error or a larger
// growth: the general evaluation's). Appends of a for body take the dims on only when the code
// hands over (settle), the elements being written into the spare room reserved for them.
bool scalar_run::store(int statement) {
    const stmt& st = code_->stmts[statement];
    auto& sym = *static_cast<symbol*>(slots_[st.slot]);
    // Checked again at every store: a general statement in between may have shared the array.
    matrix<double>* own = own_doubles(sym);
    if (!own) return false;
    matrix<double>& m = *own;
    const long n = pending_ == &sym ? pending_count_ : m.size();
    count_ = static_cast<double>(n);
    const double index = value(*code_, slots_.data(), st.index);
    const double v = value(*code_, slots_.data(), st.expr);
    if (!(index >= 1.0) || index > static_cast<double>(n) + 1) return false;
    const long k = static_cast<long>(index);
    if (static_cast<double>(k) != index) return false;
    if (k <= n) {
        m.data()[k - 1] = v;
        return true;
    }
    bool column = false;
    if (pending_ != &sym) {
        settle();
        if (!append_column(m.dim_vec(), column)) return false;
    } else {
        column = pending_column_;
    }
    if (k > m.capacity()) {
        // The block moves: the elements it carries are those within the dims.
        settle();
        // Spare room as the indexing builtin leaves it, so that appends cost amortised constant time.
        const long want = std::max(k, n + n / 2 + 8);
        try {
            m.reserve(want);
        } catch (const std::exception&) {
            return false;  // left as it was: the general evaluation reports the failure
        }
    }
    m.data()[k - 1] = v;
    pending_ = &sym;
    pending_count_ = k;
    pending_column_ = column;
    if (!keep_pending_) settle();
    return true;
}

bool scalar_run::assign() {
    const stmt& st = code_->stmts[code_->root];
    if (st.kind == stmt_kind::store) return store(code_->root);
    run_stmt(*code_, slots_.data(), nullptr, st);
    return true;
}

namespace {

// One statement of a for body through the general evaluation, as a pass runs it: false with
// `how` set when the pass ends there (break, continue, return or an error, the last two kept
// in `result`).
bool run_general(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& statement, value_ptr& result,
                 scalar_run::pass& how) {
    if (!statement || statement->kind == node_nop) return true;
    if (assignment_kind(*statement) && run_scalar_assignment(s, frame, *statement)) return true;
    value_ptr r = run_statement(s, frame, statement);
    if (!is_stop_value(*r)) return true;
    if (r->type() == ZA_CONTROL) {
        const int code = r->payload<controlType>().code;
        if (code != 3) {
            how = code == 0 ? scalar_run::pass::leave : scalar_run::pass::next;
            return false;
        }
    }
    result = std::move(r);
    how = scalar_run::pass::stop;
    return false;
}

}  // namespace

// Inlined into run_range: no call per pass.
[[gnu::always_inline]] inline scalar_run::pass scalar_run::run_body(yy::scanner& s, pcdata& frame,
                                                                     value_ptr& result) {
    check_raised_stops(s);
    keep_pending_ = true;
    const scalar_code& c = *code_;
    const block& top = c.blocks[c.root];
    for (int i = top.begin; i < top.end; ++i) {
        const stmt& st = c.stmts[c.order[i]];
        if (st.kind != stmt_kind::store) {
            if (const int r = run_stmt(c, slots_.data(), &s, st)) return r == 1 ? pass::leave : pass::next;
            continue;
        }
        if (store(c.order[i])) continue;
        // The store needs the general evaluation (an error, a larger growth, a shared array); the
        // code goes on after it when the names bind again, else the rest of the pass is general.
        settle();
        pass how = pass::next;
        const auto general = [&](const stmt& t) {
            return run_general(s, frame, t.list->children[static_cast<std::size_t>(t.position)], result, how);
        };
        if (!general(st)) return how == pass::next ? pass::unbound : how;
        if (bind(c, frame)) continue;
        for (int k = i + 1; k < top.end; ++k)
            if (!general(c.stmts[c.order[k]])) return how == pass::next ? pass::unbound : how;
        return pass::unbound;
    }
    return pass::next;
}

scalar_run::pass scalar_run::run_range(yy::scanner& s, pcdata& frame, value_ptr& result, long long& i,
                                        long long count, double step, double a, bool single) {
    pass how = pass::next;
    long long k = i;
    for (; k < count && how == pass::next; ++k) {
        loop_variable() = single ? static_cast<double>(static_cast<float>(k) * static_cast<float>(step) +
                                                       static_cast<float>(a))
                                 : static_cast<double>(k) * step + a;
        how = run_body(s, frame, result);
    }
    i = k;
    return how;
}

bool scalar_run::test() const { return value(*code_, slots_.data(), code_->root) != 0; }

double scalar_run::number() const { return value(*code_, slots_.data(), code_->root); }

void scalar_run::run_while(yy::scanner& s) { run_stmt(*code_, slots_.data(), &s, code_->stmts[code_->root]); }

const scalar_code* assignment_code(ast& statement) { return translate(statement, code_kind::assignment); }
const scalar_code* condition_code(ast& condition) { return translate(condition, code_kind::condition); }
const scalar_code* number_code(ast& expression) { return translate(expression, code_kind::number); }
const scalar_code* for_body_code(ast& for_node) { return translate(for_node, code_kind::for_body); }
const scalar_code* while_code(ast& while_node) { return translate(while_node, code_kind::while_loop); }
bool refused_code(const scalar_code& code) { return code.refused; }

namespace {

// Not inlined: a caller keeps the address instead of finding the thread's variable again after
// each call it makes.
[[gnu::noinline]] std::vector<value_ptr>& spare_doubles() {
    thread_local std::vector<value_ptr> spares;
    return spares;
}

}  // namespace

void keep_spare_double(value_ptr& v) {
    auto& spares = spare_doubles();
    if (spares.size() < 64 && is_unshared_scalar<double>(v)) spares.push_back(std::move(v));
}

void keep_spare_doubles(input_values& values) {
    // The thread's spares are found only once there is a scalar to keep.
    std::vector<value_ptr>* spares = nullptr;
    for (auto& in : values) {
        if (!is_unshared_scalar<double>(in)) continue;
        if (!spares) spares = &spare_doubles();
        if (spares->size() >= 64) return;
        spares->push_back(std::const_pointer_cast<za_obj>(std::move(in)));
    }
}

namespace {

value_ptr take_spare_double(std::vector<value_ptr>& spares, double x) {
    if (spares.empty()) return std::make_shared<za_obj>(x);
    value_ptr v = std::move(spares.back());
    spares.pop_back();
    v->payload<matrix<double>>().data()[0] = x;
    return v;
}

}  // namespace

value_ptr spare_double(double x) { return take_spare_double(spare_doubles(), x); }

value_ptr spare_double_source::operator()(double x) {
    if (!spares) spares = &spare_doubles();
    return take_spare_double(*spares, x);
}

bool scalar_run::assign_fresh(const scalar_code& code, pcdata& frame) {
    const stmt& st = code.stmts[code.root];
    if (st.kind != stmt_kind::assign) return false;
    // The target is the code's last name: when the bind before failed there, the others are bound.
    const auto slot = static_cast<std::size_t>(st.slot);
    const bool failed_here = unbound_ == &code;
    const bool rest_bound = failed_here && failed_at_ == slot && slot + 1 == code.names.size();
    // A bind that failed at another name fails there again: nothing has changed since.
    if (failed_here && failed_at_ != slot) return false;
    if (!rest_bound && !bind(code, frame, st.slot)) return false;
    const double v = value(code, slots_.data(), st.expr);
    value_ptr made = st.logical ? std::make_shared<za_obj>(v != 0) : spare_double(v);
    // As the general assignment to a name binds its value.
    symref& ref = *code.names[static_cast<std::size_t>(st.slot)].ref;
    if (ref.cached_in == &frame)
        if (auto sym = ref.cached.lock(); sym && sym->type == sym_variable && sym->value && !is_void(*sym->value)) {
            sym->value = std::move(made);
            return true;
        }
    auto sym = bind_variable(frame, ref.name, made);
    ref.cached = sym;
    ref.cached_in = &frame;
    return true;
}

namespace {

// The names expression `i` reads (the arguments of its calls too), appended to `out`; false when
// it calls a function and `calls` is not set.
bool names_read(const scalar_code& c, int i, std::vector<int>& out, bool calls) {
    const xnode& x = c.expr[static_cast<std::size_t>(i)];
    if (x.o == op_load) out.push_back(x.slot);
    std::vector<const operand*> operands{&x.a, &x.b};
    if (x.o == op_call) {
        if (!calls) return false;
        operands.clear();
        for (const operand& a : c.calls[static_cast<std::size_t>(x.site)].args) operands.push_back(&a);
    }
    for (const operand* o : operands) {
        if (o->from == operand::name) out.push_back(o->index);
        if (o->from == operand::node && o->index >= 0 && !names_read(c, o->index, out, calls)) return false;
    }
    return true;
}

// Checks a function body's code for the in-place run: every name read has a value by then (an
// input, or a variable assigned before by a statement that always runs), every statement an
// assignment of a double or an if/else.
class body_check {
public:
    body_check(const scalar_code& c, const std::vector<std::string>& inputs) : c_(c), known_(inputs) {}

    bool block_runs(int b, bool always) {
        const block& bl = c_.blocks[static_cast<std::size_t>(b)];
        for (int i = bl.begin; i < bl.end; ++i) {
            const stmt& st = c_.stmts[static_cast<std::size_t>(c_.order[static_cast<std::size_t>(i)])];
            switch (st.kind) {
            case stmt_kind::assign: {
                const name_use& target = c_.names[static_cast<std::size_t>(st.slot)];
                if (st.logical || target.how != use::write_double || !reads_known(st.expr)) return false;
                if (always) known_.push_back(target.ref->name);
                break;
            }
            case stmt_kind::branch:
                if (!reads_known(st.expr) || !block_runs(st.then_block, false) || !block_runs(st.else_block, false))
                    return false;
                break;
            case stmt_kind::group:
                if (!block_runs(st.then_block, always)) return false;
                break;
            default: return false;
            }
        }
        return true;
    }

    bool known(const std::string& name) const { return std::find(known_.begin(), known_.end(), name) != known_.end(); }

private:
    bool reads_known(int expr) {
        std::vector<int> read;
        if (!names_read(c_, expr, read, true)) return false;
        for (int k : read) {
            const name_use& u = c_.names[static_cast<std::size_t>(k)];
            if (u.how == use::property) continue;
            if (!u.ref || u.how != use::read || !known(u.ref->name)) return false;
        }
        return true;
    }

    const scalar_code& c_;
    std::vector<std::string> known_;
};

// Places every name of the code in the function's array: `first` (inputs or parameters) in their
// order, other names after them; false for a name of another use, or a called name that is a
// variable of the function.
bool place_names(scalar_function& f, const std::vector<std::string>& first) {
    std::vector<std::string> places = first;
    for (const name_use& u : f.code->names) {
        if (u.ref && u.how == use::call) {
            f.local_of_name.push_back(-1);
            continue;
        }
        if (u.ref && u.how == use::property) {
            f.local_of_name.push_back(-2 - static_cast<int>(f.properties.size()));
            f.properties.push_back(u.store);
            continue;
        }
        if (!u.ref || (u.how != use::read && u.how != use::write_double)) return false;
        auto at = std::find(places.begin(), places.end(), u.ref->name);
        if (at == places.end()) at = places.insert(places.end(), u.ref->name);
        f.local_of_name.push_back(static_cast<int>(at - places.begin()));
    }
    for (const name_use& u : f.code->names)
        if (u.how == use::call && (std::find(places.begin(), places.end(), u.ref->name) != places.end() ||
                                   u.ref->name == "nargin" || u.ref->name == "nargout" ||
                                   u.ref->name == "varargin" || u.ref->name == "varargout"))
            return false;
    f.locals = places.size();
    return f.locals <= scalar_run::max_names;
}

int place_of(const scalar_function& f, const std::string& name) {
    for (std::size_t j = 0; j < f.code->names.size(); ++j)
        if (f.local_of_name[j] >= 0 && f.code->names[j].ref->name == name) return f.local_of_name[j];
    return -1;
}

}  // namespace

std::shared_ptr<const scalar_function> make_scalar_function(ast& body, const std::vector<std::string>& inputs,
                                                            const std::string& output, const std::string& object) {
    if (inputs.size() > max_call_inputs) return nullptr;
    translator t;
    t.object_name = object;
    t.code.root = t.body(std::shared_ptr<ast>(std::shared_ptr<ast>(), &body), 0);
    if (t.code.root < 0) return nullptr;
    // Property reads read the object: no statement may make the variable another value.
    const auto reads_property = [](const name_use& u) { return u.how == use::property; };
    if (std::any_of(t.code.names.begin(), t.code.names.end(), reads_property))
        for (const name_use& u : t.code.names)
            if (u.ref && u.how != use::property && u.ref->name == object) return nullptr;
    body_check check(t.code, inputs);
    if (!check.block_runs(t.code.root, true) || !check.known(output)) return nullptr;
    auto f = std::make_shared<scalar_function>();
    f->code = std::make_shared<const scalar_code>(std::move(t.code));
    f->block = f->code->root;
    if (!place_names(*f, inputs)) return nullptr;
    f->output = place_of(*f, output);
    if (f->output < 0) return nullptr;
    // A body of one assignment to the output is its expression.
    const scalar_code& c = *f->code;
    const block& top = c.blocks[static_cast<std::size_t>(c.root)];
    if (top.end - top.begin == 1) {
        const stmt& st = c.stmts[static_cast<std::size_t>(c.order[static_cast<std::size_t>(top.begin)])];
        if (st.kind == stmt_kind::assign && f->local_of_name[static_cast<std::size_t>(st.slot)] == f->output) {
            f->expr = st.expr;
            f->block = -1;
        }
    }
    for (std::size_t j = 0; j < f->code->names.size(); ++j)
        if (const name_use& u = f->code->names[j]; u.how == use::call) f->calls.push_back({j, u.ref->name, u.inputs});
    return f;
}

std::shared_ptr<const scalar_function> make_scalar_expression(const std::shared_ptr<ast>& expression,
                                                              const std::vector<std::string>& params,
                                                              const std::vector<std::pair<std::string, double>>& captured) {
    if (params.size() > max_call_inputs) return nullptr;
    translator t;
    bool logical = false;
    t.code.root = t.expression(expression, logical);
    if (t.code.root < 0 || logical) return nullptr;
    std::vector<int> read;
    if (!names_read(t.code, t.code.root, read, false)) return nullptr;
    auto f = std::make_shared<scalar_function>();
    f->code = std::make_shared<const scalar_code>(std::move(t.code));
    f->expr = f->code->root;
    if (!place_names(*f, params)) return nullptr;
    // A name neither a parameter nor captured is looked up when the body runs (a function).
    for (std::size_t j = 0; j < f->code->names.size(); ++j) {
        const int k = f->local_of_name[j];
        if (static_cast<std::size_t>(k) < params.size()) continue;
        const auto& name = f->code->names[j].ref->name;
        const auto c = std::find_if(captured.begin(), captured.end(), [&](const auto& e) { return e.first == name; });
        if (c == captured.end()) return nullptr;
        if (std::none_of(f->fixed.begin(), f->fixed.end(), [&](const auto& e) { return e.first == k; }))
            f->fixed.emplace_back(k, c->second);
    }
    return f;
}

namespace {

// The run of an assignment code not refused, out of line: a refused one is turned down without
// the frame of a run.
[[gnu::noinline]] bool run_assignment_code(yy::scanner& s, pcdata& frame, const scalar_code* code) {
    check_stop_requests(s);
    // A bind reads every variable but the target's: one that does not bind makes it fail.
    if (code->unfit >= 0 && !element_of(code->names[static_cast<std::size_t>(code->unfit)], frame)) return false;
    scalar_run run;
    if (run.bind(*code, frame)) {
        code->unfit = -1;
        return run.assign();
    }
    if (run.assign_fresh(*code, frame)) {
        code->unfit = -1;
        return true;
    }
    // The variable the last bind failed at; the target's does not count (a fresh value binds it).
    const int failed = run.failed_name(*code);
    const stmt& st = code->stmts[static_cast<std::size_t>(code->root)];
    code->unfit = failed >= 0 && !(st.kind == stmt_kind::assign && failed == st.slot) ? failed : -1;
    return false;
}

}  // namespace

bool run_scalar_assignment(yy::scanner& s, pcdata& frame, ast& statement) {
    const scalar_code* code = assignment_code(statement);
    if (!code || code->refused) return false;
    return run_assignment_code(s, frame, code);
}

}  // namespace zelv
