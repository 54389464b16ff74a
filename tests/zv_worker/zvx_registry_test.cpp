#include "worker_test_support.hpp"

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/zvx_registry.hpp>

#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstring>

namespace fs = std::filesystem;

namespace {

using gateway = void (*)(int, void**, int, const void**);

long call(void* entry)
{
    void* out[1] = {nullptr};
    reinterpret_cast<gateway>(entry)(1, out, 0, nullptr);
    return reinterpret_cast<long>(out[0]);
}

}  // namespace

TEST(ZvxRegistry, FirstFolderKeepsTheName)
{
    zvtest::temp_folder a, b;
    fs::copy_file(ZV_FAKE_MODULE, a.path() / "f.zvxa64");
    fs::copy_file(ZV_FAKE_MODULE, b.path() / "f.zvxa64");
    zelv::io::out_channel().read_clear();
    EXPECT_TRUE(zelv::register_zvx_function("f", (a.path() / "f.zvxa64").string()));
    EXPECT_FALSE(zelv::register_zvx_function("f", (b.path() / "f.zvxa64").string()));
    EXPECT_EQ(zelv::io::out_channel().read_clear(), "") << "a taken name is refused silently";

    EXPECT_TRUE(zelv::discard_zvx_functions_in_folder(a.path().string()));
    EXPECT_FALSE(zelv::discard_zvx_functions_in_folder(a.path().string()));
    EXPECT_TRUE(zelv::register_zvx_function("f", (b.path() / "f.zvxa64").string()));
    zelv::reload_zvx_function("f");
    zelv::reload_zvx_function("never_registered");
    EXPECT_TRUE(zelv::unregister_zvx_function_hard("f"));
    EXPECT_FALSE(zelv::unregister_zvx_function_hard("f"));
    EXPECT_FALSE(zelv::discard_zvx_functions_in_folder(b.path().string())) << "its folder went with it";
}

TEST(ZvxRegistry, UnloadableFilesRegisterNothing)
{
    zvtest::temp_folder dir;
    const auto text_file = dir.path() / "g.zvxa64";
    zvtest::write_file(text_file, "not a library");
    const auto no_entry = dir.path() / "h.zvxa64";
    fs::copy_file(ZV_FAKE_MODULE_NO_ENTRY, no_entry);

    zelv::io::out_channel().read_clear();
    EXPECT_FALSE(zelv::register_zvx_function("g", text_file.string()));
    EXPECT_EQ(zelv::io::out_channel().read_clear(),
              "无法加载 " + text_file.string() + " - 文件不存在或无效。\n");

    EXPECT_FALSE(zelv::register_zvx_function("h", no_entry.string()));
    EXPECT_EQ(zelv::io::out_channel().read_clear(),
              "无法加载 " + no_entry.string() + " - 文件不存在或无效。\n");
    zelv::BuiltinFunction fn = nullptr;
    EXPECT_FALSE(zelv::lookup_shared_function("zvx_leak", fn))
        << "the closed file's initialiser registration must not outlive it";
    EXPECT_FALSE(zelv::discard_zvx_functions_in_folder(dir.path().string()));
}

TEST(ZvxRegistry, TruncatedFilesAreRefusedUnopened)
{
    zvtest::temp_folder dir;
    const std::string whole = zvtest::read_file(ZV_FAKE_MODULE);
    ElfW(Ehdr) header;
    ASSERT_GT(whole.size(), sizeof header);
    std::memcpy(&header, whole.data(), sizeof header);
    std::size_t mapped_end = 0;
    for (int k = 0; k < header.e_phnum; ++k) {
        ElfW(Phdr) segment;
        std::memcpy(&segment, whole.data() + header.e_phoff + k * sizeof segment, sizeof segment);
        mapped_end = std::max<std::size_t>(mapped_end, segment.p_offset + segment.p_filesz);
    }
    // In the file header, in the program headers, halfway through the segments, one byte short.
    const std::size_t cuts[] = {20, header.e_phoff + sizeof(ElfW(Phdr)) / 2, mapped_end / 2, mapped_end - 1};
    auto& linker = zelv::ZVXLinker::instance();
    for (std::size_t cut : cuts) {
        const std::string name = "cut" + std::to_string(cut);
        const auto file = dir.path() / (name + ".zvxa64");
        zvtest::write_file(file, whole.substr(0, cut));
        zelv::io::out_channel().read_clear();
        EXPECT_FALSE(zelv::register_zvx_function(name, file.string())) << cut;
        EXPECT_EQ(zelv::io::out_channel().read_clear(), "无法加载 " + file.string() + " - 文件不存在或无效。\n");
        EXPECT_EQ(linker.get_function(file.string(), false), nullptr) << cut;
    }
}

TEST(ZvxLinker, CacheReloadAndSoftUnload)
{
    zvtest::temp_folder dir;
    const auto path = (dir.path() / "k.zvxa64").string();
    fs::copy_file(ZV_FAKE_MODULE, path);
    auto& linker = zelv::ZVXLinker::instance();

    void* entry = linker.get_function(path, false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(call(entry), 1);
    EXPECT_EQ(linker.get_function(path, false), entry) << "cached";
    EXPECT_EQ(call(entry), 2);

    // Soft unload closes the file; the next lookup opens it afresh.
    zelv::unregister_zvx_function_soft("k");
    void* reopened = linker.get_function(path, false);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(call(reopened), 1);

    linker.unload_all();
    EXPECT_EQ(call(linker.get_function(path, true)), 1);

    fs::remove(path);
    EXPECT_EQ(linker.get_function(path, true), nullptr) << "a vanished file drops its entry";
    EXPECT_EQ(linker.get_function((dir.path() / "none.zvxa64").string(), false), nullptr);
}
