/*
 * Turns text into tokens: next_token lets Traits pick a rule for the current condition, then an
 * action function updates the stacks and the condition and either builds a token or asks for
 * another match. bracket_stack decides what blanks, commas, braces and line ends mean.
 * nesting_stack holds open blocks and open [ and { literals, and decides whether a line end
 * finishes the statement and whether further lines are waited for. last_token tells a transpose
 * from an opening quote and indexing from a cell literal. Errors reset the stacks and the input
 * before they are thrown.
 */
#pragma once
// Definitions of scan_engine; included only by the two sources that instantiate it.

#include "parse/scan_engine.hpp"
#include "parse/scan_helpers.hpp"
#include "parse/scan_nodes.hpp"
#include "parse/scan_services.hpp"

#include <zelvara/zv_ast_base/numval.hpp>
#include <zelvara/zv_ast_base/pcdata.hpp>

#include <algorithm>
#include <cctype>
#include <iostream>

namespace zelv::scanp {

template <class T>
scan_engine<T>::scan_engine() : reads_standard_input_(true)
{
    // The matcher asks for more text through refill(), which ends in wrap().
    matcher_.set_refill(this);
}

template <class T>
scan_engine<T>::scan_engine(std::string_view text, std::ostream* out) : out_(out)
{
    // Needed with a given text too: a scanner with command_input set can still receive further
    // lines when this text runs out inside an open block.
    matcher_.set_refill(this);
    matcher_.set_input(text);
}

template <class T>
scan_engine<T>::~scan_engine() = default;

// Conditions nest: a string inside a function body saves the function condition, and the closing
// quote restores it, so the function's own END still has exactly one entry to pop.
template <class T>
void scan_engine<T>::push_state(int condition)
{
    states_.push_back(condition_);
    condition_ = condition;
}

template <class T>
void scan_engine<T>::pop_state()
{
    if (states_.empty())
        return;
    condition_ = states_.back();
    states_.pop_back();
}

// Leaves a state whose text is scanned again by the state below it; with nothing below (a caller
// set the state directly) statement mode takes over instead of matching the same text for ever.
template <class T>
void scan_engine<T>::leave_state()
{
    if (states_.empty())
        condition_ = T::cond_initial;
    else
        pop_state();
}

// Clears only what belongs to the text being read; scope, source_name and the mode flags stay as
// their owner set them.
template <class T>
void scan_engine<T>::reset()
{
    bracket_stack.clear();
    nesting_stack.clear();
    // -1 means no token yet. It is listed among the statement starts handed to is_command_syntax,
    // so the first word of a fresh text can open a command.
    last_token = -1;
    last_text.clear();
    next_line = 1;
    line_offset = 0;
    command_depth = 0;
    matcher_.flush();
    condition_ = T::cond_initial;
    // A stale entry would pop a later text into a body it is not in.
    states_.clear();
}

template <class T>
match_location scan_engine<T>::match_position()
{
    return matcher_.location(&source_name);
}

// Each token is built here, which keeps last_token and last_text in step with what was returned.
// Actions that test last_token must do so before calling this.
template <class T>
scan_token scan_engine<T>::make_token(int code, std::string_view text)
{
    scan_token t;
    t.code = code;
    t.loc = match_position();
    t.loc.begin_line += line_offset;
    t.loc.end_line += line_offset;
    last_token = code;
    last_text.assign(text);
    return t;
}

template <class T>
scan_token scan_engine<T>::make_value_token(int code, std::shared_ptr<zelv::ast> value, std::string_view text)
{
    scan_token t = make_token(code, text);
    t.value = std::move(value);
    return t;
}

template <class T>
void scan_engine<T>::fail(const std::string& message)
{
    // Read before reset(), which flushes the matcher and would lose the position of the faulty
    // text.
    match_location where = match_position();
    reset();
    throw lexical_error(message, where);
}

template <class T>
void scan_engine<T>::fail_translated(const char* msgid)
{
    fail(translate(msgid));
}

template <class T>
bool scan_engine<T>::reads_committed_lines() const
{
    return command_input && scope != nullptr && scope->name == "stdin";
}

// Supplies the next line when the matcher runs dry, either from standard input or from the
// committed lines of a command scanner; the text is appended, so a match can go on across the
// join.
template <class T>
int scan_engine<T>::wrap()
{
    if (reads_standard_input_) {
        std::string line;
        if (!std::getline(std::cin, line))
            return 1;
        // getline strips the line feed, and the newline rule needs it. Only a last line that ended
        // without one stays as it is.
        if (!std::cin.eof())
            line.push_back('\n');
        matcher_.append_input(line);
        return 0;
    }
    // With no block or literal open the statement is complete and the input ends here. After an
    // unfinished `if` or `[` the stack is not empty and another line is waited for.
    if (!reads_committed_lines() || nesting_stack.empty())
        return 1;
    std::string line;
    if (!wait_for_committed_line(static_cast<int>(nesting_stack.size()), line))
        return 1;
    // next_line starts at 1 for the text already installed, so the first line added here is
    // numbered 2.
    ++next_line;
    matcher_.append_input(line, next_line);
    return 0;
}

// Fetches the line that follows a continuation mark. Other inputs return at once, since their next
// line is already in the text or comes through wrap().
template <class T>
void scan_engine<T>::continue_line()
{
    if (!reads_committed_lines())
        return;
    // Any non-blank character left after the mark means the continued line is already there; it is
    // put back and nothing is waited for.
    for (;;) {
        int c = matcher_.input();
        if (c == -1)
            break;
        if (!std::isspace(c)) {
            matcher_.unput(static_cast<char>(c));
            return;
        }
    }
    std::string line;
    // The complement keeps this request apart from the one in wrap(), which passes the depth
    // itself: depth 0 becomes -1 and depth 2 becomes -3, so the value is negative even with no
    // block open.
    if (!wait_for_committed_line(~static_cast<int>(nesting_stack.size()), line))
        fail_translated("续行符后缺少真正输入的字符。");
    matcher_.insert(line);
}

// The conditions in which next_token drops the blanks that begin a line. In the string conditions
// such blanks belong to the text and must be kept.
template <class T>
bool scan_engine<T>::is_code_state(int c) const
{
    return c == T::cond_initial || c == T::cond_function || c == T::cond_class ||
           c == T::cond_debug || c == T::cond_component;
}

// True after a token that can end an operand, where a quote means transpose. In `a'` the last
// token is the identifier; in `[a 'b']` the blank has come as an element separator, so the quote
// opens a char vector.
template <class T>
bool scan_engine<T>::transposes_after(int token) const
{
    return token == T::t_number || token == ')' || token == ']' || token == '}' ||
           token == T::t_transpose || token == T::t_ctranspose || token == T::t_identifier;
}

template <class T>
std::shared_ptr<zelv::ast> scan_engine<T>::name_value()
{
    std::string name(matcher_.text());
    // extended_lookup widens the mask for the language scanner only; the source-file scanner uses
    // the narrow one whatever the flag says.
    int mask = T::is_language ? (extended_lookup ? 0x1FF : 0xFF) : 0xFF;
    return make_name_node(scope, name, mask, node_location(match_position(), line_offset));
}

// Runs match and action until an action yields a token. An action that returns false has consumed
// text or changed the condition, so the loop moves forward with each turn.
template <class T>
scan_token scan_engine<T>::next_token()
{
    scan_token out;
    for (;;) {
        // start(int) stores any number, so values out of range, and 1, 2 and 4, fall back to
        // statement mode before T::match sees them.
        if (condition_ < 0 || condition_ > T::cond_max || condition_ == 1 || condition_ == 2 ||
            condition_ == 4)
            condition_ = T::cond_initial;
        if (is_code_state(condition_) && matcher_.at_bol()) {
            // The begin-of-line blank rules all drop their text.
            for (int c = matcher_.peek(); c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
                 c = matcher_.peek())
                matcher_.input();
        }
        rule_id r = T::match(condition_, matcher_);
        matcher_.end_match();
        if (r == rule_id::skip)
            continue;
        if (r == rule_id::none) {
            // Text that no rule accepts is echoed one character at a time, to standard output when
            // no stream was given, and scanning goes on after it.
            if (!matcher_.at_end()) {
                int c = matcher_.input();
                (out_ ? *out_ : std::cout).put(static_cast<char>(c));
                continue;
            }
            return end_of_input();
        }
        bool produced;
        // The tests lean on the order of rule_id. The text and command ranges are checked at both
        // ends, then everything from super_at up, then everything from ssc_assign up; the rest are
        // code rules. A new rule must be placed inside the range of the function that handles it.
        if (r >= rule_id::text_run && r <= rule_id::text_bad)
            produced = on_text_rule(r, out);
        else if (r >= rule_id::cmd_continuation && r <= rule_id::cmd_word)
            produced = on_command_rule(r, out);
        else if (r >= rule_id::super_at)
            produced = on_small_state_rule(r, out);
        else if (r >= rule_id::ssc_assign)
            produced = on_component_rule(r, out);
        else
            produced = on_code_rule(r, out);
        if (produced)
            return out;
    }
}

// Ends the token stream. The language scanner first supplies a missing line end: for `x=1` without
// a line feed the first call gives t_eol, which becomes last_token, and the next call gives
// t_quib_end.
template <class T>
scan_token scan_engine<T>::end_of_input()
{
    auto quib = [this] {
        return make_value_token(T::t_quib_end,
                                make_node(node_quib_end_of_string, node_location(match_position(), line_offset)));
    };
    // A function still open is left on both stacks here; the source-file parser takes it off in
    // function_at_end_of_text.
    if constexpr (!T::is_language) {
        return quib();
    } else {
        // The function condition and its nesting entry were pushed together, so both are removed,
        // and no t_eol comes before the end token.
        if (condition_ == T::cond_function) {
            pop_state();
            if (!nesting_stack.empty() && nesting_stack.back() == T::t_FUNCTION)
                nesting_stack.pop_back();
            return quib();
        }
        if (last_token != T::t_eol)
            return make_token(T::t_eol, {});
        return quib();
    }
}

// Decides whether a blank, comma or continuation is a token. Answer 1 is an element separator, 2 a
// comma, 0 nothing; any other answer is an error, except that a continuation is then passed over
// silently.
template <class T>
bool scan_engine<T>::separator(char c, bool continuation, scan_token& out)
{
    static const separator_tokens tokens{
        T::t_elem_sep,
        T::t_row_sep,
        {T::t_tilde, T::t_dot_caret, T::t_dot_star, T::t_dot_slash, T::t_dot_backslash,
         T::t_amp_amp, T::t_amp, T::t_bar_bar, T::t_bar, T::t_less, T::t_less_equal, T::t_greater,
         T::t_greater_equal, T::t_equal_equal, T::t_not_equal, T::t_ssc_assign},
        T::t_ssc_lbrace};
    int answer = separator_in_brackets(matcher_, bracket_stack, last_token, tokens, c);
    if (answer == 1) {
        out = make_token(T::t_elem_sep, ",");
        return true;
    }
    if (answer == 2) {
        // The matched text of a continuation is the mark itself, so the token gets a written comma
        // instead.
        out = make_token(',', continuation ? std::string(",") : std::string(matcher_.text()));
        return true;
    }
    if (answer == 0 || continuation)
        return false;
    fail_translated("无效的表达式。请检查逗号或分隔符的使用是否正确。");
}

// Decides what a semicolon or line feed ends: a matrix row, a cell row or a statement. Answer 0
// drops it without a token, and the last two cases leave by the exception that fail_translated
// throws.
template <class T>
bool scan_engine<T>::row_end(bool line_feed, scan_token& out)
{
    int answer = classify_row_end(matcher_, bracket_stack, last_token);
    std::string_view text = matcher_.text();
    switch (answer) {
    case 0: return false;
    case 1: out = make_token(T::t_row_sep, text); return true;
    case 2: out = make_token(T::t_semicolon, text); return true;
    case 4: out = make_token(T::t_cell_row_sep, text); return true;
    case 3:
        fail_translated(line_feed ? "(A\n B) 这样的写法是错误的。" : "(A;B) 这样的写法是错误的。");
    default:
        fail_translated(line_feed ? "遇到了没有被处理的情况，如 {A\n B}。"
                                  : "遇到了没有被处理的情况，如 {A;B}。");
    }
}

// Packs plain numbers of a matrix into one token. `[1 2 3; 4 5 6]` gives one token with 2 rows of
// 3 values, and `[1; 2; 3]` one with 3 rows of 1. Returns false with the match untouched when
// there is no run, so the caller goes on with the single number or sign.
template <class T>
bool scan_engine<T>::number_run(scan_token& out)
{
    // A run may start only at the beginning of an element directly inside square brackets, which
    // the three accepted last tokens prove.
    if (number_runs == literal_packing::none || condition_ == T::cond_component ||
        bracket_stack.empty() || bracket_stack.back() != '[' ||
        (last_token != '[' && last_token != T::t_row_sep && last_token != T::t_elem_sep))
        return false;
    // The plain numbers of one row from `at` that are surely whole elements, as (begin, end)
    // pairs; returns how the last one is followed (plain_number_follower; 2 when the element after
    // it is not surely whole), the row end at `row_end` for 3.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    auto scan_row = [&](std::size_t at, std::size_t& row_end) {
        spans.clear();
        for (;;) {
            const std::size_t end = plain_number_end(matcher_, at);
            std::size_t next = 0;
            const int follows = end == at ? 0 : plain_number_follower(matcher_, end, next);
            // A number whose follower is unclear is not added to spans. It ends the run before
            // itself and is scanned as an ordinary token later.
            if (follows == 0)
                return 2;
            spans.emplace_back(at, end);
            if (follows != 2) {
                row_end = next;
                return follows;
            }
            at = next;
        }
    };
    std::size_t row_end = 0;
    int follows = scan_row(matcher_.match_begin(), row_end);
    const std::size_t width = spans.size();
    // one number alone is a run only as the first of a column
    if (width == 0 || (width == 1 && (follows != 3 || last_token == T::t_elem_sep)))
        return false;
    // Whole rows of plain numbers, each as long as the first, go on the same token.
    std::uint32_t rows = 1;
    // After an element separator the run starts in the middle of a row, so its width is not the
    // row's: in `[x 1 2; 3 4]` only `1 2` may be joined, never the next row.
    if (last_token != T::t_elem_sep) {
        while (follows == 3) {
            std::size_t next_end = 0;
            const int next_follows = scan_row(skip_row_separators(matcher_, row_end), next_end);
            // A row counts only when it is plain to its end and as wide as the first. In `[1 2 3;
            // 4 5]` the second row fails on width and can start its own run after the separator.
            if (spans.size() != width || (next_follows != 3 && next_follows != 4))
                break;
            ++rows;
            follows = next_follows;
            row_end = next_end;
        }
    }
    if (rows == 1 && width < 2)
        return false;
    // Read again, the values in storage of their final size.
    const bool values = number_runs == literal_packing::values;
    auto run = std::make_shared<number_row>();
    if (values)
        run->values.reserve(static_cast<std::size_t>(rows) * width);
    std::size_t at = matcher_.match_begin(), end = 0, last = 0;
    for (std::uint32_t r = 0; r < rows; ++r) {
        scan_row(at, row_end);
        for (const auto& [b, e] : spans) {
            if (values) {
                std::string_view written = matcher_.slice(b, e);
                run->push(plain_number_value(written), written);
            } else if (run->values.empty()) {
                run->push(0, "0");
            }
        }
        last = spans.back().first;
        end = spans.back().second;
        at = skip_row_separators(matcher_, row_end);
    }
    if (values)
        run->rows = rows;
    // The match is stretched to the last number only, so the separator or bracket after it is
    // scanned by its own rule. This must precede node_location, which reads the match.
    matcher_.set_match_end(end);
    matcher_.cursor = end;
    run->loc = node_location(match_position(), line_offset);
    // last_text becomes the last number as written, as if the numbers had come one by one.
    out = make_value_token(T::t_number, std::move(run), matcher_.slice(last, end));
    return true;
}

