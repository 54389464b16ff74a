/*
 * Keeps one factory pointer per scanner kind and makes scanners through it, so callers need only
 * the abstract token sources. A factory must be installed before the first request of its kind;
 * installing another replaces it for later requests.
 */
#include "parse/text_scanner.hpp"

#include "parse/mfile_token_source.hpp"
#include "parse/token_source.hpp"

#include <atomic>
#include <stdexcept>

namespace zelv::parse {

namespace {
// Constant-initialized, so a factory installed by another file's static initializer is not
// overwritten afterwards.
std::atomic<language_scanner_factory> language_factory{nullptr};
std::atomic<mfile_scanner_factory> mfile_factory{nullptr};
}  // namespace

void set_language_scanner_factory(language_scanner_factory f) { language_factory.store(f); }
void set_mfile_scanner_factory(mfile_scanner_factory f) { mfile_factory.store(f); }

std::unique_ptr<yy::token_source> make_language_scanner(text_scanner_request&& request) {
    auto f = language_factory.load();
    if (!f) throw std::runtime_error("no language scanner is installed");
    return f(std::move(request));
}

std::unique_ptr<yy::token_source> make_language_scanner(const text_scanner_request& request) {
    // The named copy is a temporary, which selects the rvalue overload.
    return make_language_scanner(text_scanner_request(request));
}

std::unique_ptr<mf::token_source> make_mfile_scanner(text_scanner_request&& request) {
    auto f = mfile_factory.load();
    if (!f) throw std::runtime_error("no source-file scanner is installed");
    return f(std::move(request));
}

std::unique_ptr<mf::token_source> make_mfile_scanner(const text_scanner_request& request) {
    return make_mfile_scanner(text_scanner_request(request));
}

}  // namespace zelv::parse
