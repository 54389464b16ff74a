#include <zelvara/zv_ast_base/ast2str.hpp>
#include <zelvara/zv_ast_base/eval_node.hpp>
#include <zelvara/zv_ast_base/numval.hpp>
#include <zelvara/zv_ast_base/print_ast.hpp>
#include <zelvara/zv_ast_base/symref.hpp>
#include <zelvara/zv_ast_base/text_node.hpp>

#include <algorithm>
#include <iostream>

namespace zelv {

namespace {

constexpr const char* blank_prefix = "    ";
constexpr const char* upper_prefix = ".---";
constexpr const char* lower_prefix = "`---";
constexpr const char* bar_prefix = "   |";
constexpr const char* root_prefix = "---";

std::string name_of(const std::shared_ptr<ast>& n) {
    auto* ref = dynamic_cast<const symref*>(n.get());
    return ref ? ref->name : std::string();
}

bool is_leaf_kind(nodeType k) {
    switch (k) {
        case node_eval:
        case node_number:
        case node_number_row:
        case node_name:
        case node_name_chain:
        case node_text:
        case node_char_mat:
        case node_handle_func:
        case node_superclass_call: return true;
        default: return false;
    }
}

std::string leaf_label(const std::shared_ptr<ast>& node) {
    const ast* n = node.get();
    switch (n->kind) {
        case node_eval:
            if (auto* e = dynamic_cast<const eval_node*>(n)) return e->to_string();
            return {};
        case node_number:
            if (auto* v = dynamic_cast<const numval*>(n)) return v->text;
            return {};
        case node_number_row: {
            std::string s;
            if (auto* r = dynamic_cast<const number_row*>(n))
                for (std::size_t k = 0, width = r->values.size() / r->rows; k < r->values.size(); ++k)
                    s += (k == 0 ? "" : k % width == 0 ? "; " : " ") + r->text(k);
            return s;
        }
        case node_name: return name_of(node);
        case node_name_chain: {
            std::string s;
            for (int i = 0; i < n->nchildren && static_cast<std::size_t>(i) < n->children.size(); ++i) {
                if (i > 0) s += ".";
                s += name_of(n->children[static_cast<std::size_t>(i)]);
            }
            return s;
        }
        case node_text:
        case node_char_mat:
            if (auto* t = dynamic_cast<const textNode*>(n)) return t->text;
            return {};
        case node_handle_func: return ast2str(node, ast2str_mode::compact);
        case node_superclass_call:
            if (n->children.empty()) return "@";
            return name_of(n->children.front()) + "@" + name_of(n->children.back());
        default: return {};
    }
}

}  // namespace

void showTrunks(const std::shared_ptr<Trunk>& t) {
    if (!t) return;
    showTrunks(t->prev);
    std::cout << t->str;
}

void printAst(const std::shared_ptr<ast>& node, std::shared_ptr<Trunk> prev, bool above) {
    static const char* const* const names = ast::nodeTypeString();
    if (!node) return;

    std::string saved = blank_prefix;
    auto t = std::make_shared<Trunk>(Trunk{prev, blank_prefix});
    auto position = [&] {
        if (!prev) {
            t->str = root_prefix;
        } else if (above) {
            t->str = upper_prefix;
            saved = bar_prefix;
        } else {
            t->str = lower_prefix;
            prev->str = saved;
        }
    };

    if (is_leaf_kind(node->kind)) {
        position();
        showTrunks(t);
        std::cout << leaf_label(node) << std::endl;
        return;
    }

    const int count = std::min<int>(node->nchildren, static_cast<int>(node->children.size()));
    for (int i = 0; i + 1 < count; ++i) printAst(node->children[static_cast<std::size_t>(i)], t, true);
    position();
    showTrunks(t);
    if (node->kind >= 0 && node->kind < node_kind_count)
        std::cout << names[node->kind] << "\n";
    else
        std::cout << static_cast<int>(node->kind) << "\n";
    if (prev) prev->str = saved;
    if (count > 0) {
        t->str = bar_prefix;
        printAst(node->children[static_cast<std::size_t>(count - 1)], t, false);
    }
}

}  // namespace zelv
