#pragma once
// Running the parsers over a text fed by the test token sources.

#include "token_feed.hpp"

#include <zelvara/zv_ast_base/ast.hpp>

#include <memory>
#include <string>
#include <vector>

namespace zv_test {

struct line_parse {
    int result = -1;
    std::shared_ptr<zelv::ast> unit;
};

// One parse call of the language parser that keeps its error.
struct language_run {
    language_feed feed;
    std::vector<line_parse> units;
    std::string error;
    explicit language_run(const std::string& text) : feed(text) {}
    // Parses until the end-of-text unit or the first failure.
    void parse_all();
};

// The tree as source text with every operator operand in parentheses.
std::string grouped(const std::shared_ptr<zelv::ast>& n);

// Text written to the error channel while `f` runs.
template <class F>
std::string capture_errors(F f);

}  // namespace zv_test

#include <zelvara/zv_worker/output_channel.hpp>

template <class F>
std::string zv_test::capture_errors(F f) {
    std::string buffer;
    zelv::io::channel_at(2).attach_buffer(&buffer);
    f();
    zelv::io::channel_at(2).detach_buffer();
    return buffer;
}
