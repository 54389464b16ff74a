// Query forwarding and the operations on fixed keys, aligned buffers, UTF-8 and split helpers.

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

using namespace zelv;

namespace {

// A kernel that answers the keys it was given replies for and records what it was asked.
struct fake_kernel {
    // Borrowed pointers, keyed by query name: plain keys answer f2k, and keys with the prefix
    // "K2F:" answer k2f. The tests mostly store addresses of their own locals, so an entry must
    // not be read after its test ends.
    std::map<std::string, void*> replies;
    std::vector<std::string> asked;
    std::vector<std::string> texts;  // texts sent by the stream keys
    std::int32_t last_stream = -1;
    std::string last_name;
    // Owned by the fake: f2k deletes the previous value when another variable is registered, so
    // tests must not delete what they handed over.
    za_obj* registered = nullptr;
};

fake_kernel kernel;

// Records the key before anything else, so a query without a reply still counts. The type behind
// arg depends on the key, and an unknown key gives null just like a missing reply.
void* f2k(std::string const& key, void* arg)
{
    kernel.asked.push_back(key);
    if (key == "write_to_cout" || key == "write_to_cerr") kernel.texts.push_back(*static_cast<std::string*>(arg));
    if (key == "write_io_flush") {
        auto* rec = static_cast<stream_write_record*>(arg);
        kernel.last_stream = *rec->stream;
        kernel.texts.push_back(*rec->text);
    }
    // The value in the record changes owner here. Deleting the old one first is fine because each
    // registration passes a fresh object.
    if (key == "register_variable") {
        auto* rec = static_cast<register_variable_record*>(arg);
        kernel.last_name = rec->name;
        delete kernel.registered;
        kernel.registered = rec->value;
    }
    auto it = kernel.replies.find(key);
    return it == kernel.replies.end() ? nullptr : it->second;
}

// The prefix lets both directions share one map without answering each other's keys. Nothing is
// added to asked, so count() sees f2k queries alone.
void* k2f(std::string const& key, void*)
{
    auto it = kernel.replies.find("K2F:" + key);
    return it == kernel.replies.end() ? nullptr : it->second;
}

class CoreBridge : public ::testing::Test {
protected:
    // Clearing replies drops pointers to locals of the test before. last_stream, last_name and
    // registered carry over, so a test must set them before checking them.
    void SetUp() override
    {
        kernel.replies.clear();
        kernel.asked.clear();
        kernel.texts.clear();
        global::set_core_query_function(&f2k, &k2f);
    }
    long count(std::string const& key)
    {
        return std::count(kernel.asked.begin(), kernel.asked.end(), key);
    }
};

// Lives at namespace scope so that the address put into replies stays valid after the test that
// stored it.
std::string text_reply;
// Not cleared by SetUp: the size check in the feval test relies on no other test adding to it.
std::vector<std::string> feval_calls;

// Writes the number of inputs as a double, so a filled out[0] proves that the entry really ran.
void fake_feval(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out)
{
    feval_calls.push_back("feval");
    if (!out.empty()) out[0] = std::make_shared<za_obj>(static_cast<double>(in.size()));
}

// Records whether the code arrived as exactly one char value, which is the form eval is expected
// to pass.
void fake_eval(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out)
{
    feval_calls.push_back(in.size() == 1 && in[0]->type() == ZA_CHAR ? "eval char" : "eval other");
}

}  // namespace

TEST(CoreBridgeUninstalled, NullRepliesGiveDefaults)
{
    // With both functions removed every query yields null, and each wrapper must turn that into
    // its own default: -1 for the width, null for a variable, an empty string or list elsewhere.
    global::set_core_query_function(nullptr, nullptr);
    EXPECT_EQ(global::F2KQuery_fwd("anything", nullptr), nullptr);
    EXPECT_EQ(global::K2FQuery_fwd("anything", nullptr), nullptr);
    EXPECT_EQ(window_width(), -1);
    EXPECT_EQ(get_variable_ws("x"), nullptr);
    EXPECT_EQ(get_user_config_dir(), "");
    EXPECT_EQ(which("f"), "");
    EXPECT_TRUE(get_all_variable_names_ws().empty());
    write_to_cout("ignored");
}

