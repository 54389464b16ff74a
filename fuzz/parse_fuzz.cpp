// The scanners and parsers on arbitrary bytes: typed text and whole source files (scripts,
// function files, class definitions). A rejected text must leave a syntax-error report.

#include "fuzz_input.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_main/mfile.hpp>
#include <zelvara/zv_worker/output_channel.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string drained_channels() {
    std::string all;
    for (int k = 0; k < 6; ++k) all += zelv::io::channel_at(k).read_clear();
    return all;
}

void fail_unreported(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s rejected without a report:\n%s\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zv_fuzz::use_scratch_home();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool as_file = data[0] & 1;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    drained_channels();
    std::string error;
    if (!as_file) {
        const auto body = zelv::mfile::parse_stdin_text(text, error);
        const std::string report = drained_channels();
        if (!body && error.empty() && report.empty()) fail_unreported("typed text", text);
        return 0;
    }
    // The file's name is a valid function name, so function files are taken as such.
    const std::string path = "fuzz_source.m";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    const auto bodies = zelv::mfile::parse_source_file(path, error);
    const std::string report = drained_channels();
    if (bodies.empty() && error.empty() && report.empty()) fail_unreported("source file", text);
    return 0;
}
