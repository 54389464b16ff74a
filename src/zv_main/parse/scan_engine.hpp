#pragma once
// State and token rules shared by the language scanner and the source-file scanner. The rule
// actions are written once over the token and start-condition numbers of Traits; the two scanners
// are its two instances (explicitly instantiated in their own sources).

#include "parse/literal_packing.hpp"
#include "parse/scan_matcher.hpp"
#include "parse/scan_rules.hpp"
#include "parse/scan_token.hpp"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelv {
class ast;
class pcdata;
}  // namespace zelv

namespace zelv::scanp {

template <class Traits>
class scan_engine : protected input_refill {
public:
    // Without a text the scanner reads standard input, a line at a time.
    scan_engine();
    scan_engine(std::string_view text, std::ostream* out);
    scan_engine(const scan_engine&) = delete;
    scan_engine& operator=(const scan_engine&) = delete;
    virtual ~scan_engine();

    // The next token; throws lexical_error after resetting the scanner.
    scan_token next_token();

    // Makes text the input; the matcher starts over on it at line 1.
    void in(std::string_view text)
    {
        reads_standard_input_ = false;
        matcher_.set_input(text);
    }
    // As in(), the text taken over instead of copied.
    void take_input(std::string&& text)
    {
        reads_standard_input_ = false;
        matcher_.take_input(std::move(text));
    }
    void set_output(std::ostream* out) { out_ = out; }

    int start() const { return condition_; }
    void start(int condition) { condition_ = condition; }
    void push_state(int condition);
    void pop_state();
    const std::vector<int>& state_stack() const { return states_; }

    // End-of-input hook: 0 when a further committed line was installed, 1 at the end of input.
    virtual int wrap();

    // Empties the stacks, forgets the last token and discards the input (the syntax-error reset).
    void reset();

    matcher& current_matcher() { return matcher_; }

    int last_token = -1;
    std::string last_text;
    std::vector<int> bracket_stack;
    std::vector<int> nesting_stack;
    int command_depth = 0;
    bool check_names = false;
    bool extended_lookup = false;
    zelv::pcdata* scope = nullptr;
    int next_line = 1;
    int line_offset = 0;
    std::string source_name;
    // Set by the owners of the command-line and debugger scanners: only such a scanner waits for
    // further committed lines. Text handed to evaluation builtins never does.
    bool command_input = false;
    // Set while the debugger parses a command typed at its prompt: assigned names declare nothing.
    bool suppress_declarations = false;
    // Other than none: a run of plain decimal numbers that are whole elements of a matrix row, or
    // whole rows of such numbers of one length, is one number token holding them all (one value
    // only for literal_packing::shape).
    zelv::literal_packing number_runs = zelv::literal_packing::none;

protected:
    bool refill() override { return wrap() == 0; }

    match_location match_position();

private:
    scan_token make_token(int code, std::string_view text);
    scan_token make_value_token(int code, std::shared_ptr<zelv::ast> value, std::string_view text = {});
    [[noreturn]] void fail(const std::string& message);
    [[noreturn]] void fail_translated(const char* msgid);

    void leave_state();
    bool reads_committed_lines() const;
    void continue_line();
    bool is_code_state(int condition) const;
    bool transposes_after(int token) const;
    std::shared_ptr<zelv::ast> name_value();

    // Actions that return true when they produced a token into `out`.
    bool on_code_rule(rule_id r, scan_token& out);
    bool on_text_rule(rule_id r, scan_token& out);
    bool on_command_rule(rule_id r, scan_token& out);
    bool on_small_state_rule(rule_id r, scan_token& out);
    bool on_component_rule(rule_id r, scan_token& out);
    bool separator(char c, bool continuation, scan_token& out);
    bool row_end(bool line_feed, scan_token& out);
    bool number_run(scan_token& out);
    scan_token open_brace();
    scan_token close_brace();
    scan_token end_of_input();

    matcher matcher_;
    std::ostream* out_ = nullptr;
    bool reads_standard_input_ = false;
    int condition_ = 0;
    std::vector<int> states_;
};

}  // namespace zelv::scanp
