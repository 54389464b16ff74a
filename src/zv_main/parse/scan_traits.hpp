/*
 * Fixes at compile time what distinguishes the two scanners and hands it to one engine template,
 * scan_engine, as a traits argument. Each traits struct supplies a rule matcher, start-condition
 * numbers, token numbers and a few behaviour switches under the same names, so one engine source
 * can serve both. The numbers are not interchangeable: beyond the shared block the same name
 * stands for different values. The X-macros list the name pairs that tie these numbers to the
 * parser's own, and the extern declarations at the end keep users of the header from instantiating
 * the engines again.
 */
#pragma once
// Start-condition numbers and token numbers of the two scanners. The language scanner's tokens are
// those of the language parser; the source-file parser numbers the same tokens up to `methods` and
// then goes on without the component language.

#include "parse/scan_rules.hpp"

namespace zelv::scanp {

// The tokens both scanners number alike, up to `methods`.
struct shared_tokens {
    // Both traits structs inherit this block, so one edit here renumbers both scanners. The values
    // run from 258 to 293 without a gap, and each traits struct continues at 294 with a token of
    // its own; a token added here would therefore collide with those unless both continuations
    // move as well.
    static constexpr int t_number = 258, t_plus_plus = 259, t_minus_minus = 260, t_dot = 261,
                         t_identifier = 262, t_at = 263, t_eol = 264, t_semi_eol = 265,
                         t_row_sep = 266, t_elem_sep = 267, t_cell_row_sep = 268,
                         t_index_brace = 269, t_semicolon = 270, t_colon_all = 271,
                         t_colon_colon = 272, t_exit = 273, t_index_end = 274, t_transpose = 275,
                         t_ctranspose = 276, t_cmd_sep = 277, t_superclass_call = 278,
                         t_quib_end = 279, t_begin_string = 280, t_end_string = 281,
                         t_begin_char = 282, t_end_char = 283, t_in_string = 284,
                         t_FUNCTION = 285, t_function = 286, t_try = 287, t_catch = 288,
                         t_throw = 289, t_classdef = 290, t_properties = 291, t_arguments = 292,
                         t_methods = 293;
};

// Traits of the language scanner. The component words fill 294 to 319 and the control words and
// operators follow from 320, which is why the latter sit higher here than in mfile_traits.
struct language_traits : shared_tokens {
    static constexpr bool is_language = true;
    // The condition is passed through unchanged, so the cond_ values below must be the numbers
    // match_language works with.
    static rule_id match(int condition, matcher& m) { return match_language(condition, m); }

    // The named conditions are not contiguous: 1, 2 and 4 have no name here. cond_max equals the
    // highest one, cond_field, and has to follow it when a condition is added.
    static constexpr int cond_initial = 0, cond_function = 3, cond_class = 5, cond_debug = 6,
                         cond_component = 7, cond_string = 8, cond_char = 9, cond_command = 10,
                         cond_command_char = 11, cond_super = 12, cond_shell = 13,
                         cond_field = 14, cond_max = 14;

    // The run skips 339, which belongs to t_arrow below. Against mfile_traits the distance is
    // therefore 25 up to t_equal_equal (338 against 313) and 26 from t_not_equal on (340 against
    // 314), so one number cannot be turned into the other by a fixed offset.
    static constexpr int t_if = 320, t_else = 321, t_elseif = 322, t_while = 323, t_END = 324,
                         t_switch = 325, t_otherwise = 326, t_case = 327, t_for = 328,
                         t_break = 329, t_continue = 330, t_return = 331, t_persistent = 332,
                         t_global = 333, t_less = 334, t_less_equal = 335, t_greater = 336,
                         t_greater_equal = 337, t_equal_equal = 338, t_not_equal = 340,
                         t_amp = 341, t_amp_amp = 342, t_bar = 343, t_bar_bar = 344,
                         t_tilde = 345, t_dot_caret = 346, t_dot_star = 347, t_dot_slash = 348,
                         t_dot_backslash = 349;
    // Component language.
    static constexpr int t_component = 294, t_domain = 295, t_nodes = 296, t_parameters = 297,
                         t_variables = 298, t_intermediates = 299, t_branches = 300,
                         t_inputs = 301, t_outputs = 302, t_equations = 303,
                         t_connections = 304, t_connect = 305, t_assert = 306, t_der = 307,
                         t_dot_der = 308, t_let = 309, t_in = 310, t_time = 311,
                         t_ssc_equal_equal = 312, t_ssc_assign = 313, t_ssc_define = 314,
                         t_ssc_dot = 315, t_ssc_colon = 316, t_ssc_lbrace = 317,
                         t_ssc_rbrace = 318, t_ssc_if = 319, t_arrow = 339;

