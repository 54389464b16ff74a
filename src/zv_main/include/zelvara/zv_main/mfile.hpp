#pragma once
// Source files of the language: their kind, their functions cut out as texts, and whole files
// or typed texts turned into compiled bodies without running anything.

#include <zelvara/zv_ast_base/symbol.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelv {

class pcdata;

namespace mfile {

// One function cut out of a file. `text` keeps every line at its line number in the file: it
// starts with first_line - 1 newlines.
struct function_record {
    std::string path;
    std::string name;
    std::int32_t first_line = 0;
    bool is_main = false;
    std::string text;
};

struct position {
    std::int32_t first = 0;
    std::int32_t last = -1;
};

// 1 function file, 2 script, 6 class definition, by the first code line. Never fails.
int classify_mfile_text(const char* text);

// The lines of a script or function source: the decrypted text of an encrypted file, or the file
// at the symbol's path, each line not in UTF-8 converted from GBK. False when the source cannot
// be read.
bool read_symbol_lines(std::vector<std::shared_ptr<std::string>>& lines, const symbol& s);

// The functions of the file at the level of the one named after the symbol (function files), or
// the top-level functions (other kinds), in name order. Throws std::runtime_error: the open
// failure message, or an empty message after a reported syntax error.
void split_mfile_functions(const std::shared_ptr<symbol>& file, std::vector<function_record>& out);

// The functions listed at the level of `name` (empty: the top level), in name order.
void collect_file_functions(const std::string& name, const std::vector<std::pair<std::string, int>>& functions,
                            std::map<std::string, int>& last_lines,
                            std::vector<std::pair<std::string, position>>& scope);

// Whole files and typed texts; empty results (null for a text) after a failure, with the error
// text set or left empty when the report has already gone to the error channel.
std::vector<std::shared_ptr<pcdata>> parse_source_file(const std::string& path, std::string& error);
std::vector<std::shared_ptr<pcdata>> parse_classdef_file(const std::string& path, std::string& error);
std::vector<std::shared_ptr<pcdata>> parse_function_file(const std::string& path, std::string& error);
std::vector<std::shared_ptr<pcdata>> parse_script_file(const std::string& path, std::string& error);
// A file of the physical-component language, as one body whose tree lists its statements.
std::vector<std::shared_ptr<pcdata>> parse_component_file(const std::string& path, std::string& error);
std::shared_ptr<pcdata> parse_stdin_text(const std::string& text, std::string& error);

}  // namespace mfile
}  // namespace zelv