TEST_F(CoreBridge, ForwardsKeysAndReplies)
{
    std::int32_t width = 120;
    std::string dir = "/home/u/.config/zelvara";
    kernel.replies["K2F:window_width"] = &width;
    kernel.replies["local_data_dir"] = &dir;
    EXPECT_EQ(window_width(), 120);
    EXPECT_EQ(get_user_config_dir(), dir);
    EXPECT_EQ(get_user_cache_dir(), "");

    write_to_cout_flush("out");
    write_to_cerr("err");
    write_io_flush(ZELV_IO_WARNING, "warn");
    EXPECT_EQ(kernel.texts, (std::vector<std::string>{"out", "err", "warn"}));
    // Set by the write_io_flush record alone, so the 1 is the stream number that ZELV_IO_WARNING
    // was sent with.
    EXPECT_EQ(kernel.last_stream, 1);
    EXPECT_EQ(count("flush_cout"), 1);
}

TEST_F(CoreBridge, WorkspaceVariables)
{
    za_obj existing(1.0);
    // The new object passes to the fake kernel, which keeps it in registered.
    set_variable_ws("x", new za_obj(2.0), true);
    EXPECT_EQ(kernel.last_name, "x");
    ASSERT_NE(kernel.registered, nullptr);

    kernel.replies["variable_detail"] = &existing;
    EXPECT_EQ(get_variable_ws("x"), &existing);
    za_obj* kept = new za_obj(3.0);
    long const before = count("register_variable");
    set_variable_ws("x", kept, false);  // exists: the caller keeps its value
    EXPECT_EQ(count("register_variable"), before);
    delete kept;
}

