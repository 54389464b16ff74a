/*
 * Builds and reshapes the syntax tree for the parser actions: leaves, lists, matrix rows, calls,
 * control flow, functions and assignments. Lists grow through append_child and insert_first_child,
 * which keep the range, parent and child count in step, and runs of plain number literals are
 * packed into number_row nodes that later steps can split or unpack. An assignment ends up as a
 * call with its output slot filled, an assignment node, or an eval node that carries the targets
 * inside. The declaration functions write fresh void variables into the symbol table of a pcdata
 * body, after its bindings have been refreshed. Wrong constructs are reported by throwing a
 * translated message.
 */
#include "parse/ast_builders.hpp"

#include <zelvara/zv_ast_base/eval_node.hpp>
#include <zelvara/zv_ast_base/multiple_func_call.hpp>
#include <zelvara/zv_ast_base/numval.hpp>
#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_ast_base/symasgn.hpp>
#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_ast_base/symref.hpp>
#include <zelvara/zv_ast_base/text_node.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>
#include <zelvara/zv_main/flow_nodes.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <zelvara/zv_core/core_bridge.hpp>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <stdexcept>
#include <typeinfo>
#include <unordered_set>

namespace zelv {

flow::~flow() = default;
if_flow::~if_flow() = default;
switch_flow::~switch_flow() = default;
mFileFunc::~mFileFunc() = default;

namespace {

// Takes the untranslated message as lookup key. Since it never returns, code after a failed check
// may rely on the checked condition.
[[noreturn]] void fail(const char* msgid) { throw std::runtime_error(kernel_gettext(msgid)); }

bool is_statement_list(nodeType k) { return k == node_list || k == node_runlist || k == node_cmdlist; }

// A call whose output slot is filled is an assignment too, but has kind node_multiple_func, so
// callers test call_outputs as well.
bool is_assignment_kind(nodeType k) { return k == node_asgn || k == node_cell_set || k == node_struct_set; }

// Output slot of a call node, when it is one.
const node* call_outputs(const node& n) {
    // The result points at the slot, and the slot itself may hold null. Callers therefore test
    // both the pointer and what it points to before they take the call for an assignment.
    if (!n || n->kind != node_multiple_func || n->children.empty()) return nullptr;
    return &n->children[0];
}

// Gives null for a null parent and for an index past the end, so optional slots can be probed
// without a check first.
node child(const node& n, std::size_t i) { return n && i < n->children.size() ? n->children[i] : nullptr; }

}  // namespace

const std::string& text_of(const node& n) {
    // The shared empty string lets the function return a reference even for null or for a node
    // that carries no text; dynamic_cast of a null pointer gives null.
    static const std::string none;
    auto* t = dynamic_cast<textNode*>(n.get());
    return t ? t->text : none;
}

const std::string& name_of(const node& n) {
    static const std::string none;
    if (!n || n->kind != node_name) return none;
    auto* s = dynamic_cast<symref*>(n.get());
    return s ? s->name : none;
}

// ---- leaves and plain nodes ----

node make_ast_leaf(nodeType kind, bool display) {
    auto n = std::make_shared<ast>(kind);
    n->out = display;
    return n;
}

node make_ast_leaf_at(nodeType kind, const scanp::location& range) {
    auto n = std::make_shared<ast>(kind);
    n->loc = range;
    return n;
}

node make_text_node(nodeType kind, const std::string& text, const scanp::location& range) {
    return std::make_shared<textNode>(kind, text, range);
}

node make_number_node(const char* text, const scanp::location& range) {
    // A std::string must not be built from a null pointer, so null text becomes the empty string.
    return std::make_shared<numval>(node_number, text ? text : "", range);
}

node make_ast_unary(nodeType kind, node c) {
    // A missing operand gives a missing node instead of a wrapper around nothing;
    // make_ast_binary_or_unary relies on this when both of its operands are null.
    if (!c) return nullptr;
    auto n = std::make_shared<ast>(kind);
    // The range and the parent link are set before the move below, which leaves c empty.
    n->loc = c->loc;
    c->parent = n.get();
    n->children.push_back(std::move(c));
    n->nchildren = 1;
    return n;
}

node make_ast_binary(nodeType kind, node left, node right) {
    return std::make_shared<ast>(kind, std::move(left), std::move(right));
}

node make_ast_binary_or_unary(nodeType kind, node left, node right) {
    // With one operand missing the other becomes the child of a unary node of the same kind; with
    // both missing the result is null.
    if (left && right) return make_ast_binary(kind, std::move(left), std::move(right));
    if (left) return make_ast_unary(kind, std::move(left));
    return make_ast_unary(kind, std::move(right));
}

node make_ast_binary_like(const node& op, node left, node right) {
    // Only the kind of op is used; its children and range play no part.
    return make_ast_binary(op ? op->kind : node_empty, std::move(left), std::move(right));
}

// ---- lists ----

namespace {

bool has_present_child(const ast& n) {
    return std::any_of(n.children.begin(), n.children.end(), [](const node& c) { return c != nullptr; });
}

}  // namespace

// Both keep the range rule of ast::set_loc (first to last present child) without walking every
// child: long statement lists and matrices grow one item at a time.
void append_child(const node& list, nodeType kind, node item) {
    // The list takes the given kind on each append, which is how make_indexed_set turns an access
    // node into a set node.
    list->kind = kind;
    if (item) {
        // Tested before the push, as the new item would otherwise count as present and the list
        // would never take its start from its first real child.
        if (!has_present_child(*list)) list->loc.begin = item->loc.begin;
        list->loc.end = item->loc.end;
        item->parent = list.get();
    }
    // A null item still takes a slot and counts in nchildren, but leaves the range alone.
    list->children.push_back(std::move(item));
    list->nchildren = static_cast<std::int32_t>(list->children.size());
}

namespace {

void insert_first_child(const node& list, node item) {
    if (item) {
        // Mirror image of append_child: the start always moves to the new item, while the end is
        // set only when there was no present child before.
        if (!has_present_child(*list)) list->loc.end = item->loc.end;
        list->loc.begin = item->loc.begin;
        item->parent = list.get();
    }
    list->children.insert(list->children.begin(), std::move(item));
    list->nchildren = static_cast<std::int32_t>(list->children.size());
}

}  // namespace

node append_to_list(nodeType kind, node& list, node item) {
    // Unlike append_child this drops a null item, so no empty slot arises. The list is created on
    // the first real item and stored back through the reference; with neither list nor item the
    // result is null.
    if (list && item) {
        append_child(list, kind, std::move(item));
        return list;
    }
    if (list) return list;
    if (!item) return nullptr;
    list = make_ast_unary(kind, std::move(item));
    return list;
}

namespace {

// A decimal literal, alone or negated, outside parentheses: its value and its text as written.
// Without `read`, every literal reads as 0.
bool packable_literal(const ast& item, bool read, double& value, std::string& text) {
    // Looks through one minus sign: -3 is a node_negative over the number 3 and gives value -3
    // with text "-3". In (-3) the outer node has paren set and is refused, as is the inner one in
    // -(3).
    const ast* n = &item;
    const bool negate = n->kind == node_negative && n->children.size() == 1;
    if (negate) {
        if (n->paren) return false;
        n = n->children[0].get();
    }
    // The exact typeid test keeps out classes derived from numval, whose extra data a packed run
    // would lose. It also makes the static_cast below valid.
    if (!n || n->kind != node_number || n->paren || typeid(*n) != typeid(numval)) return false;
    const std::string& t = static_cast<const numval*>(n)->text;
    // Imaginary literals end in i or j, and those starting with 0x or 0b are not decimal; both
    // stay nodes of their own.
    if (t.empty() || t.back() == 'i' || t.back() == 'j') return false;
    if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X' || t[1] == 'b' || t[1] == 'B')) return false;
    // The value is left untouched here, so the caller has to initialise it.
    if (!read) {
        text = "0";
        return true;
    }
    value = decimal_literal_value(t);
    if (negate) {
        value = -value;
        text = "-" + t;
    } else {
        text = t;
    }
    return true;
}

}  // namespace

node append_row_element(node& row, node item, literal_packing pack) {
    // With packing on, the row 1 2 x 3 becomes three children: 1 opens a run, 2 joins it, x is an
    // ordinary element, and 3 opens a second run because the last child is then x. The initial 0
    // is what a run gets when literals are not read.
    double value = 0;
    std::string text;
    if (item && item->kind == node_number_row) {
        // a run the scanner read at once joins a run just before it
        const auto& next = static_cast<const number_row&>(*item);
        // Joining needs a single row on both sides: a block of several rows stays a separate
        // element, since values appended to it would upset its rows-by-width layout.
        if (next.rows == 1 && row && !row->children.empty() && row->children.back() &&
            row->children.back()->kind == node_number_row && static_cast<const number_row&>(*row->children.back()).rows == 1) {
            auto& run = static_cast<number_row&>(*row->children.back());
            if (pack == literal_packing::values) run.append(next);
            // No child is added on this path, so append_child does not run and the ends of both
            // the run and the row have to be moved by hand.
            run.loc.end = item->loc.end;
            row->loc.end = item->loc.end;
            return row;
        }
        return append_to_list(node_horz_list, row, std::move(item));
    }
    // Anything that cannot be packed becomes an ordinary child, which also ends the current run.
    if (pack == literal_packing::none || !item || !packable_literal(*item, pack == literal_packing::values, value, text))
        return append_to_list(node_horz_list, row, std::move(item));
    if (row && !row->children.empty() && row->children.back() && row->children.back()->kind == node_number_row &&
        static_cast<const number_row&>(*row->children.back()).rows == 1) {
        auto& run = static_cast<number_row&>(*row->children.back());
        // a tree kept for its shape needs no more than one value per run
        if (pack == literal_packing::values) run.push(value, text);
        run.loc.end = item->loc.end;
        row->loc.end = item->loc.end;
        return row;
    }
    auto run = std::make_shared<number_row>();
    run->loc = item->loc;
    // The first literal is pushed in either packing mode, so a run holds at least one value even
    // when only the shape of the tree is kept.
    run->push(value, text);
    return append_to_list(node_horz_list, row, std::move(run));
}

node finish_row(node row) {
    if (row && !row->children.empty() && row->children.back() && row->children.back()->kind == node_number_row)
        static_cast<number_row&>(*row->children.back()).values.shrink_to_fit();
    return row;
}

void unpack_number_rows(const node& row) {
    const auto packed = [](const node& c) { return c && c->kind == node_number_row; };
    // A row without packed runs returns here with its children untouched, which spares the common
    // case the rebuild below.
    if (!row || std::none_of(row->children.begin(), row->children.end(), packed)) return;
    std::vector<node> items;
    for (auto& c : row->children) {
        if (!packed(c)) {
            items.push_back(std::move(c));
            continue;
        }
        const auto& run = static_cast<const number_row&>(*c);
        for (std::size_t k = 0; k < run.values.size(); ++k) {
            // Undoes the packing: text "-3" becomes a number node "3" under node_negative, and "3"
            // stays a plain number node. The text must not be empty, as its first character is
            // read. Each new node gets the range of the whole run, because single positions are
            // not kept.
            const std::string text = run.text(k);
            const bool negated = text.front() == '-';
            node n = std::make_shared<numval>(node_number, negated ? text.substr(1) : text, run.loc);
            if (negated) n = make_ast_unary(node_negative, std::move(n));
            // Set after the optional minus node has been wrapped around the number, so that the
            // outermost node is the one linked to the row.
            n->parent = row.get();
            items.push_back(std::move(n));
        }
    }
    row->children = std::move(items);
    row->nchildren = static_cast<std::int32_t>(row->children.size());
}

namespace {

// The run that is the row's only element, or null.
const number_row* only_run(const node& row) {
    // A row that mixes a run with other elements gives null as well, so callers treat it as a row
    // of unknown width.
    if (!row || row->kind != node_horz_list || row->children.size() != 1) return nullptr;
    const node& c = row->children[0];
    return c && c->kind == node_number_row ? static_cast<const number_row*>(c.get()) : nullptr;
}

}  // namespace

node split_number_blocks(node matrix) {
    // Splits blocks of several rows only when the matrix holds something that does not line up
    // with them. If all rows are lone runs of one width, the blocks stay packed. The matrix itself
    // must not be null.
    bool blocks = false, uniform = true;
    std::size_t width = 0;
    for (const auto& row : matrix->children) {
        const number_row* run = only_run(row);
        if (!run) {
            uniform = false;
            continue;
        }
        blocks = blocks || run->rows > 1;
        // A block of 2 rows holding 6 values has width 3. A following run of 3 values keeps the
        // matrix uniform, while one of 2 values clears the flag, which then stays false.
        const std::size_t w = run->values.size() / run->rows;
        uniform = uniform && (width == 0 || w == width);
        width = w;
    }
    if (!blocks || uniform) return matrix;
    std::vector<node> rows;
    for (auto& row : matrix->children) {
        const number_row* block = only_run(row);
        if (!block || block->rows == 1) {
            rows.push_back(std::move(row));
            continue;
        }
        const std::size_t w = block->values.size() / block->rows;
        for (std::size_t r = 0; r < block->rows; ++r) {
            auto run = std::make_shared<number_row>();
            run->loc = block->loc;
            // The values lie row after row: with w = 3, row 1 takes the entries 3, 4 and 5. The
            // text is copied along with each value so that the literals keep their written form.
            for (std::size_t k = r * w; k < (r + 1) * w; ++k) run->push(block->values[k], block->text(k));
            // Each split row gets its own node_horz_list, the same shape as the rows that are
            // moved over unchanged. Their ranges all cover the whole block.
            node single = make_ast_unary(node_horz_list, std::move(run));
            single->parent = matrix.get();
            rows.push_back(std::move(single));
        }
    }
    matrix->children = std::move(rows);
    matrix->nchildren = static_cast<std::int32_t>(matrix->children.size());
    return matrix;
}

node with_display_flag(node n, bool display) {
    if (n) n->out = display;
    return n;
}

namespace {

node prepend_impl(nodeType kind, node first, const bool* first_display, node rest,
                  const bool* rest_display) {
    // The display flags come as pointers, and null means the flag is left as it is. With no first
    // statement, rest is returned alone.
    if (!first) {
        if (rest && rest_display) rest->out = *rest_display;
        return rest;
    }
    if (first_display) first->out = *first_display;
    if (!rest) return first;
    // Built from the right, a b c first gives c, then a list {b, c}, and then a is put in front of
    // that same list instead of nesting. The flag for rest is not applied here, because rest is
    // then the list and not a single statement.
    if ((kind == node_runlist || kind == node_cmdlist) && rest->kind == kind) {
        insert_first_child(rest, std::move(first));
        return rest;
    }
    if (rest_display) rest->out = *rest_display;
    auto n = std::make_shared<ast>(kind, std::move(first), std::move(rest));
    return n;
}

}  // namespace

node prepend_statement(nodeType kind, node first, bool first_display, node rest, bool rest_display) {
    return prepend_impl(kind, std::move(first), &first_display, std::move(rest), &rest_display);
}

node prepend_statement(nodeType kind, node first, bool first_display, node rest) {
    return prepend_impl(kind, std::move(first), &first_display, std::move(rest), nullptr);
}

node prepend_statement(nodeType kind, node first, node rest) {
    return prepend_impl(kind, std::move(first), nullptr, std::move(rest), nullptr);
}

node prepend_case(node list, nodeType kind, node item, bool display) {
    // The list must exist already. A null item still takes the first slot.
    list->kind = kind;
    if (item) item->out = display;
    insert_first_child(list, std::move(item));
    return list;
}

void flatten_statements_into(const node& target, const node& item) {
    // An explicit stack: statement lists of long texts nest deeply.
    std::vector<node> pending{item};
    while (!pending.empty()) {
        node n = std::move(pending.back());
        pending.pop_back();
        if (n && is_statement_list(n->kind)) {
            // Children go on the stack last to first, so they come off in source order: for {a,
            // {b, c}, d} the target receives a, b, c, d.
            for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) pending.push_back(*it);
        } else {
            // Also moves the parent link of each statement to the target. A null entry is passed
            // on as an empty slot.
            append_child(target, target->kind, std::move(n));
        }
    }
}