// Tells a cell literal from brace indexing. Only a literal goes on nesting_stack, and so can keep
// a statement open over several lines.
template <class T>
scan_token scan_engine<T>::open_brace()
{
    std::string_view text = matcher_.text();
    // The mark left by the `at` rule: the brace after `@(x)` opens a cell literal, although the
    // last token `)` would otherwise make it an index.
    if (!bracket_stack.empty() && bracket_stack.back() == '@') {
        bracket_stack.pop_back();
        bracket_stack.push_back('{');
        nesting_stack.push_back('{');
        return make_token('{', text);
    }
    bool indexes = last_token == T::t_identifier || last_token == ')' || last_token == ']' ||
                   last_token == '}' || (T::brace_indexes_after_semicolon && last_token == ';');
    if (indexes) {
        // 'h' marks an index brace, so that close_brace knows there is no nesting entry to remove.
        bracket_stack.push_back('h');
        return make_token(T::t_index_brace, text);
    }
    bracket_stack.push_back('{');
    nesting_stack.push_back('{');
    return make_token('{', text);
}

template <class T>
scan_token scan_engine<T>::close_brace()
{
    std::string_view text = matcher_.text();
    if (!bracket_stack.empty() && bracket_stack.back() == 'h') {
        bracket_stack.pop_back();
        return make_token('}', text);
    }
    // Both stacks must have the literal on top. A block keyword opened inside the braces and not
    // yet ended makes the closing brace an error.
    if (!bracket_stack.empty() && bracket_stack.back() == '{' && !nesting_stack.empty() &&
        nesting_stack.back() == '{') {
        bracket_stack.pop_back();
        nesting_stack.pop_back();
        return make_token('}', text);
    }
    fail_translated("右花括号的前面缺少左花括号。");
}