    // A closing quote that is the last character of the input closes the text.
    static constexpr bool close_quote_at_end = true;
    // After the character ';' a brace indexes.
    static constexpr bool brace_indexes_after_semicolon = true;
};

// Traits of the source-file scanner. It has to define every name that the shared engine code uses,
// including those without a meaning here, because the template is instantiated as a whole for each
// traits type.
struct mfile_traits : shared_tokens {
    static constexpr bool is_language = false;
    static rule_id match(int condition, matcher& m) { return match_mfile(condition, m); }

    // Without a debug or component condition, both names get -100, which equals none of the other
    // conditions, so a comparison with a real one is false. Since the two are equal, they cannot
    // both be case labels of one switch. From cond_string on the numbers are two lower than in
    // language_traits, for example 6 against 8.
    static constexpr int cond_initial = 0, cond_function = 3, cond_class = 5, cond_debug = -100,
                         cond_component = -100, cond_string = 6, cond_char = 7,
                         cond_command = 8, cond_command_char = 9, cond_super = 10,
                         cond_shell = 11, cond_field = 12, cond_max = 12;

    // The one ssc token this scanner numbers for real, directly after t_methods (293). That is why
    // its pair stands in the shared list below and not in the component list.
    static constexpr int t_ssc_assign = 294;
    // Continues from t_ssc_assign without a gap, 295 to 323.
    static constexpr int t_if = 295, t_else = 296, t_elseif = 297, t_while = 298, t_END = 299,
                         t_switch = 300, t_otherwise = 301, t_case = 302, t_for = 303,
                         t_break = 304, t_continue = 305, t_return = 306, t_persistent = 307,
                         t_global = 308, t_less = 309, t_less_equal = 310, t_greater = 311,
                         t_greater_equal = 312, t_equal_equal = 313, t_not_equal = 314,
                         t_amp = 315, t_amp_amp = 316, t_bar = 317, t_bar_bar = 318,
                         t_tilde = 319, t_dot_caret = 320, t_dot_star = 321, t_dot_slash = 322,
                         t_dot_backslash = 323;
    // No component language here; the values are never produced.
    static constexpr int t_component = -1, t_domain = -1, t_nodes = -1, t_parameters = -1,
                         t_variables = -1, t_intermediates = -1, t_branches = -1, t_inputs = -1,
                         t_outputs = -1, t_equations = -1, t_connections = -1, t_connect = -1,
                         t_assert = -1, t_der = -1, t_dot_der = -1, t_let = -1, t_in = -1,
                         t_time = -1, t_ssc_equal_equal = -1, t_ssc_define = -1, t_ssc_dot = -1,
                         t_ssc_colon = -1, t_ssc_lbrace = -1, t_ssc_rbrace = -1, t_ssc_if = -1,
                         t_arrow = -1;