// ---- names and calls ----

node make_symref(const std::shared_ptr<symbol>& s) { return std::make_shared<symref>(s); }

node make_symref_with_token(const std::shared_ptr<symbol>& s, const scanp::location& range) {
    auto n = make_symref(s);
    n->loc = range;
    return n;
}

node make_symref_element(node name, node args) {
    return std::make_shared<symrefElement>(std::move(name), std::move(args));
}

node make_multiple_func_call(nodeType kind, node outputs, node callee, node args, bool keep) {
    // Without keep, a missing argument list becomes an empty one; with keep it stays null, so the
    // two forms can be told apart. The empty list takes the callee's range because set_loc counts
    // it as the last present child and would otherwise end the call at a default position.
    if (!keep && !args) args = make_ast_leaf_at(node_list, callee ? callee->loc : scanp::location{});
    auto n = std::make_shared<multipleFuncCall>(kind, std::move(outputs), std::move(callee), std::move(args));
    n->set_loc();
    return n;
}

node make_function_signature(node outputs, const node& call) {
    // A function head is parsed as a call, whose slots 1 and 2 are the callee and the arguments.
    // They become the name and parameters of the signature, with the given outputs in slot 0.
    if (!call || call->kind != node_multiple_func) fail("非法的函数定义。");
    return make_multiple_func_call(node_multiple_func, std::move(outputs), child(call, 1), child(call, 2), false);
}