template <class T>
bool scan_engine<T>::on_code_rule(rule_id r, scan_token& out)
{
    std::string_view text = matcher_.text();
    auto plain = [&](int code) {
        out = make_token(code, text);
        return true;
    };
    auto with_node = [&](int code, nodeType kind) {
        out = make_value_token(code, make_node(kind, node_location(match_position(), line_offset)), text);
        return true;
    };
    // Opens a block that a later `end` takes off nesting_stack again.
    auto block = [&](int code) {
        nesting_stack.push_back(code);
        return plain(code);
    };
    switch (r) {
    case rule_id::quote: {
        bool transpose;
        // A quote after the header of an anonymous function starts text unless an identifier came
        // just before it. The mark is used once and removed.
        if (!bracket_stack.empty() && bracket_stack.back() == '@') {
            bracket_stack.pop_back();
            transpose = last_token == T::t_identifier;
        } else {
            transpose = transposes_after(last_token);
        }
        if (transpose)
            return plain(T::t_ctranspose);
        push_state(T::cond_char);
        out = make_value_token(T::t_begin_char,
                               make_text(text, node_char_mat, node_location(match_position(), line_offset)));
        return true;
    }
    case rule_id::period:
        // The name after the dot is then read by the field rules, which build a member name
        // without looking it up in scope or testing it as a keyword.
        push_state(T::cond_field);
        return plain(T::t_dot);
    // Looks past the parameter list of an anonymous function to learn what its body starts with,
    // then puts the text back. For `@(x) {x}` it collects `(x){`, and the '@' mark stays on
    // bracket_stack for open_brace.
    case rule_id::at: {
        // Copied before the look-ahead, which consumes and reinserts input.
        std::string line(matcher_.rest_of_line());
        auto value = make_text(line, node_text, node_location(match_position(), line_offset));
        bracket_stack.push_back('@');
        int c = matcher_.input();
        while (c == ' ' || c == '\t')
            c = matcher_.input();
        if (c != '(') {
            if (c != -1)
                matcher_.unput(static_cast<char>(c));
            bracket_stack.pop_back();
        } else {
            std::string collected(1, '(');
            for (;;) {
                c = matcher_.input();
                if (c == -1)
                    fail_translated("没有与左小括号匹配的右小括号。");
                collected += static_cast<char>(c);
                if (c == ')')
                    break;
            }
            c = matcher_.input();
            while (c == ' ' || c == '\t')
                c = matcher_.input();
            if (c != -1)
                collected += static_cast<char>(c);
            // Only a brace or a quote is ambiguous after `)`, so for any other body the mark must
            // go, or it would sit under later brackets.
            if (c != '{' && c != '\'')
                bracket_stack.pop_back();
            // Blanks before the parameter list, and between it and the body, are not put back.
            matcher_.insert(collected);
        }
        out = make_value_token(T::t_at, std::move(value), line);
        return true;
    }
    case rule_id::bang:
        push_state(T::cond_shell);
        return plain('!');
    case rule_id::bar: return plain(T::t_bar);
    case rule_id::amp: return plain(T::t_amp);
    case rule_id::bar_bar: return plain(T::t_bar_bar);
    case rule_id::amp_amp: return plain(T::t_amp_amp);
    case rule_id::tilde: return with_node(T::t_tilde, node_logic_not);
    case rule_id::greater: return with_node(T::t_greater, node_greater_than);
    case rule_id::less: return with_node(T::t_less, node_less_than);
    case rule_id::not_equal: return with_node(T::t_not_equal, node_noteq);
    case rule_id::equal_equal: return with_node(T::t_equal_equal, node_eq);
    case rule_id::greater_equal: return with_node(T::t_greater_equal, node_geq);
    case rule_id::less_equal: return with_node(T::t_less_equal, node_leq);
    case rule_id::colon_colon: return plain(T::t_colon_colon);
    case rule_id::colon_all: return plain(T::t_colon_all);
    case rule_id::colon: return plain(':');
    case rule_id::assign: return plain('=');
    case rule_id::mul_sub_div:
        // Lets a run begin with a signed number, as in `[-1 2]`. In `[1 - 2]` the last token is a
        // number, so the minus stays an operator.
        if (text[0] == '-' && number_run(out))
            return true;
        return plain(text[0]);
    case rule_id::plus: return with_node('+', node_add);
    case rule_id::caret: return plain('^');
    case rule_id::backslash: return plain('\\');
    case rule_id::dot_plus: return plain('+');
    case rule_id::dot_minus: return plain('-');
    case rule_id::dot_star: return plain(T::t_dot_star);
    case rule_id::dot_slash: return plain(T::t_dot_slash);
    case rule_id::dot_backslash: return plain(T::t_dot_backslash);
    case rule_id::dot_caret: return plain(T::t_dot_caret);
    case rule_id::lparen:
        bracket_stack.push_back('(');
        return plain('(');
    case rule_id::rparen:
        if (bracket_stack.empty() || bracket_stack.back() != '(')
            fail_translated("没有与右小括号匹配的左小括号。");
        bracket_stack.pop_back();
        return plain(')');
    case rule_id::blanks: return separator(' ', false, out);
    case rule_id::comma: return separator(',', false, out);
    case rule_id::lbracket:
        bracket_stack.push_back('[');
        nesting_stack.push_back('[');
        return plain('[');
    case rule_id::rbracket:
        // Both stacks are checked because a block opened inside the brackets would leave its own
        // entry on top of nesting_stack.
        if (bracket_stack.empty() || bracket_stack.back() != '[' || nesting_stack.empty() ||
            nesting_stack.back() != '[')
            fail_translated("右方括号的前面缺少左方括号。");
        bracket_stack.pop_back();
        nesting_stack.pop_back();
        return plain(']');
    case rule_id::lbrace: out = open_brace(); return true;
    case rule_id::rbrace: out = close_brace(); return true;
    case rule_id::plus_plus: return plain(T::t_plus_plus);
    case rule_id::minus_minus: return plain(T::t_minus_minus);
    case rule_id::kw_try: return block(T::t_try);
    case rule_id::kw_catch: return plain(T::t_catch);
    case rule_id::kw_throw: return plain(T::t_throw);
    case rule_id::kw_classdef:
        nesting_stack.push_back(T::t_classdef);
        push_state(T::cond_class);
        return plain(T::t_classdef);
    case rule_id::kw_global: return plain(T::t_global);
    case rule_id::kw_persistent: return plain(T::t_persistent);
    case rule_id::kw_arguments: return block(T::t_arguments);
    case rule_id::kw_properties: return block(T::t_properties);
    case rule_id::kw_methods: return block(T::t_methods);
    case rule_id::kw_if: return block(T::t_if);
    case rule_id::kw_else: return plain(T::t_else);
    case rule_id::kw_elseif: return plain(T::t_elseif);
    case rule_id::kw_switch: return block(T::t_switch);
    case rule_id::kw_otherwise: return plain(T::t_otherwise);
    case rule_id::kw_case: return plain(T::t_case);
    case rule_id::kw_for: return block(T::t_for);
    case rule_id::kw_break: return plain(T::t_break);
    case rule_id::kw_return: return plain(T::t_return);
    case rule_id::kw_continue: return plain(T::t_continue);
    case rule_id::kw_while: return block(T::t_while);
    case rule_id::kw_exit: {
        // exit(status) and `exit status` (quit alike) reach the parser as a call of the name,
        // which it folds into the exit statement with its status.
        static constexpr int starts[] = {T::t_semicolon, T::t_eol, T::t_semi_eol, -1, ',', T::t_quib_end};
        if (condition_ != T::cond_component && paren_follows(matcher_, bracket_stack)) {
            out = make_value_token(T::t_identifier, name_value(), text);
            return true;
        }
        if (condition_ != T::cond_component) {
            auto value = name_value();
            // The name value is taken before this test, which looks ahead in the matcher; the text
            // is then fetched again.
            if (is_command_syntax(matcher_, last_token, starts, bracket_stack)) {
                push_state(T::cond_command);
                command_depth = 0;
                text = matcher_.text();
                out = make_value_token(T::t_identifier, std::move(value), text);
                return true;
            }
        }
        return plain(T::t_exit);
    }
    case rule_id::kw_quib_end: return with_node(T::t_quib_end, node_quib_end_of_string);
    case rule_id::kw_function: {
        // A function directly inside a methods block has its own token kind, but the stack entry
        // is the same for both kinds, so `end` and end_of_input need to test one code only.
        int code = !nesting_stack.empty() && nesting_stack.back() == T::t_methods ? T::t_function
                                                                                 : T::t_FUNCTION;
        nesting_stack.push_back(T::t_FUNCTION);
        push_state(T::cond_function);
        return plain(code);
    }
    case rule_id::kw_end: {
        // Inside indexing or a call at any depth `end` is the last index, not a block end: in
        // `x([1 end])` the search passes '[' and finds '('.
        for (auto it = bracket_stack.rbegin(); it != bracket_stack.rend(); ++it) {
            if (*it == '(' || *it == '{' || *it == 'h')
                return plain(T::t_index_end);
        }
        if (nesting_stack.empty())
            fail_translated("条件或者循环配对出了问题。");
        int top = nesting_stack.back();
        // Only functions and classes pushed a condition along with their nesting entry; popping
        // for another block would leave the enclosing function or class too early.
        if (top == T::t_FUNCTION || top == T::t_classdef)
            pop_state();
        if (top == '[' || top == '{')
            fail_translated("非法使用关键字 'end'。");
        nesting_stack.pop_back();
        return with_node(T::t_END, node_nop);
    }
    case rule_id::continuation:
        // Fetches the next committed line if needed; the continuation then counts as a blank, so
        // inside brackets it can separate two elements.
        if constexpr (T::is_language)
            continue_line();
        return separator(' ', true, out);
    case rule_id::radix_int:
    case rule_id::decimal_imag:
        out = make_value_token(T::t_number, make_number(text, node_location(match_position(), line_offset)), text);
        return true;
    case rule_id::decimal: {
        if (number_run(out))
            return true;
        std::size_t end = matcher_.match_end();
        bool ends_in_dot = text.back() == '.';
        int c = matcher_.input();
        // In `3.*x` the match is `3.`, but the dot belongs to the operator. The match is cut back
        // to `3` and `.*` is scanned next.
        if (ends_in_dot &&
            (c == '*' || c == '+' || c == '-' || c == '/' || c == '\\' || c == '^')) {
            matcher_.set_match_end(end - 1);
            matcher_.cursor = end - 1;
        } else {
            // Undoes the one-character look-ahead.
            matcher_.cursor = end;
        }
        // The look-ahead may have added input: take the text afresh.
        text = matcher_.text();
        out = make_value_token(T::t_number, make_number(text, node_location(match_position(), line_offset)), text);
        return true;
    }
    case rule_id::radix_imag: {
        // For `0x1Fi` the suggestion drops the final letter and reads `0x1F*i?`.
        bool hex = text[1] == 'x' || text[1] == 'X';
        std::string message = translate(hex ? "十六进制字面量有非法值，你是不是想输入："
                                            : "二进制字面量有非法值，你是不是想输入：");
        message += text.substr(0, text.size() - 1);
        message += "*i?";
        fail(message);
    }
    case rule_id::bad_binary: fail_translated("二进制字面量有非法值。");
    case rule_id::bad_hex: fail_translated("十六进制字面量有非法值。");
    case rule_id::ident_assign: {
        if (is_language_keyword(text))
            fail(format_string(translate("不能使用关键字 '%s' 作为变量名。"), std::string(text)));
        if (condition_ == T::cond_component && is_component_keyword(text))
            fail(format_string(translate("非法使用关键字 '%s'。"), std::string(text)));
        auto value = name_value();
        // A name after a dot is a member and declares no variable. The language scanner also
        // declares only when check_names is set.
        bool declare = T::is_language ? check_names && last_token != T::t_dot : last_token != T::t_dot;
        if (declare && !suppress_declarations)
            declare_variable(scope, value, T::is_language);
        out = make_value_token(T::t_identifier, std::move(value), text);
        return true;
    }
    case rule_id::ident: {
        auto value = name_value();
        // Lines of properties and arguments blocks can look like commands, as `x double` does, so
        // names there are never tested for command syntax.
        bool declarations = !nesting_stack.empty() && (nesting_stack.back() == T::t_properties ||
                                                       nesting_stack.back() == T::t_arguments);
        if (condition_ != T::cond_component && !declarations) {
            static constexpr int starts[] = {T::t_semicolon, T::t_eol, T::t_semi_eol, -1, ',',
                                             T::t_quib_end};
            if (is_command_syntax(matcher_, last_token, starts, bracket_stack)) {
                push_state(T::cond_command);
                // A count left by an earlier command would change how commas are read in this one.
                command_depth = 0;
            } else if (at_sign_follows(matcher_, bracket_stack)) {
                push_state(T::cond_super);
            }
        }
        text = matcher_.text();
        out = make_value_token(T::t_identifier, std::move(value), text);
        return true;
    }
    case rule_id::semicolon: return row_end(false, out);
    case rule_id::newline:
        if (condition_ == T::cond_function) {
            if (bracket_stack.empty() && !nesting_stack.empty())
                return plain(T::t_semi_eol);
            return row_end(true, out);
        }
        // With a block open the line end comes as a separator inside it; with nothing open it
        // finishes the statement.
        if (bracket_stack.empty())
            return plain(nesting_stack.empty() ? T::t_eol : T::t_semi_eol);
        return row_end(true, out);
    case rule_id::dot_quote: {
        bool accepted;
        // Follows the same rule as a plain quote, but `.'` cannot open text, so a wrong place is
        // an error instead.
        if (!bracket_stack.empty() && bracket_stack.back() == '@') {
            bracket_stack.pop_back();
            accepted = last_token == T::t_identifier;
        } else {
            accepted = transposes_after(last_token);
        }
        if (!accepted)
            fail_translated(".' 不在变量,),],} 以及转置等之后是非法的。");
        return plain(T::t_transpose);
    }
    case rule_id::dquote:
        push_state(T::cond_string);
        out = make_value_token(T::t_begin_string,
                               make_text(text, node_text, node_location(match_position(), line_offset)));
        return true;
    case rule_id::any_char: {
        std::string message;
        diagnose_bad_character(matcher_, message);
        fail(message);
    }
    default:
        return false;
    }
}

