// Automata of the language scanner, one per start condition; generated into C++ by re2c.
#include "parse/scan_matcher.hpp"
#include "parse/scan_rules.hpp"

namespace zelv::scanp {

namespace {

/*!re2c
    !include "defs.re";
*/

// Statement-like modes: 0 statements, 3 function body, 5 class body, 6 debug-mode input.
rule_id code_statement(matcher& m)
{
/*!re2c
    !include "code_head.re";
    !include "code_ops.re";
    !include "code_braces.re";
    !include "code_kw1.re";
    "if"           { return rule_id::kw_if; }
    !include "code_kw2.re";
    !include "lang_names.re";
    !include "code_tail.re";
    "\n"           { return rule_id::newline; }
    !include "code_end.re";
*/
}

rule_id code_function(matcher& m)
{
/*!re2c
    !include "code_head.re";
    !include "code_ops.re";
    !include "code_braces.re";
    !include "code_kw1.re";
    "arguments"    { return rule_id::kw_arguments; }
    "if"           { return rule_id::kw_if; }
    !include "code_kw2.re";
    !include "lang_names.re";
    !include "code_tail.re";
    "\n"           { return rule_id::newline; }
    !include "code_end.re";
*/
}

rule_id code_class(matcher& m)
{
/*!re2c
    !include "code_head.re";
    !include "code_ops.re";
    !include "code_braces.re";
    !include "code_kw1.re";
    "properties"   { return rule_id::kw_properties; }
    "methods"      { return rule_id::kw_methods; }
    "if"           { return rule_id::kw_if; }
    !include "code_kw2.re";
    !include "lang_names.re";
    !include "code_tail.re";
    "\n"           { return rule_id::newline; }
    !include "code_end.re";
*/
}

// Debug-mode input: statement mode without a line-feed rule.
rule_id code_debug(matcher& m)
{
/*!re2c
    !include "code_head.re";
    !include "code_ops.re";
    !include "code_braces.re";
    !include "code_kw1.re";
    "if"           { return rule_id::kw_if; }
    !include "code_kw2.re";
    !include "lang_names.re";
    !include "code_tail.re";
    !include "code_end.re";
*/
}

// The physical-component language.
rule_id code_component(matcher& m)
{
/*!re2c
    BLOCK_C        { return rule_id::skip; }
    BLOCK_PCT      { return rule_id::skip; }
    "'"            { return rule_id::quote; }
    [\v\f\r]+      { return rule_id::skip; }
    "@"            { return rule_id::at; }
    "!"            { return rule_id::bang; }
    "|"            { return rule_id::bar; }
    "&"            { return rule_id::amp; }
    "||"           { return rule_id::bar_bar; }
    "&&"           { return rule_id::amp_amp; }
    "~"            { return rule_id::tilde; }
    ">"            { return rule_id::greater; }
    "<"            { return rule_id::less; }
    "~=" | "!="    { return rule_id::not_equal; }
    ">="           { return rule_id::greater_equal; }
    "<="           { return rule_id::less_equal; }
    "::"           { return rule_id::colon_colon; }
    ":" / [ \t]* [),}] { return rule_id::colon_all; }
    !include "code_ops.re";
    !include "code_kw1.re";
    "="            { return rule_id::ssc_assign; }
    ":="           { return rule_id::ssc_define; }
    "=="           { return rule_id::ssc_equal_equal; }
    ":"            { return rule_id::ssc_colon; }
    "->"           { return rule_id::ssc_arrow; }
    DOT            { return rule_id::ssc_dot; }
    "component"    { return rule_id::ssc_component; }
    "domain"       { return rule_id::ssc_domain; }
    "nodes"        { return rule_id::ssc_nodes; }
    "parameters"   { return rule_id::ssc_parameters; }
    "variables"    { return rule_id::ssc_variables; }
    "branches"     { return rule_id::ssc_branches; }
    "equations"    { return rule_id::ssc_equations; }
    "connections"  { return rule_id::ssc_connections; }
    "connect"      { return rule_id::ssc_connect; }
    "intermediates" { return rule_id::ssc_intermediates; }
    "inputs"       { return rule_id::ssc_inputs; }
    "outputs"      { return rule_id::ssc_outputs; }
    "assert"       { return rule_id::ssc_assert; }
    "." [ \t]* "der" { return rule_id::ssc_dot_der; }
    "der"          { return rule_id::ssc_der; }
    "let"          { return rule_id::ssc_let; }
    "in"           { return rule_id::ssc_in; }
    "{"            { return rule_id::ssc_lbrace; }
    "}"            { return rule_id::ssc_rbrace; }
    "if"           { return rule_id::ssc_if; }
    "time"         { return rule_id::ssc_time; }
    !include "code_kw2.re";
    !include "lang_names.re";
    !include "code_tail.re";
    "\n"           { return rule_id::newline; }
    !include "code_end.re";
*/
}

rule_id double_quoted(matcher& m)
{
/*!re2c
    !include "text_dquote.re";
*/
}

rule_id single_quoted(matcher& m)
{
/*!re2c
    !include "text_squote.re";
*/
}

rule_id command_args(matcher& m)
{
/*!re2c
    !include "command_args.re";
*/
}

rule_id superclass_at(matcher& m)
{
/*!re2c
    !include "super_at.re";
*/
}

rule_id shell_line(matcher& m)
{
/*!re2c
    !include "shell_line.re";
*/
}

rule_id field_name(matcher& m)
{
/*!re2c
    !include "field_name.re";
*/
}

}  // namespace

rule_id match_language(int condition, matcher& m)
{
    m.begin_match();
    switch (condition) {
    case 3: return code_function(m);
    case 5: return code_class(m);
    case 6: return code_debug(m);
    case 7: return code_component(m);
    case 8: return double_quoted(m);
    case 9:
    case 11: return single_quoted(m);
    case 10: return command_args(m);
    case 12: return superclass_at(m);
    case 13: return shell_line(m);
    case 14: return field_name(m);
    default: return code_statement(m);
    }
}

}  // namespace zelv::scanp
