/*
 * Turns what a scanner produces into plain strings that tests can compare. The public functions
 * choose an engine and its matching name table, build a fresh engine on the text, set its start
 * condition and pull tokens until number 279. Each token is rendered through a table from number
 * to name, and a lexical error becomes either the last item of the line or the returned message.
 * Only the two constant tables outlive a call.
 */
#include "scan_support.hpp"

#include <zelvara/zv_ast_base/text_node.hpp>

#include <map>
#include <sstream>

namespace scan_test {

namespace {

// Names that differ only in case are different tokens: 274 "end" is the index value and 324 "END"
// closes a block. The numbers must stay in step with the scanner's.
const std::map<int, const char*>& language_names()
{
    static const std::map<int, const char*> names = {
        {258, "NUM"}, {259, "++"}, {260, "--"}, {261, "."}, {262, "ID"}, {263, "@"},
        {264, "EOL"}, {265, "SEMI_EOL"}, {266, "ROW"}, {267, "ELEM"}, {268, "CROW"},
        {269, "IDX{"}, {270, "SEMI"}, {271, "COLON_ALL"}, {272, "::"}, {273, "EXIT"},
        {274, "end"}, {275, "TR"}, {276, "CTR"}, {277, "CMD_SEP"}, {278, "SUPER"},
        {279, "QUIB"}, {280, "BSTR"}, {281, "ESTR"}, {282, "BCHAR"}, {283, "ECHAR"},
        {284, "STR"}, {285, "FUNCTION"}, {286, "function"}, {287, "try"}, {288, "catch"},
        {289, "throw"}, {290, "classdef"}, {291, "properties"}, {292, "arguments"},
        {293, "methods"}, {294, "component"}, {295, "domain"}, {296, "nodes"},
        {297, "parameters"}, {298, "variables"}, {299, "intermediates"}, {300, "branches"},
        {301, "inputs"}, {302, "outputs"}, {303, "equations"}, {304, "connections"},
        {305, "connect"}, {306, "assert"}, {307, "der"}, {308, ".der"}, {309, "let"},
        {310, "in"}, {311, "time"}, {312, "==(ssc)"}, {313, "=(ssc)"}, {314, ":="},
        {315, ".(ssc)"}, {316, ":(ssc)"}, {317, "{(ssc)"}, {318, "}(ssc)"}, {319, "if(ssc)"},
        {320, "if"}, {321, "else"}, {322, "elseif"}, {323, "while"}, {324, "END"},
        {325, "switch"}, {326, "otherwise"}, {327, "case"}, {328, "for"}, {329, "break"},
        {330, "continue"}, {331, "return"}, {332, "persistent"}, {333, "global"}, {334, "<"},
        {335, "<="}, {336, ">"}, {337, ">="}, {338, "=="}, {339, "->"}, {340, "~="},
        {341, "&"}, {342, "&&"}, {343, "|"}, {344, "||"}, {345, "~"}, {346, ".^"},
        {347, ".*"}, {348, "./"}, {349, ".\\"}};
    return names;
}

// Both scanners share the numbers up to 293, so those names are copied. From 294 on the
// source-file scanner numbers its tokens differently: "END" is 299 here but 324 in the language
// table.
const std::map<int, const char*>& mfile_names()
{
    static const std::map<int, const char*> names = [] {
        std::map<int, const char*> n;
        for (const auto& [code, name] : language_names())
            if (code <= 293)
                n[code] = name;
        const char* rest[] = {" =(ssc)", "if", "else", "elseif", "while", "END", "switch",
                              "otherwise", "case", "for", "break", "continue", "return",
                              "persistent", "global", "<", "<=", ">", ">=", "==", "~=", "&",
                              "&&", "|", "||", "~", ".^", ".*", "./", ".\\"};
        // Numbers are handed out by position, so adding or dropping an entry in the list shifts
        // every name after it.
        int code = 294;
        for (const char* r : rest)
            n[code++] = r;
        return n;
    }();
    return names;
}

std::string render(const zelv::scanp::scan_token& t, const std::string& recorded, bool mfile)
{
    const auto& names = mfile ? mfile_names() : language_names();
    // A number missing from the table is shown as its character if it lies between 1 and 127, such
    // as 61 for "=". Anything else appears as "#" and the number, so an unexpected token shows up
    // in the comparison.
    std::string name;
    if (auto it = names.find(t.code); it != names.end())
        name = it->second;
    else if (t.code > 0 && t.code < 128)
        name = std::string(1, static_cast<char>(t.code));
    else
        name = "#" + std::to_string(t.code);
    std::string text = recorded;
    // The cast is unchecked, so a token numbered 284 has to carry a textNode.
    if (t.code == 284)  // fragments travel in their node
        text = std::static_pointer_cast<zelv::textNode>(t.value)->text;
    // Fragments keep their quotes even when empty, which makes the empty STR"" of command syntax
    // visible.
    if (t.code == 284 || (!text.empty() && text != name))
        return name + "\"" + text + "\"";
    return name;
}

template <class Engine>
std::string scan_text(const std::string& text, int condition, bool mfile)
{
    Engine e(text, nullptr);
    // The condition has to be set before the first token is pulled, because it selects the rules
    // that apply.
    e.start(condition);
    return render_all(e, mfile);
}

// Returns the first lexical error's message. An empty string means that token 279 came first or
// that 400 tokens passed without an error; other exceptions go through to the caller.
template <class Engine>
std::string first_error(const std::string& text, int condition)
{
    std::ostringstream sink;
    Engine e(text, &sink);
    e.start(condition);
    try {
        for (int i = 0; i < 400; ++i)
            if (e.next_token().code == 279)
                return "";
    } catch (const zelv::scanp::lexical_error& err) {
        return err.what();
    }
    return "";
}

}  // namespace

template <class Engine>
std::string render_all(Engine& e, bool mfile, int max_tokens)
{
    std::string out;
    try {
        for (int i = 0; i < max_tokens; ++i) {
            auto t = e.next_token();
            if (!out.empty())
                out += ' ';
            // last_text belongs to the token just returned, so it must be read before the next
            // call to next_token.
            out += render(t, e.last_text, mfile);
            if (t.code == 279)
                break;
        }
    } catch (const zelv::scanp::lexical_error& err) {
        if (!out.empty())
            out += ' ';
        // Tokens rendered before the error stay in the line, with the error as its last item.
        out += std::string("ERROR\"") + err.what() + "\"";
    }
    return out;
}

// The template's body is visible only in this source file, so both engines are instantiated here
// for the tests that call render_all directly.
template std::string render_all(zelv::scanp::language_engine&, bool, int);
template std::string render_all(zelv::scanp::mfile_engine&, bool, int);

std::string language_tokens(const std::string& text, int condition)
{
    return scan_text<zelv::scanp::language_engine>(text, condition, false);
}

// The flag must match the engine: with the other table, tokens from 294 on would get wrong names.
std::string mfile_tokens(const std::string& text, int condition)
{
    return scan_text<zelv::scanp::mfile_engine>(text, condition, true);
}

std::string language_error(const std::string& text, int condition)
{
    return first_error<zelv::scanp::language_engine>(text, condition);
}

std::string mfile_error(const std::string& text, int condition)
{
    return first_error<zelv::scanp::mfile_engine>(text, condition);
}

}  // namespace scan_test
