// load, save and open: MAT files between the workspace (or a struct) and the MAT-file library.
#include <algorithm>
#include <filesystem>
#include <list>

#include <zelvara/MatStore/mat_store.hpp>
#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_builtin_base/file_name.hpp>
#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "format_text.hpp"
#include "fs_message.hpp"

namespace zelv::fs {

namespace {

namespace stdfs = std::filesystem;

// Moves named values between MAT files and the workspace or a struct. Loading reads the file into
// a map owned by ReadVariables, selects names and hands each chosen value over with take; whatever
// is left is freed. Saving goes the other way with a plain map of borrowed pointers, which must
// stay valid until MatWrite returns. Opening chooses by name between a workspace variable, a MAT
// file read into a struct, and a file passed to the front end. The table at the end makes the
// three builtins known by name.
za_obj* value_of(zxArray* a) { return reinterpret_cast<za_obj*>(a); }
// Drops const only because the map holds mutable pointers. The result is still the caller's
// object: no copy is made and no ownership passes.
zxArray* array_of(const za_obj* v) { return reinterpret_cast<zxArray*>(const_cast<za_obj*>(v)); }

[[noreturn]] void arg_error_with(const char* id, const std::string& text)
{
    // id is itself the message text, looked up by tr for translation, and must contain exactly one
    // %s for text.
    throw std::invalid_argument(formatText(tr(id), text.c_str()));
}

// Owns the arrays read from a file until they are handed over.
struct ReadVariables {
    MatVariableMap map;
    // Also runs when an exception leaves the builtin, so values not yet taken are released on the
    // error paths too.
    ~ReadVariables() { MatFreeData(map); }
    za_obj* take(const std::string& name)
    {
        // name must be in the map; there is no check for a missing one. The caller becomes the
        // owner, and the entry stays with a null pointer so that the destructor no longer frees
        // the value. A second take of the same name would give null, so callers must not repeat
        // names.
        auto it = map.find(name);
        za_obj* v = value_of(it->second);
        it->second = nullptr;
        return v;
    }
};

// A name the language can use for a variable: an identifier that is no reserved word, no longer
// than the files' names.
bool usable_name(const std::string& name)
{
    return name.size() <= MatMaxNameLength && internal::is_identifier(name) && !is_keyword(name);
}

// The name as a warning shows it: a long one cut after MatMaxNameLength bytes (at a character's start).
std::string shown_name(const std::string& name)
{
    if (name.size() <= MatMaxNameLength) return name;
    // name[cut] is the first byte dropped. While it is a UTF-8 continuation byte (10xxxxxx) the
    // cut would split a character, so it moves back to that character's first byte.
    std::size_t cut = MatMaxNameLength;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut) + "...";
}

// Whether a variable of the file may be handed over: one whose name the language cannot use is
// left out with a warning.
bool take_name(const std::string& name)
{
    if (usable_name(name)) return true;
    // The test has a visible side effect, so call it once for each name or the warning is
    // repeated.
    write_to_cout_flush(formatText(tr("警告: 变量名 '%s' 无效，已跳过该变量。\n"), shown_name(name).c_str()));
    return false;
}

// The variables in name order, so that a file's fields come out the same way every time.
std::vector<std::string> sorted_names(const MatVariableMap& map)
{
    std::vector<std::string> names;
    for (const auto& entry : map) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

// A struct whose fields are the variables of the file.
std::shared_ptr<za_obj> struct_of_file(ReadVariables& vars)
{
    // A file without usable variables still gives a 1x1 struct, just without fields. Variables
    // whose names are refused stay in vars and are freed with it.
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), new structure(1, 1));
    auto& s = result->payload<structure>();
    for (const std::string& name : sorted_names(vars.map))
        if (take_name(name)) s.set_field(name, vars.take(name));
    return result;
}

std::string text_of(const za_obj& v, const char* id)
{
    try {
        // Only invalid_argument is replaced by the caller's message; other exceptions pass through
        // unchanged.
        return v.as_string();
    } catch (const std::invalid_argument&) {
        arg_error(id);
    }
}

