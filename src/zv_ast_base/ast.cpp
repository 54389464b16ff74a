/*
 * Builds, copies, moves and tears down the nodes of a syntax tree, and answers two queries on a
 * finished one. Children are held by shared pointers and point back through a raw parent pointer,
 * so one child can sit under several nodes but name a single parent. Copying shares the children
 * and leaves them with their old parent, whereas moving adopts them. Children are given up through
 * release_children(), which detaches them and frees deep trees in a loop instead of by recursion.
 */
#include <zelvara/zv_ast_base/ast.hpp>
#include <zelvara/zv_ast_base/numval.hpp>
#include <zelvara/zv_ast_base/symref.hpp>

#include <algorithm>
#include <deque>
#include <utility>

namespace zelv {

namespace {

void copy_position(scanp::position& to, const scanp::position& from) {
    to.filename = from.filename;
    to.line = from.line;
    to.column = from.column;
}

}  // namespace

ast::ast(nodeType k) {
    // initialize() resets the kind to node_empty, so the kind has to be assigned after it.
    initialize();
    kind = k;
}

ast::ast(nodeType k, int n) {
    initialize();
    kind = k;
    // A negative count becomes 0. With n = 3 the node gets three null slots and nchildren 3.
    children.resize(static_cast<std::size_t>(std::max(n, 0)));
    nchildren = static_cast<std::int32_t>(children.size());
}

ast::ast(nodeType k, std::shared_ptr<ast> c, bool f) {
    initialize();
    kind = k;
    if (c) {
        // The flag lands on the child when there is one and on this node otherwise. The child has
        // to be read before it is moved into the vector below, where even a null one takes a slot.
        c->out = f;
        copy_position(loc.begin, c->loc.begin);
        copy_position(loc.end, c->loc.end);
        c->parent = this;
    } else {
        out = f;
    }
    children.reserve(1);
    children.push_back(std::move(c));
    nchildren = 1;
}

ast::ast(nodeType k, std::shared_ptr<ast> a, std::shared_ptr<ast> b) {
    initialize();
    kind = k;
    children.reserve(2);
    children.push_back(std::move(a));
    children.push_back(std::move(b));
    // set_loc() reads the vector, so both children have to be in it first.
    set_loc();
    parent = nullptr;
}

ast::ast(nodeType k, std::shared_ptr<ast> a, bool fa, std::shared_ptr<ast> b, bool fb) {
    initialize();
    kind = k;
    if (a) a->out = fa;
    if (b) b->out = fb;
    children.reserve(2);
    children.push_back(std::move(a));
    children.push_back(std::move(b));
    set_loc();
}

ast::ast(const std::shared_ptr<ast>& src) {
    initialize();
    if (!src) return;
    parent = src->parent;
    kind = src->kind;
    out = src->out;
    loc = src->loc;
    // Takes the smaller of the two counts: nchildren 5 over 3 stored children copies 3, and -1
    // copies none.
    const std::size_t n = std::min<std::size_t>(std::max(src->nchildren, 0), src->children.size());
    children.assign(src->children.begin(), src->children.begin() + static_cast<std::ptrdiff_t>(n));
    nchildren = static_cast<std::int32_t>(children.size());
}

ast::ast(const ast& other) { copy_impl(other); }

ast::ast(ast&& other) { move_impl(std::move(other)); }

ast& ast::operator=(const ast& other) {
    if (this != &other) copy_impl(other);
    return *this;
}

ast& ast::operator=(ast&& other) {
    if (this != &other) move_impl(std::move(other));
    return *this;
}

ast::~ast() {
    token.reset();
    attachment.reset();
    release_children();
}

namespace {

// Nodes given up while a release is under way; set only by the outermost release on the thread.
thread_local std::vector<std::shared_ptr<ast>>* pending_nodes = nullptr;

// A tree 100000 levels deep (an elseif chain, a long sum) would be destroyed by one native call
// per level. The outermost release frees a list instead, to which every node freed on the way
// hands its own children.
void release_nodes(std::vector<std::shared_ptr<ast>>& nodes) noexcept {
    // Children held elsewhere too (a copied call node's, a leaf's none) free nothing here: no list.
    if (std::all_of(nodes.begin(), nodes.end(), [](const std::shared_ptr<ast>& c) { return !c || c.use_count() > 1; })) {
        nodes.clear();
        return;
    }
    // A list already set means that a node is being destroyed inside the loop further down.
    // Handing the children over keeps the native stack flat: in a chain a, b, c, freeing a just
    // queues b.
    if (pending_nodes) {
        try {
            for (auto& c : nodes)
                if (c) pending_nodes->push_back(std::move(c));
        } catch (...) {
            // no memory for the list: the rest is freed in place
        }
        nodes.clear();
        return;
    }
    std::vector<std::shared_ptr<ast>> list;
    try {
        list.reserve(nodes.size() + 16);
        for (auto& c : nodes)
            if (c) list.push_back(std::move(c));
    } catch (...) {
    }
    nodes.clear();
    pending_nodes = &list;
    while (!list.empty()) {
        // The pointer leaves the list before it is released, because destroying the node can push
        // its children onto the same list and reallocate it.
        std::shared_ptr<ast> next = std::move(list.back());
        list.pop_back();
        next.reset();
    }
    // The list is a local variable, so the thread's pointer to it must be cleared before it goes
    // out of scope.
    pending_nodes = nullptr;
}

}  // namespace

// A shared child may name another node as its parent, so the pointer is cleared just where it
// still leads here. Otherwise it would outlive the node it points to.
void ast::release_children() noexcept {
    for (auto& c : children)
        if (c && c->parent == this) c->parent = nullptr;
    release_nodes(children);
    nchildren = 0;
}

void ast::adopt_children() noexcept {
    for (auto& c : children)
        if (c) c->parent = this;
}

void ast::initialize() {
    out = false;
    parent = nullptr;
    kind = node_empty;
    release_children();
    paren = false;
    silent = false;
    token.reset();
    token = std::make_unique<unsigned char>(0);
}

// The copy is shallow: both nodes hold the same child objects, whose parent pointers are not
// redirected to this node. The token is a new zero byte, not the source's.
void ast::copy_impl(const ast& other) {
    // Build what can fail first, so that a failed copy leaves this node as it was.
    std::vector<std::shared_ptr<ast>> shared_children(other.children);
    auto fresh_token = std::make_unique<unsigned char>(0);
    scanp::location l = other.loc;

    release_children();
    kind = other.kind;
    out = other.out;
    loc = std::move(l);
    parent = other.parent;
    eval_flags = other.eval_flags;
    children = std::move(shared_children);
    nchildren = static_cast<std::int32_t>(children.size());
    token = std::move(fresh_token);
}

void ast::move_impl(ast&& other) {
    scanp::location l = other.loc;  // the source keeps its own file names
    kind = other.kind;
    out = other.out;
    loc = std::move(l);
    parent = other.parent;
    eval_flags = other.eval_flags;
    release_children();
    children = std::move(other.children);
    other.children.clear();
    nchildren = static_cast<std::int32_t>(children.size());
    // The children still name the source as their parent, so they are pointed at this node
    // instead.
    adopt_children();
    token = std::move(other.token);

    other.kind = node_empty;
    other.nchildren = 0;
    other.out = false;
    other.parent = nullptr;
    other.eval_flags = 0;
}

// Brings count, location and parent links in line with the child vector. Null slots are passed
// over: for null, a, b, null the location runs from the start of a to the end of b. With no child
// at all, loc keeps its old value.
void ast::set_loc() {
    nchildren = static_cast<std::int32_t>(children.size());
    auto first = std::find_if(children.begin(), children.end(), [](const auto& c) { return c != nullptr; });
    if (first != children.end()) {
        auto last = std::find_if(children.rbegin(), children.rend(), [](const auto& c) { return c != nullptr; });
        copy_position(loc.begin, (*first)->loc.begin);
        copy_position(loc.end, (*last)->loc.end);
    }
    adopt_children();
}

void ast::set_loc_start(const scanp::location& l) { copy_position(loc.begin, l.begin); }

void ast::set_ast_branch(std::vector<std::shared_ptr<ast>>& branch) {
    // The copy comes first because branch may be this node's own child vector, which
    // release_children() empties.
    std::vector<std::shared_ptr<ast>> copy(branch);
    release_children();
    children = std::move(copy);
    set_loc();
}

const std::string& ast::filename() const {
    static const std::string dot = ".";
    return loc.begin.filename.empty() ? dot : loc.begin.filename;
}

// Walks the subtree with a queue and stops at the first kind that is neither a literal nor a
// container. [1,2;3] passes, while [1,x] fails on the name x. Null children are skipped, so an
// empty list counts as literal.
bool ast::is_literal() const {
    std::deque<const ast*> queue{this};
    while (!queue.empty()) {
        const ast* n = queue.front();
        queue.pop_front();
        if (!n) continue;
        switch (n->kind) {
            case node_number:
            case node_text:
            case node_char_mat:
                break;
            case node_number_row:
                // a negated number is an expression
                if (static_cast<const number_row*>(n)->negated) return false;
                break;
            case node_colon:
            case node_cell:
            case node_list:
            case node_horz_list:
            case node_vert_list:
            case node_brace_fenhao_list:
                for (const auto& c : n->children) queue.push_back(c.get());
                break;
            default:
                return false;
        }
    }
    return true;
}

// For a list holding x and s.f, index 1 picks s.f, whose first child then gives "s". The index
// matters just for a list at the top; lists met further down use their first element. A negative
// index or a node with no name to offer gives an empty string.
std::string get_ast_sym_name(const std::shared_ptr<ast>& node, int index) {
    // Iterative: each step descends into one child, with index 0 from then on.
    const ast* n = node.get();
    while (n && index >= 0) {
        switch (n->kind) {
            case node_list:
            case node_horz_list:
                if (index >= n->nchildren || static_cast<std::size_t>(index) >= n->children.size()) return {};
                n = n->children[static_cast<std::size_t>(index)].get();
                break;
            case node_cell_get:
            case node_struct_get:
                n = n->children.empty() ? nullptr : n->children[0].get();
                break;
            case node_multiple_func:
                n = n->children.size() < 2 ? nullptr : n->children[1].get();
                break;
            case node_name: {
                auto* ref = dynamic_cast<const symref*>(n);
                return ref ? ref->name : std::string();
            }
            case node_name_element: {
                const ast* c = n->children.empty() ? nullptr : n->children[0].get();
                auto* ref = dynamic_cast<const symref*>(c);
                return ref ? ref->name : std::string();
            }
            case node_placeholder:
                return "~";
            default:
                return {};
        }
        index = 0;
    }
    return {};
}

}  // namespace zelv
