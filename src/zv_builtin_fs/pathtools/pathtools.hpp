#pragma once
// Search-path, lookup, plug-in, extension-builder and desktop builtins (registered by
// registration.cpp beside them) and the routines their tests reach.
#include <cstdint>
#include <fstream>
#include <list>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "../fs_message.hpp"

namespace zelv::fs {

[[noreturn]] inline void arg_error_text(const std::string& text) { throw std::invalid_argument(text); }

// The texts of text arguments; any other argument raises message, before anything is done.
std::vector<std::string> textArgs(const inputs_t& in, const char* message);
// The search-path folders in priority order, or null when the kernel cannot give them.
const std::list<std::string>* searchPathList();
// An n-by-1 cell of char rows, 0-by-0 when there is no name.
void setNameColumn(std::vector<std::string>& names, std::shared_ptr<za_obj>& slot);
void setTextColumn(const std::vector<std::string_view>& texts, std::shared_ptr<za_obj>& slot);

void builtin_addpath(inputs_t& in, outputs_t& out);
void builtin_path(inputs_t& in, outputs_t& out);
void builtin_rmpath(inputs_t& in, outputs_t& out);
void builtin_restoredefaultpath(inputs_t& in, outputs_t& out);
void builtin_savepath(inputs_t& in, outputs_t& out);
void builtin_rehash(inputs_t& in, outputs_t& out);
void builtin_pathsep(inputs_t& in, outputs_t& out);
void builtin_which(inputs_t& in, outputs_t& out);
void builtin_lscmd(inputs_t& in, outputs_t& out);
void builtin_manual(inputs_t& in, outputs_t& out);
void builtin_type(inputs_t& in, outputs_t& out);
void builtin_load_plugin(inputs_t& in, outputs_t& out);
void builtin_try_load_plugin(inputs_t& in, outputs_t& out);
void builtin_unload_plugin(inputs_t& in, outputs_t& out);
void builtin_plugin_call(inputs_t& in, outputs_t& out);
void builtin_is_plugin_loaded(inputs_t& in, outputs_t& out);
void builtin_is_plugin_function(inputs_t& in, outputs_t& out);
void builtin_zvx(inputs_t& in, outputs_t& out);
void builtin_clear_zvx(inputs_t& in, outputs_t& out);
void builtin_getSimuStatus(inputs_t& in, outputs_t& out);
void builtin_setSimuStatus(inputs_t& in, outputs_t& out);
void builtin_edit(inputs_t& in, outputs_t& out);

// which's four reports: print or list, first meaning or all of them.
void print_which(const std::string& name, std::string& text);
void print_which_all(const std::string& name, std::string& text);
void list_which(const std::string& name, std::vector<std::string>& lines);
void list_which_all(const std::string& name, std::vector<std::string>& lines);

std::int32_t loadPlugin(inputs_t& in, outputs_t& out, bool raising);

// edit: keeps first occurrences; checkEditTarget raises for folders and missing parents and
// says whether the name is new.
std::vector<std::string> removeDuplicateEditTargets(const std::vector<std::string>& names);
bool checkEditTarget(const std::string& name, std::unordered_set<std::string>& seen);

struct ZvxBuildOptions {
    int language = 2;
    std::string cc, cxx, compiler;
    std::vector<std::string> compileFlags, libraryDirs, libraries;
    std::string cflags, cxxflags, ldflags, ldlibs;
    std::string output, moduleName;
    bool compileOnly = false, dryRun = false, silent = false, verbose = false, debug = false;
    bool optimize = true, plugin = false;
};

using zvx_printer = void (*)(const std::string&);
const char* zvxHelpText();
void printZvxText(const std::string& text);
// A word the shell takes as one word: unchanged when nothing in it is special to the shell.
std::string shellWord(const std::string& word);
int matchKeyValue(const std::string& word, std::string& target, const std::string& prefix);
int parseZvxOptions(const std::vector<std::string>& words, ZvxBuildOptions& options, std::vector<std::string>& sources,
                    zvx_printer printer);
int detectSourceLanguage(const std::vector<std::string>& sources, zvx_printer printer);
int selectCompiler(ZvxBuildOptions& options, int language, zvx_printer printer);
int prepareZvxBuild(ZvxBuildOptions& options, const std::vector<std::string>& sources, zvx_printer printer);
std::string buildCompileCommand(const ZvxBuildOptions& options, const std::vector<std::string>& sources);
void unloadBuiltModule(const ZvxBuildOptions& options);
int zvxMain(const std::vector<std::string>& words, void (*preRun)(const ZvxBuildOptions&));

}  // namespace zelv::fs
