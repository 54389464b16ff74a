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
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_worker/scalar_rules.hpp>

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <vector>

namespace zelv {

namespace {

enum op : std::uint8_t {
    op_load, op_const, op_add, op_sub, op_mul, op_rdiv, op_ldiv,
    op_lt, op_gt, op_le, op_ge, op_eq, op_ne, op_neg, op_not, op_and, op_or,
    op_and_short, op_or_short, op_call, op_field, op_shape,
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
    // The call of an op_call. An op_field reads s(k).v: the struct's name in `slot`, k in `a`.
    // An op_shape reads numel(x) (k 0) or size(x, d) (k 1, d in `a`): x's name in `slot`.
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
// obj.name (its slot the property's element; function codes only), or the struct variable of a
// field read s(k).v (its slot the field's elements), or the variable of numel(x) or size(x, d) (its
// slot the symbol; the callee's name node in `store`).
enum class use : std::uint8_t {
    read, write_double, write_logical, indexed, count, member, call, method, property, field, shape
};

struct name_use {
    symref* ref;
    use how;
    // The member store of a `member` use; the member's name node of a `method`, `property` or
    // `field` use.
    ast* store = nullptr;
    // The argument count of a `call` or `method` use; 1 for the `field` use of s.v, whose struct
    // must hold one element.
    std::size_t inputs = 0;
    // A `read` of a call's first argument, which may be an object variable instead (its slot then
    // object_argument); the name of that argument of a `call` use, else -1.
    bool object_ok = false;
    int object_arg = -1;
    // A `call` use in a statement that the general evaluation can run again (see the header).
    bool restartable = false;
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

// The instructions of a code over its registers: three-address steps on doubles, jumps, and the
// steps that reach the bound parts (calls, field reads, stores, the stop checks).
enum class vop : std::uint8_t {
    add, sub, mul, rdiv, ldiv, lt, gt, le, ge, eq, ne, both, either,  // r[d] = r[a] op r[b]
    neg, lnot, truth, mov,                                            // r[d] = op r[a]
    jump, jump_zero, jump_nonzero,                                    // to x (when r[a] is 0, or not)
    call,         // r[d] = the function of name x on the registers args[a .. a + b)
    field,        // r[d] = s(r[a]).v, the field read of name x
    shape,        // r[d] = numel of name x (b 0), or size(x, r[a]) (b 1)
    property,     // r[d] = the property read x (function bodies)
    set_logical,  // the logical variable of name x = r[a] != 0
    set_member,   // the member of the store of name x = r[a]
    count,        // r[d] = `end` of the target of store statement x
    store,        // store statement x: its target at r[a] = r[b]
    stop,         // the stop checks (a pass of a while loop)
    leave,        // a for body's break
    next,         // the end of a for body's pass (and its continue)
    done,
};

struct insn {
    vop op = vop::done;
    int d = 0, a = 0, b = 0, x = 0;
    // The top-level statement of a step that may need the general evaluation.
    int k = 0;
};

}  // namespace

struct scalar_program {
    std::vector<insn> code;
    std::vector<int> args;
    // Registers: the names' [0, first_constant), the constants, then the temporaries.
    std::vector<double> constants;
    int first_constant = 0;
    int registers = 0;
    // Per name of the code: its register; -1 for none, -2 - k for property read k.
    std::vector<int> reg;
    // Where each top-level statement of a for body starts; one more entry for the pass's end.
    std::vector<int> start;
    // The register of the code's value (a condition, a number, an assigned value, a function's
    // result).
    int result = -1;
    // A function body of at most one arithmetic step over its inputs and constants, whose value a
    // call computes without a run: the step (done for none: the value is operand a), and per
    // operand the input it reads or, at -1, its constant.
    struct leaf_form {
        bool on = false;
        vop op = vop::done;
        int a = -1, b = -1;
        double ka = 0, kb = 0;
    } leaf;
};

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
    // An assignment code's variable (not its target), or any variable of a loop's or condition's
    // code, that the last try found unfit to bind, so that the try failed: while it stays unfit,
    // every try fails, and none is made. -1 for none.
    mutable int unfit = -1;
    // Whether a bind that failed at a variable has looked at the calls after it (once per code).
    mutable bool calls_looked = false;
    // The expression of a condition code, the statement of an assignment or while code, the block
    // of a for-body code.
    int root = -1;
    // The slot of `end` in a store's subscript (the count of the store's target, set before it).
    int end_slot = -1;
    scalar_program prog;
};

namespace {

// numel(x) and size(x, d), the calls read from x's dimensions.
bool shape_builtin(const std::string& f, std::size_t n) { return (f == "numel" && n == 1) || (f == "size" && n == 2); }

// The builtin that variable `f` of the frame's table calls when it holds a builtin handle, else
// an empty name.
std::string shape_handle_name(const pcdata& frame, const std::string& f) {
    if (!frame.symbols) return {};
    const auto it = frame.symbols->find(f);
    if (it == frame.symbols->end() || !it->second || it->second->type != sym_variable || !it->second->value) return {};
    const std::string* b = builtin_handle_name(*it->second->value);
    return b ? *b : std::string();
}

// Whether a shape read's callee `f` reaches the builtin of the read (`inputs` arguments), as the
// general call would reach it: by its name, or through a variable holding that builtin's handle.
bool shape_callee_fits(pcdata& frame, const std::string& f, std::size_t inputs) {
    const auto sym = internal::lookup_symbol(frame, f, 255, true, true);
    if (!sym) return false;
    if (sym->type == sym_variable) {
        const std::string* b = sym->value ? builtin_handle_name(*sym->value) : nullptr;
        BuiltinFunction fn = nullptr;
        return b && shape_builtin(*b, inputs) && lookup_shared_function(*b, fn) &&
               builtin_reached_directly(*b, builtin_behind(fn));
    }
    return sym->type == sym_builtin && sym->builtin && sym->file == sym->name && shape_builtin(f, inputs) &&
           builtin_reached_directly(f, builtin_behind(sym->builtin));
}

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
    // Set for the next statement when the general evaluation can run it again (an assignment
    // code's, or one of a for body's own list); set while such a statement's values are
    // translated.
    bool restart_next = false;
    bool restart = false;
    std::size_t fields = 0;
    // The frame the code is first run in, when known: a call through a variable holding a
    // builtin handle of numel or size is translated as the shape read it stands for.
    pcdata* frame = nullptr;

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
            if (!member) return field_read(n);
            if (static_cast<symref&>(*n.children[0]).name != object_name) return -1;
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

