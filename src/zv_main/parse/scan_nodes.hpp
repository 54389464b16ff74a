#pragma once
// Syntax-tree nodes that the scanners attach to their tokens.

#include "parse/scan_matcher.hpp"

#include <zelvara/zv_ast_base/location.hpp>
#include <zelvara/zv_ast_base/node_type.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace zelv {
class ast;
class pcdata;
}  // namespace zelv

namespace zelv::scanp {

// The node location of a match: file name copied, lines shifted by the offset.
location node_location(const match_location& where, int line_offset);

std::shared_ptr<ast> make_node(nodeType kind, const location& where);
std::shared_ptr<ast> make_text(std::string_view text, nodeType kind, const location& where);
std::shared_ptr<ast> make_number(std::string_view literal, const location& where);
// A node without a source range.
std::shared_ptr<ast> make_leaf(nodeType kind);
// A name resolved in the scope (mask of the places to look in); an unbound reference when there
// is no scope or the lookup finds nothing.
std::shared_ptr<ast> make_name_node(pcdata* scope, const std::string& name, int mask,
                                    const location& where);
// A member name after a dot: never resolved, no source range.
std::shared_ptr<ast> make_member_name(const std::string& name);
// Declares an assigned name as a variable of the scope; may throw std::runtime_error.
void declare_variable(pcdata* scope, const std::shared_ptr<ast>& name, bool as_variable);

}  // namespace zelv::scanp