bool has_star(const std::string& s) { return s.find('*') != std::string::npos; }

std::string fs_format2(const char* format, const std::string& a, const std::string& b)
{
    // The first call only measures. The buffer has one byte more for the terminating zero, which
    // the final resize removes; a negative result gives an empty string. The formats use %1$s and
    // %2$s so that a translation may swap the two names.
    const int n = formatBuffer(nullptr, 0, format, a.c_str(), b.c_str());
    std::string out(static_cast<std::size_t>(std::max(n, 0)) + 1, '\0');
    formatBuffer(out.data(), out.size(), format, a.c_str(), b.c_str());
    out.resize(static_cast<std::size_t>(std::max(n, 0)));
    return out;
}

}  // namespace

// Whether name matches pattern, in which '*' stands for any run of characters.
bool match_wildcard(const std::string& pattern, const std::string& name)
{
    // i walks the pattern and j the name. r is the pattern index just after the latest '*'; since
    // that is at least 1, 0 means that none has been met.
    std::size_t i = 0, j = 0, r = 0;
    while (j < name.size()) {
        if (i < pattern.size() && pattern[i] == name[j]) {
            ++i;
            ++j;
        } else if (i < pattern.size() && pattern[i] == '*') {
            // A '*' at the end of the pattern accepts whatever is left of the name, so there is no
            // need to read on.
            if (++i == pattern.size()) return true;
            r = i;
        } else {
            // Without an earlier '*' a mismatch is final: "abc" fails against "abd" at the third
            // character.
            if (r == 0) return false;
            i = r;
            ++j;
        }
    }
    while (i < pattern.size() && pattern[i] == '*') ++i;
    // The name is used up here, and stars left over may stand for nothing: "ab*" matches "ab". An
    // empty pattern matches only an empty name.
    return i == pattern.size();
}

