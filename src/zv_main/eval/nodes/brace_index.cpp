// Brace reads c{i, ...} and brace stores c{i, ...} = v, chained targets such as c{1}{2} = v and
// s.f{2} = v included.

#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/member_access.hpp"

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <stdexcept>

namespace zelv {

namespace {

// The internal table is asked first, so an internal function hides a shared one of the same name.
// The result is null when neither table has it, which call_entry turns into an error.
BuiltinFunction internal_or_shared(const char* name) {
    if (BuiltinFunction fn = lookup_internal_function(name)) return fn;
    return find_builtin(name);
}

// Callers keep fn in a static, so a builtin missing at the first lookup stays null and throws here
// on each call. Callers invoke this inside a try, which reports the throw at the node.
void call_entry(BuiltinFunction fn, const char* name, input_values& in, output_values& out) {
    if (!fn) throw std::runtime_error(format_message(kernel_gettext("内部错误：'%s' 函数没有实现。"), name));
    fn(in, out);
}

// The node and frame serve as identity only and are compared by address; value keeps the container
// alive while its subscripts are evaluated.
struct indexed_entry {
    const ast* node;
    const pcdata* frame;
    value_ptr value;
};

std::vector<indexed_entry>& indexed_stack() {
    thread_local std::vector<indexed_entry> stack;
    return stack;
}

// The range test relies on the enumerator order: a type placed between ZA_INT8 and ZA_LOGICAL
// counts as numeric here.
bool is_numeric_or_text_empty(const za_obj& v) {
    const int t = v.type();
    return ((t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING) && value_is_empty(v);
}

// Each call makes a new object, because the stores below write into it in place.
value_ptr new_empty_cell() { return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), static_cast<const void*>(nullptr)); }

}  // namespace

indexed_value_scope::indexed_value_scope(const ast* node, const pcdata* frame, value_ptr value) {
    indexed_stack().push_back({node, frame, std::move(value)});
}

// Pops whatever entry is on top, so scopes must end in reverse order of their construction and on
// the thread that made them.
indexed_value_scope::~indexed_value_scope() { indexed_stack().pop_back(); }

// Searches from the innermost entry outwards. The frame is compared too, since a recursive
// function can have the same node under evaluation in several frames with different containers.
// Null means no such read is under way.
value_ptr indexed_value_scope::find(const ast* node, const pcdata* frame) {
    const auto& stack = indexed_stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (it->node == node && it->frame == frame) return it->value;
    return nullptr;
}

value_ptr eval_cell_get(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    if (node->children.size() < 2) return eval_child(s, frame, *node, 0);
    const auto& args = child(*node, 1);
    if (!args) {
        return report_error(frame, node,
                            kernel_gettext("无效表达式。执行函数调用或对变量取下标时，应该用圆括号。使用花括号索引时应至少有一个参数。"));
    }
    // Copied rather than referenced, so that the base node outlives a change to the tree made
    // while it is evaluated.
    const std::shared_ptr<ast> base = child(*node, 0);
    bool peeked = false;
    if (base && base->kind == node_name) {
        auto* ref = static_cast<symref*>(base.get());
        auto sym = ref->get(frame);
        if (sym->type != sym_variable) {
            return report_error(frame, node,
                                format_message(kernel_gettext("不支持使用花括号索引对函数返回值进行访问。请将函数 '%s' "
                                                              "的返回值赋值为变量，然后对该变量使用花括号索引。"),
                                               ref->name.c_str()));
        }
        // A cell variable read by peeked subscripts: the element without a copy of the cell's value.
        if (sym->value && !base->out && !is_asgn_target(node)) {
            if (value_ptr element = peeked_cell_element(frame, args.get(), *sym->value)) return element;
            peeked = true;
        }
    }
    value_ptr container;
    try {
        container = run_statement(s, frame, base);
    } catch (const std::exception&) {
        return make_error_value();
    }
    if (is_error(*container)) return container;
    const bool target = is_asgn_target(node);
    if (is_void(*container)) {
        // Under an assignment a missing container is passed on as void, which
        // eval_cell_set_alternative takes as an empty cell; in a plain read it is an error.
        if (is_asgn_target(base)) return make_void_value();
        return report_error(frame, node, kernel_gettext("不支持花括号类型的索引。"));
    }

    // A variable's value was peeked above already.
    if (!target && !peeked)
        if (value_ptr element = peeked_cell_element(frame, args.get(), *container)) return element;
    // `end` inside the braces reads the value from here: the expression is evaluated once.
    indexed_value_scope indexed(node.get(), &frame, container);
    call_vectors v;
    // The builtin takes the container first and the subscripts after it: c{2,3} gives the inputs
    // c, 2, 3.
    v.in().push_back(container);
    if (value_ptr error = child_values_error(s, frame, args, v.in(), 0)) return error;
    v.out().push_back(make_void_value());
    static const BuiltinFunction get_lhs = lookup_internal_function("brace_get_lhs");
    static const BuiltinFunction get = internal_or_shared("brace_get");
    try {
        if (target) call_entry(get_lhs, "brace_get_lhs", v.in(), v.out());
        else call_entry(get, "brace_get", v.in(), v.out());
    } catch (const std::exception& e) {
        return report_error(frame, node, zelv::internal::error_text(e));
    }
    return v.out()[0];
}

