/*
 * Tests the string-keyed query registry by registering small handlers with known answers and
 * calling them through F2KQuery, F2KQueryInplace or a fetched pointer. A handler tells success by
 * its return value and hands over its answer through the out slot: length_key writes into the
 * caller's int when the slot is set and otherwise points the slot at storage of its own. No test
 * removes its keys, so each uses names of its own, except "test_length", which two tests register
 * with the same handler.
 */
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// A fake kernel key: answers its argument's length, in its own storage or in the caller's int.
bool length_key(void* in, void*& out)
{
    // The answer's address outlives the call, so it cannot be a plain local. One copy per thread
    // keeps the readers of the last test from overwriting each other's answer.
    static thread_local int stored;
    const int n = static_cast<int>(static_cast<const std::string*>(in)->size());
    if (out)
        *static_cast<int*>(out) = n;
    else {
        stored = n;
        out = &stored;
    }
    return true;
}

// Fills the slot and still returns false, so a caller that looked at the slot alone would take 5
// for an answer.
bool refusing_key(void*, void*& out)
{
    static int ignored = 5;
    out = &ignored;
    return false;
}

bool first_handler(void*, void*& out)
{
    static int one = 1;
    out = &one;
    return true;
}

bool second_handler(void*, void*& out)
{
    static int two = 2;
    out = &two;
    return true;
}

bool throwing_key(void*, void*&)
{
    throw std::invalid_argument("handler failed");
}

int answer(const std::string& key)
{
    // With a null target the handler supplies the storage. -1 stands for no result and cannot be
    // mistaken for the handlers' 1 or 2.
    void* p = F2KQuery(key, nullptr);
    return p ? *static_cast<int*>(p) : -1;
}

}  // namespace

TEST(QueryRegistry, UnregisteredKeyReportsOnTheErrorChannel)
{
    // Drops whatever was printed before, so that the comparison below sees this query's message
    // alone.
    zelv::io::err_channel().read_clear();
    EXPECT_EQ(F2KQuery("no_such", nullptr), nullptr);
    EXPECT_EQ(zelv::io::err_channel().read_clear(), "内部错误：指令 [no_such] 对应的函数没有注册。\n");

    int target = 0;
    EXPECT_FALSE(F2KQueryInplace("no_such_either", nullptr, &target));
    EXPECT_EQ(zelv::io::err_channel().read_clear(),
              "内部错误：指令 [no_such_either] 对应的函数没有注册。\n");
    EXPECT_FALSE(zelv::has_export_function("no_such"));
}

TEST(QueryRegistry, PlainAndInPlaceResults)
{
    zelv::register_export_function("test_length", length_key);
    const std::string text = "abcd";
    void* p = F2KQuery("test_length", const_cast<std::string*>(&text));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(*static_cast<int*>(p), 4);

    int mine = 0;
    EXPECT_TRUE(F2KQueryInplace("test_length", const_cast<std::string*>(&text), &mine));
    EXPECT_EQ(mine, 4);
    EXPECT_TRUE(F2KQueryInplace("test_length", const_cast<std::string*>(&text), nullptr))
        << "a null target still runs the handler";
}

TEST(QueryRegistry, RefusalGivesNullEvenWithTheSlotSet)
{
    zelv::register_export_function("test_refuse", refusing_key);
    EXPECT_EQ(F2KQuery("test_refuse", nullptr), nullptr);
    int mine = 0;
    EXPECT_FALSE(F2KQueryInplace("test_refuse", nullptr, &mine));
}

TEST(QueryRegistry, ReplacementAndFetchedHandlers)
{
    zelv::register_export_function("test_replace", first_handler);
    const zelv::export_function fetched = zelv::get_export_function("test_replace");
    zelv::register_export_function("test_replace", second_handler);
    EXPECT_EQ(answer("test_replace"), 2);
    void* slot = nullptr;
    // Called directly, past the registry, so the later registration under the same key has no
    // effect on it.
    ASSERT_TRUE(fetched(nullptr, slot));
    EXPECT_EQ(*static_cast<int*>(slot), 1) << "a fetched handler keeps pointing at the old one";
}

TEST(QueryRegistry, KeysAreExactStrings)
{
    zelv::register_export_function("Test_Case", first_handler);
    zelv::register_export_function("test_case", second_handler);
    zelv::register_export_function("", second_handler);
    EXPECT_EQ(answer("Test_Case"), 1);
    EXPECT_EQ(answer("test_case"), 2);
    EXPECT_EQ(answer(""), 2);
    EXPECT_TRUE(zelv::has_export_function(""));
}

TEST(QueryRegistry, HandlerExceptionsReachTheCaller)
{
    zelv::register_export_function("test_throw", throwing_key);
    EXPECT_THROW(F2KQuery("test_throw", nullptr), std::invalid_argument);
}

TEST(QueryRegistry, RegistrationWhileOtherThreadsQuery)
{
    zelv::register_export_function("test_length", length_key);
    std::vector<std::thread> readers;
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    for (int t = 0; t < 3; ++t)
        readers.emplace_back([&] {
            const std::string text = "xyz";
            while (!stop) {
                void* p = F2KQuery("test_length", const_cast<std::string*>(&text));
                if (!p || *static_cast<int*>(p) != 3)
                    ++wrong;
            }
        });
    // The 2000 new keys make the registry grow while three threads look up an old one. The readers
    // only count mismatches, and the count is checked after they have been joined.
    for (int i = 0; i < 2000; ++i)
        zelv::register_export_function("test_many_" + std::to_string(i), first_handler);
    stop = true;
    for (auto& r : readers)
        r.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(zelv::has_export_function("test_many_1999"));
}