node make_field_access_chain(const node& dotted) {
    if (!dotted || dotted->children.empty()) return dotted;
    // Nests to the left: the parts a, b, c become a get of c from a get of b from a. A single part
    // is returned without a wrapper.
    node chain = dotted->children[0];
    for (std::size_t i = 1; i < dotted->children.size(); ++i)
        chain = make_ast_binary(node_struct_get, chain, dotted->children[i]);
    return chain;
}

std::string ast_dotted_name(const node& n) {
    if (!n) return {};
    if (n->kind == node_name) return name_of(n);
    if (n->kind != node_name_chain) return {};
    std::string out;
    for (std::size_t i = 0; i < n->children.size(); ++i) {
        if (i) out += '.';
        // A part that is not a plain name adds an empty string, so its dots remain in the result.
        out += name_of(n->children[i]);
    }
    return out;
}

int lookup_or_append_name(std::vector<std::pair<std::string, int>>& list, const std::string& name, int value) {
    // A known name gives its stored value and the new value is ignored; a new name is added and
    // gives 0.
    for (const auto& [n, v] : list)
        if (n == name) return v;
    list.emplace_back(name, value);
    return 0;
}

node make_superclass_call_node(const std::string& method, const std::string& superclass) {
    return make_ast_binary(node_superclass_call, std::make_shared<symref>(method), std::make_shared<symref>(superclass));
}

