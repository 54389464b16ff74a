// Shared objects opened by path are looked at first: a file cut short, whose segments the loader
// would map past the file's end, is refused before the loader sees it.
#include <zelvara/zv_core/loadable_file.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>

#include <elf.h>
#include <link.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "../../support/temp_folder.hpp"
#include "fake_kernel.hpp"

namespace fs = std::filesystem;

namespace {

// Checks that a damaged shared library is refused by its headers before the loader maps it. The
// helpers read a working plugin into a string, the tests cut or patch that copy, write it to a
// temporary folder and ask for a reason; an empty reason means the loader may try. Offsets come
// from the library's own ELF headers, so the edits fit whichever build is used.
const std::string root = ZV_FAKE_PLUGIN_ROOT;
const std::string plugin_library = root + "/plugins/pz/main.so";

std::string read_bytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_bytes(const fs::path& p, const std::string& bytes)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// Writes as many bytes as T has, so callers name the field's exact ELF type. The copy works at
// unaligned offsets, but the range must already lie inside the string.
template <class T> void put(std::string& bytes, std::size_t at, T value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

ElfW(Ehdr) header_of(const std::string& bytes)
{
    ElfW(Ehdr) h;
    // Needs at least a full header in the string, which the first test asserts before it calls
    // this.
    std::memcpy(&h, bytes.data(), sizeof h);
    return h;
}

// Where the segments end in the file: past that, debugging sections may follow.
std::size_t mapped_end(const std::string& bytes)
{
    const ElfW(Ehdr) h = header_of(bytes);
    std::size_t end = 0;
    for (int k = 0; k < h.e_phnum; ++k) {
        ElfW(Phdr) segment;
        std::memcpy(&segment, bytes.data() + h.e_phoff + k * sizeof segment, sizeof segment);
        // Takes the size in the file, not in memory, since a zero-filled tail occupies no file
        // space. Segments at 0 with 4096 bytes and at 8192 with 768 give an end of 8960.
        end = std::max<std::size_t>(end, segment.p_offset + segment.p_filesz);
    }
    return end;
}

}  // namespace

TEST(LoadableFile, HeadersMustFitTheFileAndTheMachine)
{
    const std::string whole = read_bytes(plugin_library);
    ASSERT_GT(whole.size(), sizeof(ElfW(Ehdr)));
    const ElfW(Ehdr) h = header_of(whole);
    const std::size_t first_segment = h.e_phoff;
    using edit = std::function<void(std::string&)>;
    struct Case {
        const char* what;
        edit change;
        bool refused;
    };
    const Case cases[] = {
        {"the whole library", [](std::string&) {}, false},
        {"cut in the file header", [](std::string& b) { b.resize(20); }, true},
        {"cut in the program headers", [&](std::string& b) { b.resize(h.e_phoff + h.e_phentsize / 2); }, true},
        {"cut through the segments", [](std::string& b) { b.resize(mapped_end(b) / 2); }, true},
        {"one byte short of the last segment", [](std::string& b) { b.resize(mapped_end(b) - 1); }, true},
        {"no ELF file", [](std::string& b) { b = "plain text, long enough to hold a header of any class"; }, true},
        {"another class", [](std::string& b) { b[EI_CLASS] = ELFCLASSNONE; }, true},
        {"another machine", [](std::string& b) { put<ElfW(Half)>(b, offsetof(ElfW(Ehdr), e_machine), EM_NONE); }, true},
        {"a relocatable object", [](std::string& b) { put<ElfW(Half)>(b, offsetof(ElfW(Ehdr), e_type), ET_REL); }, true},
        {"program headers past the end",
         [](std::string& b) { put<ElfW(Off)>(b, offsetof(ElfW(Ehdr), e_phoff), b.size()); }, true},
        {"a segment longer than the file",
         [&](std::string& b) { put<ElfW(Xword)>(b, first_segment + offsetof(ElfW(Phdr), p_filesz), b.size() + 1); },
         true},
    };
    zvtest::temp_folder dir;
    for (const auto& c : cases) {
        // Each case damages its own copy, so edits do not add up.
        std::string bytes = whole;
        c.change(bytes);
        const fs::path file = dir.path() / "lib.so";
        write_bytes(file, bytes);
        const std::string reason = zelv::unloadable_file_reason(file.string());
        EXPECT_EQ(!reason.empty(), c.refused) << c.what << ": " << reason;
        if (c.refused) {
            // The reason must begin with the path, so that a user can tell which file was refused.
            EXPECT_EQ(reason.rfind(file.string() + ": ", 0), 0u) << c.what << ": " << reason;
        }
    }
    // What cannot be read is left to the loader, which tells why.
    EXPECT_EQ(zelv::unloadable_file_reason((dir.path() / "absent.so").string()), "");
}

TEST(PluginManager, TruncatedLibraryIsRefusedUnopened)
{
    fake::installed kernel;
    zvtest::temp_folder dir;
    const std::string whole = read_bytes(plugin_library);
    const fs::path file = dir.path() / "plugins" / "pcut" / "main.so";
    // Half of the mapped part is kept, not half of the file. With large debugging sections, half
    // of the file could still contain all segments whole.
    write_bytes(file, whole.substr(0, mapped_end(whole) / 2));
    auto& manager = zelv::global::plugin_mgr();
    // A result of 1 reports the failure; the text is then read from the manager, and the plugin
    // must not count as loaded.
    EXPECT_EQ(manager.add("pcut", {}, dir.path().string()), 1);
    EXPECT_EQ(manager.error_msg(), "无法加载 pcut - " + file.string() + ": 文件不完整或不是本机的共享库");
    EXPECT_FALSE(manager.is_loaded("pcut"));
}
