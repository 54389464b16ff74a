#include <zelvara/zv_worker/text_domain.hpp>
#include <zelvara/zv_core/program_file.hpp>

#include <libintl.h>

#include <atomic>
#include <filesystem>
#include <mutex>

namespace zelv {
namespace {

// Bound on first use; a failed binding (root not found) is tried again by the next call.
struct text_domain {
    explicit text_domain(const char* domain) : name(domain) {}

    const char* name;
    std::mutex mutex;
    std::atomic<bool> bound{false};

    const char* translate(const char* msgid)
    {
        if (!bound.load(std::memory_order_acquire)) {
            std::lock_guard lock(mutex);
            if (!bound.load(std::memory_order_relaxed)) {
                const std::string folder = install_root() + "/locale";
                bindtextdomain(name, folder.c_str());
                bind_textdomain_codeset(name, "UTF-8");
                bound.store(true, std::memory_order_release);
            }
        }
        return dgettext(name, msgid);
    }
};

std::string cut_last_separator(const std::string& text)
{
    const auto pos = text.find_last_of("/\\");
    return pos == std::string::npos ? text : text.substr(0, pos);
}

}  // namespace

std::string install_root()
{
    const std::string& program = zelv::program_file();
    return cut_last_separator(cut_last_separator(program));
}

const char* worker_gettext(const char* msgid)
{
    static text_domain domain{"zelv_worker"};
    return domain.translate(msgid);
}

const char* help_gettext(const char* msgid)
{
    static text_domain domain{"zelv_help"};
    return domain.translate(msgid);
}

}  // namespace zelv
