/*
 * Derives the locale folder from the running program's path and binds the text domain to it before
 * the first lookup. Lookups share one domain_binding, whose mutex admits a single binder and whose
 * flag spares later callers the lock. On failure sf_gettext lets the exception out, while sf_text
 * returns the id.
 */
#include "sf_text.hpp"

#include <libintl.h>

#include <filesystem>
#include <system_error>

#include <zelvara/zv_core/program_file.hpp>

namespace zelv::sf {

std::string installation_root_of(const std::string& program) {
    // For "/opt/z/bin/p" the separators found are at 10 and 6, giving "/opt/z".
    const auto last = program.find_last_of("/\\");
    if (last == std::string::npos) return {};
    // A separator at the very front leaves the second search the whole text, which finds it.
    const auto second = program.find_last_of("/\\", last == 0 ? 0 : last - 1);
    if (second == std::string::npos) return {};
    return program.substr(0, second);
}

domain_binding::domain_binding(const char* domain, program_path path, binder bind)
    : domain_(domain), path_(path), bind_(bind) {}

void domain_binding::ensure() {
    if (bound()) [[likely]] return;
    std::lock_guard lock(mutex_);
    if (bound()) return;
    bind_now();
    // Set last, so an exception from bind_now leaves the domain unbound for a retry.
    bound_.store(true, std::memory_order_release);
}

void domain_binding::bind_now() {
    // A separate flag is needed because an empty root is a valid result, as for "/bin/p".
    if (!root_known_) {
        root_ = installation_root_of(path_());
        root_known_ = true;
    }
    bind_(domain_, root_ + "/locale");
}

namespace {

std::string running_program() {
    std::error_code ec;
    const std::string& path = zelv::program_file(ec);
    if (ec) throw std::filesystem::filesystem_error("canonical", "/proc/self/exe", ec);
    return path;
}

void bind_folder(const char* domain, const std::string& folder) {
    bindtextdomain(domain, folder.c_str());
    bind_textdomain_codeset(domain, "UTF-8");
}

domain_binding& library_binding() {
    static domain_binding binding(text_domain, &running_program, &bind_folder);
    return binding;
}

}  // namespace

const char* sf_gettext(const char* id) {
    library_binding().ensure();
    return dgettext(text_domain, id);
}

const char* sf_text(const char* id) {
    if (!bind_library_domain()) return id;
    return dgettext(text_domain, id);
}

bool bind_library_domain() noexcept {
    try {
        library_binding().ensure();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace zelv::sf
