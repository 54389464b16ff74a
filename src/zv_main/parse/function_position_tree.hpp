#pragma once
// The functions of a source file as a tree that mirrors their nesting: the root stands for the
// file, its children are the top-level functions. Children are kept in ascending key order and
// keys are unique among siblings.

#include <zelvara/zv_main/mfile.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelv::mfile {

class position_tree {
public:
    struct node {
        std::string key;
        mfile::position data;
        node* parent = nullptr;
        std::map<std::string, std::unique_ptr<node>> children;
    };

    position_tree();
    node& root() { return *root_; }
    const node& root() const { return *root_; }
    // The child of `parent` keyed `key`, created when missing.
    node& child(node& parent, const std::string& key);
    // Moves the children of `from`'s root under `to`, replacing the children `to` had.
    static void adopt_children(node& to, position_tree&& from);
    // The first node keyed `key`, breadth-first with children in key order; null when none.
    const node* find(const std::string& key) const;

private:
    std::unique_ptr<node> root_;
};

position_tree build_function_tree(const std::vector<std::pair<std::string, int>>& functions,
                                  std::map<std::string, int>& last_lines, std::size_t lo, std::size_t hi);
void list_scope_functions(const std::string& name, const position_tree& tree,
                          std::vector<std::pair<std::string, position>>& scope);

}  // namespace zelv::mfile