// ---- control flow and functions ----

namespace {

template <class Node>
node make_three(nodeType kind, node a, node b, node c, const scanp::location& start) {
    auto n = std::make_shared<Node>(kind);
    n->children = {std::move(a), std::move(b), std::move(c)};
    n->set_loc();
    // Comes after set_loc, which takes the range from the children and would overwrite the start
    // given by the caller.
    n->set_loc_start(start);
    return n;
}

}  // namespace

node make_if_flow(node cond, node then_part, node else_part, const scanp::location& start) {
    return make_three<if_flow>(node_flow_if, std::move(cond), std::move(then_part), std::move(else_part), start);
}

node make_while_flow(node cond, node body, const scanp::location& start) {
    // Shares the three-slot node class of the if statement, with the third slot empty; the kind
    // tells the two apart.
    return make_three<if_flow>(node_flow_while, std::move(cond), std::move(body), nullptr, start);
}

node make_switch_flow(node subject, node cases, const scanp::location& start) {
    auto n = std::make_shared<switch_flow>(node_flow_switch);
    n->children = {std::move(subject), std::move(cases)};
    n->set_loc();
    n->set_loc_start(start);
    return n;
}

node make_for_flow(node var, node range, node body, const scanp::location& start) {
    return make_three<flow>(node_for, std::move(var), std::move(range), std::move(body), start);
}

