/*
 * Rebuilds the nesting of a file's functions from their first and last lines, then lists the
 * functions that share a level with a given one. collect_file_functions runs both steps:
 * build_function_tree makes the tree by recursion over index ranges, and list_scope_functions
 * reads one level of it.
 */
#include "parse/function_position_tree.hpp"

#include <deque>

namespace zelv::mfile {

position_tree::position_tree() : root_(std::make_unique<node>()) {}

position_tree::node& position_tree::child(node& parent, const std::string& key) {
    auto& slot = parent.children[key];
    if (!slot) {
        slot = std::make_unique<node>();
        slot->key = key;
        slot->parent = &parent;
    }
    return *slot;
}

void position_tree::adopt_children(node& to, position_tree&& from) {
    to.children = std::move(from.root_->children);
    // The moved nodes still point at the old root, which dies with `from`, so their parent is set
    // anew.
    for (auto& [key, c] : to.children) c->parent = &to;
}

const position_tree::node* position_tree::find(const std::string& key) const {
    std::deque<const node*> queue{root_.get()};
    while (!queue.empty()) {
        const node* n = queue.front();
        queue.pop_front();
        // The root's key is empty, so an empty key finds the root itself.
        if (n->key == key) return n;
        for (const auto& [k, c] : n->children) queue.push_back(c.get());
    }
    return nullptr;
}

position_tree build_function_tree(const std::vector<std::pair<std::string, int>>& functions,
                                  std::map<std::string, int>& last_lines, std::size_t lo, std::size_t hi) {
    position_tree tree;
    std::size_t k = lo;
    while (k < hi) {
        const auto& [name, first] = functions[k];
        const int last = last_lines[name];
        // functions that end strictly before this one are nested in it
        std::size_t j = k + 1;
        while (j < hi && last_lines[functions[j].first] < last) ++j;
        // For a ending at 20, b at 8 and c at 30, in that order, the scan for a stops at c. The
        // range holding b becomes a's children, and the loop goes on at c.
        auto& n = tree.child(tree.root(), name);
        if (k + 1 < j) position_tree::adopt_children(n, build_function_tree(functions, last_lines, k + 1, j));
        n.data = {first, last};
        k = j;
    }
    return tree;
}

void list_scope_functions(const std::string& name, const position_tree& tree,
                          std::vector<std::pair<std::string, position>>& scope) {
    scope.clear();
    const position_tree::node* level = nullptr;
    if (name.empty()) {
        level = &tree.root();
    } else {
        const position_tree::node* match = tree.find(name);
        // An unknown name leaves the scope empty. Otherwise the list holds the function itself
        // along with its siblings.
        if (!match || !match->parent) return;
        level = match->parent;
    }
    for (const auto& [key, c] : level->children) scope.emplace_back(key, c->data);
}

void collect_file_functions(const std::string& name, const std::vector<std::pair<std::string, int>>& functions,
                            std::map<std::string, int>& last_lines,
                            std::vector<std::pair<std::string, position>>& scope) {
    list_scope_functions(name, build_function_tree(functions, last_lines, 0, functions.size()), scope);
}

}  // namespace zelv::mfile