namespace {

void load_name_adjust(stdfs::path& p, int& mat_flag)
{
    if (p.has_extension()) {
        // Passed to file_name_check as a callback, with mat_flag carried through it. "data"
        // becomes "data.mat"; "data.txt" is refused unless '-mat' was given, and then keeps its
        // name. The comparison is case-sensitive, so ".MAT" needs the flag as well.
        if (p.extension() != ".mat" && mat_flag == 0)
            arg_error("只支持加载 mat 文件，请指定 '-mat' 参数加载该文件。");
    } else {
        p += ".mat";
    }
}

void save_name_adjust(stdfs::path& p, int&)
{
    // An extension already present is kept, whatever it is: "out.dat" is written under that name.
    // The int is there only to fit the callback's signature.
    if (!p.has_extension()) p += ".mat";
}

std::string default_file() { return (stdfs::current_path() / "zelvara.mat").string(); }

// The file load reads: the completed name, else the first readable match on the search path.
std::string find_load_file(const std::string& given, int& mat_flag)
{
    // A copy, because the check completes the name in place while the error messages must show it
    // as the user typed it.
    std::string completed = given;
    if (internal::file_name_check(completed, load_name_adjust, false, mat_flag, false)) return completed;
    const stdfs::path name(given);
    // A path from the root names one place only, so the search path is not tried for it.
    if (name.has_root_directory()) arg_error_with("文件 '%s' 不存在。", given);
    // The query returns an untyped pointer; the cast relies on "pl_path_list" yielding a list of
    // strings.
    const auto* folders = static_cast<const std::list<std::string>*>(global::F2KQuery_fwd("pl_path_list", nullptr));
    if (!folders) arg_error("内部错误：获取搜索路径列表失败。");
    for (const std::string& folder : *folders) {
        if (!internal::containsPartialPath(folder, name.parent_path(), true)) continue;
        const stdfs::path candidate = stdfs::path(folder) / name.filename();
        // With an error code, a folder entry that cannot be examined is passed over instead of
        // ending the search with an exception.
        std::error_code ec;
        const auto st = stdfs::status(candidate, ec);
        if (ec || !stdfs::exists(st) || st.permissions() == stdfs::perms::none) continue;
        // A match without the owner's read permission ends the search with an error; later folders
        // are not tried. One with no permissions at all was already skipped above.
        if ((st.permissions() & stdfs::perms::owner_read) == stdfs::perms::none)
            arg_error_with("无法读取文件 '%s'。", candidate.string());
        return candidate.string();
    }
    arg_error_with("文件 '%s' 不存在。", given);
}

void builtin_load(inputs_t& in, outputs_t& out)
{
    if (out.size() > 1) core_arg_error("输出参数过多。");
    // Decides the destination: a requested output receives a struct, otherwise the variables go
    // into the workspace.
    const bool to_struct = !out.empty() && !is_no_result(out[0]);
    std::string file = default_file();
    int mat_flag = 0;
    std::vector<std::string> patterns;
    std::vector<std::string> texts;
    // All arguments are converted before any is interpreted, so one that is not text fails before
    // a file is looked for.
    for (const auto& v : in) texts.push_back(text_of(*v, "参数必须为字符向量或字符串标量。"));
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::string& t = texts[k];
        if (t == "-mat") {
            mat_flag = 1;
        } else if (!t.empty() && t[0] == '-') {
            arg_error("未知的命令选项，仅支持使用 '-mat'。");
        } else if (k == 0) {
            file = t;
        } else {
            patterns.push_back(t);
        }
    }
    // Must follow the argument loop, since '-mat' may come after the file name and changes which
    // names are accepted.
    const std::string path = find_load_file(file, mat_flag);
    ReadVariables vars;
    vars.map = MatReadData(path.c_str());
    std::vector<std::string> chosen;
    // Keeps each name once, at its first appearance. With variables a and ab, the patterns 'a' and
    // 'a*' choose a, ab; a repeated a would make take return null the second time.
    auto choose = [&](const std::string& name) {
        if (std::find(chosen.begin(), chosen.end(), name) == chosen.end()) chosen.push_back(name);
    };
    if (patterns.empty()) {
        chosen = sorted_names(vars.map);
    } else {
        const std::vector<std::string> names = sorted_names(vars.map);
        for (const std::string& p : patterns) {
            if (!has_star(p)) {
                // A name or pattern that finds nothing only warns here, and loading goes on with
                // the rest; saving treats the same case as an error.
                if (vars.map.count(p))
                    choose(p);
                else
                    write_to_cout_flush(formatText(tr("警告: 未找到变量 '%s'。\n"), p.c_str()));
                continue;
            }
            bool any = false;
            for (const std::string& n : names)
                if (match_wildcard(p, n)) {
                    choose(n);
                    any = true;
                }
            if (!any) write_to_cout_flush(formatText(tr("警告: 没有与 '%s' 匹配的变量。\n"), p.c_str()));
        }
    }
    // Filters before either destination is filled, so both get only usable names and each refused
    // name is warned about once.
    chosen.erase(std::remove_if(chosen.begin(), chosen.end(), [](const std::string& n) { return !take_name(n); }),
                 chosen.end());
    if (to_struct) {
        auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), new structure(1, 1));
        for (const std::string& n : chosen) result->payload<structure>().set_field(n, vars.take(n));
        out[0] = std::move(result);
        return;
    }
    // take ends the map's claim on each value, so vars will not free what the workspace has
    // received.
    for (const std::string& n : chosen) set_variable_ws(n, vars.take(n), true);
}