node make_function_node(node outputs, node name, node params, node body, node arg_blocks, int end_line) {
    auto n = std::make_shared<mFileFunc>(node_mfile_func);
    // The slot order is fixed: outputs, name, parameters, body, argument blocks. Callers pass null
    // for absent parts so that the others keep their index.
    n->children = {std::move(outputs), std::move(name), std::move(params), std::move(body), std::move(arg_blocks)};
    n->end_line = end_line;
    n->set_loc();
    return n;
}

node make_function_node_from_head(const node& signature, node body, int end_line, int end_column, node arg_blocks) {
    auto n = make_function_node(child(signature, 0), child(signature, 1), child(signature, 2), std::move(body),
                                std::move(arg_blocks), end_line);
    // make_function_node has set the range from the children, so these corrections must follow it.
    // The end comes from the caller because the closing position lies outside the children.
    if (signature) n->loc.begin = signature->loc.begin;
    n->loc.end.line = end_line;
    n->loc.end.column = end_column;
    return n;
}

void split_catch_identifier(const node& catch_node) {
    // Slot 0 holds the body and slot 1 receives the identifier, so the node needs both slots. A
    // body that is neither a name nor a list starting with a name is left alone.
    node body = child(catch_node, 0);
    if (!body) return;
    if (body->kind == node_name) {
        // The identifier names the caught error; it is no statement, so nothing is shown.
        body->out = false;
        catch_node->children[1] = body;
        catch_node->children[0] = nullptr;
        return;
    }
    if (body->kind == node_cmdlist && !body->children.empty() && body->children[0] &&
        body->children[0]->kind == node_name) {
        // For the body {err, disp(err)}, err moves to slot 1 and {disp(err)} remains. The shared
        // pointer taken here keeps the name alive when it is erased from the list.
        node name = body->children[0];
        name->parent = catch_node.get();
        name->out = false;
        catch_node->children[1] = name;
        body->children.erase(body->children.begin());
        body->nchildren = static_cast<std::int32_t>(body->children.size());
    }
}

