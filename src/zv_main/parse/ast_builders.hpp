#pragma once
// Tree construction used by the parsers' actions, the scanners and the evaluator. A null
// pointer stands for an absent node throughout.

#include "parse/literal_packing.hpp"

#include <zelvara/zv_ast_base/ast.hpp>
#include <zelvara/zv_ast_base/location.hpp>
#include <zelvara/zv_ast_base/node_type.hpp>
#include <zelvara/zv_ast_base/symbol_table.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <string_view>
#include <utility>
#include <vector>

namespace zelv {

class pcdata;
class symbol;

using node = std::shared_ptr<ast>;

// ---- leaves and plain nodes ----
node make_ast_leaf(nodeType kind, bool display);
node make_ast_leaf_at(nodeType kind, const scanp::location& range);
node make_text_node(nodeType kind, const std::string& text, const scanp::location& range);
node make_number_node(const char* text, const scanp::location& range);
// Absent child: absent. Otherwise one child slot; the range is the child's.
node make_ast_unary(nodeType kind, node child);
node make_ast_binary(nodeType kind, node left, node right);
node make_ast_binary_or_unary(nodeType kind, node left, node right);
// A two-child node of the kind carried by the operator token's node.
node make_ast_binary_like(const node& op, node left, node right);

// ---- lists ----
// Sets the kind, appends the item (also when absent) and recomputes the range.
void append_child(const node& list, nodeType kind, node item);
// Appends to a present list; an absent list becomes a one-item list of the kind.
node append_to_list(nodeType kind, node& list, node item);
// Appends an element to a matrix row (an absent row becomes one); packed, decimal literals in a
// run, each perhaps negated, share one node_number_row child (holding one value only, 0, for
// literal_packing::shape).
node append_row_element(node& row, node item, literal_packing pack);
// A complete row: its packed values take no more room than they need.
node finish_row(node row);
// Gives each packed literal of the row back a node of its own.
void unpack_number_rows(const node& row);
// A matrix whose rows are not all runs of plain numbers of one length: each run of several rows
// becomes one row per row again (they are concatenated one by one). Returns the matrix.
node split_number_blocks(node matrix);
node with_display_flag(node n, bool display);
// Puts a statement in front of a statement list (right-recursive lists). The forms differ in
// which display flags they set: both, the first only, or none.
node prepend_statement(nodeType kind, node first, bool first_display, node rest, bool rest_display);
node prepend_statement(nodeType kind, node first, bool first_display, node rest);
node prepend_statement(nodeType kind, node first, node rest);
// Sets the list's kind, inserts the item in front and recomputes the range.
node prepend_case(node list, nodeType kind, node item, bool display);
// Appends the statements of `item` to `target`, flattening nested statement lists.
void flatten_statements_into(const node& target, const node& item);

// ---- names and calls ----
node make_symref(const std::shared_ptr<symbol>& s);
node make_symref_with_token(const std::shared_ptr<symbol>& s, const scanp::location& range);
node make_symref_element(node name, node args);
// keep false: absent arguments become an empty node_list located at the callee.
node make_multiple_func_call(nodeType kind, node outputs, node callee, node args, bool keep);
node make_function_signature(node outputs, const node& call);
node make_field_access_chain(const node& dotted);
std::string ast_dotted_name(const node& n);
int lookup_or_append_name(std::vector<std::pair<std::string, int>>& list, const std::string& name,
                          int value);
node make_superclass_call_node(const std::string& method, const std::string& superclass);

// ---- control flow and functions ----
node make_if_flow(node cond, node then_part, node else_part, const scanp::location& start);
node make_while_flow(node cond, node body, const scanp::location& start);
node make_switch_flow(node subject, node cases, const scanp::location& start);
node make_for_flow(node var, node range, node body, const scanp::location& start);
node make_function_node(node outputs, node name, node params, node body, node arg_blocks,
                        int end_line);
node make_function_node_from_head(const node& signature, node body, int end_line, int end_column,
                                  node arg_blocks);
void split_catch_identifier(const node& catch_node);

// ---- assignments and declarations ----
node make_assignment(node lhs, node rhs);
node make_indexed_set(nodeType kind, node target, node rhs);
void declare_variables(pcdata& body, const node& names);
// The body's symbol table, its function bindings rebuilt first when they are stale.
symbol_table& function_symbol_table(pcdata& body);
node assignment_base_name(const node& n, int index);
void declare_assigned_variables(pcdata& body, const node& target, bool flag);
void declare_parse_variable(pcdata& body, const node& name, bool flag);

// ---- diagnostics ----
// Prints the body's function-symbol table (functions and double variables).
void dump_function_symbols(pcdata& body);
// printf-style text (cut to 255 bytes) and a line end on the kernel's output stream.
void print_formatted(const char* format, ...);

// ---- keywords ----
bool is_language_keyword(std::string_view word);
bool is_component_keyword(std::string_view word);

// Drops a tree without a recursion as deep as the tree (statement lists of long files nest one
// level per line). Subtrees still shared elsewhere stay intact.
void release_tree(node&& root);

// The text of a text node ("" for any other node).
const std::string& text_of(const node& n);
// The name of a name node ("" for any other node).
const std::string& name_of(const node& n);

}  // namespace zelv
