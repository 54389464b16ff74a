#pragma once
// Source texts known by name without a file, and the scripts collected from folders.

#include <iosfwd>
#include <map>
#include <set>
#include <string>

namespace zelv {

bool register_internal_script(const std::string& name, const std::string& text);
bool unregister_internal_script(const std::string& name);
// A script library's text of the name comes first. Valid on the calling thread until its next call.
const char* lookup_internal_script(const std::string& name);

bool add_script(const std::string& path);
bool add_script(const char* path);
void collect_scripts_in_fold(const std::string& folder, bool recursive);
void collect_scripts_in_fold(const char* folder, bool recursive);
void discard_script(const std::string& name);
void discard_scripts_in_fold(const std::string& folder);
void discard_scripts_in_fold(const char* folder);
std::map<std::string, std::set<std::string>>* scripts_in_fold_ptr();

void display_scripts();
void display_scripts_in_fold(const std::string& folder);
void display_scripts_in_fold(const char* folder);
void generate_document_for_scripts(std::ostream& out);
void generate_document_for_scripts(const char* file);
void list_script_help_keywords(std::string& out);
void generate_document_for_library(std::ostream& out);
void generate_document_for_library(const char* file);

namespace internal {
bool has_internal_script(const std::string& name);
bool lookup_internal_script_record(const std::string& name, std::pair<bool, const char*>& out);
}  // namespace internal

}  // namespace zelv
