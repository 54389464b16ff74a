// zvx: builds extension modules, plug-in libraries and object files with the system's C and
// C++ compilers; clear_zvx: unloads extension functions by name.
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include <libintl.h>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../format_text.hpp"
#include "pathtools.hpp"

namespace zelv::fs {

namespace {

const char* say_tr(const char* id) { return dgettext("zelvara", id); }

void say(const char* id) { printZvxText(say_tr(id)); }

// Tells whether the shell reads w unchanged without quotes. The empty word is refused, so
// shellWord writes it as '' and it stays one argument instead of vanishing. Bytes from 0x80 up
// pass, which leaves UTF-8 file names unquoted.
bool plain_word(const std::string& w) {
    if (w.empty()) return false;
    for (unsigned char c : w)
        if (!(std::isalnum(c) || c == '_' || c == '.' || c == '/' || c == '-' || c == '+' || c == '=' || c == ',' ||
              c == ':' || c == '@' || c == '%' || c >= 0x80))
            return false;
    return true;
}

// Text placed inside double quotes: the four characters the shell still reads there are escaped.
std::string in_double_quotes(const std::string& text) {
    std::string r = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\' || c == '$' || c == '`') r += '\\';
        r += c;
    }
    return r + "\"";
}

// The text from the last dot on, dot included: "a.b.cpp" gives ".cpp". A dot in a directory name
// counts too, so "v1.2/file" gives ".2/file", which detectSourceLanguage refuses.
std::string extension_of(const std::string& word) {
    const std::size_t dot = word.rfind('.');
    return dot == std::string::npos ? std::string() : word.substr(dot);
}

}  // namespace

// Quotes a word so that the shell takes it as one argument. A single quote cannot stand inside
// single quotes, so each one closes the quotes, adds an escaped quote and opens them again: it's
// becomes 'it'\''s'.
std::string shellWord(const std::string& word) {
    if (plain_word(word)) return word;
    std::string r = "'";
    for (char c : word) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

void printZvxText(const std::string& text) { write_to_cout_flush(text); }

// Returns -1 when word does not start with prefix, 1 when nothing follows the prefix, and 0 when
// target was set. The target is written only in the last case, so an earlier value survives a
// failed match.
int matchKeyValue(const std::string& word, std::string& target, const std::string& prefix) {
    if (word.compare(0, prefix.size(), prefix) != 0) return -1;
    if (word.size() == prefix.size()) return 1;
    target = word.substr(prefix.size());
    return 0;
}

// Sorts the words into options and sources. Returns 0 to go on, 1 after printing the help and -1
// after printing an error. In the last two cases o and sources hold just what came before the
// stopping word.
int parseZvxOptions(const std::vector<std::string>& words, ZvxBuildOptions& o, std::vector<std::string>& sources,
                    zvx_printer printer) {
    struct prefixed {
        const char* prefix;
        std::vector<std::string> ZvxBuildOptions::*list;
        const char* missing;
    };
    // -I, -D and -U share one list, so their order on the command line is kept. The value must be
    // attached to the option: "-I" followed by a separate word is reported as missing its path.
    static const prefixed prefixes[] = {
        {"-I", &ZvxBuildOptions::compileFlags, "zvx：错误：-I 选项后需要路径参数。\n"},
        {"-L", &ZvxBuildOptions::libraryDirs, "zvx：错误：-L 选项后需要路径参数。\n"},
        {"-l", &ZvxBuildOptions::libraries, "zvx：错误：-l 选项后需要库名称。\n"},
        {"-D", &ZvxBuildOptions::compileFlags, "zvx：错误：-D 选项后需要宏名称。\n"},
        {"-U", &ZvxBuildOptions::compileFlags, "zvx：错误：-U 选项后需要宏名称。\n"},
    };
    struct keyed {
        const char* prefix;
        std::string ZvxBuildOptions::*target;
    };
    static const keyed keys[] = {
        {"CC=", &ZvxBuildOptions::cc},           {"CXX=", &ZvxBuildOptions::cxx},
        {"CFLAGS=", &ZvxBuildOptions::cflags},   {"CXXFLAGS=", &ZvxBuildOptions::cxxflags},
        {"LDFLAGS=", &ZvxBuildOptions::ldflags}, {"LDLIBS=", &ZvxBuildOptions::ldlibs},
    };
    auto fail = [&](const std::string& text) {
        printer(text);
        return -1;
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "-h" || w == "-help") {
            printer(tr(zvxHelpText()));
            return 1;
        }
        if (w == "-c") { o.compileOnly = true; continue; }
        // -g wins over -O in either order: it clears optimize here, and a later -O is ignored
        // while debug is set. The silent options win over -v in the same way.
        if (w == "-g") { o.debug = true; o.optimize = false; continue; }
        if (w == "-O") { if (!o.debug) o.optimize = true; continue; }
        if (w == "-v") { if (!o.silent) o.verbose = true; continue; }
        if (w == "-plugin") { o.plugin = true; continue; }
        if (w == "-q" || w == "-silent") { o.silent = true; o.verbose = false; continue; }
        if (w == "-n" || w == "-dry-run") { o.dryRun = true; continue; }
        if (w == "-output") {
            // A next word that starts with '-' is taken as an option, so "-output -c" reports a
            // missing name instead of naming the result "-c".
            if (i + 1 >= words.size() || words[i + 1].empty() || words[i + 1][0] == '-')
                return fail(say_tr("zvx：错误：-output 选项后需要文件名参数。\n"));
            o.output = words[++i];
            continue;
        }
        bool matched = false;
        for (const prefixed& p : prefixes) {
            if (w.compare(0, 2, p.prefix) != 0) continue;
            if (w.size() == 2) return fail(say_tr(p.missing));
            (o.*p.list).push_back(shellWord(w));  // one word for the shell, as written
            matched = true;
            break;
        }
        if (matched) continue;
        for (const keyed& k : keys) {
            // These values are stored without quoting, unlike the prefixed options, so the shell
            // splits "CFLAGS=-O2 -Wall" into two flags. A key given twice keeps its last value.
            const int m = matchKeyValue(w, o.*k.target, k.prefix);
            if (m == 1) return fail(say_tr("zvx：错误：额外选项后需要有选项值。\n"));
            if (m == 0) {
                matched = true;
                break;
            }
        }
        if (matched) continue;
        if (!w.empty() && w[0] == '-') return fail(formatText(say_tr("zvx：错误：不支持的选项 %s \n"), w.c_str()));
        sources.push_back(w);
    }
    return 0;
}

// Returns 0 for C, 1 for C++, 2 for an empty list and -1 after reporting an unknown extension. One
// C++ source decides for the whole build: "a.c b.cpp" gives 1, and so does "b.cpp a.o". Object
// files alone count as C.
int detectSourceLanguage(const std::vector<std::string>& sources, zvx_printer printer) {
    int language = 2;
    for (const std::string& s : sources) {
        const std::string ext = extension_of(s);
        if (ext == ".c" || ext == ".o" || ext == ".obj") {
            if (language != 1) language = 0;
        } else if (ext == ".cpp" || ext == ".cc" || ext == ".cxx" || ext == ".C") {
            language = 1;
        } else {
            printer(formatText(say_tr("不支持的源文件：%s \n"), s.c_str()));
            return -1;
        }
    }
    return language;
}

int selectCompiler(ZvxBuildOptions& o, int language, zvx_printer printer) {
    if (language == 0) o.compiler = o.cc.empty() ? "gcc" : o.cc;
    else if (language == 1) o.compiler = o.cxx.empty() ? "g++" : o.cxx;
    else {
        printer(say_tr("不支持的编译语言。\n"));
        return 1;
    }
    return 0;
}

// Completes the options in place: language, compiler, standard flags and names. It appends to the
// lists, so a second call on the same options would add the flags twice. Returns 0, or 1 once a
// message was printed.
int prepareZvxBuild(ZvxBuildOptions& o, const std::vector<std::string>& sources,
                    zvx_printer printer) {
    const char* env = std::getenv("ZELV_PATH");
    const std::string root = env ? env : "/opt/Zelvara";
    const int language = detectSourceLanguage(sources, printer);
    if (language < 0) return 1;
    if (o.verbose && language == 0) printer(say_tr("zvx 使用 C 语言方式编译。\n"));
    if (o.verbose && language == 1) printer(say_tr("zvx 使用 C++ 语言方式编译。\n"));
    o.language = language;
    if (selectCompiler(o, language, printer) != 0) return 1;
    if (!o.silent) printer(formatText(say_tr("zvx：选择编译器 %s 进行编译。\n"), o.compiler.c_str()));
    o.compileFlags.push_back("-fPIC");
    o.compileFlags.push_back(o.compileOnly ? "-c" : "-shared");
    if (o.debug) o.compileFlags.push_back("-g");
    if (o.optimize) o.compileFlags.push_back("-O3");
    // Added behind the user's own -I flags, so the user's directories are searched first. These
    // words are quoted here because buildCompileCommand inserts the lists as they stand.
    o.compileFlags.push_back("-I" + in_double_quotes(root + "/include"));
    o.compileFlags.push_back("-I" + in_double_quotes(root + "/zvx/include"));
    o.libraryDirs.push_back("-L" + in_double_quotes(root + "/lib"));
    o.libraries.push_back("-lzvx");
    // The name comes from -output, then "main" for a plug-in, then the first source without
    // directory and extension. "src/foo.cpp" therefore gives the module foo and, in a plain build,
    // the file foo.zvxa64 in the current directory.
    std::string base = o.output;
    if (base.empty() && o.plugin) base = "main";
    if (base.empty() && !sources.empty()) {
        const std::string& first = sources.front();
        const std::size_t slash = first.find_last_of("/\\");
        base = slash == std::string::npos ? first : first.substr(slash + 1);
        const std::size_t dot = base.rfind('.');
        if (dot != std::string::npos) base.resize(dot);
    }
    o.moduleName = base;
    o.output = base + (o.compileOnly ? ".o" : o.plugin ? ".so" : ".zvxa64");
    return 0;
}

// Joins the parts into one shell command. Sources stand before the libraries because a linker
// resolves symbols from left to right, and the language's own flags follow the standard ones, so
// CFLAGS=-O2 overrides an earlier -O3. Libraries are left out with -c, which does not link.
std::string buildCompileCommand(const ZvxBuildOptions& o, const std::vector<std::string>& sources) {
    std::string cmd = o.compiler + " -o " + shellWord(o.output);
    auto add = [&](const std::string& w) {
        if (!w.empty()) cmd += " " + w;
    };
    for (const std::string& f : o.compileFlags) add(f);
    if (o.language == 0) add(o.cflags);
    if (o.language == 1) add(o.cxxflags);
    for (const std::string& s : sources)
        if (!s.empty()) add(shellWord(s));
    if (!o.compileOnly) {
        for (const std::string& d : o.libraryDirs) add(d);
        add(o.ldflags);
        for (const std::string& l : o.libraries) add(l);
        add(o.ldlibs);
    }
    // popen reads standard output only, so the compiler's messages are redirected into it.
    return cmd + " 2>&1";
}

// Given to zvxMain as its preRun hook, so the old module is released before the compiler writes
// the new file. Plug-in builds are left alone.
void unloadBuiltModule(const ZvxBuildOptions& o) {
    if (!o.plugin) clear_zvx(o.moduleName);
}

// Returns 0 for help, a dry run or a successful build and 1 otherwise. An empty word list prints
// the help as well but counts as a failure.
int zvxMain(const std::vector<std::string>& words, void (*preRun)(const ZvxBuildOptions&)) {
    if (words.empty()) {
        printZvxText(tr(zvxHelpText()));
        return 1;
    }
    ZvxBuildOptions o;
    std::vector<std::string> sources;
    const int parsed = parseZvxOptions(words, o, sources, printZvxText);
    if (parsed == 1) return 0;
    if (parsed == -1) return 1;
    if (sources.empty()) {
        say("zvx: 错误：未提供用户输入\n");
        return 1;
    }
    if (prepareZvxBuild(o, sources, printZvxText) != 0) return 1;
    const std::string cmd = buildCompileCommand(o, sources);
    // A dry run leaves before preRun, so no loaded module is touched, and it prints the command
    // even under -silent.
    if (o.dryRun) {
        printZvxText(cmd + "\n");
        return 0;
    }
    if (o.verbose) printZvxText(cmd + "\n");
    if (preRun) preRun(o);
    std::string captured;
    // Starts as a failure, so a pipe that cannot be opened is reported like a failed compile.
    // Otherwise pclose waits for the shell and gives its status, which is 0 only for a clean exit.
    int status = 1;
    if (FILE* pipe = ::popen(cmd.c_str(), "r")) {
        char buffer[1024];
        while (std::fgets(buffer, sizeof buffer, pipe)) captured += buffer;
        status = ::pclose(pipe);
    }
    if (!o.silent && !captured.empty()) printZvxText(captured + "\n");
    if (status == 0) {
        if (!o.silent) say("zvx：编译成功。\n");
        return 0;
    }
    // The failing command is printed even under -silent.
    say("zvx：执行如下命令出现了错误：\n");
    printZvxText(cmd + "\n");
    if (!o.silent) say("zvx：编译未成功。\n");
    return 1;
}

void builtin_zvx(inputs_t& in, outputs_t& out) {
    check_no_result(out);
    const std::vector<std::string> words = textArgs(in, "输入的参数必须为字符串标量或字符向量。");
    if (zvxMain(words, unloadBuiltModule) != 0) arg_error("zvx 编译错误，返回非零值。");
}

void builtin_clear_zvx(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    check_no_result(out);
    // Every name is read before any is unloaded.
    const std::vector<std::string> names = textArgs(in, "所有参数必须为字符串标量或字符向量。未做清除操作。");
    for (const std::string& n : names) clear_zvx(n);
}

}  // namespace zelv::fs