    // s(k).v with plain names s and v and a double k, and s.v: read in place when element k (the
    // one element) of the struct variable s holds a real double scalar in v (in a statement that
    // can be run again: any other element is read by the general evaluation).
    int field_read(ast& n) {
        if (!restart || fields >= scalar_run::max_fields || n.children.size() != 2) return -1;
        const auto& base = n.children[0];
        const auto& member = n.children[1];
        if (!plain_name(member) || member->paren || !base) return -1;
        // s.v: element 1 of a struct that holds one.
        if (plain_name(base)) {
            const int slot = name(*base, use::field);
            if (slot < 0) return -1;
            code.names[static_cast<std::size_t>(slot)].store = member.get();
            code.names[static_cast<std::size_t>(slot)].inputs = 1;
            ++fields;
            xnode x;
            x.o = op_field;
            x.a = operand_of(leaf(op_const, -1, 1.0));
            x.slot = slot;
            return add(x);
        }
        if (!is_exactly<multipleFuncCall>(*base)) return -1;
        const auto& c = static_cast<const multipleFuncCall&>(*base);
        if (c.target_body || c.children.size() != 3 || c.children[0] || !plain_name(c.children[1])) return -1;
        const auto& args = c.children[2];
        if (!args || args->kind != node_list || args->children.size() != 1) return -1;
        bool logical = false;
        const bool end_was = std::exchange(end_allowed, false);
        const int k = expression(args->children[0], logical);
        end_allowed = end_was;
        if (k < 0 || logical) return -1;
        const int slot = name(*c.children[1], use::field);
        if (slot < 0) return -1;
        code.names[static_cast<std::size_t>(slot)].store = member.get();
        ++fields;
        xnode x;
        x.o = op_field;
        x.a = operand_of(k);
        x.slot = slot;
        return add(x);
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
        if (!member)
            if (const int shape = shape_read(*callee, *args); shape != -2) return shape;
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
        u.restartable = restart;
        code.calls.push_back(std::move(site));
        xnode x;
        x.o = op_call;
        x.slot = slot;
        x.site = static_cast<int>(code.calls.size()) - 1;
        return add(x);
    }

