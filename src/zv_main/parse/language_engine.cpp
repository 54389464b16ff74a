// The rule actions instantiated for the language scanner.
#include "parse/scan_engine_impl.hpp"
#include "parse/scan_traits.hpp"
#include "parse/mparser.hpp"

namespace zelv::scanp {
template class scan_engine<language_traits>;

// The scanner's token numbers are copies of the parser's: the compiler checks that they agree.
#define ZV_SAME_TOKEN(ours, theirs) static_assert(language_traits::ours == yy::mparser::token::TOK_##theirs);
ZV_SAME_TOKEN(t_number, NUMBER) ZV_SAME_TOKEN(t_plus_plus, PLUS_PLUS)
ZV_SAME_TOKEN(t_minus_minus, MINUS_MINUS) ZV_SAME_TOKEN(t_dot, DOT) ZV_SAME_TOKEN(t_identifier, IDENTIFIER)
ZV_SAME_TOKEN(t_at, AT) ZV_SAME_TOKEN(t_eol, EOL) ZV_SAME_TOKEN(t_semi_eol, SEMI_EOL)
ZV_SAME_TOKEN(t_row_sep, MAT_ROW_SEP) ZV_SAME_TOKEN(t_elem_sep, MAT_COL_SEP)
ZV_SAME_TOKEN(t_cell_row_sep, CELL_ROW_SEP) ZV_SAME_TOKEN(t_index_brace, LBRACE)
ZV_SAME_TOKEN(t_semicolon, SEMI) ZV_SAME_TOKEN(t_colon_all, MAGIC_COLON)
ZV_SAME_TOKEN(t_colon_colon, DOUBLE_COLON) ZV_SAME_TOKEN(t_exit, EXIT) ZV_SAME_TOKEN(t_index_end, MAGIC_END)
ZV_SAME_TOKEN(t_transpose, TRANSPOSE) ZV_SAME_TOKEN(t_ctranspose, CTRANSPOSE)
ZV_SAME_TOKEN(t_cmd_sep, CMD_SEP) ZV_SAME_TOKEN(t_superclass_call, SUPERCLASS_CALL)
ZV_SAME_TOKEN(t_quib_end, QUIB_END_OF_STRING) ZV_SAME_TOKEN(t_begin_string, BEGIN_STRING)
ZV_SAME_TOKEN(t_end_string, END_STRING) ZV_SAME_TOKEN(t_begin_char, BEGIN_CHAR)
ZV_SAME_TOKEN(t_end_char, END_CHAR) ZV_SAME_TOKEN(t_in_string, IN_STRING) ZV_SAME_TOKEN(t_FUNCTION, FUNCTION)
ZV_SAME_TOKEN(t_function, METHOD_FUNCTION) ZV_SAME_TOKEN(t_try, TRY) ZV_SAME_TOKEN(t_catch, CATCH)
ZV_SAME_TOKEN(t_throw, THROW) ZV_SAME_TOKEN(t_classdef, CLASSDEF) ZV_SAME_TOKEN(t_properties, PROPERTIES)
ZV_SAME_TOKEN(t_arguments, ARGUMENTS) ZV_SAME_TOKEN(t_methods, METHODS) ZV_SAME_TOKEN(t_if, IF)
ZV_SAME_TOKEN(t_else, ELSE) ZV_SAME_TOKEN(t_elseif, ELSEIF) ZV_SAME_TOKEN(t_while, WHILE)
ZV_SAME_TOKEN(t_END, END) ZV_SAME_TOKEN(t_switch, SWITCH) ZV_SAME_TOKEN(t_otherwise, OTHERWISE)
ZV_SAME_TOKEN(t_case, CASE) ZV_SAME_TOKEN(t_for, FOR) ZV_SAME_TOKEN(t_break, BREAK)
ZV_SAME_TOKEN(t_continue, CONTINUE) ZV_SAME_TOKEN(t_return, RETURN) ZV_SAME_TOKEN(t_persistent, PERSISTENT)
ZV_SAME_TOKEN(t_global, GLOBAL) ZV_SAME_TOKEN(t_less, LT) ZV_SAME_TOKEN(t_less_equal, LE)
ZV_SAME_TOKEN(t_greater, GT) ZV_SAME_TOKEN(t_greater_equal, GE) ZV_SAME_TOKEN(t_equal_equal, EQ)
ZV_SAME_TOKEN(t_not_equal, NE) ZV_SAME_TOKEN(t_amp, AND) ZV_SAME_TOKEN(t_amp_amp, ANDAND)
ZV_SAME_TOKEN(t_bar, OR) ZV_SAME_TOKEN(t_bar_bar, OROR) ZV_SAME_TOKEN(t_tilde, NOT)
ZV_SAME_TOKEN(t_dot_caret, EPOW) ZV_SAME_TOKEN(t_dot_star, EMUL) ZV_SAME_TOKEN(t_dot_slash, ERDIV)
ZV_SAME_TOKEN(t_dot_backslash, ELDIV) ZV_SAME_TOKEN(t_component, COMPONENT) ZV_SAME_TOKEN(t_domain, DOMAIN)
ZV_SAME_TOKEN(t_nodes, NODES) ZV_SAME_TOKEN(t_parameters, PARAMETERS) ZV_SAME_TOKEN(t_variables, VARIABLES)
ZV_SAME_TOKEN(t_intermediates, INTERMEDIATES) ZV_SAME_TOKEN(t_branches, BRANCHES)
ZV_SAME_TOKEN(t_inputs, INPUTS) ZV_SAME_TOKEN(t_outputs, OUTPUTS) ZV_SAME_TOKEN(t_equations, EQUATIONS)
ZV_SAME_TOKEN(t_connections, CONNECTIONS) ZV_SAME_TOKEN(t_connect, CONNECT) ZV_SAME_TOKEN(t_assert, ASSERT)
ZV_SAME_TOKEN(t_der, DER) ZV_SAME_TOKEN(t_dot_der, DOT_DER) ZV_SAME_TOKEN(t_let, LET) ZV_SAME_TOKEN(t_in, IN)
ZV_SAME_TOKEN(t_time, TIME) ZV_SAME_TOKEN(t_ssc_equal_equal, SSC_EQ) ZV_SAME_TOKEN(t_ssc_assign, SSC_ASSIGN)
ZV_SAME_TOKEN(t_ssc_define, SSC_DEFINE) ZV_SAME_TOKEN(t_ssc_dot, SSC_DOT)
ZV_SAME_TOKEN(t_ssc_colon, SSC_COLON) ZV_SAME_TOKEN(t_ssc_lbrace, SSC_LBRACE)
ZV_SAME_TOKEN(t_ssc_rbrace, SSC_RBRACE) ZV_SAME_TOKEN(t_ssc_if, SSC_IF) ZV_SAME_TOKEN(t_arrow, ARROW)
#undef ZV_SAME_TOKEN
}