template <class T>
bool scan_engine<T>::on_component_rule(rule_id r, scan_token& out)
{
    std::string_view text = matcher_.text();
    auto plain = [&](int code) {
        out = make_token(code, text);
        return true;
    };
    auto block = [&](int code) {
        nesting_stack.push_back(code);
        return plain(code);
    };
    int top = nesting_stack.empty() ? 0 : nesting_stack.back();
    switch (r) {
    case rule_id::ssc_assign: return plain(T::t_ssc_assign);
    case rule_id::ssc_define: return plain(T::t_ssc_define);
    case rule_id::ssc_equal_equal:
        // An equation is written with == directly in one of these blocks. Within brackets, or
        // elsewhere, the same text is a comparison and carries an operator node.
        if (bracket_stack.empty() && (top == T::t_equations || top == T::t_ssc_if || top == T::t_in))
            return plain(T::t_ssc_equal_equal);
        out = make_value_token(T::t_equal_equal, make_node(node_eq, node_location(match_position(), line_offset)), text);
        return true;
    case rule_id::ssc_colon: return plain(T::t_ssc_colon);
    case rule_id::ssc_arrow: return plain(T::t_arrow);
    case rule_id::ssc_dot: return plain(T::t_ssc_dot);
    case rule_id::ssc_lbrace:
        // 's' keeps this brace apart from '{' and 'h', so only ssc_rbrace closes it; it makes no
        // nesting entry.
        bracket_stack.push_back('s');
        return plain(T::t_ssc_lbrace);
    case rule_id::ssc_rbrace:
        if (bracket_stack.empty() || bracket_stack.back() != 's')
            fail_translated("右花括号的前面缺少左花括号。");
        bracket_stack.pop_back();
        return plain(T::t_ssc_rbrace);
    case rule_id::ssc_if: return block(T::t_ssc_if);
    case rule_id::ssc_time:
        // Only the innermost block is looked at.
        if (top == T::t_intermediates || top == T::t_equations || top == T::t_let ||
            top == T::t_in || top == T::t_ssc_if) {
            out = make_value_token(T::t_time, make_leaf(node_ssc_time), text);
            return true;
        }
        fail_translated("time 关键字只能用于 equations、intermediate、let-in 等语句块。");
    case rule_id::ssc_dot_der: return plain(T::t_dot_der);
    case rule_id::ssc_component: return block(T::t_component);
    case rule_id::ssc_domain: return block(T::t_domain);
    case rule_id::ssc_nodes: return block(T::t_nodes);
    case rule_id::ssc_parameters: return block(T::t_parameters);
    case rule_id::ssc_variables: return block(T::t_variables);
    case rule_id::ssc_branches: return block(T::t_branches);
    case rule_id::ssc_equations: return block(T::t_equations);
    case rule_id::ssc_connections: return block(T::t_connections);
    case rule_id::ssc_connect: return plain(T::t_connect);
    case rule_id::ssc_intermediates: return block(T::t_intermediates);
    case rule_id::ssc_inputs: return block(T::t_inputs);
    case rule_id::ssc_outputs: return block(T::t_outputs);
    case rule_id::ssc_assert: return plain(T::t_assert);
    case rule_id::ssc_der: return plain(T::t_der);
    case rule_id::ssc_let: return block(T::t_let);
    case rule_id::ssc_in:
        if (top != T::t_let)
            fail_translated("in 语句之前缺少 let。");
        // Replaces the let entry instead of adding one, so a single `end` closes the whole let-in
        // statement.
        nesting_stack.back() = T::t_in;
        return plain(T::t_in);
    default:
        return false;
    }
}

