#include "parse_test_util.hpp"

#include "parse/language_parser.hpp"

#include <zelvara/zv_ast_base/ast2str.hpp>
#include <zelvara/zv_ast_base/pcdata.hpp>

namespace zv_test {

void language_run::parse_all() {
    yy::custom_parser parser(feed);
    for (;;) {
        line_parse lp;
        lp.result = parser.parse();
        lp.unit = feed.body->tree;
        units.push_back(lp);
        if (lp.result != 0) {
            error = parser.error_message();
            return;
        }
        if (lp.unit && lp.unit->kind == zelv::node_quib_end_of_string) return;
        if (units.size() > 1000) return;
    }
}

namespace {

bool is_operator(const zelv::ast& n) {
    return zelv::node_operator_form(n.kind) != zelv::operator_form::plain || n.kind == zelv::node_colon;
}

// Copies the tree's operator nodes with the parenthesized mark, so that the source text shows
// the grouping the parser chose.
void mark(const std::shared_ptr<zelv::ast>& n, bool inner) {
    if (!n) return;
    if (inner && is_operator(*n)) n->paren = true;
    for (const auto& c : n->children) mark(c, true);
}

}  // namespace

std::string grouped(const std::shared_ptr<zelv::ast>& n) {
    mark(n, false);
    return zelv::ast2str(n, zelv::ast2str_mode::compact);
}

}  // namespace zv_test
