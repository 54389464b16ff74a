// Writes the index of the builtin libraries opened on first use: every name, overload, internal
// function and help each registers while it loads, for the aggregator to register at start in
// their place. Run in the "C" message locale, so that helps are read as the libraries give them.
//
//   builtin_index_tool OUTPUT [--keep LIBRARY]... -- LIBRARY...
//
// The kept libraries are those loaded at start anyway; they are opened first, outside any
// library's load, so that what they register (and what a library that links one of them brings
// in) is not counted as a deferred library's.
#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <zelvara/zv_worker/builtin_registry.hpp>

namespace {

// A C string literal of the bytes: printable ASCII as it is, every other byte in octal.
std::string literal(const char* text)
{
    if (!text)
        return "nullptr";
    std::string out = "\"";
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '?') {
            // No trigraph can form.
            out += "\\?";
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        }
    }
    return out + '"';
}

const char* scope_name(zelv::builtin_scope scope)
{
    switch (scope) {
    case zelv::builtin_scope::shared:
        return "shared";
    case zelv::builtin_scope::internal:
        return "internal";
    case zelv::builtin_scope::overload:
        return "overload";
    }
    return "shared";
}

std::string base_name(const std::string& path)
{
    const auto cut = path.find_last_of('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: builtin_index_tool OUTPUT [--keep LIBRARY]... -- LIBRARY...\n";
        return 2;
    }
    const std::string output = argv[1];
    std::vector<std::string> deferred;
    bool after_separator = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (after_separator) {
            deferred.push_back(arg);
        } else if (arg == "--") {
            after_separator = true;
        } else if (arg == "--keep" && i + 1 < argc) {
            if (!dlopen(argv[++i], RTLD_LAZY | RTLD_GLOBAL | RTLD_NODELETE)) {
                std::cerr << "builtin_index_tool: " << dlerror() << '\n';
                return 1;
            }
        } else {
            std::cerr << "builtin_index_tool: unexpected argument " << arg << '\n';
            return 2;
        }
    }

    std::ostringstream out;
    out << "// Written by builtin_index_tool from the libraries' own registrations.\n";
    for (std::size_t library = 0; library < deferred.size(); ++library) {
        const std::string& file = deferred[library];
        zelv::load_shared_library(file);
        const std::vector<zelv::registered_entry> entries = zelv::library_registrations(file);
        if (entries.empty()) {
            std::cerr << "builtin_index_tool: " << file << " registered nothing or could not be loaded\n";
            return 1;
        }
        out << "ZV_INDEX_LIBRARY(" << literal(base_name(file).c_str()) << ")\n";
        for (const auto& entry : entries)
            out << "ZV_INDEX_ROW(" << library << ", " << scope_name(entry.scope) << ", "
                << (entry.function ? "true" : "false") << ", " << literal(entry.name.c_str()) << ", "
                << (entry.class_name.empty() ? std::string("nullptr") : literal(entry.class_name.c_str())) << ", "
                << literal(entry.help) << ", " << literal(entry.help_domain) << ")\n";
    }

    // Written only when it changed, so that the aggregator is rebuilt only then.
    const std::string text = out.str();
    {
        std::ifstream in(output, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        if (in && old.str() == text)
            return 0;
    }
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    file << text;
    return file.good() ? 0 : 1;
}
