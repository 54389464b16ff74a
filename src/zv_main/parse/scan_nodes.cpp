/*
 * Builds the syntax-tree nodes for scanner tokens. A match range goes through node_location once,
 * and the resulting location is passed to the make functions. Names can be bound by a scope
 * lookup, and assigned names go on to the check held in the services table.
 */
#include "parse/scan_nodes.hpp"

#include "parse/scan_services.hpp"

#include <zelvara/zv_ast_base/ast.hpp>
#include <zelvara/zv_ast_base/numval.hpp>
#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_ast_base/symref.hpp>
#include <zelvara/zv_ast_base/text_node.hpp>

namespace zelv::scanp {

location node_location(const match_location& where, int line_offset)
{
    location l;
    std::string file = where.file ? *where.file : std::string();
    l.begin = {file, where.begin_line + line_offset, where.begin_column};
    l.end = {std::move(file), where.end_line + line_offset, where.end_column};
    return l;
}

std::shared_ptr<ast> make_node(nodeType kind, const location& where)
{
    auto n = std::make_shared<ast>(kind);
    n->loc = where;
    return n;
}

std::shared_ptr<ast> make_text(std::string_view text, nodeType kind, const location& where)
{
    return std::make_shared<textNode>(kind, std::string(text), where);
}

std::shared_ptr<ast> make_number(std::string_view literal, const location& where)
{
    return std::make_shared<numval>(node_number, std::string(literal), where);
}

std::shared_ptr<ast> make_leaf(nodeType kind) { return std::make_shared<ast>(kind); }

std::shared_ptr<ast> make_name_node(pcdata* scope, const std::string& name, int mask,
                                    const location& where)
{
    std::shared_ptr<symref> ref;
    if (scope) {
        if (auto sym = lookup_symbol(*scope, name, mask, true, false))
            ref = std::make_shared<symref>(sym);
    }
    // Still null without a scope or after a failed lookup, so the result is a symref in either
    // case.
    if (!ref)
        ref = std::make_shared<symref>(name);
    ref->loc = where;
    return ref;
}

std::shared_ptr<ast> make_member_name(const std::string& name)
{
    return std::make_shared<symref>(name);
}

void declare_variable(pcdata* scope, const std::shared_ptr<ast>& name, bool as_variable)
{
    auto& s = services();
    // The cast is unchecked: name must really be a symref, as make_name_node returns. Without a
    // hook or a scope, nothing happens.
    if (s.check_variable_name && scope)
        s.check_variable_name(scope, std::static_pointer_cast<symref>(name), as_variable);
}

}  // namespace zelv::scanp
