/*
 * Looks up translated messages in the library's own text domain, tying that domain to a locale
 * folder under the installation root on the first lookup.
 */
#include <zelvara/zv_ast_base/ast.hpp>
#include <zelvara/zv_core/program_file.hpp>

#include <libintl.h>

#include <filesystem>
#include <mutex>
#include <string>

namespace zelv {

namespace {

constexpr const char* text_domain = "zv_ast";

// Installation root: the executable's path without its last two components (bin/<program>).
std::string install_root_of(const std::string& exe) {
    const auto last = exe.find_last_of("/\\");
    if (last == std::string::npos || last == 0) return {};
    const auto second = exe.find_last_of("/\\", last - 1);
    if (second == std::string::npos) return {};
    // For "/opt/zv/bin/prog", last is 11 and second is 7, so the root is "/opt/zv", without a
    // trailing slash.
    return exe.substr(0, second);
}

}  // namespace

void ast_bind_text_domain() {
    static const std::string root =
        install_root_of(zelv::program_file());
    const std::string folder = root + "/locale";
    bindtextdomain(text_domain, folder.c_str());
    bind_textdomain_codeset(text_domain, "UTF-8");
}

const char* ast_gettext(const char* msgid) {
    static std::once_flag bound;
    // Threads racing on the first message wait here, so no lookup runs before the binding is done.
    std::call_once(bound, ast_bind_text_domain);
    return dgettext(text_domain, msgid);
}

}  // namespace zelv