template <class T>
bool scan_engine<T>::on_text_rule(rule_id r, scan_token& out)
{
    // Taken before any pop_state, as they describe the text being read and not the condition
    // returned to.
    bool dquote = condition_ == T::cond_string;
    bool command = condition_ == T::cond_command_char;
    auto fragment = [&](std::string_view text) {
        out = make_value_token(T::t_in_string,
                               make_text(text, node_text, node_location(match_position(), line_offset)));
        return true;
    };
    auto unterminated = [&] {
        fail_translated(dquote ? "字符串未正常终止。" : "字符向量未正常终止。");
    };
    switch (r) {
    case rule_id::text_run: return fragment(matcher_.text());
    // A doubled quote stands for one: 'it''s' gives the fragments it, ' and s.
    case rule_id::text_doubled: return fragment(dquote ? "\"" : "'");
    case rule_id::text_lone_quote:
        // A quote that is the last character of the input may close the text, but only where the
        // Traits allow it.
        if (!T::close_quote_at_end || !matcher_.at_end())
            unterminated();
        [[fallthrough]];
    case rule_id::text_close: {
        pop_state();
        // Quotes inside a command word only group characters, so the closing one adds an empty
        // fragment to the word and no end token.
        if (command)
            return fragment({});
        std::string quote(matcher_.text());
        if (dquote)
            out = make_value_token(T::t_end_string,
                                   make_text(quote, node_text, node_location(match_position(), line_offset)));
        else
            out = make_value_token(T::t_end_char,
                                   make_text(quote, node_char_mat, node_location(match_position(), line_offset)));
        return true;
    }
    default:
        unterminated();
    }
    return false;
}

