#pragma once
// Start-condition numbers and token numbers of the two scanners. The language scanner's tokens are
// those of the language parser; the source-file parser numbers the same tokens up to `methods` and
// then goes on without the component language.

#include "parse/scan_rules.hpp"

namespace zelv::scanp {

struct language_traits {
    static constexpr bool is_language = true;
    static rule_id match(int condition, matcher& m) { return match_language(condition, m); }

    static constexpr int cond_initial = 0, cond_function = 3, cond_class = 5, cond_debug = 6,
                         cond_component = 7, cond_string = 8, cond_char = 9, cond_command = 10,
                         cond_command_char = 11, cond_super = 12, cond_shell = 13,
                         cond_field = 14, cond_max = 14;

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

struct mfile_traits {
    static constexpr bool is_language = false;
    static rule_id match(int condition, matcher& m) { return match_mfile(condition, m); }

    static constexpr int cond_initial = 0, cond_function = 3, cond_class = 5, cond_debug = -100,
                         cond_component = -100, cond_string = 6, cond_char = 7,
                         cond_command = 8, cond_command_char = 9, cond_super = 10,
                         cond_shell = 11, cond_field = 12, cond_max = 12;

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
    static constexpr int t_ssc_assign = 294;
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

    static constexpr bool close_quote_at_end = false;
    static constexpr bool brace_indexes_after_semicolon = false;
};

}  // namespace zelv::scanp

#include "parse/scan_engine.hpp"

namespace zelv::scanp {
extern template class scan_engine<language_traits>;
extern template class scan_engine<mfile_traits>;
using language_engine = scan_engine<language_traits>;
using mfile_engine = scan_engine<mfile_traits>;
}  // namespace zelv::scanp