namespace {

// Stores through a chained target one level at a time. For c{1}{2} = v, it reads c{1}, puts v at 2
// in a copy R, then runs c{1} = R. With a deeper chain that write-back has a chained base again,
// so eval_cell_set comes back here until the base is a plain name.
value_ptr eval_cell_set_alternative(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node,
                                    const value_ptr& value) {
    const std::shared_ptr<ast> inner = child(*node, 0);
    value_ptr current = run_statement(s, frame, inner);
    if (is_error(*current)) return current;
    // A private holder: the store below must not reach a value shared with the variable.
    value_ptr box = (is_void(*current) || is_numeric_or_text_empty(*current)) ? new_empty_cell()
                                                                             : std::make_shared<za_obj>(*current);
    // This node shares box with the input list, so the builtin's in-place store shows up in the
    // write-back; the output slot is not read.
    auto ref = make_value_node(box, inner.get());

    call_vectors v;
    v.in().push_back(box);
    {
        // Only the subscripts need `end`, so the scope closes before the store.
        indexed_value_scope indexed(node.get(), &frame, box);
        if (value_ptr error = child_values_error(s, frame, child(*node, 1), v.in(), 0)) return error;
    }
    v.in().push_back(value);
    v.out().push_back(nullptr);
    static const BuiltinFunction set = internal_or_shared("brace_set");
    try {
        call_entry(set, "brace_set", v.in(), v.out());
    } catch (const std::exception& e) {
        return report_error(frame, node, zelv::internal::error_text(e));
    }
    v.in().clear();

    // Write the updated container back one level out: c{1} = R or s.f = R.
    auto back = std::make_shared<ast>(*inner);
    // The copy already has the container and its subscript or member as children; adding ref as
    // the third child turns the read into a store.
    back->kind = inner->kind == node_cell_get ? node_cell_set : node_struct_set;
    back->children.push_back(ref);
    back->set_loc();
    // Display is left to the write-back, so the statement's output setting moves there.
    back->out = node->out;
    back->parent = node->parent;
    relink_guard relink_inner(inner.get());
    return run_statement(s, frame, back);
}

}  // namespace

// Evaluates the right side first, then the subscripts, and looks up the variable last. The result
// is the whole updated container, not the stored element.
value_ptr eval_cell_set(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    if (node->children.size() < 3) throw std::runtime_error(kernel_gettext("非法的对cell的元素赋值表达式。"));
    if (!node->children[2]) throw std::runtime_error(kernel_gettext("赋值的右端项无法求值。"));
    if (!node->children[1] || node->children[1]->children.empty())
        throw std::runtime_error(kernel_gettext("cell 的 index 不能为空。"));
    if (!node->children[0]) throw std::runtime_error(kernel_gettext("无法对左值赋值。"));

    value_ptr value = run_statement(s, frame, node->children[2]);
    if (is_error(*value)) return value;
    if (is_void(*value)) {
        return report_error(frame, node, kernel_gettext("赋值右端项为空值，无法完成赋值。"));
    }
    const auto& base = node->children[0];
    if (base->kind == node_cell_get || base->kind == node_struct_get)
        return eval_cell_set_alternative(s, frame, node, value);
    if (base->kind != node_name) {
        return report_error(frame, node, kernel_gettext("不支持对表达式产生的中间结果使用花括号进行索引赋值。"));
    }

    call_vectors v;
    // Slot 0 waits for the container, because subscripts may run code that rebinds the variable.
    // For c{2} = v the list grows from null to null, 2, v and ends as c, 2, v.
    v.in().push_back(nullptr);
    if (value_ptr error = child_values_error(s, frame, node->children[1], v.in(), 0)) return error;
    v.in().push_back(value);

    auto* ref = static_cast<symref*>(base.get());
    std::shared_ptr<symbol> sym = ref->get(frame);
    force_variable_symbol(frame, sym);
    if (sym->type != sym_variable) sym = ref->get_var(frame);
    // An unset variable or an empty double becomes a cell, so c = [] followed by c{1} = v works.
    // Other empty values reach the builtin unchanged.
    if (!sym->value || is_void(*sym->value) ||
        (sym->value->type() == ZA_DOUBLE && value_is_empty(*sym->value))) {
        set_variable(frame, sym, new_empty_cell());
        // set_variable may have put a new symbol in sym, and the name node must follow it.
        ref->cached = sym;
    }
    // The holder is unshared first so that the store changes this variable alone; the payload
    // is copied only when another value shares it.
    if (sym->value.use_count() > 1) sym->value = std::make_shared<za_obj>(*sym->value);
    // This adds a second handle on the value, so the sharing test has to come before it;
    // afterwards the count would always exceed one.
    v.in()[0] = sym->value;
    v.out().push_back(nullptr);
    static const BuiltinFunction set = internal_or_shared("brace_set");
    try {
        call_entry(set, "brace_set", v.in(), v.out());
    } catch (const std::exception& e) {
        return report_error(frame, node, zelv::internal::error_text(e));
    }
    if (node->out) display_symbol(sym);
    return sym->value;
}

}  // namespace zelv
