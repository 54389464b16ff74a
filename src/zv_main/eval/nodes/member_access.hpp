#pragma once
// Member reads a.b, a.(expr) and member stores a.b = v, nested targets included.

#include "eval/nodes/evaluator.hpp"

#include <memory>
#include <string>

namespace zelv {

// True for an array value without elements (numeric, char, logical, string, cell, struct).
bool value_is_empty(const za_obj& v);

value_ptr eval_cell_get(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr eval_cell_set(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
// The member of a dot expression: a name, or (from a.(expr)) a value that is not text.
struct member_key {
    int outcome = 0;  // 0 name, 1 error (value holds it), 2 non-text value
    std::string name;
    value_ptr value;
};
// The member node's name, or for a.(expr) the text the expression gives.
member_key eval_member_name(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& member);

value_ptr eval_struct_get(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
// s(k).name, `node` the member read and `base` its s(k): the field of element k read without
// making the element a struct of its own, when s is a struct variable of the frame and k a
// number literal or a variable holding a whole number within s. Null when the read is not of that
// form (the general read then makes it, with its messages).
value_ptr read_element_field(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node,
                             const std::shared_ptr<ast>& base, const std::string& name);
// x = s.a.b (up to eight member names written out, x a plain name, nothing shown): whether the
// statement has that form, from its nodes alone.
bool field_copy_form(const ast& statement);
// Such a statement done as its general evaluation does it, when x is a variable of the frame with
// a value, s a struct variable of the frame and every level a struct of one element holding the
// member: x takes the last member's value, its payload shared. False, with nothing done,
// otherwise (the general evaluation then runs it, with its messages). The caller makes the stop
// checks.
bool run_field_copy(pcdata& frame, ast& statement);
// The same with the member evaluated before (not an error).
value_ptr eval_struct_get(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const member_key& key);
// The named member of a base already evaluated (not an object): the read of eval_struct_get after
// its base, with its messages.
value_ptr read_member_of_value(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const value_ptr& base,
                               const std::string& name);
// The variable of s.a.b = v or s.a.(name) = v when the levels are plain names from a variable
// (and the member's name a plain name or a name variable); null otherwise (`statement` is the
// store node).
symref* plain_member_store_root(ast& statement);
// The element of that member when the variable is a local struct variable and each level and
// the member, a real double scalar, are held by one owner: a store may overwrite it in place
// (while no name variable changes).
double* own_member_double(ast& statement, pcdata& frame);
value_ptr eval_struct_set(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
// The same with the member evaluated before (not an error), for a node with its three children.
value_ptr eval_struct_set(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const member_key& key);

}  // namespace zelv