// ---- assignments ----

namespace {

// Examines the statement parsed from an eval text that is used as a value; returns the message
// that refuses it, or null.
const char* eval_value_refusal(const node& statement) {
    // Empty text is accepted here; the caller handles the missing statement.
    if (!statement) return nullptr;
    if (is_assignment_kind(statement->kind)) return "eval/evalin 不支持将赋值表达式的结果用于赋值";
    if (is_statement_list(statement->kind)) return "eval/evalin 不支持将命令列表用于赋值";
    // A statement such as [a,b]=f(x) is stored as a call with outputs, not as an assignment kind,
    // so it needs this separate test.
    if (const node* outs = call_outputs(statement); outs && *outs) return "eval/evalin 不支持将赋值表达式的结果用于赋值";
    return nullptr;
}

node assign_from_eval(const node& lhs, const node& targets, const std::shared_ptr<eval_node>& ev) {
    auto plain = [&] {
        if (targets->kind == node_horz_list) return node(std::make_shared<symasgn>(targets, ev));
        return node(std::make_shared<symasgn>(lhs, ev));
    };
    // With a catch text the eval stays whole as the value of an ordinary assignment; only without
    // one are the targets moved into the evaluated statement.
    if (!ev->catch_text.empty()) return plain();
    auto copy = std::make_shared<eval_node>(*ev);
    copy->children = ev->children;
    copy->nchildren = static_cast<std::int32_t>(copy->children.size());
    // The copy shares its child nodes with the original eval, so their parent links are turned to
    // the copy that is returned.
    for (auto& c : copy->children)
        if (c) c->parent = copy.get();
    node s = child(copy, 0);
    if (const char* refusal = eval_value_refusal(s)) {
        // The refusal is not thrown at this point: the message is placed in the copy's catch text
        // and the copy is returned without targets.
        copy->catch_text = kernel_gettext(refusal);
        return copy;
    }
    if (!s) return copy;
    if (s->kind == node_multiple_func) {
        // For x = eval('f(1)') the target x goes into the output slot of the call f(1), so no
        // separate assignment node is needed.
        s->children[0] = targets;
        targets->parent = s.get();
        copy->flag = true;
        return copy;
    }
    auto a = std::make_shared<symasgn>(targets, s);
    a->set_loc();
    // The statement is now only the value of the assignment, so its own result must not be shown
    // as well.
    s->out = false;
    copy->children[0] = a;
    a->parent = copy.get();
    copy->flag = true;
    return copy;
}

}  // namespace