void builtin_save(inputs_t& in, outputs_t& out)
{
    if (out.size() > 1) core_arg_error("输出参数过多。");
    if (!out.empty() && !is_no_result(out[0])) arg_error("输出参数过多。");
    std::string file, struct_name;
    bool file_met = false, struct_flag = false, struct_met = false, compress = true;
    std::vector<std::string> names;
    for (const auto& v : in) {
        std::string t = text_of(*v, "输入参数必须为字符向量或字符串标量。");
        // Text starting with '-' is always read as an option, so neither a file nor a variable can
        // be given that way. Options are compared in lower case, so '-STRUCT' works too.
        if (!t.empty() && t[0] == '-') {
            std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
            if (t == "-struct") {
                if (struct_flag) arg_error("不支持从多个结构体进行保存。");
                // Names collected before '-struct' would mean workspace variables, those after it
                // mean fields; the two cannot be mixed. A file name before it is fine.
                if (!names.empty()) arg_error("不能在同时指定 variables 和 '-struct' 保存数据。");
                struct_flag = true;
            } else if (t == "-nocompression") {
                compress = false;
            } else {
                arg_error("未知的命令选项，仅支持使用 '-struct'。");
            }
        } else if (struct_flag && !struct_met) {
            // The first plain text after '-struct' is the struct's name, even if no file has been
            // given: ('-struct', 's') saves s to the default file. ('f', '-struct', 's', 'a*')
            // gives file f, struct s and the field pattern a*.
            struct_name = t;
            struct_met = true;
        } else if (!file_met) {
            file = t;
            file_met = true;
        } else {
            names.push_back(t);
        }
    }
    if (struct_flag && !struct_met) arg_error("'-struct' 后必须跟标量结构体变量的名称。");
    if (file.empty()) file = default_file();
    int unused = -1;
    // Called for its effect on file, which gets its extension in place; the result is not used.
    internal::file_name_check(file, save_name_adjust, true, unused, false);
    // Deliberately not a ReadVariables: the pointers belong to the workspace or the struct, and
    // freeing them here would destroy live variables.
    MatVariableMap map;
    if (struct_flag) {
        const za_obj* sv = get_variable_ws(struct_name);
        if (!sv || sv->type() != ZA_STRUCT || !sv->payload<structure>().is_scalar())
            arg_error("'-struct' 后必须跟标量结构体变量的名称。");
        const structure& s = sv->payload<structure>();
        // Gives a raw pointer and keeps no reference, so the struct must go on holding the field
        // until the file is written.
        auto field_value = [&](const std::string& f) { return array_of(s.get_field(f).get()); };
        if (names.empty())
            for (const auto& entry : s.data()) map.emplace(entry.first, field_value(entry.first));
        for (const std::string& n : names) {
            if (!has_star(n)) {
                if (!s.isfield(n))
                    throw std::invalid_argument(fs_format2(tr("变量 '%1$s' 不包含名为 '%2$s' 的字段。"), struct_name, n));
                map.emplace(n, field_value(n));
                continue;
            }
            bool any = false;
            for (const auto& entry : s.data())
                if (match_wildcard(n, entry.first)) {
                    map.emplace(entry.first, field_value(entry.first));
                    any = true;
                }
            if (!any) throw std::invalid_argument(fs_format2(tr("变量 '%1$s' 没有与 '%2$s' 匹配的字段。"), struct_name, n));
        }
    } else {
        const std::vector<std::string> all = get_all_variable_names_ws();
        // Used for both plain names and pattern matches; a variable that is not there raises an
        // error, and nothing has been written by then.
        auto fetch = [&](const std::string& n) {
            const za_obj* v = get_variable_ws(n);
            if (!v) arg_error_with("未找到变量 '%s'。", n);
            map.emplace(n, array_of(v));
        };
        if (names.empty())
            for (const std::string& n : all) fetch(n);
        for (const std::string& n : names) {
            if (!has_star(n)) {
                fetch(n);
                continue;
            }
            bool any = false;
            for (const std::string& v : all)
                if (match_wildcard(n, v)) {
                    fetch(v);
                    any = true;
                }
            if (!any) arg_error_with("没有与'%s'匹配的变量。", n);
        }
    }
    // Values nested deeper than the files hold are refused before the file is touched.
    const std::string too_deep = MatNestingFailure(map);
    // An empty string means that every value fits; otherwise the string is the message to show.
    if (!too_deep.empty()) throw std::runtime_error(too_deep);
    if (MatWrite(file.c_str(), map, compress) != 0)
        throw std::runtime_error("Error writing MAT file: " + file);
}

