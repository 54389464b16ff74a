#pragma once
// The syntax-tree node. Nodes are always held by std::shared_ptr<ast>; `parent` is the only back
// link and owns nothing.

#include <zelvara/zv_ast_base/location.hpp>
#include <zelvara/zv_ast_base/node_type.hpp>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zelv {

class ast {
public:
    ast* parent = nullptr;
    nodeType kind = node_empty;
    std::int32_t nchildren = 0;
    std::vector<std::shared_ptr<ast>> children;
    bool out = false;
    scanp::location loc;
    bool paren = false;
    bool silent = false;
    std::uint32_t eval_flags = 0;
    // Identity of the node: every node owns a block of its own; nothing here reads its content.
    std::unique_ptr<unsigned char> token;
    // Slot for the node's users; never copied or moved with the node.
    std::any attachment;

    explicit ast(nodeType kind);
    // n empty child slots, for the parser to fill.
    ast(nodeType kind, int n);
    // One child c whose `out` becomes f; with a null c the node's own `out` becomes f.
    ast(nodeType kind, std::shared_ptr<ast> c, bool f);
    ast(nodeType kind, std::shared_ptr<ast> a, std::shared_ptr<ast> b);
    // Two statements keeping their own show/hide marks.
    ast(nodeType kind, std::shared_ptr<ast> a, bool fa, std::shared_ptr<ast> b, bool fb);
    // Copies kind, child count, out, loc, parent and the children (shared, not re-parented).
    explicit ast(const std::shared_ptr<ast>& src);

    // Copying shares the children but leaves their `parent` with the original; a copy that
    // replaces the original in a tree takes them over with adopt_children(). A destroyed node
    // clears the `parent` of children that outlive it, so the back link never dangles.
    ast(const ast& other);
    ast(ast&& other);
    ast& operator=(const ast& other);
    ast& operator=(ast&& other);
    virtual ~ast();

    // Back to a childless node of kind 0 with a fresh token; loc and eval_flags stay.
    void initialize();
    // Child count from `children`, range from the first and last present child, parents set.
    void set_loc();
    void set_loc_start(const scanp::location& l);
    // Children become a copy of `branch`, then set_loc.
    void set_ast_branch(std::vector<std::shared_ptr<ast>>& branch);
    // Makes this node the `parent` of every present child.
    void adopt_children() noexcept;
    // File name of the range's begin, "." when empty.
    const std::string& filename() const;
    // Only numbers and texts inside ranges, lists, matrices and cells.
    bool is_literal() const;

    // The whole name table, indexed by kind (0 to node_kind_count - 1).
    static const char* const* nodeTypeString() noexcept;

    void copy_impl(const ast& other);
    void move_impl(ast&& other);

private:
    // Empties `children`, clearing the back link of children that still name this node.
    void release_children() noexcept;
};

// The name an assignment target writes to ("" when it has none); `index` picks an element of a
// target list.
std::string get_ast_sym_name(const std::shared_ptr<ast>& node, int index);

// Translation in the library's text domain "zv_ast".
const char* ast_gettext(const char* msgid);
void ast_bind_text_domain();

}  // namespace zelv