node make_assignment(node lhs, node rhs) {
    if (!lhs) fail("非法的左值表达式。");
    if (!rhs) fail("非法的右值表达式。");
    // Chained assignments come in two forms, an assignment node or a call with filled outputs,
    // hence the further checks on both sides.
    if (rhs->kind == node_asgn) fail("像 A=B=C 这样的连续赋值请改成 B=C,A=B");
    if (const node* outs = call_outputs(rhs); outs && *outs) fail("像 A=B=C 这样的连续赋值请改成 B=C,A=B");
    if (const node* outs = call_outputs(lhs); outs && *outs) fail("像 A=B=C 这样的连续赋值请改成 B=C,A=B");

    node targets;
    switch (lhs->kind) {
        case node_vert_list: {
            if (lhs->children.empty()) fail("不支持将函数或表达式的输出赋值给空数组。");
            const node row = lhs->children[0];
            // [1 2;3 4] may be packed as one row child holding a block of 2 rows, which a count of
            // children would take for a single row. The row count is therefore read from the block
            // as well.
            const auto rows = [](const node& r) {
                return r && r->children.size() == 1 && r->children[0] && r->children[0]->kind == node_number_row
                           ? static_cast<const number_row&>(*r->children[0]).rows
                           : 1u;
            };
            if (lhs->children.size() > 1 || !row || row->kind != node_horz_list || rows(row) > 1)
                fail("多个左侧赋值必须用逗号或空格分隔。");
            if (row->children.empty()) fail("不支持将函数或表达式的输出赋值给空数组。");
            // Packed literals are turned back into single nodes so that each target is one child
            // of the row.
            unpack_number_rows(row);
            targets = row;
            break;
        }
        case node_name:
        case node_multiple_func:
            // A single target gets a list of its own, the shape an output slot expects. lhs is
            // copied, not moved, because the code after the switch still needs it.
            targets = make_ast_unary(node_list, lhs);
            break;
        default: {
            // Other targets keep lhs whole in one assignment node, even when the right side is a
            // call or an eval.
            auto a = std::make_shared<symasgn>(lhs, rhs);
            a->set_loc();
            return a;
        }
    }

    // [a,b]=f(x) becomes the call f(x) with {a, b} as outputs; no assignment node is made.
    if (rhs->kind == node_multiple_func)
        return make_multiple_func_call(node_multiple_func, targets, child(rhs, 1), child(rhs, 2), false);
    if (rhs->kind == node_eval)
        if (auto ev = std::dynamic_pointer_cast<eval_node>(rhs)) return assign_from_eval(lhs, targets, ev);
    // A bracketed left side passes its row, a single target passes lhs itself without the helper
    // list.
    auto a = targets->kind == node_horz_list ? std::make_shared<symasgn>(targets, rhs) : std::make_shared<symasgn>(lhs, rhs);
    a->set_loc();
    return a;
}

node make_indexed_set(nodeType kind, node target, node rhs) {
    if (rhs && rhs->kind == node_eval) {
        if (auto ev = std::dynamic_pointer_cast<eval_node>(rhs)) {
            // An existing catch text is kept. Here the eval node itself is changed, whereas
            // assign_from_eval works on a copy.
            if (ev->catch_text.empty())
                if (const char* refusal = eval_value_refusal(child(ev, 0))) ev->catch_text = kernel_gettext(refusal);
            ev->out = false;
            ev->flag = true;
        }
    }
    // Reuses the access node: it takes the set kind and gains the right side as its last child, so
    // target must not be null.
    append_child(target, kind, std::move(rhs));
    return target;
}

// ---- declarations ----

namespace {

std::shared_ptr<symbol> new_void_variable(const std::string& name) {
    auto s = std::make_shared<symbol>(name, sym_variable);
    s->is_declared = true;
    if (!s->value) s->value = std::make_shared<za_obj>();
    // A declared variable has a value object from the start, of type ZA_VOID, so it is known
    // before anything is assigned to it.
    s->value->reset(ZA_VOID, false);
    return s;
}

void refresh_bindings(pcdata& body) {
    // Renews stale function bindings first, then makes sure that a symbol table exists; the
    // callers dereference body.symbols right after this.
    if (!body.is_valid()) {
        body.renew_validity();
        body.update_func_syms();
    }
    if (!body.symbols) body.symbols = std::make_shared<symbol_table>();
}

}  // namespace

symbol_table& function_symbol_table(pcdata& body) {
    refresh_bindings(body);
    return *body.symbols;
}

static void declare_one(pcdata& body, const std::string& name) {
    refresh_bindings(body);
    (*body.symbols)[name] = new_void_variable(name);
}

void declare_variables(pcdata& body, const node& names) {
    if (!names) return;
    if (names->kind == node_name) {
        declare_one(body, name_of(names));
        return;
    }
    // Entries that are not plain names are passed over.
    for (const auto& c : names->children)
        if (c && c->kind == node_name) declare_one(body, name_of(c));
}

node assignment_base_name(const node& n, int index) {
    if (!n) return nullptr;
    // A non-negative index picks one item of a target list; the recursion passes -1 because the
    // item is then examined by itself. A list with index -1 has no base name and gives null.
    if (index >= 0 && (n->kind == node_horz_list || n->kind == node_list)) return assignment_base_name(child(n, index), -1);
    switch (n->kind) {
        case node_cell_get:
        case node_struct_get:
            // For s.a{3} this steps from the cell access to the field access and then to the name
            // s, the variable that the assignment changes.
            return assignment_base_name(child(n, 0), -1);
        case node_name:
            return n;
        case node_name_element:
            return child(n, 0);
        case node_multiple_func:
            // x(2) is parsed as a call, so the base name is found in the callee slot.
            return assignment_base_name(child(n, 1), -1);
        default:
            return nullptr;
    }
}

