#pragma once
// Rule identities reported by the generated automata of both scanners. An automaton returns the
// identity of the rule that matched (rule_id::none when nothing matched, at the end of the input
// among others); the scanners' actions dispatch on it.

namespace zelv::scanp {

class matcher;

enum class rule_id : int {
    none = 0,
    skip,  // block comments, white space and line comments: dropped
    // code states
    quote, period, at, bang, bar, amp, bar_bar, amp_amp, tilde, greater, less, not_equal,
    equal_equal, greater_equal, less_equal, colon_colon, colon_all, colon, assign, mul_sub_div,
    plus, caret, backslash, dot_plus, dot_minus, dot_star, dot_slash, dot_backslash, dot_caret,
    lparen, rparen, blanks, comma, lbracket, rbracket, lbrace, rbrace, plus_plus, minus_minus,
    kw_try, kw_catch, kw_throw, kw_classdef, kw_global, kw_persistent, kw_arguments,
    kw_properties, kw_methods, kw_if, kw_else, kw_elseif, kw_switch, kw_otherwise, kw_case,
    kw_for, kw_break, kw_return, kw_continue, kw_while, kw_exit, kw_quib_end, kw_function,
    kw_end, continuation, radix_int, radix_imag, bad_binary, bad_hex, ident_assign, ident,
    decimal_imag, decimal, semicolon, newline, dot_quote, dquote, any_char,
    // component language
    ssc_assign, ssc_define, ssc_equal_equal, ssc_colon, ssc_arrow, ssc_dot, ssc_lbrace,
    ssc_rbrace, ssc_if, ssc_time, ssc_dot_der, ssc_component, ssc_domain, ssc_nodes,
    ssc_parameters, ssc_variables, ssc_branches, ssc_equations, ssc_connections, ssc_connect,
    ssc_intermediates, ssc_inputs, ssc_outputs, ssc_assert, ssc_der, ssc_let, ssc_in,
    // quoted text: double-quoted strings and single-quoted character vectors
    text_run, text_doubled, text_close, text_lone_quote, text_bad,
    // command-syntax arguments
    cmd_continuation, cmd_blanks, cmd_line_end, cmd_open, cmd_close, cmd_semicolon, cmd_comma,
    cmd_quote, cmd_word,
    // superclass '@', shell-escape line
    super_at, shell_text, shell_line_end,
    // after a field-access dot
    field_dot, field_equal_equal, field_colon, field_assign, field_lbrace, field_rbrace,
    field_name, field_other,
};

// Pattern sets of the language scanner by start condition (0, 3, 5 to 14).
rule_id match_language(int condition, matcher& m);
// Pattern sets of the source-file scanner by start condition (0, 3, 5 to 12).
rule_id match_mfile(int condition, matcher& m);

}  // namespace zelv::scanp
