/*
 * Looks up message translations in one gettext domain and binds that domain on first use. The
 * catalogue folder comes from the running program's path, two components up, plus /locale. A
 * once_flag holds concurrent first callers back until the binding is complete, so dgettext runs
 * after it.
 */
#include <zelvara/zv_builtin_math/lap_translate.hpp>
#include <zelvara/zv_core/program_file.hpp>

#include <filesystem>
#include <mutex>
#include <string>

#include <libintl.h>

namespace zelv::LAP {

namespace {

constexpr const char* text_domain = "zelv_builtin_lap";

// The program's path without its last two components (bin/<program>); empty for a shorter path.
std::string install_root_of(const std::string& exe) {
    const auto last = exe.find_last_of("/\\");
    // With the only separator at index 0, last - 1 would wrap to npos and search the whole string
    // again. As an example, /opt/z/bin/prog passes and yields /opt/z.
    if (last == std::string::npos || last == 0) return {};
    const auto second = exe.find_last_of("/\\", last - 1);
    if (second == std::string::npos) return {};
    return exe.substr(0, second);
}

void bind_domain() {
    std::error_code ec;
    const std::string& exe = zelv::program_file(ec);
    const std::string folder = install_root_of(exe) + "/locale";
    bindtextdomain(text_domain, folder.c_str());
    // Makes dgettext return UTF-8 whatever character set the current locale uses.
    bind_textdomain_codeset(text_domain, "UTF-8");
}

}  // namespace

const char* lap_translate(const char* id) {
    static std::once_flag bound;
    std::call_once(bound, bind_domain);
    return dgettext(text_domain, id);
}

}  // namespace zelv::LAP