template <class T>
bool scan_engine<T>::on_command_rule(rule_id r, scan_token& out)
{
    auto fragment = [&](std::string_view text) {
        out = make_value_token(T::t_in_string,
                               make_text(text, node_text, node_location(match_position(), line_offset)));
        return true;
    };
    switch (r) {
    case rule_id::cmd_continuation:
        // No token comes from the mark itself; the language scanner only makes sure that there is
        // a following line to go on with.
        if constexpr (T::is_language)
            continue_line();
        return false;
    case rule_id::cmd_blanks:
        out = make_token(T::t_cmd_sep, " ");
        return true;
    case rule_id::cmd_line_end:
        // The line feed is given back so that the condition below scans it and produces the
        // statement's line end.
        leave_state();
        matcher_.put_back_line_feed();
        return false;
    case rule_id::cmd_open:
        // Counts open parentheses so that the comma in `f (a,b)` stays part of the word, while the
        // one in `hold on, x` ends the command.
        ++command_depth;
        return fragment(matcher_.text());
    case rule_id::cmd_close:
        --command_depth;
        return fragment(matcher_.text());
    case rule_id::cmd_semicolon:
        pop_state();
        out = make_token(T::t_semicolon, ";");
        return true;
    case rule_id::cmd_comma:
        if (command_depth != 0)
            return fragment(",");
        pop_state();
        out = make_token(',', ",");
        return true;
    case rule_id::cmd_quote:
        push_state(T::cond_command_char);
        // The empty fragment makes sure a quoted word gives at least one string token, even for
        // ''.
        return fragment({});
    case rule_id::cmd_word: return fragment(matcher_.text());
    default: return false;
    }
}