TEST_F(CoreBridge, WhichAndVariableNames)
{
    struct Case {
        const char* reply;
        const char* path;
    };
    // A reply has the form kind:path. Only the kinds mscript and mfunction yield a path, a reply
    // without a colon yields none, and the path stops at a second colon, so "mscript:/c:d.m" gives
    // "/c".
    const Case cases[] = {{"mscript:/a/b.m", "/a/b.m"},
                          {"mfunction:/f.m", "/f.m"},
                          {"unknown:unknown", ""},
                          {"builtin:/x", ""},
                          {"mfunction", ""},
                          {"mscript:/c:d.m", "/c"}};
    for (const auto& c : cases) {
        text_reply = c.reply;
        kernel.replies["which"] = &text_reply;
        EXPECT_EQ(which("f"), c.path) << c.reply;
    }
    // Names come from the NAME lines; a BRIEF of EMPTY does not remove its variable from the list.
    std::string brief = "\nNAME:a\nBRIEF:1x1 double\nNAME:b\nBRIEF:EMPTY\n";
    kernel.replies["variable_brief"] = &brief;
    EXPECT_EQ(get_all_variable_names_ws(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(CoreBridge, BuiltinNamesAreAskedUntilAnswered)
{
    EXPECT_FALSE(is_builtin_function("sin"));
    EXPECT_FALSE(is_builtin_function("sin"));
    EXPECT_EQ(count("keyword_list"), 2);
    std::string names = "cos;sin";
    kernel.replies["keyword_list"] = &names;
    EXPECT_TRUE(is_builtin_function("sin"));
    EXPECT_FALSE(is_builtin_function("Sin"));
    // Two unanswered lookups made two queries and the first answered one made the third. The
    // lookup of "Sin" used the kept list, and it fails because case matters.
    EXPECT_EQ(count("keyword_list"), 3);
}

TEST_F(CoreBridge, FevalAndEvalEntriesAreCachedOnceAnswered)
{
    std::vector<std::shared_ptr<const za_obj>> in{std::make_shared<za_obj>(1.0)};
    std::vector<std::shared_ptr<za_obj>> out(1);
    // The reply is the address of a function pointer. A null pointer behind a valid address counts
    // as no answer, so out[0] stays null and the next call asks again.
    builtin_function none = nullptr;
    kernel.replies["feval_ptr"] = &none;
    feval(in, out);
    EXPECT_EQ(out[0], nullptr);
    builtin_function entry = &fake_feval;
    kernel.replies["feval_ptr"] = &entry;
    feval(in, out);
    ASSERT_NE(out[0], nullptr);
    kernel.replies.erase("feval_ptr");
    feval(in, out);
    // Three calls, two queries: the first got a null entry, the second a usable one, and the third
    // ran from the kept entry although the reply was gone.
    EXPECT_EQ(count("feval_ptr"), 2);
    EXPECT_EQ(feval_calls.size(), 2u);

    builtin_function ev = &fake_eval;
    kernel.replies["eval_ptr"] = &ev;
    eval("x = 1", out);
    EXPECT_EQ(feval_calls.back(), "eval char");
}

TEST(CoreBridgeMemory, AlignedBlocks)
{
    struct Case {
        std::uint64_t alignment, effective;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {2, 2}, {16, 16}, {128, 128}};
    for (const auto& c : cases) {
        for (int k = 0; k < 8; ++k) {
            auto* p = static_cast<unsigned char*>(zelv::za_malloc(3 + k, c.alignment));
            ASSERT_NE(p, nullptr);
            // The byte just before the block stores its distance from the start of the raw
            // allocation, which za_free needs. It lies between 1 and the alignment, so 128 fits in
            // a byte while 256 would not.
            unsigned const offset = p[-1];
            EXPECT_GE(offset, 1u);
            EXPECT_LE(offset, c.effective);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % c.effective, 0u);
            zelv::za_free(p);
        }
    }
    zelv::za_free(nullptr);
    // Alignments that are not powers of two, or too large for the distance byte, are refused.
    for (std::uint64_t bad : {3u, 24u, 255u, 256u, 1000u}) EXPECT_EQ(zelv::za_malloc(8, bad), nullptr) << bad;
    // Adding the alignment would wrap around 64 bits: 2^64 - 4 plus 16 becomes 12, a tiny block
    // for a huge request. The next line wraps to 0 in the same way.
    EXPECT_EQ(zelv::za_malloc(~std::uint64_t{0} - 3, 16), nullptr);
    EXPECT_EQ(zelv::za_malloc(~std::uint64_t{0}, 1), nullptr);
    void* c_api = ::za_malloc(8, 16);
    ASSERT_NE(c_api, nullptr);
    ::za_free(c_api);
}

TEST(CoreBridgeMemory, InsufficientMemoryMessages)
{
    struct Case {
        std::uint64_t bytes;
        const char* text;
    };
    // KiB is the smallest unit and TiB the largest, with one decimal: 1536 / 1024 gives 1.5 KiB,
    // and 2^50 bytes stay 1024.0 TiB.
    const Case cases[] = {{1, "无法分配 0.0 KiB 大小的内存"},
                          {1536, "无法分配 1.5 KiB 大小的内存"},
                          {1048576, "无法分配 1.0 MiB 大小的内存"},
                          {1ull << 30, "无法分配 1.0 GiB 大小的内存"},
                          {1ull << 50, "无法分配 1024.0 TiB 大小的内存"}};
    for (const auto& c : cases) EXPECT_STREQ(internal::insufficient_memory(c.bytes).what(), c.text);
    // Compiles only if the exception derives from std::bad_alloc, which keeps existing bad_alloc
    // handlers working.
    std::bad_alloc const& base = internal::insufficient_memory(1);
    (void)base;
}

TEST(CoreBridgeText, Utf8)
{
    std::string const t = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";  // 1, 2, 3 and 4 bytes
    EXPECT_EQ(size_utf8(t), 4u);
    EXPECT_EQ(size_utf8(""), 0u);
    EXPECT_EQ(size_utf8("\xE4"), 1u);  // cut short at the end, still one character
    EXPECT_EQ(size_utf8("\x80\x80"), 2u);
    // Position and count are in characters: these start at bytes 0, 1, 3 and 6, so characters 1
    // and 2 are bytes 1 to 5.
    EXPECT_EQ(substr_utf8(t, 1, 2), "\xC3\xA9\xE4\xB8\xAD");
    EXPECT_EQ(substr_utf8(t, 4, utf8_npos), "");
    EXPECT_EQ(substr_utf8(t, 0, 0), "");
    EXPECT_EQ(substr_utf8(t, 3, 9), "\xF0\x9F\x98\x80");
    EXPECT_EQ(substr_utf8("\xE4", 1, utf8_npos), "");
    // Position 4, the end, is allowed and gives an empty string; one past it throws.
    EXPECT_THROW(substr_utf8(t, 5, 1), std::out_of_range);
}

TEST(CoreBridgeText, Split)
{
    // Leading and inner empty parts are kept, but the empty part after a final separator is
    // dropped.
    EXPECT_EQ(split_v("a,,b,", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(split_v(",a", ','), (std::vector<std::string>{"", "a"}));
    EXPECT_TRUE(split_v("", ',').empty());
    EXPECT_EQ(split_s("b;a;b", ';'), (std::set<std::string>{"a", "b"}));
}