void declare_assigned_variables(pcdata& body, const node& target, bool flag) {
    if (target && (target->kind == node_horz_list || target->kind == node_list)) {
        // Each target is declared separately, and those without a base name are skipped.
        for (std::size_t i = 0; i < target->children.size(); ++i)
            if (node b = assignment_base_name(target, static_cast<int>(i))) declare_parse_variable(body, b, flag);
        return;
    }
    if (node b = assignment_base_name(target, -1)) declare_parse_variable(body, b, flag);
}

void declare_parse_variable(pcdata& body, const node& name_node, bool flag) {
    auto ref = std::dynamic_pointer_cast<symref>(name_node);
    if (!ref) return;
    const std::string& name = ref->name;
    // Looked up before any check, so that the test below sees what the name currently stands for
    // in this body.
    std::shared_ptr<symbol> resolved = ref->get(body);
    if (body.imported_functions.count(name))
        throw std::runtime_error(format_message(kernel_gettext("不支持声明与导入的函数 '%s' 同名的变量。"), name.c_str()));
    // An existing variable is kept unless flag asks for a fresh one. The clash with an imported
    // function is tested earlier and so throws even for an existing variable.
    if (resolved && resolved->type == sym_variable && !flag) return;
    if (body.is_script && body.local_functions && body.local_functions->count(name))
        throw std::runtime_error(format_message(kernel_gettext("在 M 脚本中，变量名不能与局部函数 '%s' 同名。"), name.c_str()));
    // Other bodies get only the name checks above; the table entry is made for functions alone.
    if (!body.is_function) return;
    refresh_bindings(body);
    auto s = new_void_variable(name);
    (*body.symbols)[name] = s;
    // The reference is tied to the symbol just stored and to the body it belongs to; both fields
    // must change together.
    ref->cached = s;
    ref->cached_in = &body;
}

void release_tree(node&& root) {
    // Takes the tree apart with an explicit stack, since nested destructors of a very deep tree
    // could exhaust the call stack.
    std::vector<node> pending;
    pending.push_back(std::move(root));
    while (!pending.empty()) {
        node n = std::move(pending.back());
        pending.pop_back();
        // only the last owner takes the children apart
        if (!n || n.use_count() > 1) continue;
        for (auto& c : n->children)
            if (c) {
                // A child with another owner outlives this node, so its link to the parent is
                // cleared before the parent goes.
                c->parent = nullptr;
                // The child has to be moved: a copy would raise its use count to 2, and the test
                // above would then leave its subtree whole.
                pending.push_back(std::move(c));
            }
        n->children.clear();
        n->nchildren = 0;
    }
}

// ---- diagnostics ----

void dump_function_symbols(pcdata& body) {
    // May renew the bindings of the body and create its table, so the dump is not a pure read.
    symbol_table& table = function_symbol_table(body);
    std::fprintf(stdout, "%s\n", std::string(48, '-').c_str());
    for (const auto& [name, s] : table) {
        if (!s) continue;
        if (s->type != sym_variable) {
            write_to_cout_flush("脚本或者函数name: " + name + " type: " + std::to_string(static_cast<int>(s->type)) + "\n");
        } else if (s->value && s->value->type() == ZA_DOUBLE) {
            write_to_cout_flush("变量name: " + name + " type: za_double_mat \n");
        }
    }
}

void print_formatted(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    // Output is cut to 255 characters plus the terminator. The line break is written separately
    // below, so it appears even after a cut.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    write_to_cout(buffer);
    write_to_cout_flush("\n");
}

// ---- keywords ----

namespace {

using word_set = std::unordered_set<std::string_view>;

}  // namespace

bool is_language_keyword(std::string_view word) {
    // Built once on the first call. The views point at string literals, which live as long as the
    // program, and the match is case-sensitive.
    static const word_set words = {"break",  "case",   "catch",     "classdef", "continue",   "else",
                                   "elseif", "end",    "for",       "function", "global",     "if",
                                   "otherwise", "persistent", "return", "switch", "try", "while"};
    return words.count(word) != 0;
}

bool is_component_keyword(std::string_view word) {
    // Kept apart from the general keywords; "if" is the one word in both sets.
    static const word_set words = {"assert", "branches",   "component", "connect",  "connections", "der",
                                   "domain", "equations",  "if",        "in",       "inputs",      "intermediates",
                                   "let",    "nodes",      "outputs",   "parameters", "variables"};
    return words.count(word) != 0;
}

}  // namespace zelv