template <class T>
bool scan_engine<T>::on_small_state_rule(rule_id r, scan_token& out)
{
    std::string_view text = matcher_.text();
    switch (r) {
    case rule_id::super_at:
        // This condition was entered for a single `@` after a name, so it ends with that token.
        pop_state();
        out = make_token(T::t_superclass_call, "@");
        return true;
    case rule_id::shell_text:
        out = make_value_token(T::t_in_string, make_text(text, node_text, node_location(match_position(), line_offset)));
        return true;
    case rule_id::shell_line_end:
        // As for commands, the condition below must see the line feed to end the statement.
        leave_state();
        matcher_.put_back_line_feed();
        return false;
    case rule_id::field_dot:
        push_state(T::cond_field);
        out = make_token(T::t_dot, text);
        return true;
    case rule_id::field_equal_equal:
        out = make_value_token(T::t_equal_equal, make_node(node_eq, node_location(match_position(), line_offset)), "==");
        return true;
    case rule_id::field_colon:
        out = make_token(':', ":");
        return true;
    case rule_id::field_assign:
        out = make_token('=', "=");
        return true;
    case rule_id::field_lbrace: out = open_brace(); return true;
    case rule_id::field_rbrace: out = close_brace(); return true;
    case rule_id::field_name: {
        // Popped first, so the tests below see the condition in which the dot was met.
        pop_state();
        auto value = make_member_name(std::string(text));
        bool declarations = !nesting_stack.empty() && (nesting_stack.back() == T::t_properties ||
                                                       nesting_stack.back() == T::t_arguments);
        if (condition_ != T::cond_component && !declarations && at_sign_follows(matcher_, bracket_stack))
            push_state(T::cond_super);
        out = make_value_token(T::t_identifier, std::move(value));
        return true;
    }
    case rule_id::field_other:
        // Whatever cannot continue a member access is scanned again from its first character by
        // the condition below. The condition must change here, or the same text would match this
        // rule again.
        leave_state();
        matcher_.cursor = matcher_.match_begin();
        return false;
    default:
        return false;
    }
}

}  // namespace zelv::scanp
