/*
 * Parses source text without running it and reads facts off the resulting tree. run_source_check
 * feeds the text through scanner and parser one unit at a time and, when asked to collect, hangs
 * the units under one root node. The two collectors then walk that root: one gathers variable
 * names, using parent links to tell assignment targets from uses and the check's body to see what
 * already resolves; the other gathers calls of message. The collectors therefore need a finished
 * check with collect set, and the parent links must be in place before names are judged.
 */
#include "eval/checks/source_checks.hpp"

#include "eval/nodes/evaluator.hpp"
#include "eval/workspace.hpp"
#include "parse/language_parser.hpp"
#include "parse/language_scanner.hpp"
#include "parse/text_scanner.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_ast_base/symref.hpp>
#include <zelvara/zv_ast_base/text_node.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <deque>
#include <set>
#include <stdexcept>

namespace zelv {

namespace {

// Compares by node identity, and a parent with too few children simply gives false, so callers can
// ask for any position.
bool is_child(const ast& parent, const ast* node, std::size_t i) {
    return i < parent.children.size() && parent.children[i].get() == node;
}

// The output list of a call with targets, or the left side of an assignment.
bool is_target_list(const ast& list) {
    // Only position 0 counts: the same kind of list further along holds arguments or values, not
    // targets.
    if (list.kind != node_list && list.kind != node_horz_list) return false;
    const ast* p = list.parent;
    return p && is_child(*p, &list, 0) && (p->kind == node_multiple_func || p->kind == node_asgn);
}

// An assignment target, seen from the name up through calls, lists and indexing. The parser
// puts the targets of `y = f(x)` and `[a, b] = ...` in the call's or assignment's first child,
// so every element of such a list is a target.
bool assigned_name(const ast& name) {
    const ast* x = &name;
    // Climbs until an ancestor decides. If a call is the first child of an assignment, its callee
    // (child 1) passes through the call and is found to be a target, while a name among its
    // arguments (child 2) stops at the call with false.
    for (const ast* p = x->parent; p; x = p, p = p->parent) {
        if (is_target_list(*p)) return true;
        if (p->kind == node_multiple_func) {
            if (is_child(*p, x, 0)) return true;
            if (!is_child(*p, x, 1)) return false;
            continue;
        }
        if (!is_child(*p, x, 0)) return false;
        switch (p->kind) {
        case node_asgn: case node_cell_set: case node_struct_set: return true;
        // These kinds leave the question open, so the climb goes on; any other kind ends it,
        // because a name inside it is being read.
        case node_list: case node_horz_list: case node_cell_get: case node_struct_get: break;
        default: return false;
        }
    }
    return false;
}

// A function, or a variable with a value or declared by the body; the scanner leaves void
// placeholders for the names it meets, and those resolve to nothing.
bool resolves(pcdata& frame, const std::string& name) {
    const auto s = internal::lookup_symbol(frame, name, 255, false, true);
    if (!s) return false;
    if (s->type != sym_variable) return true;
    // A variable counts as resolved once it is declared, even before it has a value.
    return s->is_declared || (s->value && s->value->type() != ZA_VOID);
}

// Decides whether an unresolved name is a variable at all. As second child of a struct access, a
// name without the paren flag is the field's own name and is left out; with the flag it is read as
// a variable and counts. Names in a name chain are left out too.
bool unresolved_name_counts(const ast& name) {
    const ast* p = name.parent;
    if (!p) return true;
    if (p->kind == node_struct_get || p->kind == node_struct_set)
        return !(is_child(*p, &name, 1) && !name.paren);
    return p->kind != node_name_chain;
}

// The vector keeps the order of first appearance and the set rejects repeats: adding b, a, b gives
// b, a.
struct name_list {
    std::vector<std::string> names;
    std::set<std::string> seen;
    void add(const std::string& n) {
        if (seen.insert(n).second) names.push_back(n);
    }
    void add_parameters(const std::shared_ptr<ast>& list) {
        if (!list) return;
        for (const auto& c : list->children)
            if (c && c->kind == node_name) add(static_cast<const symref&>(*c).name);
    }
};

// Returns a reference, so the empty fallback has to be a static; a temporary would be gone when
// the caller reads it.
const std::string& text_of_node(const ast& n) {
    static const std::string none;
    if (auto* t = dynamic_cast<const textNode*>(&n)) return t->text;
    return none;
}

std::string node_location(const ast& n) {
    return n.loc.begin.filename + ":" + std::to_string(n.loc.begin.line);
}

}  // namespace

std::vector<std::string> collect_variable_names(pcdata& frame, const std::shared_ptr<ast>& root) {
    name_list out;
    // An explicit stack replaces recursion, so deeply nested source does not use up the call
    // stack.
    std::vector<std::shared_ptr<ast>> stack;
    if (root) stack.push_back(root);
    while (!stack.empty()) {
        std::shared_ptr<ast> n = std::move(stack.back());
        stack.pop_back();
        if (n->kind == node_name) {
            const auto& name = static_cast<const symref&>(*n).name;
            // An assigned name is added whether or not it resolves, so assigning to the name of an
            // existing function still reports it.
            if (assigned_name(*n)) {
                out.add(name);
            } else if (!resolves(frame, name) && unresolved_name_counts(*n)) {
                out.add(name);
            }
            continue;
        }
        if (n->kind == node_mfile_func) {
            // children: outputs, name, inputs, body, argument blocks
            out.add_parameters(n->children.size() > 2 ? n->children[2] : nullptr);
            // Input parameters are added before outputs, and both before the names in the body.
            // Only the body is walked further; the function's own name and its argument blocks are
            // not visited.
            out.add_parameters(n->children.empty() ? nullptr : n->children[0]);
            if (n->children.size() > 3 && n->children[3]) stack.push_back(n->children[3]);
            continue;
        }
        // Children are pushed last to first, so the first is popped first and names come out in
        // tree order.
        for (auto it = n->children.rbegin(); it != n->children.rend(); ++it)
            if (*it) stack.push_back(*it);
    }
    return out.names;
}

// Walks the tree breadth first, so the locations of one identifier follow tree depth rather than
// strict line order.
message_table collect_message_calls(const std::shared_ptr<ast>& root) {
    message_table table;
    std::deque<std::shared_ptr<ast>> queue;
    if (root) queue.push_back(root);
    while (!queue.empty()) {
        std::shared_ptr<ast> n = std::move(queue.front());
        queue.pop_front();
        if (n->kind != node_multiple_func) {
            for (const auto& c : n->children)
                if (c) queue.push_back(c);
            continue;
        }
        const auto& callee = n->children.size() > 1 ? n->children[1] : nullptr;
        const auto& args = n->children.size() > 2 ? n->children[2] : nullptr;
        std::size_t first = 0;
        if (callee && callee->kind == node_name && static_cast<const symref&>(*callee).name == "message" && args &&
            !args->children.empty() && args->children[0] &&
            (args->children[0]->kind == node_text || args->children[0]->kind == node_char_mat)) {
            const std::string& id = text_of_node(*args->children[0]);
            // Only the first call met with an identifier fills in id and has_arguments; later
            // calls with the same identifier just add their location.
            auto [it, fresh] = table.try_emplace(id);
            if (fresh) {
                it->second.id = id;
                it->second.has_arguments = args->children.size() > 1 ? 1 : 0;
            }
            it->second.locations.push_back(node_location(*n));
            // The identifier is done with, so the scan goes on from the second argument. The
            // remaining arguments are still queued, which finds a message call nested inside
            // another one.
            first = 1;
        }
        if (args)
            for (std::size_t i = first; i < args->children.size(); ++i)
                if (args->children[i]) queue.push_back(args->children[i]);
    }
    return table;
}

// Each call of parse reads one unit, and the loop ends at the end-of-string unit or the first
// error. A body or root the caller has already set is kept and added to; otherwise new ones are
// made and stay in the check for the collectors.
int run_source_check(source_check& check, const char* text, const std::string& file_name) {
    if (!check.body) check.body = std::make_shared<pcdata>();
    check.body->caller = get_pcdata(scope_base);
    check.body->name = ".";
    if (!check.root) check.root = std::make_shared<ast>(node_runlist);
    parse::text_scanner_request request;
    request.text = text ? text : "";
    request.file_name = file_name;
    request.body = check.body;
    try {
        auto source = parse::make_language_scanner(request);
        // The flag exists only on yy::scanner, so another kind of scanner runs without it.
        if (auto* s = dynamic_cast<yy::scanner*>(source.get())) s->check_names = check.declare_names;
        yy::custom_parser parser(*source);
        for (;;) {
            if (parser.parse() != 0) {
                const auto& b = parser.error_location().begin;
                const std::string file = b.filename ? *b.filename : file_name;
                check.result = format_message(kernel_gettext("文件：%s，行：%d，列：%d\n"), file.c_str(), b.line,
                                              b.column) +
                               parser.error_message();
                break;
            }
            std::shared_ptr<ast> unit = std::move(check.body->tree);
            // A successful parse may leave no tree; there is nothing to keep, and the next unit is
            // read.
            if (!unit) continue;
            // Must be read before the unit is moved into the root, since unit is null afterwards.
            const bool end = unit->kind == node_quib_end_of_string;
            if (check.collect) {
                // assigned_name and unresolved_name_counts climb through parent, so the link to
                // the root has to be set along with the child entry.
                unit->parent = check.root.get();
                check.root->children.push_back(std::move(unit));
                check.root->set_loc();
            }
            if (end) {
                check.result = "OK";
                break;
            }
        }
    } catch (const std::exception& e) {
        // An exception from scanning or parsing becomes the report, so callers handle it like any
        // syntax error.
        check.result = zelv::internal::error_text(e);
    }
    return check.result == "OK" ? 0 : 1;
}

}  // namespace zelv