    // numel(x) and size(x, d) of a plain variable x, in a statement that can be run again (a value
    // or a d the step does not take goes to the general evaluation); -2 for any other call.
    int shape_read(ast& callee, const ast& args) {
        const std::string& f = static_cast<const symref&>(callee).name;
        const std::size_t n = args.children.size();
        if (n < 1 || n > 2 || !plain_name(args.children[0])) return -2;
        if (!shape_builtin(f, n) && !(frame && shape_builtin(shape_handle_name(*frame, f), n))) return -2;
        if (!restart) return -1;
        xnode x;
        x.o = op_shape;
        x.k = n == 2 ? 1 : 0;
        if (n == 2) {
            bool logical = false;
            const bool end_was = std::exchange(end_allowed, false);
            const int d = expression(args.children[1], logical);
            end_allowed = end_was;
            if (d < 0 || logical) return -1;
            x.a = operand_of(d);
        }
        x.slot = name(*args.children[0], use::shape);
        if (x.slot < 0) return -1;
        code.names[static_cast<std::size_t>(x.slot)].store = &callee;
        code.names[static_cast<std::size_t>(x.slot)].inputs = n;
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
        const bool may_restart = std::exchange(restart_next, false);
        if (!p || depth >= max_depth) return -1;
        const deeper level(depth);
        ast& n = *p;
        stmt st;
        switch (n.kind) {
        case node_asgn: {
            if (!is_exactly<symasgn>(n) || n.out || static_cast<symasgn&>(n).target_body) return -1;
            if (n.children.size() != 2 || !n.children[0] || !n.children[1]) return -1;
            ast& target = *n.children[0];
            if (target.kind == node_multiple_func && (loops == 0 || may_store))
                return store(n, target, st, may_restart);
            if (target.kind != node_name || !is_exactly<symref>(target)) return -1;
            st.kind = stmt_kind::assign;
            restart = may_restart;
            st.expr = expression(n.children[1], st.logical);
            restart = false;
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
            restart = may_restart;
            st.expr = call(n, true);
            restart = false;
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
            restart = may_restart;
            st.expr = expression(n.children[2], st.logical);
            restart = false;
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
    int store(ast& n, ast& target, stmt& st, bool may_restart) {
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
        restart = may_restart;
        end_allowed = true;
        st.index = expression(args->children[0], logical);
        end_allowed = false;
        if (st.index >= 0) st.expr = expression(n.children[1], logical);
        restart = false;
        if (st.index < 0 || st.expr < 0 || logical) return -1;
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
            restart_next = true;
            const int i = statement(c, loops);
            stores_allowed = false;
            restart_next = false;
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


// The instructions of a translated code. Temporaries are numbered per statement (a statement's
// values are used up within it) and placed after the constants once their count is known.
class compiler {
public:
    compiler(const scalar_code& c, scalar_program& p) : c_(c), p_(p) {}

    // Registers of the names: given in p.reg before any statement is compiled, `named` of them.
    void names(int named) {
        p_.first_constant = named;
        for (const xnode& x : c_.expr) {
            if (x.o == op_const) constant(x.k);
            for (const operand* o : {&x.a, &x.b})
                if (o->from == operand::constant) constant(o->k);
        }
        for (const call_site& site : c_.calls)
            for (const operand& o : site.args)
                if (o.from == operand::constant) constant(o.k);
    }

    // The code's value into p.result.
    void expression_code(int root) {
        next_temp_ = 0;
        p_.result = expr(root, -1);
        emit({vop::done});
    }
    // One statement: the assignment code of `statement`, or a while code.
    void statement_code(int statement) {
        compile_stmt(c_.stmts[static_cast<std::size_t>(statement)], statement, 0);
        emit({vop::done});
    }
    // A for body or a function body: the statements of block `b`; for a for body, where each
    // starts, and the end of a pass.
    void block_code(int b, bool pass) {
        const block& bl = c_.blocks[static_cast<std::size_t>(b)];
        for (int i = bl.begin; i < bl.end; ++i) {
            if (pass) p_.start.push_back(pc());
            const int statement = c_.order[static_cast<std::size_t>(i)];
            compile_stmt(c_.stmts[static_cast<std::size_t>(statement)], statement, i - bl.begin);
        }
        if (pass) p_.start.push_back(pc());
        emit({pass ? vop::next : vop::done});
    }

    // Places the temporaries; false when the registers would be too many.
    bool finish() {
        const int first_temp = p_.first_constant + static_cast<int>(p_.constants.size());
        p_.registers = first_temp + temps_;
        if (p_.registers > static_cast<int>(scalar_run::max_registers)) return false;
        const auto place = [first_temp](int& r) {
            if (r <= -2) r = first_temp + (-2 - r);
        };
        for (insn& in : p_.code) {
            if (uses_d(in.op)) place(in.d);
            if (uses_a(in.op)) place(in.a);
            if (uses_b(in.op)) place(in.b);
        }
        for (int& r : p_.args) place(r);
        place(p_.result);
        return true;
    }

private:
    static bool uses_d(vop o) {
        return o <= vop::mov || o == vop::call || o == vop::field || o == vop::shape || o == vop::property ||
               o == vop::count;
    }
    static bool uses_a(vop o) {
        return o <= vop::mov || o == vop::jump_zero || o == vop::jump_nonzero || o == vop::field || o == vop::shape ||
               o == vop::set_logical || o == vop::set_member || o == vop::store;
    }
    static bool uses_b(vop o) { return o <= vop::either || o == vop::store; }

    int pc() const { return static_cast<int>(p_.code.size()); }
    void emit(insn in) { p_.code.push_back(in); }

    int constant(double k) {
        for (std::size_t j = 0; j < p_.constants.size(); ++j)
            if (std::memcmp(&p_.constants[j], &k, sizeof k) == 0) return p_.first_constant + static_cast<int>(j);
        p_.constants.push_back(k);
        return p_.first_constant + static_cast<int>(p_.constants.size()) - 1;
    }

    // A temporary of the statement, numbered -2 down until finish places it.
    int temp() {
        const int t = next_temp_++;
        temps_ = std::max(temps_, next_temp_);
        return -2 - t;
    }

    int name_reg(int slot, int k) {
        const int r = p_.reg[static_cast<std::size_t>(slot)];
        if (r >= 0) return r;
        // A property read of a method body.
        const int d = temp();
        emit({vop::property, d, 0, 0, -2 - r, k});
        return d;
    }

    int operand_reg(const operand& o, int k) {
        if (o.from == operand::name) return name_reg(o.index, k);
        if (o.from == operand::constant) return constant(o.k);
        return expr(o.index, -1, k);
    }

    // The register holding the value of expression node i; `want`, when given, is where a value
    // made by one step may go (nothing the step reads is read after it writes).
    int expr(int i, int want, int k = 0) {
        const xnode& x = c_.expr[static_cast<std::size_t>(i)];
        const auto dest = [&] { return want != -1 ? want : temp(); };
        switch (x.o) {
        case op_load: return name_reg(x.slot, k);
        case op_const: return constant(x.k);
        case op_neg: case op_not: {
            const int a = operand_reg(x.a, k);
            const int d = dest();
            emit({x.o == op_neg ? vop::neg : vop::lnot, d, a});
            return d;
        }
        case op_and_short: case op_or_short: {
            // The second operand is read only when the first leaves the value open.
            const int a = operand_reg(x.a, k);
            const int d = temp();
            emit({vop::truth, d, a});
            const std::size_t jump = p_.code.size();
            emit({x.o == op_and_short ? vop::jump_zero : vop::jump_nonzero, 0, d});
            const int b = operand_reg(x.b, k);
            emit({vop::truth, d, b});
            p_.code[jump].x = pc();
            return d;
        }
        case op_call: {
            const auto& args = c_.calls[static_cast<std::size_t>(x.site)].args;
            std::vector<int> regs;
            for (const operand& o : args) regs.push_back(operand_reg(o, k));
            const int first = static_cast<int>(p_.args.size());
            p_.args.insert(p_.args.end(), regs.begin(), regs.end());
            const int d = dest();
            emit({vop::call, d, first, static_cast<int>(regs.size()), x.slot, k});
            return d;
        }
        case op_field: {
            const int a = operand_reg(x.a, k);
            const int d = dest();
            emit({vop::field, d, a, 0, x.slot, k});
            return d;
        }
        case op_shape: {
            const int a = x.k != 0 ? operand_reg(x.a, k) : 0;
            const int d = dest();
            emit({vop::shape, d, a, x.k != 0 ? 1 : 0, x.slot, k});
            return d;
        }
        default: break;
        }
        vop o = vop::add;
        switch (x.o) {
        case op_add: o = vop::add; break;
        case op_sub: o = vop::sub; break;
        case op_mul: o = vop::mul; break;
        case op_rdiv: o = vop::rdiv; break;
        case op_ldiv: o = vop::ldiv; break;
        case op_lt: o = vop::lt; break;
        case op_gt: o = vop::gt; break;
        case op_le: o = vop::le; break;
        case op_ge: o = vop::ge; break;
        case op_eq: o = vop::eq; break;
        case op_ne: o = vop::ne; break;
        case op_and: o = vop::both; break;
        default: o = vop::either; break;
        }
        const int a = operand_reg(x.a, k);
        const int b = operand_reg(x.b, k);
        const int d = dest();
        emit({o, d, a, b});
        return d;
    }

    struct loop_marks {
        int top;
        std::vector<std::size_t> exits;
    };

    void compile_block(int b, int k) {
        const block& bl = c_.blocks[static_cast<std::size_t>(b)];
        for (int i = bl.begin; i < bl.end; ++i) {
            const int statement = c_.order[static_cast<std::size_t>(i)];
            compile_stmt(c_.stmts[static_cast<std::size_t>(statement)], statement, k);
        }
    }

    // Statement `index` of the code, part of top-level statement k.
    void compile_stmt(const stmt& st, int index, int k) {
        next_temp_ = 0;
        switch (st.kind) {
        case stmt_kind::assign: {
            const name_use& target = c_.names[static_cast<std::size_t>(st.slot)];
            if (target.how == use::write_logical || target.how == use::member) {
                const int v = expr(st.expr, -1, k);
                emit({target.how == use::member ? vop::set_member : vop::set_logical, 0, v, 0, st.slot, k});
                p_.result = v;
                return;
            }
            const int t = p_.reg[static_cast<std::size_t>(st.slot)];
            const int v = expr(st.expr, t, k);
            if (v != t) emit({vop::mov, t, v});
            p_.result = t;
            return;
        }
        case stmt_kind::store: {
            if (c_.end_slot >= 0) emit({vop::count, p_.reg[static_cast<std::size_t>(c_.end_slot)], 0, 0, index, k});
            const int at = expr(st.index, -1, k);
            const int v = expr(st.expr, -1, k);
            emit({vop::store, 0, at, v, index, k});
            return;
        }
        case stmt_kind::branch: {
            const int cond = expr(st.expr, -1, k);
            const std::size_t to_else = p_.code.size();
            emit({vop::jump_zero, 0, cond});
            compile_block(st.then_block, k);
            const std::size_t to_end = p_.code.size();
            emit({vop::jump});
            p_.code[to_else].x = pc();
            compile_block(st.else_block, k);
            p_.code[to_end].x = pc();
            return;
        }
        case stmt_kind::loop: {
            loops_.push_back({pc(), {}});
            emit({vop::stop});
            const int cond = expr(st.expr, -1, k);
            loops_.back().exits.push_back(p_.code.size());
            emit({vop::jump_zero, 0, cond});
            compile_block(st.then_block, k);
            emit({vop::jump, 0, 0, 0, loops_.back().top});
            for (std::size_t j : loops_.back().exits) p_.code[j].x = pc();
            loops_.pop_back();
            return;
        }
        case stmt_kind::group: compile_block(st.then_block, k); return;
        case stmt_kind::leave:
            if (loops_.empty()) {
                emit({vop::leave});
            } else {
                loops_.back().exits.push_back(p_.code.size());
                emit({vop::jump});
            }
            return;
        case stmt_kind::next:
            if (loops_.empty()) emit({vop::next});
            else emit({vop::jump, 0, 0, 0, loops_.back().top});
            return;
        }
    }

    const scalar_code& c_;
    scalar_program& p_;
    int next_temp_ = 0, temps_ = 0;
    std::vector<loop_marks> loops_;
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

// The instructions of a translated code: a register per variable name (one for all the reads
// and assignments of a name) and one for `end`; false when the registers would be too many.
bool compile_code(scalar_code& c, code_kind kind) {
    scalar_program& p = c.prog;
    p.reg.assign(c.names.size(), -1);
    std::vector<const std::string*> named;
    for (std::size_t j = 0; j < c.names.size(); ++j) {
        const name_use& u = c.names[j];
        if (u.how == use::count) {
            p.reg[j] = static_cast<int>(named.size());
            named.push_back(nullptr);
            continue;
        }
        if (u.how != use::read && u.how != use::write_double) continue;
        const std::string& text = u.ref->name;
        const auto at = std::find_if(named.begin(), named.end(), [&](const std::string* n) { return n && *n == text; });
        p.reg[j] = static_cast<int>(at - named.begin());
        if (at == named.end()) named.push_back(&text);
    }
    compiler cc(c, p);
    cc.names(static_cast<int>(named.size()));
    switch (kind) {
    case code_kind::assignment: case code_kind::while_loop: cc.statement_code(c.root); break;
    case code_kind::condition: case code_kind::number: cc.expression_code(c.root); break;
    case code_kind::for_body: cc.block_code(c.root, true); break;
    }
    return cc.finish();
}

// Whether a field element is a real double scalar, as an s.v read takes it in place.
bool holds_double_scalar(const std::shared_ptr<za_obj>& e) {
    return e && e->type() == ZA_DOUBLE && e->has_payload() && e->payload<matrix<double>>().size() == 1;
}

// A field read of a struct that a member store of the same code writes could miss the store's
// value, which the registers hold until they are written back. A read of s.v takes the one
// element's double, where a member store of s writes at once: it sees every store.
bool fields_apart(const scalar_code& c) {
    for (const auto& a : c.names) {
        if (a.how != use::field || a.inputs == 1) continue;
        for (const auto& b : c.names)
            if (b.how == use::member && b.ref->name == a.ref->name) return false;
    }
    return true;
}

// numel(x) and size(x, d) read x's dimensions as the bind found them, through the callee the bind
// found: no statement of the code may store into x or into the callee's name.
bool shapes_apart(const scalar_code& c) {
    for (const auto& a : c.names) {
        if (a.how != use::shape) continue;
        const std::string& callee = static_cast<const symref&>(*a.store).name;
        for (const auto& b : c.names)
            if (b.ref && (b.ref->name == a.ref->name || b.ref->name == callee) &&
                (b.how == use::write_double || b.how == use::write_logical || b.how == use::indexed ||
                 b.how == use::member))
                return false;
    }
    return true;
}

// The translation itself, out of line: the code kept on the node is read without its frame.
[[gnu::noinline]] const scalar_code* translate_node(ast& node, code_kind kind, pcdata* frame) {
    using held = std::shared_ptr<const scalar_code>;
    translator t;
    t.frame = frame;
    bool ok = false;
    switch (kind) {
    case code_kind::assignment: {
        auto self = std::shared_ptr<ast>(std::shared_ptr<ast>(), &node);
        t.restart_next = true;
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
    ok = ok && fields_apart(t.code) && shapes_apart(t.code) && compile_code(t.code, kind);
    held code = ok ? std::make_shared<const scalar_code>(std::move(t.code)) : nullptr;
    node.attachment = code;
    return code.get();
}

const scalar_code* translate(ast& node, code_kind kind, pcdata* frame = nullptr) {
    using held = std::shared_ptr<const scalar_code>;
    if (auto* h = std::any_cast<held>(&node.attachment)) return h->get();
    // The slot holds something else (a value node's value): no code for it.
    if (node.attachment.has_value()) return nullptr;
    return translate_node(node, kind, frame);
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
    case use::field: {
        if (v->type() != ZA_STRUCT || !v->has_payload()) return nullptr;
        if (u.inputs != 1) return sym;
        // s.v: its one element a real double scalar.
        const auto* t = v->payload<structure>().find_field_table(static_cast<symref&>(*u.store).name);
        return t && t->size() == 1 && holds_double_scalar((*t)[0]) ? sym : nullptr;
    }
    case use::method: return v->type() == ZA_CLASS || v->type() == ZA_HANDLE ? sym : nullptr;
    // Objects keep the general call: their class may count its elements its own way.
    case use::shape: return held_plain_dims(*v) ? sym : nullptr;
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

method_in_place_fn method_in_place = nullptr;
method_in_place_fn call_method_in_place = nullptr;

// The steps a function body reaches: the functions its calls are bound to, its property reads.
struct callee_context {
    static constexpr bool top = false;
    struct passes {
        explicit passes(const callee_context&) {}
    };
    const bound_function& b;
    const bound_function& callee(int x) const { return *b.inner[static_cast<std::size_t>(x)]; }
    double property(int x) const { return *b.properties[static_cast<std::size_t>(x)]; }
    static int fault(int) { return 2; }
};

bool call_step(const bound_function& f, const double* r, const int* args, int n, double& out);

// The instructions of a program from `pc` over registers r: 0 when done or when a for body's
// passes are over, 1 at a for body's break, 2 when a step met a value it does not take (nothing of
// its statement has been written then). Each step jumps straight to the next one's code.
template <class Ctx>
int run_program(const scalar_program& p, double* __restrict r, Ctx& ctx, int pc) {
    static const void* const steps[] = {
        &&add, &&sub, &&mul, &&rdiv, &&ldiv, &&lt, &&gt, &&le, &&ge, &&eq, &&ne, &&both, &&either,
        &&neg, &&lnot, &&truth, &&mov, &&jump, &&jump_zero, &&jump_nonzero, &&call, &&field, &&shape, &&property,
        &&set_logical, &&set_member, &&count, &&store, &&stop, &&leave, &&next, &&done,
    };
    static_assert(sizeof steps / sizeof steps[0] == static_cast<std::size_t>(vop::done) + 1);
    const insn* const code = p.code.data();
    const int* const args = p.args.data();
    const insn* in = code + pc;
    // A for body's passes are counted here, where the counter can stay in a register; the run
    // keeps it from one call to the next.
    typename Ctx::passes passes(ctx);
#define ZV_STEP() goto* steps[static_cast<std::uint8_t>(in->op)]
#define ZV_ON() \
    ++in;       \
    ZV_STEP()
    ZV_STEP();
add:
    r[in->d] = r[in->a] + r[in->b];
    ZV_ON();
sub:
    r[in->d] = r[in->a] - r[in->b];
    ZV_ON();
mul:
    r[in->d] = r[in->a] * r[in->b];
    ZV_ON();
rdiv:
    r[in->d] = r[in->a] / r[in->b];
    ZV_ON();
ldiv:
    r[in->d] = r[in->b] / r[in->a];
    ZV_ON();
lt:
    r[in->d] = r[in->a] < r[in->b] ? 1.0 : 0.0;
    ZV_ON();
gt:
    r[in->d] = r[in->a] > r[in->b] ? 1.0 : 0.0;
    ZV_ON();
le:
    r[in->d] = r[in->a] <= r[in->b] ? 1.0 : 0.0;
    ZV_ON();
ge:
    r[in->d] = r[in->a] >= r[in->b] ? 1.0 : 0.0;
    ZV_ON();
eq:
    r[in->d] = r[in->a] == r[in->b] ? 1.0 : 0.0;
    ZV_ON();
ne:
    r[in->d] = r[in->a] != r[in->b] ? 1.0 : 0.0;
    ZV_ON();
both:
    r[in->d] = r[in->a] != 0 && r[in->b] != 0 ? 1.0 : 0.0;
    ZV_ON();
either:
    r[in->d] = r[in->a] != 0 || r[in->b] != 0 ? 1.0 : 0.0;
    ZV_ON();
neg:
    r[in->d] = -r[in->a];
    ZV_ON();
lnot:
    r[in->d] = r[in->a] == 0 ? 1.0 : 0.0;
    ZV_ON();
truth:
    r[in->d] = r[in->a] != 0 ? 1.0 : 0.0;
    ZV_ON();
mov:
    r[in->d] = r[in->a];
    ZV_ON();
jump:
    in = code + in->x;
    ZV_STEP();
jump_zero:
    in = r[in->a] == 0 ? code + in->x : in + 1;
    ZV_STEP();
jump_nonzero:
    in = r[in->a] != 0 ? code + in->x : in + 1;
    ZV_STEP();
call:
    if (!call_step(ctx.callee(in->x), r, args + in->a, in->b, r[in->d])) return ctx.fault(in->k);
    ZV_ON();
field:
    if constexpr (Ctx::top)
        if (!ctx.field(in->x, r[in->a], r[in->d])) return ctx.fault(in->k);
    ZV_ON();
shape:
    if constexpr (Ctx::top)
        if (!ctx.shape(in->x, in->b != 0, r[in->a], r[in->d])) return ctx.fault(in->k);
    ZV_ON();
property:
    if constexpr (!Ctx::top) r[in->d] = ctx.property(in->x);
    ZV_ON();
set_logical:
    if constexpr (Ctx::top) ctx.set_logical(in->x, r[in->a]);
    ZV_ON();
set_member:
    if constexpr (Ctx::top) ctx.set_member(in->x, r[in->a]);
    ZV_ON();
count:
    if constexpr (Ctx::top) r[in->d] = ctx.count(in->x);
    ZV_ON();
store:
    if constexpr (Ctx::top)
        if (!ctx.store(in->x, r[in->a], r[in->b])) return ctx.fault(in->k);
    ZV_ON();
stop:
    if constexpr (Ctx::top) ctx.stop();
    ZV_ON();
leave:
    return 1;
next:
    // The next pass of a for body, when there is one, starts at the body's first step.
    if constexpr (Ctx::top)
        if (passes.next(r)) {
            in = code;
            ZV_STEP();
        }
    return 0;
done:
    return 0;
#undef ZV_ON
#undef ZV_STEP
}

// The value of a leaf form on operand values x and y, as its step computes it.
[[gnu::always_inline]] inline double leaf_value(const scalar_program::leaf_form& l, double x, double y) {
    switch (l.op) {
    case vop::add: return x + y;
    case vop::sub: return x - y;
    case vop::mul: return x * y;
    case vop::rdiv: return x / y;
    case vop::ldiv: return y / x;
    case vop::neg: return -x;
    default: return x;
    }
}

// A bound function body over its registers, its inputs set: false when it met a value it does
// not take.
bool run_body_in_place(const bound_function& b, double* regs, double& out) {
    const scalar_function& f = *b.f;
    const scalar_program& p = *f.program;
    if (const auto& l = p.leaf; l.on) {
        out = leaf_value(l, l.a >= 0 ? regs[l.a] : l.ka, l.b >= 0 ? regs[l.b] : l.kb);
        return true;
    }
    for (const auto& [k, v] : f.fixed) regs[static_cast<std::size_t>(k)] = v;
    // A few each: plain loops rather than calls.
    const double* k = p.constants.data();
    for (std::size_t j = 0, n = p.constants.size(); j < n; ++j) regs[static_cast<std::size_t>(p.first_constant) + j] = k[j];
    callee_context ctx{b};
    if (run_program(p, regs, ctx, 0) == 2) return false;
    out = regs[p.result];
    return true;
}

// A call of a function run in place, its registers of its own: out of line, so that its room on
// the stack is taken only by calls.
[[gnu::noinline]] bool call_in_place(const bound_function& b, const double* r, const int* args, int n, double& out) {
    std::array<double, scalar_run::max_registers> regs;
    for (int j = 0; j < n; ++j) regs[static_cast<std::size_t>(j)] = r[args[j]];
    return run_body_in_place(b, regs.data(), out);
}

[[gnu::always_inline]] inline bool call_step(const bound_function& f, const double* r, const int* args, int n,
                                             double& out) {
    if (const scalar_rule* rule = f.rule) {
        const double x = r[args[0]];
        const double y = n > 1 ? r[args[1]] : 0.0;
        if (rule->real_for && !rule->real_for(x, y)) return false;
        out = n > 1 ? rule->two(x, y) : rule->one(x);
        return true;
    }
    if (const auto& l = f.f->program->leaf; l.on) {
        out = leaf_value(l, l.a >= 0 ? r[args[l.a]] : l.ka, l.b >= 0 ? r[args[l.b]] : l.kb);
        return true;
    }
    return call_in_place(f, r, args, n, out);
}

}  // namespace

// The steps of a bound code that reach the run: its slots, stores and stop checks.
struct scalar_run::top_context {
    static constexpr bool top = true;
    scalar_run& run;
    yy::scanner* s;
    const bound_function& callee(int x) const { return *static_cast<const bound_function*>(run.slots_[x]); }
    static double property(int) { return 0; }
    int fault(int k) const {
        run.fault_at_ = k;
        return 2;
    }
    bool field(int x, double k, double& out) const {
        const field_read& f = *static_cast<const field_read*>(run.slots_[x]);
        if (!(k >= 1.0) || k > static_cast<double>(f.count)) return false;
        const long i = static_cast<long>(k);
        if (static_cast<double>(i) != k) return false;
        const za_obj* e = f.elements[i - 1].get();
        if (!e || e->type() != ZA_DOUBLE || !e->has_payload()) return false;
        const auto& m = e->payload<matrix<double>>();
        if (m.size() != 1) return false;
        out = m.data()[0];
        return true;
    }
    // numel(x), or size(x, d) for a whole d >= 1 (as the builtin's own reading of d); false for a
    // value or a d the general call must take.
    bool shape(int x, bool sized, double d, double& out) const {
        const za_obj* v = static_cast<symbol*>(run.slots_[x])->value.get();
        const std::vector<long>* dims = v ? held_plain_dims(*v) : nullptr;
        if (!dims) return false;
        if (!sized) {
            long p = 1;
            for (long e : *dims) p *= e;
            out = static_cast<double>(p);
            return true;
        }
        if (!(d >= 1 && d <= 1e15) || d != static_cast<double>(static_cast<long>(d))) return false;
        const auto at = static_cast<std::size_t>(d) - 1;
        out = static_cast<double>(at < dims->size() ? (*dims)[at] : 1);
        return true;
    }
    // A logical target without a slot is the new variable of assign_fresh, which takes the value.
    void set_logical(int x, double v) const {
        if (bool* b = static_cast<bool*>(run.slots_[x])) *b = v != 0;
    }
    void set_member(int x, double v) const { *static_cast<double*>(run.slots_[x]) = v; }
    double count(int statement) const { return run.count_of(statement); }
    bool store(int statement, double index, double v) const { return run.store(statement, index, v); }
    void stop() const { run.stop_checks(*s); }
    // The passes of run_range, the one under way kept in the run whichever way the program
    // returns.
    class passes {
    public:
        explicit passes(top_context& c)
            : c_(c), k_(c.run.range_.k), count_(c.run.range_.count), step_(c.run.range_.step), a_(c.run.range_.a),
              reg_(c.run.range_.reg), single_(c.run.range_.single), box_(stop_requests_box) {}
        passes(const passes&) = delete;
        passes& operator=(const passes&) = delete;
        ~passes() { c_.run.range_.k = k_; }
        // On to the next pass: false when the passes are done.
        [[gnu::always_inline]] bool next(double* r) {
            if (++k_ >= count_) return false;
            r[reg_] = single_ ? static_cast<double>(static_cast<float>(k_) * static_cast<float>(step_) +
                                                                 static_cast<float>(a_))
                                           : static_cast<double>(k_) * step_ + a_;
            if (box_.get_state_quit() || box_.get_sigint() || box_.get_system_stop()) [[unlikely]] {
                c_.run.range_.k = k_;
                c_.run.raised_stops(*c_.s);
            }
            return true;
        }

    private:
        top_context& c_;
        long long k_, count_;
        double step_, a_;
        int reg_;
        bool single_;
        CommandMailbox& box_;
    };
    static double pass_value(const range& g) {
        return g.single ? static_cast<double>(static_cast<float>(g.k) * static_cast<float>(g.step) +
                                              static_cast<float>(g.a))
                        : static_cast<double>(g.k) * g.step + g.a;
    }
};

bool run_bound(const bound_function& bound, const double* args, double& result) {
    if (bound.rule) {
        const scalar_rule& rule = *bound.rule;
        const double y = rule.inputs > 1 ? args[1] : 0.0;
        if (rule.real_for && !rule.real_for(args[0], y)) return false;
        result = rule.inputs > 1 ? rule.two(args[0], y) : rule.one(args[0]);
        return true;
    }
    std::array<double, scalar_run::max_registers> regs;
    for (std::size_t j = 0, n = bound.f->inputs; j < n; ++j) regs[j] = args[j];
    return run_body_in_place(bound, regs.data(), result);
}

void set_method_in_place(method_in_place_fn fn) { method_in_place = fn; }
void set_call_method_in_place(method_in_place_fn fn) { call_method_in_place = fn; }

bool run_in_place(const bound_function& bound, std::size_t inputs, const input_values& args, double& result,
                  std::size_t skip) {
    const scalar_function& f = *bound.f;
    if (!f.calls.empty() || bound.properties.size() != f.properties.size() || args.size() != inputs + skip ||
        inputs > max_call_inputs)
        return false;
    std::array<double, scalar_run::max_registers> regs;
    for (std::size_t j = 0; j < inputs; ++j) {
        const auto& a = args[skip + j];
        if (!a || a->type() != ZA_DOUBLE || a->payload<matrix<double>>().size() != 1) return false;
        regs[j] = a->payload<matrix<double>>().data()[0];
    }
    return run_body_in_place(bound, regs.data(), result);
}

bool run_in_place(const scalar_function& f, std::size_t inputs, const input_values& args, double& result,
                  std::size_t skip) {
    if (!f.properties.empty()) return false;
    bound_function bound;
    // Shares the function without owning it: `f` outlives the run.
    bound.f = std::shared_ptr<const scalar_function>(std::shared_ptr<const scalar_function>(), &f);
    return run_in_place(bound, inputs, args, result, skip);
}

int scalar_run::exec(int pc, yy::scanner* s) {
    top_context ctx{*this, s};
    return run_program(code_->prog, r_.data(), ctx, pc);
}

void scalar_run::write_back() const noexcept {
    for (int j = 0; j < write_count_; ++j) *writes_[j].first = r_[static_cast<std::size_t>(writes_[j].second)];
}

void scalar_run::read_in() noexcept {
    for (int j = 0; j < read_count_; ++j) r_[static_cast<std::size_t>(reads_[j].second)] = *reads_[j].first;
}

[[gnu::noinline]] void scalar_run::raised_stops(yy::scanner& s) {
    // The request's own check sees the variables as the statements left them.
    write_back();
    check_stop_requests(s);
    read_in();
}

[[gnu::always_inline]] inline void scalar_run::stop_checks(yy::scanner& s) {
    CommandMailbox& box = stop_requests_box;
    if (box.get_state_quit() || box.get_sigint() || box.get_system_stop()) [[unlikely]]
        raised_stops(s);
}

bool scalar_run::bind(const scalar_code& code, pcdata& frame, int skip) {
    settle();
    callees_.clear();
    unbound_ = nullptr;
    if (code.refused) return false;
    const scalar_program& p = code.prog;
    read_count_ = 0;
    write_count_ = 0;
    std::size_t fields = 0;
    const std::size_t n = code.names.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (static_cast<int>(i) == skip) {
            slots_[i] = nullptr;
            continue;
        }
        const name_use& u = code.names[i];
        if (u.how == use::count) continue;  // a register, set before each subscript is evaluated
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
            // A function that may meet values it does not take stands only where the general
            // evaluation can take the statement over.
            if (f && f->may_fault && !u.restartable) {
                f = nullptr;
                lasting = true;
            }
            if (!f) {
                code.refused = lasting;
                return false;
            }
            slots_[i] = f.get();
            callees_.push_back(std::move(f));
            continue;
        }
        void* at = element_of(u, frame);
        if (!at) {
            unbound_ = &code;
            failed_at_ = i;
            // A call after it that can never be run in place refuses the code now, so that a loop
            // does not try the bind again pass after pass.
            if (!code.calls_looked) {
                code.calls_looked = true;
                for (std::size_t j = i + 1; j < n && !code.refused; ++j) {
                    const name_use& c = code.names[j];
                    if (c.how != use::call || c.object_arg >= 0 || static_cast<int>(j) == skip) continue;
                    bool lasting = false;
                    const auto f = scalar_function_of(frame, c.ref->name, c.inputs, lasting);
                    if (!f) code.refused = lasting;
                }
            }
            return false;
        }
        switch (u.how) {
        case use::method: {
            bool lasting = false;
            const value_ptr& object = static_cast<symbol*>(at)->value;
            auto f = method_in_place ? method_in_place(frame, *object, static_cast<symref&>(*u.store).name, u.store,
                                                       u.inputs, lasting)
                                     : nullptr;
            if (!f) {
                code.refused = lasting;
                return false;
            }
            at = f.get();
            callees_.push_back(std::move(f));
            break;
        }
        case use::shape:
            if (!shape_callee_fits(frame, static_cast<symref&>(*u.store).name, u.inputs)) {
                code.refused = true;
                return false;
            }
            break;
        case use::field: {
            const structure& st = static_cast<symbol*>(at)->value->payload<structure>();
            const structure::field_table* table = st.find_field_table(static_cast<symref&>(*u.store).name);
            // s.v binds only while it holds a real double scalar: a vector or text kept in a field
            // is read by the general evaluation without a run that meets it first.
            if (!table || !table->is_standard_format() ||
                (u.inputs == 1 && (table->size() != 1 || !holds_double_scalar((*table)[0])))) {
                unbound_ = &code;
                failed_at_ = i;
                return false;
            }
            fields_[fields] = {table->data(), table->size()};
            at = &fields_[fields++];
            break;
        }
        case use::read: case use::write_double: {
            auto* element = static_cast<double*>(at);
            const int reg = p.reg[i];
            reads_[static_cast<std::size_t>(read_count_++)] = {element, reg};
            if (u.how == use::write_double) writes_[static_cast<std::size_t>(write_count_++)] = {element, reg};
            break;
        }
        default: break;
        }
        slots_[i] = at;
    }
    code_ = &code;
    std::copy(p.constants.begin(), p.constants.end(), r_.begin() + p.first_constant);
    read_in();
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

double scalar_run::count_of(int statement) const {
    const stmt& st = code_->stmts[static_cast<std::size_t>(statement)];
    auto& sym = *static_cast<symbol*>(slots_[static_cast<std::size_t>(st.slot)]);
    // An array the variable does not own alone fails the store that follows.
    const matrix<double>* own = own_doubles(sym);
    if (!own) return 0;
    return static_cast<double>(pending_ == &sym ? pending_count_ : own->size());
}

// x(k) = v into the variable's own array: an element inside it, or one appended to a vector (or
// an empty array). False, with nothing changed, for any other subscript (an error or a larger
// growth: the general evaluation's). Appends of a for body take the dims on only when the code
// hands over (settle), the elements being written into the spare room reserved for them.
bool scalar_run::store(int statement, double index, double v) {
    const stmt& st = code_->stmts[static_cast<std::size_t>(statement)];
    auto& sym = *static_cast<symbol*>(slots_[static_cast<std::size_t>(st.slot)]);
    // Checked again at every store: a general statement in between may have shared the array.
    matrix<double>* own = own_doubles(sym);
    if (!own) return false;
    matrix<double>& m = *own;
    const long n = pending_ == &sym ? pending_count_ : m.size();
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
    if (exec(0, nullptr) == 2) return false;
    write_back();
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

scalar_run::pass scalar_run::general_step(yy::scanner& s, pcdata& frame, value_ptr& result, int& pc) {
    // The step needs the general evaluation (an error, a larger growth, a shared array, a value
    // the code does not take); the code goes on after its statement when the names bind again,
    // else the rest of the pass is general.
    const scalar_code& c = *code_;
    const block& top = c.blocks[static_cast<std::size_t>(c.root)];
    const int at = fault_at_;
    settle();
    write_back();
    pass how = pass::next;
    const auto general = [&](int j) {
        const stmt& t = c.stmts[static_cast<std::size_t>(c.order[static_cast<std::size_t>(top.begin + j)])];
        return run_general(s, frame, t.list->children[static_cast<std::size_t>(t.position)], result, how);
    };
    if (!general(at)) return how == pass::next ? pass::unbound : how;
    if (bind(c, frame)) {
        pc = c.prog.start[static_cast<std::size_t>(at + 1)];
        return pass::next;
    }
    for (int j = at + 1; j < top.end - top.begin; ++j)
        if (!general(j)) return how == pass::next ? pass::unbound : how;
    return pass::unbound;
}

scalar_run::pass scalar_run::run_range(yy::scanner& s, pcdata& frame, value_ptr& result, long long& i,
                                        long long count, double step, double a, bool single) {
    if (i >= count) return pass::next;
    keep_pending_ = true;
    range_ = {i, count, step, a, single, code_->prog.reg[0]};
    r_[static_cast<std::size_t>(range_.reg)] = top_context::pass_value(range_);
    stop_checks(s);
    // The passes run in the code, each after the stop checks; a statement that needs the general
    // evaluation is run there, and the code goes on after it while the names bind.
    int pc = 0;
    for (;;) {
        const int end = exec(pc, &s);
        if (end != 2) {
            write_back();
            i = end == 0 ? count : range_.k + 1;
            return end == 0 ? pass::next : pass::leave;
        }
        const pass how = general_step(s, frame, result, pc);
        if (how != pass::next) {
            // The general evaluation wrote what it changed: nothing of the registers is left over.
            i = range_.k + 1;
            return how;
        }
    }
}

bool scalar_run::test() {
    exec(0, nullptr);
    return r_[static_cast<std::size_t>(code_->prog.result)] != 0;
}

double scalar_run::number() {
    exec(0, nullptr);
    return r_[static_cast<std::size_t>(code_->prog.result)];
}

void scalar_run::run_while(yy::scanner& s) {
    exec(0, &s);
    write_back();
}

const scalar_code* assignment_code(ast& statement, pcdata* frame) {
    return translate(statement, code_kind::assignment, frame);
}
const scalar_code* condition_code(ast& condition, pcdata* frame) {
    return translate(condition, code_kind::condition, frame);
}
const scalar_code* number_code(ast& expression) { return translate(expression, code_kind::number); }
const scalar_code* for_body_code(ast& for_node, pcdata* frame) {
    return translate(for_node, code_kind::for_body, frame);
}
const scalar_code* while_code(ast& while_node, pcdata* frame) {
    return translate(while_node, code_kind::while_loop, frame);
}
bool refused_code(const scalar_code& code) { return code.refused; }

namespace {

// The thread's spares through a plain pointer in the static TLS block, set when they are made:
// one load a use, where the variable itself takes a TLS lookup call.
constinit thread_local __attribute__((tls_model("initial-exec"))) std::vector<value_ptr>* t_spare_doubles = nullptr;

[[gnu::noinline]] std::vector<value_ptr>& make_spare_doubles() {
    thread_local std::vector<value_ptr> spares;
    t_spare_doubles = &spares;
    return spares;
}

std::vector<value_ptr>& spare_doubles() {
    std::vector<value_ptr>* spares = t_spare_doubles;
    return spares ? *spares : make_spare_doubles();
}

}  // namespace

void keep_spare_double(value_ptr& v) {
    if (!is_unshared_scalar<double>(v)) return;
    auto& spares = spare_doubles();
    if (spares.size() < 64) spares.push_back(std::move(v));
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
    const stmt& st = code.stmts[static_cast<std::size_t>(code.root)];
    if (st.kind != stmt_kind::assign) return false;
    // The target is the code's last name: when the bind before failed there, the others are bound.
    const auto slot = static_cast<std::size_t>(st.slot);
    const bool failed_here = unbound_ == &code;
    const bool rest_bound = failed_here && failed_at_ == slot && slot + 1 == code.names.size();
    // A bind that failed at another name fails there again: nothing has changed since.
    if (failed_here && failed_at_ != slot) return false;
    if (rest_bound) {
        // The bind stopped at the target: the rest of it, without the target.
        slots_[slot] = nullptr;
        code_ = &code;
        std::copy(code.prog.constants.begin(), code.prog.constants.end(), r_.begin() + code.prog.first_constant);
        read_in();
    } else if (!bind(code, frame, st.slot)) {
        return false;
    }
    // The target has no element: the value stays in its register.
    if (exec(0, nullptr) == 2) return false;
    const double v = r_[static_cast<std::size_t>(code.prog.result)];
    value_ptr made = st.logical ? std::make_shared<za_obj>(v != 0) : spare_double(v);
    // As the general assignment to a name binds its value.
    symref& ref = *code.names[slot].ref;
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

// The leaf form of a compiled function body (see scalar_program::leaf), when it has one.
void set_leaf_form(scalar_program& p, const scalar_function& f) {
    const std::size_t n = p.code.size();
    if (n == 0 || n > 2 || p.code[n - 1].op != vop::done || f.inputs > max_call_inputs) return;
    // Where register r's value comes from: an input, a captured value or a constant.
    const auto source = [&](int r, int& input, double& k) {
        if (r >= 0 && static_cast<std::size_t>(r) < f.inputs) {
            input = r;
            return true;
        }
        input = -1;
        for (const auto& [place, v] : f.fixed)
            if (place == r) {
                k = v;
                return true;
            }
        const int c = r - p.first_constant;
        if (c < 0 || static_cast<std::size_t>(c) >= p.constants.size()) return false;
        k = p.constants[static_cast<std::size_t>(c)];
        return true;
    };
    scalar_program::leaf_form l;
    if (n == 1) {
        if (!source(p.result, l.a, l.ka)) return;
    } else {
        const insn& in = p.code[0];
        switch (in.op) {
        case vop::add: case vop::sub: case vop::mul: case vop::rdiv: case vop::ldiv:
            if (!source(in.b, l.b, l.kb)) return;
            [[fallthrough]];
        case vop::neg:
            if (in.d != p.result || !source(in.a, l.a, l.ka)) return;
            break;
        default: return;
        }
        l.op = in.op;
    }
    l.on = true;
    p.leaf = l;
}

// The instructions of a function body over its places (inputs first), the property reads and
// calls through the bound function; false when the registers would be too many.
bool compile_function(scalar_function& f) {
    auto p = std::make_shared<scalar_program>();
    p->reg = f.local_of_name;
    compiler cc(*f.code, *p);
    cc.names(static_cast<int>(f.locals));
    if (f.block < 0) {
        cc.expression_code(f.expr);
    } else {
        cc.block_code(f.block, false);
        p->result = f.output;
    }
    if (!cc.finish()) return false;
    set_leaf_form(*p, f);
    f.program = std::move(p);
    return true;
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
    f->inputs = inputs.size();
    if (!compile_function(*f)) return nullptr;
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
    f->inputs = params.size();
    if (!compile_function(*f)) return nullptr;
    return f;
}

bool scalar_run::stays_unfit(const scalar_code& code, pcdata& frame) {
    return code.unfit >= 0 && !element_of(code.names[static_cast<std::size_t>(code.unfit)], frame);
}

bool scalar_run::bind_fit(const scalar_code& code, pcdata& frame) {
    if (stays_unfit(code, frame)) return false;
    if (bind(code, frame)) {
        code.unfit = -1;
        return true;
    }
    code.unfit = failed_name(code);
    return false;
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
    const scalar_code* code = assignment_code(statement, &frame);
    if (!code || code->refused) return false;
    return run_assignment_code(s, frame, code);
}


std::unique_ptr<bound_function> builtin_scalar_function(const symbol& sym, std::size_t inputs) {
    if (sym.type != sym_builtin || !sym.builtin || sym.file != sym.name || inputs < 1 || inputs > 2) return nullptr;
    // A stand-in for a builtin whose library is not opened yet opens it: its rules are noted then.
    const BuiltinFunction fn = builtin_behind(sym.builtin);
    const scalar_rule* rule = find_scalar_rule(sym.name, static_cast<int>(inputs));
    if (!rule || rule->builtin != fn || !builtin_reached_directly(sym.name, fn)) return nullptr;
    auto bound = std::make_unique<bound_function>();
    bound->rule = rule;
    bound->may_fault = rule->real_for != nullptr;
    return bound;
}

}  // namespace zelv
