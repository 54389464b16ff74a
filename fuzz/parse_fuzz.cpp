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

std::string source_path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    // The file's name is a valid function name, so function files are taken as such.
    source_path = zv_fuzz::use_scratch_home(*argv) + "/fuzz_source.m";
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
    {
        std::ofstream out(source_path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    const auto bodies = zelv::mfile::parse_source_file(source_path, error);
    const std::string report = drained_channels();
    // A function file without a function named after the file has no body to give.
    const bool function_file = zelv::mfile::classify_mfile_text(text.c_str()) == zelv::sym_mfunction;
    if (bodies.empty() && error.empty() && report.empty() && !function_file) fail_unreported("source file", text);
    return 0;
}
