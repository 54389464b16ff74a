// Automata of the source-file scanner, one per start condition; generated into C++ by re2c.
#include "parse/scan_matcher.hpp"
#include "parse/scan_rules.hpp"

namespace zelv::scanp {

namespace {

/*!re2c
    !include "defs.re";
*/

rule_id code_initial(matcher& m)
{
/*!re2c
    !include "code_head.re";
    !include "code_ops.re";
    !include "code_braces.re";
    !include "code_kw1.re";
    "if"           { return rule_id::kw_if; }
    !include "code_kw2.re";
    !include "mfile_names.re";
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
    !include "mfile_names.re";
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
    !include "mfile_names.re";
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

rule_id match_mfile(int condition, matcher& m)
{
    m.begin_match();
    switch (condition) {
    case 3: return code_function(m);
    case 5: return code_class(m);
    case 6: return double_quoted(m);
    case 7:
    case 9: return single_quoted(m);
    case 8: return command_args(m);
    case 10: return superclass_at(m);
    case 11: return shell_line(m);
    case 12: return field_name(m);
    default: return code_initial(m);
    }
}

}  // namespace zelv::scanp