    // Both switches are the opposite of those in language_traits. As constants they can be tested
    // at compile time.
    static constexpr bool close_quote_at_end = false;
    static constexpr bool brace_indexes_after_semicolon = false;
};

// Each scanner token beside the parser token it copies, X(ours, theirs) with the parser's
// TOK_theirs: those of both grammars, then those of the component language.
#define ZV_SHARED_TOKEN_PAIRS(X)                                                                     \
    X(t_number, NUMBER) X(t_plus_plus, PLUS_PLUS) X(t_minus_minus, MINUS_MINUS) X(t_dot, DOT)         \
    X(t_identifier, IDENTIFIER) X(t_at, AT) X(t_eol, EOL) X(t_semi_eol, SEMI_EOL)                     \
    X(t_row_sep, MAT_ROW_SEP) X(t_elem_sep, MAT_COL_SEP) X(t_cell_row_sep, CELL_ROW_SEP)             \
    X(t_index_brace, LBRACE) X(t_semicolon, SEMI) X(t_colon_all, MAGIC_COLON)                        \
    X(t_colon_colon, DOUBLE_COLON) X(t_exit, EXIT) X(t_index_end, MAGIC_END) X(t_transpose, TRANSPOSE) \
    X(t_ctranspose, CTRANSPOSE) X(t_cmd_sep, CMD_SEP) X(t_superclass_call, SUPERCLASS_CALL)          \
    X(t_quib_end, QUIB_END_OF_STRING) X(t_begin_string, BEGIN_STRING) X(t_end_string, END_STRING)    \
    X(t_begin_char, BEGIN_CHAR) X(t_end_char, END_CHAR) X(t_in_string, IN_STRING)                    \
    X(t_FUNCTION, FUNCTION) X(t_function, METHOD_FUNCTION) X(t_try, TRY) X(t_catch, CATCH)           \
    X(t_throw, THROW) X(t_classdef, CLASSDEF) X(t_properties, PROPERTIES) X(t_arguments, ARGUMENTS)  \
    X(t_methods, METHODS) X(t_ssc_assign, SSC_ASSIGN) X(t_if, IF) X(t_else, ELSE)                    \
    X(t_elseif, ELSEIF) X(t_while, WHILE) X(t_END, END) X(t_switch, SWITCH) X(t_otherwise, OTHERWISE) \
    X(t_case, CASE) X(t_for, FOR) X(t_break, BREAK) X(t_continue, CONTINUE) X(t_return, RETURN)      \
    X(t_persistent, PERSISTENT) X(t_global, GLOBAL) X(t_less, LT) X(t_less_equal, LE)               \
    X(t_greater, GT) X(t_greater_equal, GE) X(t_equal_equal, EQ) X(t_not_equal, NE) X(t_amp, AND)   \
    X(t_amp_amp, ANDAND) X(t_bar, OR) X(t_bar_bar, OROR) X(t_tilde, NOT) X(t_dot_caret, EPOW)        \
    X(t_dot_star, EMUL) X(t_dot_slash, ERDIV) X(t_dot_backslash, ELDIV)
// Kept apart from the shared list because mfile_traits has -1 for each of these names, so
// expanding this list for it would pair -1 with every token. For language_traits both lists are
// needed to cover all its tokens. X is supplied by the user of the macro: X(t_der, DER) sets
// t_der, 307, beside TOK_DER.
#define ZV_COMPONENT_TOKEN_PAIRS(X)                                                                  \
    X(t_component, COMPONENT) X(t_domain, DOMAIN) X(t_nodes, NODES) X(t_parameters, PARAMETERS)      \
    X(t_variables, VARIABLES) X(t_intermediates, INTERMEDIATES) X(t_branches, BRANCHES)              \
    X(t_inputs, INPUTS) X(t_outputs, OUTPUTS) X(t_equations, EQUATIONS) X(t_connections, CONNECTIONS) \
    X(t_connect, CONNECT) X(t_assert, ASSERT) X(t_der, DER) X(t_dot_der, DOT_DER) X(t_let, LET)      \
    X(t_in, IN) X(t_time, TIME) X(t_ssc_equal_equal, SSC_EQ) X(t_ssc_define, SSC_DEFINE)             \
    X(t_ssc_dot, SSC_DOT) X(t_ssc_colon, SSC_COLON) X(t_ssc_lbrace, SSC_LBRACE)                      \
    X(t_ssc_rbrace, SSC_RBRACE) X(t_ssc_if, SSC_IF) X(t_arrow, ARROW)

}  // namespace zelv::scanp

#include "parse/scan_engine.hpp"

namespace zelv::scanp {
// An extern template stops implicit instantiation in the files that include this header, so
// exactly one source file must hold the matching explicit instantiation; otherwise members that
// are not inlined stay unresolved at link time.
extern template class scan_engine<language_traits>;
extern template class scan_engine<mfile_traits>;
using language_engine = scan_engine<language_traits>;
using mfile_engine = scan_engine<mfile_traits>;
}  // namespace zelv::scanp