void builtin_open(inputs_t& in, outputs_t& out)
{
    check_inputs(in, 1, 1);
    check_outputs(out, 1);
    const int type = in[0]->type();
    // Tested by type first, so that a value of another type is refused even if as_string could
    // convert it.
    if (type != ZA_CHAR && type != ZA_STRING) arg_error("输入的 name 参数必须为字符向量或字符串标量。");
    std::string name = text_of(*in[0], "输入的 name 参数必须为字符向量或字符串标量。");
    const bool want = !is_no_result(out[0]);
    // A variable wins over a file of the same name. A name with a slash can only be a path, so the
    // workspace is not asked.
    if (name.find('/') == std::string::npos && get_variable_ws(name)) {
        std::string var = name;
        const char* arg = var.c_str();
        // The query receives the address of the pointer, not the text itself.
        zxK2FQuery("openvar", &arg);
        if (want) out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), new matrix<double>());
        return;
    }
    std::error_code ec;
    // With an error code, a failing test counts as not being a folder and goes on to the checks
    // below.
    if (stdfs::is_directory(name, ec)) arg_error_with("无法打开文件夹 '%s'。", name);
    const stdfs::path p(name);
    const std::string ext = p.extension().string();
    if (ext == ".fig") arg_error("暂不支持使用 open 打开 '.fig' 后缀文件。");
    // Handled before the search below, so a MAT file is read by the name as given and is not
    // looked for on the search path.
    if (ext == ".mat") {
        ReadVariables vars;
        vars.map = MatReadData(name.c_str());
        out[0] = struct_of_file(vars);
        return;
    }
    // Added only after the extension has been examined: "foo" is looked for as "foo.m".
    if (ext.empty()) name += ".m";
    // Only a relative name that is not found from the current folder is searched for; the first
    // folder that has it wins. If there is no folder list or no match, name stays as it is and the
    // check after the search reports it.
    if (!stdfs::path(name).has_root_directory() && !stdfs::exists(name, ec)) {
        if (const auto* folders =
                static_cast<const std::list<std::string>*>(global::F2KQuery_fwd("pl_path_list", nullptr)))
            for (const std::string& f : *folders)
                if (stdfs::exists(f + "/" + name, ec)) {
                    name = f + "/" + name;
                    break;
                }
    }
    if (!stdfs::exists(name, ec)) arg_error_with("未找到文件 '%s'。", name);
    // Passed as an untyped pointer, so the receiver depends on the order and types of these
    // members; keep them as they are.
    struct {
        const char* action;
        const char* path;
        std::int32_t* line;
    } request;
    std::int32_t line = 0;
    // request points into name and line, so neither may be changed or go out of scope before the
    // query returns.
    request = {"open", name.c_str(), &line};
    zxK2FQuery("openfile", &request);
    if (want) out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), new matrix<double>());
}

// Each row holds the name used in the language, the function and its help text. Keep the help in
// step with the options that the functions accept.
const builtin_row mat_table[] = {
    {"load", builtin_load,
     "\nload 将文件变量加载到工作区中。\n\n    load(filename) 将 MAT 文件中的变量加载到工作区。\n"
     "    load(filename, variables) 只加载指定的变量；名称可含 *。\n"
     "    S = load(___) 返回结构体，每个变量为一个字段。\n"},
    {"save", builtin_save,
     "\nsave 将工作区变量保存到文件中。\n\n    save(filename) 将全部工作区变量保存到 MAT 文件。\n"
     "    save(filename, variables) 只保存指定的变量；名称可含 *。\n"
     "    save(filename, '-struct', structName) 将标量结构体的字段保存为变量。\n"
     "    save(___, '-nocompression') 保存时不压缩。\n"},
    {"open", builtin_open,
     "\nopen 在合适的应用程序中打开文件或变量。\n\n    open name 打开变量或文件。\n"
     "    A = open('file.mat') 返回结构体，其字段为文件中的变量。\n"},
};

// A namespace-scope object: its constructor receives the table during static initialization,
// without an explicit call from elsewhere in this code.
const builtin_table_registrar registrar{mat_table};

}  // namespace

}  // namespace zelv::fs
