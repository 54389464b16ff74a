/*
 * Lets a test write a syntax tree as nested calls, so that x + 1 becomes bin(node_add, name("x"),
 * num("1")). The functions paren, shown and at change the node they are given and return that same
 * node, so they can wrap another builder in place. A separate class captures std::cout for tests
 * of printed output.
 */
#pragma once
// Small builders for hand-made syntax trees in the tests.

#include <zelvara/zv_ast_base/syntax_tree.hpp>

#include <initializer_list>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace zelv::test {

using node = std::shared_ptr<ast>;

inline node name(const std::string& n) { return std::make_shared<symref>(n); }
inline node num(const std::string& t) { return std::make_shared<numval>(t); }
inline node text(nodeType k, const std::string& t) { return std::make_shared<textNode>(k, t); }
inline node str(const std::string& t) { return text(node_text, t); }
inline node chars(const std::string& t) { return text(node_char_mat, t); }
inline node leaf(nodeType k) { return std::make_shared<ast>(k); }
inline node bin(nodeType k, node a, node b) { return std::make_shared<ast>(k, std::move(a), std::move(b)); }
inline node un(nodeType k, node a) { return std::make_shared<ast>(k, std::move(a), false); }

inline node list(nodeType k, std::initializer_list<node> items) {
    auto n = std::make_shared<ast>(k);
    std::vector<node> v(items);
    n->set_ast_branch(v);
    return n;
}

inline node paren(node n) {
    n->paren = true;
    return n;
}

inline node shown(node n, bool out = true) {
    n->out = out;
    return n;
}

// Begin and end share one line number, so this describes spans within a single line.
inline node at(node n, int line, int col_begin, int col_end, const std::string& file = "") {
    n->loc.begin = {file, line, col_begin};
    n->loc.end = {file, line, col_end};
    return n;
}

// Captures what is written to std::cout while it lives.
class cout_capture {
public:
    // buf_ is declared before old_ and so already exists when its buffer is handed to std::cout.
    cout_capture() : old_(std::cout.rdbuf(buf_.rdbuf())) {}
    // Runs before buf_ is destroyed, so std::cout is not left pointing at a dead buffer. Nested
    // captures must end in reverse order.
    ~cout_capture() { std::cout.rdbuf(old_); }
    std::string text() const { return buf_.str(); }

private:
    std::ostringstream buf_;
    std::streambuf* old_;
};

}  // namespace zelv::test
