/*
 * Fixes the numbering of syntax-tree node kinds and declares the lookups that start from such a
 * number. A row's position in the list is its value, so the enumerators and the count both follow
 * from the order of the rows. A user of the list defines a macro with three parameters, passes it
 * as X and undefines it afterwards, taking only the columns it needs. Form and operator text
 * belong together: node_add and node_uplus both carry "+", and only the form tells whether one
 * operand or two surround it.
 */
#pragma once
// The kinds of syntax-tree node, written once: the list below generates the enumeration, the
// name table handed out by ast::nodeTypeString and the operator texts used by ast2str.

#include <cstdint>

namespace zelv {

// X(name, form, operator text). form: plain (no operator), binary (between two operands),
// prefix or postfix (one operand).
#define ZV_NODE_KINDS(X)                                  \
    X(node_empty, plain, "")                              \
    X(node_exit, plain, "")                               \
    X(node_nop, plain, "")                                \
    X(node_quib_end_of_string, plain, "")                 \
    X(node_greater_than, binary, ">")                     \
    X(node_less_than, binary, "<")                        \
    X(node_noteq, binary, "~=")                           \
    X(node_eq, binary, "==")                              \
    X(node_geq, binary, ">=")                             \
    X(node_leq, binary, "<=")                             \
    X(node_add, binary, "+")                              \
    X(node_subtract, binary, "-")                         \
    X(node_multiply, binary, "*")                         \
    X(node_eval, plain, "")                               \
    X(node_feval, plain, "")                              \
    X(node_left_divide, binary, "\\")                     \
    X(node_right_divide, binary, "/")                     \
    X(node_power, binary, "^")                            \
    X(node_element_power, binary, ".^")                   \
    X(node_element_rdiv, binary, "./")                    \
    X(node_element_ldiv, binary, ".\\")                   \
    X(node_element_mul, binary, ".*")                     \
    X(node_za_obj_ref, plain, "")                         \
    X(node_colon, plain, "")                              \
    X(node_double_colon, plain, "")                       \
    X(node_magic_end, plain, "")                          \
    X(node_magic_colon, plain, "")                        \
    X(node_asgn, plain, "")                               \
    X(node_asgn_element, plain, "")                       \
    X(node_function, plain, "")                           \
    X(node_class, plain, "")                              \
    X(node_properties, plain, "")                         \
    X(node_methods, plain, "")                            \
    X(node_arguments, plain, "")                          \
    X(node_attributes, plain, "")                         \
    X(node_property_item, plain, "")                      \
    X(node_try, plain, "")                                \
    X(node_catch, plain, "")                              \
    X(node_throw, plain, "")                              \
    X(node_flow_if, plain, "")                            \
    X(node_flow_switch, plain, "")                        \
    X(node_case, plain, "")                               \
    X(node_otherwise, plain, "")                          \
    X(node_cell, plain, "")                               \
    X(node_number, plain, "")                             \
    X(node_list, plain, "")                               \
    X(node_runlist, plain, "")                            \
    X(node_cmdlist, plain, "")                            \
    X(node_horz_list, plain, "")                          \
    X(node_vert_list, plain, "")                          \
    X(node_brace_fenhao_list, plain, "")                  \
    X(node_cell_get, plain, "")                           \
    X(node_cell_set, plain, "")                           \
    X(node_struct_get, plain, "")                         \
    X(node_struct_set, plain, "")                         \
    X(node_negative, prefix, "-")                         \
    X(node_uplus, prefix, "+")                            \
    X(node_name, plain, "")                               \
    X(node_name_element, plain, "")                       \
    X(node_name_chain, plain, "")                         \
    X(node_text, plain, "")                               \
    X(node_char_mat, plain, "")                           \
    X(node_flow_while, plain, "")                         \
    X(node_for, plain, "")                                \
    X(node_whos, plain, "")                               \
    X(node_clc, plain, "")                                \
    X(node_clear_all, plain, "")                          \
    X(node_clear, plain, "")                              \
    X(node_break, plain, "")                              \
    X(node_return, plain, "")                             \
    X(node_continue, plain, "")                           \
    X(node_post_plus_plus, postfix, "++")                 \
    X(node_pre_plus_plus, prefix, "++")                   \
    X(node_post_minus_minus, postfix, "--")               \
    X(node_pre_minus_minus, prefix, "--")                 \
    X(node_ctranspose, postfix, "'")                      \
    X(node_transpose, postfix, ".'")                      \
    X(node_logic_or, binary, "|")                         \
    X(node_logic_and, binary, "&")                        \
    X(node_logic_or_short, binary, "||")                  \
    X(node_logic_and_short, binary, "&&")                 \
    X(node_logic_not, prefix, "~")                        \
    X(node_placeholder, plain, "")                        \
    X(node_multiple_func, plain, "")                      \
    X(node_multiple_help, plain, "")                      \
    X(node_mfile_func, plain, "")                         \
    X(node_anonymous_func, plain, "")                     \
    X(node_handle_func, plain, "")                        \
    X(node_superclass_call, plain, "")                    \
    X(node_persistent, plain, "")                         \
    X(node_global, plain, "")                             \
    X(node_shell, plain, "")                              \
    X(node_ssc_component, plain, "")                      \
    X(node_ssc_domain, plain, "")                         \
    X(node_ssc_nodes, plain, "")                          \
    X(node_ssc_parameters, plain, "")                     \
    X(node_ssc_variables, plain, "")                      \
    X(node_ssc_branches, plain, "")                       \
    X(node_ssc_equations, plain, "")                      \
    X(node_ssc_arrow, plain, "")                          \
    X(node_ssc_star, plain, "")                           \
    X(node_ssc_connections, plain, "")                    \
    X(node_ssc_connect, plain, "")                        \
    X(node_ssc_intermediates, plain, "")                  \
    X(node_ssc_assert, plain, "")                         \
    X(node_ssc_der, plain, "")                            \
    X(node_ssc_let_in, plain, "")                         \
    X(node_ssc_inputs, plain, "")                         \
    X(node_ssc_outputs, plain, "")                        \
    X(node_ssc_value_with_unit, plain, "")                \
    X(node_ssc_dot, plain, "")                            \
    X(node_ssc_time, plain, "")                           \
    X(node_number_row, plain, "")

// The fixed underlying type lets a nodeType hold any 32-bit value, also one outside the table,
// which is why the lookups below define a result for such values. The enumeration is unscoped, so
// a kind converts to int by itself when passed to those lookups or used as a table index; in
// return, each name in the list has to be unique within the namespace. node_empty has to stay the
// first row, because a node that is reset goes back to kind 0.
enum nodeType : std::int32_t {
// Takes the name and drops the other two columns during preprocessing. The words plain, binary,
// prefix and postfix therefore need no declaration at this point, although operator_form only
// comes further down. The comma left after the last name is allowed in an enumerator list.
#define ZV_NODE_ENUMERATOR(name, form, op) name,
    // No row sets a value, so counting starts at 0: node_empty is 0, node_greater_than 4, node_add
    // 10 and node_eval 13. A row inserted in the middle moves up the number of each row after it,
    // which matters wherever a kind is kept or written as a plain number. A row added at the end
    // leaves the existing numbers alone, but node_number_row then needs a comma-free continuation
    // backslash like the rows above it.
    ZV_NODE_KINDS(ZV_NODE_ENUMERATOR)
#undef ZV_NODE_ENUMERATOR
};

// Number of node kinds; valid kinds are 0 to node_kind_count - 1.
inline constexpr int node_kind_count = 0
#define ZV_NODE_COUNT(name, form, op) +1
    ZV_NODE_KINDS(ZV_NODE_COUNT)
#undef ZV_NODE_COUNT
    ;

// The enumerators are spelled exactly like the words in the list's form column, so a macro can
// turn that column into operator_form values; renaming one means changing the rows too. Being
// scoped keeps short words such as prefix out of the namespace. The form separates kinds that
// share a text: node_subtract is binary and node_negative prefix, both with "-". A plain kind may
// still have a notation of its own, as node_colon and node_asgn do, but it has to be written by
// code that knows the kind.
enum class operator_form : std::uint8_t { plain, binary, prefix, postfix };

// The name of a kind ("node_runlist"), or null for a value outside the table.
const char* node_type_name(int kind) noexcept;

// How a kind is written as an operator, and its operator text ("" for plain kinds and for values
// outside the table).
operator_form node_operator_form(int kind) noexcept;
// The list holds C++ literals, so the "\\" of node_left_divide is a single backslash and the ".\\"
// of node_element_ldiv is two characters. An empty result doesn't tell a plain kind from a number
// outside the table; node_type_name does, by returning null for the latter, so its result needs a
// check before use as a string.
const char* node_operator_text(int kind) noexcept;

}  // namespace zelv
