#pragma once
// The library's texts: help texts and messages are Chinese source strings, translated in the
// text domain "zelv_builtin_sf", which is bound to <installation root>/locale once per process,
// at the first translation.
#include <atomic>
#include <mutex>
#include <string>

namespace zelv::sf {

inline constexpr const char* text_domain = "zelv_builtin_sf";

// The installation root of a program at R/bin/P: R, the text before the second-to-last separator
// ("/" or "\"); empty when the path has fewer than two separators.
std::string installation_root_of(const std::string& program);

// A text domain bound once: the first caller binds, callers arriving meanwhile wait, later ones
// go straight on. A program path that cannot be found throws out of ensure() and leaves the
// domain unbound, so that the next call tries again.
class domain_binding {
public:
    // The running program's resolved path; throws when it cannot be resolved.
    using program_path = std::string (*)();
    // Binds the domain to the folder, in the codeset UTF-8.
    using binder = void (*)(const char* domain, const std::string& folder);

    domain_binding(const char* domain, program_path path, binder bind);
    void ensure();
    bool bound() const { return bound_.load(std::memory_order_acquire); }

private:
    void bind_now();

    const char* domain_;
    program_path path_;
    binder bind_;
    std::atomic<bool> bound_{false};
    std::mutex mutex_;
    std::string root_;
    bool root_known_ = false;
};

// The translation of a message id in the library's domain, or the id itself when the catalogue
// has none. The first call binds the domain and passes on the failure to find the program.
const char* sf_gettext(const char* id);

// As sf_gettext, but a domain that cannot be bound leaves the text as written: for messages,
// which must not turn into another error.
const char* sf_text(const char* id);

// Binds the library's domain; false (and nothing thrown) when the program cannot be found.
bool bind_library_domain() noexcept;

}  // namespace zelv::sf
