// Query keys of the search paths, the scripts, the internal scripts, the extension modules, the
// local HTTP server, the builtin pointers and the simulation status. Answers kept by a handler
// live in per-thread storage.

#include "web_library.hpp"

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/path_loader.hpp>
#include <zelvara/zv_worker/query_registry.hpp>
#include <zelvara/zv_worker/script_header.hpp>
#include <zelvara/zv_worker/script_registry.hpp>
#include <zelvara/zv_worker/string_utils.hpp>
#include <zelvara/zv_worker/text_domain.hpp>
#include <zelvara/zv_worker/zvx_registry.hpp>

#include <boost/filesystem.hpp>

#include <dlfcn.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace zelv {
namespace {

// Record of two pointers through which lookup answers are written.
struct lookup_answer {
    // Either pointer may be null; answer_lookup then leaves out that half of the answer.
    int* kind;
    std::string* path;
};

// Arrives as a bare void pointer, so the asker must lay out the same fields in the same order. A
// null mask is read as 0, while a null name throws.
struct name_and_mask {
    const char* name;
    const int* mask;
};

// The name goes in and the other three pointers take the answers; they are handed to the loader as
// they are.
struct folders_holding_record {
    const char* name;
    std::vector<std::string>* exact;
    std::vector<std::string>* with_m;
    bool* here;
};

// Both answer pointers are optional, and the name is required.
struct current_folder_record {
    const char* name;
    bool* holds;
    bool* may_end_with;
};

// facts must not be null, since it is the only way the answer gets out. lookup_name may be null
// and mask may be null, but name may not.
struct name_facts_record {
    const char* name;
    const char* lookup_name;
    const int* mask;
    NameFacts* facts;
};

// A null port stands for 0 and a null folder for "help". Passing no record at all differs from
// passing one with two nulls, because only the former checks that the help pages exist.
struct http_start_record {
    const std::uint16_t* port;
    const char* folder;
};

// Shared by the registration of an internal script and by the help query. Both turn the fields
// into strings through text_arg, so a null in either field throws.
struct script_text_record {
    const char* name;
    const char* text;
};

// Filled by lookup_internal_script_tl through the caller's out pointer. Each field may be null if
// that part is not wanted.
struct internal_script_record {
    bool* is_function;
    const char** text;
};

// Turns a key's raw input into an owned string. The input must be zero-terminated characters; a
// key whose input is a std::string casts it itself and must not go through here.
std::string text_arg(void* in)
{
    if (!in)
        throw std::logic_error("null text argument");
    return static_cast<const char*>(in);
}

// A null out, as F2KQuery passes, is pointed at a value kept per thread; otherwise out must
// already point to a T, because nothing checks the type. The kept value belongs to T and not to
// the key: every key answering a bool on a thread shares one, so the next such query overwrites
// what an earlier pointer shows.
template <class T>
bool answer_value(T value, void*& out)
{
    thread_local T stored;
    if (out) {
        *static_cast<T*>(out) = value;
    } else {
        stored = value;
        out = &stored;
    }
    return true;
}

// Moved text: into the caller's string, or kept in the key's own storage.
template <int Slot>
bool answer_text(std::string text, void*& out)
{
    thread_local std::string stored;
    if (out) {
        *static_cast<std::string*>(out) = std::move(text);
    } else {
        stored = std::move(text);
        out = &stored;
    }
    return true;
}

// There is one kept list per thread, so asking pl_path_list and then cg_path_list without a slot
// leaves both pointers showing the codegen folders. Copy the first answer before asking for the
// second.
bool answer_list(const std::list<std::string>& list, void*& out)
{
    thread_local std::list<std::string> stored;
    if (out) {
        *static_cast<std::list<std::string>*>(out) = list;
    } else {
        stored = list;
        out = &stored;
    }
    return true;
}

// Slot separates the storage of pl_lookup, pl_lookup_m and cg_lookup, so an answer kept for one of
// them survives a query of another on the same thread.
template <int Slot>
bool answer_lookup(const LookupResult& result, void*& out)
{
    thread_local int stored_kind;
    thread_local std::string stored_path;
    // The kept record points at the two thread-local values beside it, so it is set up once per
    // thread and later answers change only those values.
    thread_local lookup_answer stored{&stored_kind, &stored_path};
    if (out) {
        auto* answer = static_cast<lookup_answer*>(out);
        if (answer->kind)
            *answer->kind = result.kind;
        if (answer->path)
            *answer->path = result.path;
    } else {
        stored_kind = result.kind;
        stored_path = result.path;
        out = &stored;
    }
    return true;
}

// The check comes first because calling a key that has no handler writes an error message. Here a
// missing handler is an accepted state.
void invalidate()
{
    if (has_export_function("invalidate_func_syms"))
        F2KQuery("invalidate_func_syms", nullptr);
}

// The loader is a template argument, so one body serves both the search path and the codegen path.
// The index is rebuilt before invalidate, so that a lookup prompted by the invalidation already
// sees the new folders. Both steps run even when add_folder answers false.
template <PathLoader& (*Loader)(), bool AtEnd, bool Recursive>
bool add_path_key(void* in, void*& out)
{
    const bool added = Loader().add_folder(text_arg(in), AtEnd, Recursive);
    Loader().rebuild_index();
    invalidate();
    return answer_value(added, out);
}

// Invalidate is true for pl_rmpath and false for cg_rmpath. Only the former drops the function
// symbols after the index has been rebuilt.
template <PathLoader& (*Loader)(), bool Invalidate>
bool remove_path_key(void* in, void*& out)
{
    const bool removed = Loader().remove_folder(text_arg(in));
    Loader().rebuild_index();
    if (Invalidate)
        invalidate();
    return answer_value(removed, out);
}

// Takes a list of strings rather than text. It writes no answer, so F2KQuery returns null even on
// success; only the result of F2KQueryInplace tells success from a null list.
bool pl_setpath(void* in, void*&)
{
    if (!in)
        return false;
    search_path_loader().set_folders(*static_cast<const std::list<std::string>*>(in));
    invalidate();
    return true;
}

template <PathLoader& (*Loader)()>
bool path_list(void*, void*& out)
{
    return answer_list(Loader().folders(), out);
}

bool pl_path_list_str(void*, void*& out)
{
    return answer_text<0>(search_path_loader().folder_string(), out);
}

// Whether a search-path folder ends with the name's path elements (an index, no folder walk).
bool pl_folder_tail(void* in, void*& out)
{
    return answer_value(search_path_loader().has_folder_ending(text_arg(in)), out);
}

// The search-path folders holding a name (and the name + ".m"), from the name index; the answer
// says whether the index could be used.
bool pl_folders_holding(void* in, void*& out)
{
    if (!in)
        throw std::logic_error("null record");
    const auto* record = static_cast<const folders_holding_record*>(in);
    return answer_value(search_path_loader().folders_holding(text_arg(const_cast<char*>(record->name)),
                                                             record->exact, record->with_m, record->here),
                        out);
}

// Of the working folder: whether its listing may hold the name and its path may end with it.
bool pl_current_folder(void* in, void*& out)
{
    if (!in)
        throw std::logic_error("null record");
    const auto* record = static_cast<const current_folder_record*>(in);
    // Both start as true, the cautious answer: if the loader leaves one untouched, the asker still
    // has to look for itself instead of ruling the name out.
    bool holds = true, may_end_with = true;
    const bool known =
        search_path_loader().current_folder_holds(text_arg(const_cast<char*>(record->name)), holds, may_end_with);
    if (record->holds)
        *record->holds = holds;
    if (record->may_end_with)
        *record->may_end_with = may_end_with;
    // The key's own answer says whether the two flags rest on knowledge of the folder, and they
    // are written in either case.
    return answer_value(known, out);
}

// All exist asks of the registry about a name in one query: the working folder's answers, the
// folder tail, the lookup of lookup_name (may be null) with the mask and, failing that, the
// folders holding the name.
bool pl_name_facts(void* in, void*& out)
{
    if (!in)
        throw std::logic_error("null record");
    const auto* record = static_cast<const name_facts_record*>(in);
    if (!record->facts)
        throw std::logic_error("null answer");
    search_path_loader().name_facts(text_arg(const_cast<char*>(record->name)), record->lookup_name,
                                    record->mask ? *record->mask : 0, *record->facts);
    return answer_value(true, out);
}

// The complement lets through every kind except these three, including kinds added later, whereas
// the codegen mask lists the only kinds it accepts.
constexpr int pl_lookup_mask = ~(script_library | mat_file | package);
constexpr int cg_lookup_mask = m_function | m_script | class_file;

bool pl_lookup(void* in, void*& out)
{
    LookupResult result;
    search_path_loader().lookup(text_arg(in), pl_lookup_mask, result);
    return answer_lookup<0>(result, out);
}

// Does the same lookup as pl_lookup, but the caller chooses the mask. The const_cast only fits
// text_arg's parameter type; the name is copied and not written to.
bool pl_lookup_m(void* in, void*& out)
{
    if (!in)
        throw std::logic_error("null record");
    const auto* record = static_cast<const name_and_mask*>(in);
    LookupResult result;
    search_path_loader().lookup(text_arg(const_cast<char*>(record->name)), record->mask ? *record->mask : 0, result);
    return answer_lookup<1>(result, out);
}

bool cg_lookup(void* in, void*& out)
{
    LookupResult result;
    codegen_path_loader().lookup(text_arg(in), cg_lookup_mask, result);
    return answer_lookup<2>(result, out);
}

// Both forms answer through text slot 1, so without a caller's string a pl_which_all answer
// replaces the one kept for pl_which on that thread.
template <bool All>
bool which_key(void* in, void*& out)
{
    std::string text;
    search_path_loader().which(text_arg(in), All, text);
    return answer_text<1>(std::move(text), out);
}

bool pl_rehash(void*, void*&)
{
    search_path_loader().rebuild_index();
    invalidate();
    return true;
}

// Answers whether the working folder was looked at again and something changed.
bool pl_refresh_current(void*, void*& out)
{
    const bool changed = search_path_loader().refresh_current();
    if (changed)
        invalidate();
    return answer_value(changed, out);
}

// The error_code overload keeps a folder that cannot be resolved from throwing. In that case the
// text is passed on as it was given, so a folder that has since been deleted can still be named.
bool pl_reload_path(void* in, void*&)
{
    const std::string folder = text_arg(in);
    boost::system::error_code ec;
    const auto canonical = boost::filesystem::canonical(folder, ec);
    search_path_loader().reload_folder(ec ? folder : canonical.string(), true);
    return true;
}

// Worked out once and kept for the life of the process. Without a configuration folder the result
// stays empty; joining the parts anyway would name /codegen/pathdef at the file system's root.
std::string codegen_default_file()
{
    static const std::string folder = user_config_dir();
    static const std::string file = folder.empty() ? std::string() : folder + "/codegen/pathdef";
    return file;
}

bool pl_savepath(void* in, void*& out)
{
    return answer_value(search_path_loader().save(in ? static_cast<const char*>(in) : ""), out);
}

bool pl_loadpath(void* in, void*& out)
{
    return answer_value(search_path_loader().load(in ? static_cast<const char*>(in) : ""), out);
}

bool cg_savepath(void* in, void*& out)
{
    return answer_value(codegen_path_loader().save(in ? static_cast<const char*>(in) : codegen_default_file()), out);
}

bool cg_loadpath(void* in, void*& out)
{
    return answer_value(codegen_path_loader().load(in ? static_cast<const char*>(in) : codegen_default_file()), out);
}

// The input must have been converted to std::ostream* before it became a void pointer. Passing the
// address of a derived stream is not enough, because its ostream part may lie at another address
// and the cast here cannot adjust for that.
template <bool References>
bool export_help(void* in, void*&)
{
    if (!in)
        return false;
    search_path_loader().export_help_template(*static_cast<std::ostream*>(in), References);
    return true;
}

// The input is a std::string, not characters. The directory test uses the resolved full path. A
// folder that is not a directory gives the answer false while the handler itself returns true, so
// the query counts as served.
bool addpath(void* in, void*& out)
{
    if (!in)
        throw std::logic_error("null folder");
    const std::string& folder = *static_cast<const std::string*>(in);
    std::string full;
    ugetfullpath(folder, full);
    if (!uisdir(full))
        return answer_value(false, out);
    collect_scripts_in_fold(folder, false);
    return answer_value(true, out);
}

bool rmpath(void* in, void*&)
{
    if (!in)
        throw std::logic_error("null folder");
    std::string full;
    ugetfullpath(*static_cast<const std::string*>(in), full);
    discard_scripts_in_fold(full);
    return true;
}

// Asks for the kind only, so help stays unused. A file that cannot be opened answers false, just
// as a plain script does.
bool is_script_mfunction(void* in, void*& out)
{
    if (!in)
        throw std::logic_error("null file");
    std::string help;
    return answer_value(scan_script_file(*static_cast<const std::string*>(in), help, true), out);
}

bool get_script_type(void* in, void*& out)
{
    if (!in)
        throw std::logic_error("null file");
    std::ifstream file(*static_cast<const std::string*>(in), std::ios::binary);
    // Stands in when the file cannot be opened. The scan then reads one empty line, finds no
    // keyword and answers kind_m_script, so this key does not report a missing file.
    std::istringstream empty;
    std::istream& source = file.is_open() ? static_cast<std::istream&>(file) : empty;
    int kind = 0;
    std::string help;
    scan_script_header(source, kind, help, false, true);
    return answer_value(kind, out);
}

bool get_script_help(void* in, void*& out)
{
    if (!in)
        throw std::logic_error("null record");
    const auto* record = static_cast<const script_text_record*>(in);
    const std::string name = text_arg(const_cast<char*>(record->name));
    std::istringstream source(text_arg(const_cast<char*>(record->text)));
    int kind = 0;
    std::string help;
    scan_script_header(source, kind, help, false, false);
    // Text without help comments gets a sentence naming its kind. The suffix is added because
    // kind_sentence strips the last extension: "tools.v2" becomes "tools.v2.m" and is shown as
    // "tools.v2", where the bare name would be cut to "tools".
    if (help.empty())
        help = kind_sentence(name + ".m", kind);
    return answer_text<2>(std::move(help), out);
}

bool lookup_zvx_function_key(void* in, void*& out)
{
    return answer_value(lookup_zvx_function(text_arg(in)), out);
}

bool unregister_zvx_soft(void* in, void*&)
{
    unregister_zvx_function_soft(text_arg(in));
    return true;
}

bool unregister_zvx_soft_all(void*, void*&)
{
    ZVXLinker::instance().unload_all();
    return true;
}

bool start_http_server(void* in, void*& out)
{
    std::uint16_t port = 0;
    std::string folder = "help";
    // A caller's record is taken at its word: its folder goes to the server without the page check
    // below.
    if (in) {
        const auto* record = static_cast<const http_start_record*>(in);
        if (record->port)
            port = *record->port;
        if (record->folder)
            folder = record->folder;
    }
    // The installation's help pages: when they are not installed there is nothing to serve, and
    // no link is offered (port 0).
    if (!in) {
        const boost::filesystem::path pages = boost::filesystem::path(ansi_to_utf8(install_root())) / folder;
        // With an error_code, an unreadable or absent folder counts as no page instead of throwing
        // out of the handler.
        boost::system::error_code ec;
        if (!boost::filesystem::is_regular_file(pages / "homepage.html", ec))
            return answer_value(std::uint16_t{0}, out);
    }
    using start_fn = std::uint16_t (*)(std::uint16_t, const char*);
    // The entry point is found by name at run time, so start_fn must match the library's signature
    // exactly; neither compiler nor linker checks it. Both a missing library and a missing symbol
    // lead to port 0.
    void* web = internal::web_library();
    const auto start = web ? reinterpret_cast<start_fn>(dlsym(web, "zv_web_start_http_server")) : nullptr;
    // Without the server's library the server cannot start: port 0, as for any other failure.
    return answer_value(start ? start(port, folder.c_str()) : std::uint16_t{0}, out);
}

bool stop_http_server(void*, void*&)
{
    // Before its library is loaded no server has been started.
    if (void* web = internal::loaded_web_library())
        if (const auto stop = reinterpret_cast<void (*)()>(dlsym(web, "zv_web_stop_http_server")))
            stop();
    return true;
}

bool register_internal_script_key(void* in, void*& out)
{
    if (!in)
        throw std::logic_error("null record");
    const auto* record = static_cast<const script_text_record*>(in);
    return answer_value(register_internal_script(text_arg(const_cast<char*>(record->name)),
                                                 text_arg(const_cast<char*>(record->text))), out);
}

// The registry's result is the handler's own result, so false reaches an F2KQueryInplace caller
// directly, without the message for an unregistered key.
bool unregister_internal_script_key(void* in, void*&)
{
    return unregister_internal_script(text_arg(in));
}

bool lookup_internal_script_key(void* in, void*& out)
{
    // Replaces the slot instead of writing through it, so only F2KQuery hands the text back, as
    // the character pointer itself. An F2KQueryInplace caller's buffer stays untouched. The
    // const_cast serves the slot's type; the text must not be modified.
    out = const_cast<char*>(lookup_internal_script(text_arg(in)));
    return true;
}

bool lookup_internal_script_tl(void* in, void*& out)
{
    // There is no kept record to fall back on here, so the key works only through F2KQueryInplace.
    if (!out)
        return false;
    std::pair<bool, const char*> found;
    // When the name is not found, the record is left as it was and the handler still returns true.
    // Callers must preset the fields to recognise this case.
    if (internal::lookup_internal_script_record(text_arg(in), found)) {
        auto* record = static_cast<internal_script_record*>(out);
        if (record->is_function)
            *record->is_function = found.first;
        if (record->text)
            *record->text = found.second;
    }
    return true;
}

bool is_internal_script_tl(void* in, void*& out)
{
    return answer_value(internal::has_internal_script(text_arg(in)), out);
}

bool inv_escape_str(void* in, void*& out)
{
    if (!in)
        throw std::logic_error("null text");
    return answer_text<3>(escape_control_chars(*static_cast<const std::string*>(in)), out);
}

// The answer is a slot that holds the pointer, not the pointer itself, so callers of eval_ptr and
// feval_ptr dereference the result once.
bool builtin_ptr(const char* name, void*& out)
{
    return answer_value(reinterpret_cast<void*>(lookup_builtin_function(name)), out);
}

bool eval_ptr(void*, void*& out) { return builtin_ptr("eval", out); }
bool feval_ptr(void*, void*& out) { return builtin_ptr("feval", out); }

// One text shared by all threads; the mutex must be held for each read or write of it.
struct simulation_status {
    std::mutex mutex;
    std::string text;
};

// Built on first use, which the language makes safe when several threads arrive at once.
simulation_status& simu_status()
{
    static simulation_status status;
    return status;
}

bool write_simu_db_status(void* in, void*&)
{
    if (!in)
        throw std::logic_error("null status");
    // The input is the address of a character pointer, one level more than the other text keys
    // take. The inner pointer may be null, the outer one may not.
    const char* text = *static_cast<const char* const*>(in);
    auto& s = simu_status();
    std::lock_guard lock(s.mutex);
    s.text = text ? text : "";
    return true;
}

bool read_simu_db_status(void*, void*& out)
{
    auto& s = simu_status();
    // Copied under the lock and answered after its release. The reader's text is then its own, and
    // a later write from another thread cannot change it while it is being read.
    std::string copy;
    {
        std::lock_guard lock(s.mutex);
        copy = s.text;
    }
    return answer_text<4>(std::move(copy), out);
}

// The constructor runs during static initialisation and puts every key into the registry before
// ordinary code asks for it. This does not depend on the order in which source files are
// initialised, because the registry creates its table on first use.
struct registrar {
    registrar()
    {
        // A new key needs a row here. Registering a key a second time replaces its handler without
        // notice, so names must be unique across the process.
        const std::pair<const char*, export_function> keys[] = {
            {"lookup_zvx_function", lookup_zvx_function_key},
            {"unregister_zvx_function_soft", unregister_zvx_soft},
            {"unregister_zvx_function_soft_all", unregister_zvx_soft_all},
            {"start_http_server", start_http_server},
            {"stop_http_server", stop_http_server},
            {"register_internal_script", register_internal_script_key},
            {"unregister_internal_script", unregister_internal_script_key},
            {"lookup_internal_script", lookup_internal_script_key},
            {"lookup_internal_script_tl", lookup_internal_script_tl},
            {"is_internal_script_tl", is_internal_script_tl},
            {"inv_escape_str", inv_escape_str},
            {"pl_appendpath", add_path_key<search_path_loader, true, false>},
            {"pl_appendpath_r", add_path_key<search_path_loader, true, true>},
            {"pl_prependpath", add_path_key<search_path_loader, false, false>},
            {"pl_prependpath_r", add_path_key<search_path_loader, false, true>},
            {"pl_rmpath", remove_path_key<search_path_loader, true>},
            {"cg_appendpath", add_path_key<codegen_path_loader, true, false>},
            {"cg_appendpath_r", add_path_key<codegen_path_loader, true, true>},
            {"cg_prependpath", add_path_key<codegen_path_loader, false, false>},
            {"cg_prependpath_r", add_path_key<codegen_path_loader, false, true>},
            {"cg_rmpath", remove_path_key<codegen_path_loader, false>},
            {"pl_setpath", pl_setpath},
            {"pl_path_list", path_list<search_path_loader>},
            {"cg_path_list", path_list<codegen_path_loader>},
            {"pl_path_list_str", pl_path_list_str},
            {"pl_folder_tail", pl_folder_tail},
            {"pl_name_dirs", pl_folders_holding},
            {"pl_cwd_holds", pl_current_folder},
            {"pl_name_facts", pl_name_facts},
            {"pl_lookup", pl_lookup},
            {"pl_lookup_m", pl_lookup_m},
            {"cg_lookup", cg_lookup},
            {"pl_which", which_key<false>},
            {"pl_which_all", which_key<true>},
            {"pl_rehash", pl_rehash},
            {"pl_refresh_current", pl_refresh_current},
            {"pl_reload_path", pl_reload_path},
            {"pl_savepath", pl_savepath},
            {"pl_loadpath", pl_loadpath},
            {"cg_savepath", cg_savepath},
            {"cg_loadpath", cg_loadpath},
            {"pl_export_help", export_help<false>},
            {"pl_export_help_d", export_help<true>},
            {"addpath", addpath},
            {"rmpath", rmpath},
            {"is_script_mfunction", is_script_mfunction},
            {"get_script_type", get_script_type},
            {"get_script_help", get_script_help},
            {"eval_ptr", eval_ptr},
            {"feval_ptr", feval_ptr},
            {"write_simu_db_status", write_simu_db_status},
            {"read_simu_db_status", read_simu_db_status},
        };
        for (const auto& [key, fn] : keys)
            register_export_function(key, fn);
    }
} const registered;

}  // namespace
}  // namespace zelv
