// The workspace keys and the run-control keys as the front-ends call them.
#include "eval/run_control_keys.hpp"
#include "eval/nodes/process_services.hpp"
#include "eval/workspace.hpp"
#include "eval/workspace_keys.hpp"

#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/variable_list.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/query_records.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using namespace zelv;

// Gives each test a new, empty symbol table in the base workspace and makes the base the current
// body. The keys find variables through this process-wide state, so a test sees the names it added
// itself, and TearDown leaves none behind for the next test.
struct fresh_base : testing::Test {
    void SetUp() override {
        set_current_pcdata(&base_pcdata());
        base_pcdata().symbols = std::make_shared<symbol_table>();
    }
    void TearDown() override { base_pcdata().symbols = std::make_shared<symbol_table>(); }
    // Looks the table up again at each call, because SetUp and TearDown replace the object; a
    // reference kept from an earlier call could point at a dropped table.
    symbol_table& table() { return *base_pcdata().symbols; }
    // The name goes in twice, as the key of the table and inside the symbol. A rename has to
    // change both, which the rename test checks.
    void add_variable(const char* name, double v) {
        table()[name] = std::make_shared<symbol>(name, std::make_shared<za_obj>(v));
    }
};

// Each text goes through the direct function and through the key, and both must give the expected
// answer, so the rule cannot drift apart between the two.
TEST(IsVarname, IdentifierRule) {
    struct name_case {
        const char* text;
        bool ok;
    };
    // Letters outside ASCII count as identifier characters, while full-width punctuation does not.
    // The last row holds byte sequences that are not well-formed UTF-8; these must be refused,
    // even after a valid first letter.
    const name_case cases[] = {
        {"x1", true},        {"_a", true},         {"变量", true},   {"é", true},
        {"a变b2", true},     {"1x", false},        {"a b", false},   {"a（", false},
        {"", false},         {"x。", false},       {"＝", false},    {"a-b", false},
        {"\xC3", false},     {"\xC0\xAF", false},  {"a\xED\xA0\x80", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_variable_name(c.text), c.ok) << c.text;
        // Starts at 2, which is neither possible answer, so a key that reports success without
        // writing its answer fails the comparison.
        unsigned char answer = 2;
        ASSERT_TRUE(F2KQueryInplace("is_varname", const_cast<char*>(c.text), &answer));
        EXPECT_EQ(answer, c.ok ? 1 : 0) << c.text;
    }
    // A null name is answered with a pointer to a zero byte, not with a null pointer, so a caller
    // can read the answer without a special case.
    void* out = F2KQuery("is_varname", nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(*static_cast<unsigned char*>(out), 0);
}

// Registering a value under a name that is bound to a builtin turns the binding into a variable;
// the old kind must not survive next to the new value.
TEST_F(fresh_base, RegisterVariableReplacesAFunctionBinding) {
    table()["f"] = std::make_shared<symbol>("f", sym_builtin);
    register_variable_record rec{"f", new za_obj(2.0)};
    F2KQuery("register_variable", &rec);
    ASSERT_EQ(table()["f"]->type, sym_variable);
    EXPECT_EQ(table()["f"]->value->as_double(), 2.0);

    void* out = F2KQuery("variable_detail", const_cast<char*>("f"));
    ASSERT_NE(out, nullptr);
    // The addresses are compared, not the values: the key hands out the object held by the table,
    // so the caller must not delete it. An unknown name gives null.
    EXPECT_EQ(static_cast<za_obj*>(out), table()["f"]->value.get());
    EXPECT_EQ(F2KQuery("variable_detail", const_cast<char*>("nothing")), nullptr);
}

// Renaming a (1.0) to b, which already holds 2.0, leaves one entry: b with the value 1.0. The old
// value of b is lost without an error.
TEST_F(fresh_base, RenameDropsTheVariableOfTheNewName) {
    add_variable("a", 1.0);
    add_variable("b", 2.0);
    variable_rename_record rec{"a", "b"};
    void* out = nullptr;
    EXPECT_TRUE(get_export_function("variable_rename")(&rec, out));
    // Uses count because indexing the table with an absent name creates an entry, as add_variable
    // relies on.
    ASSERT_EQ(table().count("a"), 0u);
    EXPECT_EQ(table()["b"]->name, "b");
    EXPECT_EQ(table()["b"]->value->as_double(), 1.0);
    // A source name that does not exist makes the call return false, and the target name must not
    // appear as a side effect.
    variable_rename_record missing{"zz", "y"};
    EXPECT_FALSE(get_export_function("variable_rename")(&missing, out));
    EXPECT_EQ(table().count("y"), 0u);
}

// A null name asks for the brief of the whole workspace, any other name for that one variable. The
// answer comes back through out as a pointer to a string that the test reads and does not free.
TEST_F(fresh_base, VariableBrief) {
    void* out = nullptr;
    auto brief = get_export_function("variable_brief");
    EXPECT_TRUE(brief(nullptr, out));
    // An empty workspace gives a single newline, not an empty string and not a failure.
    EXPECT_EQ(*static_cast<std::string*>(out), "\n");

    add_variable("x", 5.0);
    table()["f"] = std::make_shared<symbol>("f", sym_builtin);
    EXPECT_TRUE(brief(const_cast<char*>("x"), out));
    EXPECT_EQ(*static_cast<std::string*>(out), "\nNAME:x\nBRIEF:1x1 double\n");
    // The failing call still sets out, here to a message, so a caller has to look at the return
    // value before it takes the text for a brief.
    EXPECT_FALSE(brief(const_cast<char*>("f"), out));
    EXPECT_EQ(*static_cast<std::string*>(out), "[f] NOT VARIABLE\n");
    // The table now holds x and the builtin f. The listing leaves f out without failing, so its
    // text equals the brief of x alone.
    EXPECT_TRUE(brief(nullptr, out));
    EXPECT_EQ(*static_cast<std::string*>(out), "\nNAME:x\nBRIEF:1x1 double\n");
}

// A stand-in for the evaluation of program text: records what it was asked and answers by text.
struct eval_call {
    std::string text;
    // The -1 defaults differ from the count 0 that evalin_internal passes, so a call that never
    // arrived is not mistaken for a real one.
    int count = -1;
    int scope = -1;
};
eval_call last_eval;

std::vector<std::shared_ptr<za_obj>> fake_eval_string(const std::string& text, int count, int scope, bool, bool) {
    // Recorded before the text is judged, so the scope and count can be checked even for the call
    // that throws.
    last_eval = {text, count, scope};
    if (text == "fail") throw std::runtime_error("bad");
    if (text == "none") return {};
    if (text == "two") return {std::make_shared<za_obj>(1.0), std::make_shared<za_obj>(2.0)};
    if (text == "error") return {std::make_shared<za_obj>(ZA_ERROR, nullptr)};
    return {std::make_shared<za_obj>(7.0)};
}

// The flag is 0 on success and 1 when the evaluation throws, returns nothing or returns an error
// object. Of these failures the error object alone still hands back a result.
TEST(EvalinKeys, ScopesResultsAndFailures) {
    set_eval_string(fake_eval_string);
    struct evalin_case {
        const char* scope;
        const char* text;
        int scope_code;
        int flag;
        bool has_result;
    };
    // The scope names are matched exactly: base gives 2 and caller gives 3, while any other text
    // used here gives 1, including Base with a capital letter.
    const evalin_case cases[] = {
        {"base", "x", 2, 0, true},   {"caller", "x", 3, 0, true}, {"Base", "x", 1, 0, true},
        {"fail", "fail", 1, 1, false}, {"base", "none", 2, 1, false}, {"base", "error", 2, 1, true},
    };
    for (const auto& c : cases) {
        // Starts as a non-null address that is never read through, so a null found after the call
        // must have been written by the key.
        za_obj* result = reinterpret_cast<za_obj*>(1);
        evalin_record rec{c.scope, c.text, &result};
        std::int32_t flag = -1;
        ASSERT_TRUE(F2KQueryInplace("evalin_internal", &rec, &flag));
        EXPECT_EQ(flag, c.flag) << c.scope << " " << c.text;
        EXPECT_EQ(last_eval.scope, c.scope_code) << c.scope;
        EXPECT_EQ(last_eval.count, 0);
        EXPECT_EQ(result != nullptr, c.has_result) << c.text;
        // The result belongs to the caller. Deleting the null of the cases without a result does
        // nothing.
        delete result;
    }

    struct mo_case {
        const char* text;
        int type;
        std::size_t size;
    };
    // The number of values returned decides the shape, not the number requested, which is 2 each
    // time. One value comes back as itself, while two or none come back wrapped in a list; size is
    // compared for the lists only.
    const mo_case mo_cases[] = {{"two", ZA_VARIABLE_LIST, 2}, {"none", ZA_VARIABLE_LIST, 0}, {"one", ZA_DOUBLE, 1}};
    for (const auto& c : mo_cases) {
        za_obj* result = nullptr;
        const int count = 2;
        evalin_mo_record rec{"base", &count, c.text, &result};
        void* out = F2KQuery("evalin_internal_mo", &rec);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(*static_cast<std::int32_t*>(out), 0) << c.text;
        EXPECT_EQ(last_eval.count, 2);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->type(), c.type) << c.text;
        if (c.type == ZA_VARIABLE_LIST) {
            EXPECT_EQ(result->payload<VariableList>().data().size(), c.size);
        }
        delete result;
    }
    // The evaluator is set for the whole process, so the fake is withdrawn before other tests run.
    set_eval_string(nullptr);
}

// The two event names differ in one capital letter. Both get a channel, but the interrupt key must
// wake the lower-case one and leave the other to time out.
TEST(CondVarKeys, EntriesAndTheInterruptEvent) {
    cond_var_record upper{"eval1_waiter_a", "Interrupt"};
    cond_var_record exact{"eval1_waiter_b", "interrupt"};
    // Uses EXPECT_TRUE because the fatal ASSERT macros return without a value and cannot stand in
    // a lambda that returns a pointer.
    const auto channel = [](cond_var_record& rec) {
        wait_channel* slot = nullptr;
        EXPECT_TRUE(F2KQueryInplace("get_cond_var", &rec, &slot));
        return slot;
    };
    wait_channel* a = channel(upper);
    // Asking twice with the same record must give the same channel; otherwise a waiter and its
    // waker could end up on different ones.
    wait_channel* again = channel(upper);
    wait_channel* b = channel(exact);
    // The process-wide form answers a pointer to the channel's address.
    void* out = F2KQuery("get_cond_var", &exact);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(*static_cast<wait_channel**>(out), b);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, again);
    ASSERT_NE(b, nullptr);

    // Only the exactly named event is woken by the key "interrupt".
    auto wait_on = [](wait_channel* e) {
        std::unique_lock lock(e->mutex);
        return e->cv.wait_for(lock, std::chrono::seconds(2)) == std::cv_status::no_timeout;
    };
    for (auto [entry, woken] : {std::pair{b, true}, std::pair{a, false}}) {
        // Starts as the opposite of the expected answer, so a waiter that never stored its result
        // fails the check.
        bool result = !woken;
        // The entry is copied by an init capture because C++17 does not let a lambda capture a
        // structured binding directly.
        std::thread waiter([&, e = entry] { result = wait_on(e); });
        // Gives the waiter time to block. A condition variable does not remember notifications, so
        // one sent before the wait began would be lost.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        F2KQuery("interrupt", nullptr);
        waiter.join();
        EXPECT_EQ(result, woken);
    }
    // The key also raises the interrupt flag in the shared mailbox; it is cleared at once so that
    // no later evaluation stops on it.
    EXPECT_TRUE(CommandMailbox::instance().get_sigint());
    CommandMailbox::instance().set_sigint(false);

    F2KQuery("erase_cond_var", const_cast<char*>("eval1_waiter_a"));
    F2KQuery("erase_cond_var", const_cast<char*>("eval1_waiter_b"));
}

TEST(RunControlKeys, RestartFrameOutputAndHelp) {
    auto& box = CommandMailbox::instance();
    // Restart sets the quit state and the code 1. The mailbox is shared by the whole process, so
    // both are put back along with the interrupt flag.
    F2KQuery("restart", nullptr);
    EXPECT_TRUE(box.get_state_quit());
    EXPECT_EQ(box.get_restart_code(), 1);
    box.set_state_quit(false);
    box.set_restart_code(0);
    box.set_sigint(false);

    int depth = -1;
    void* out = F2KQuery("frame", &depth);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(*static_cast<int*>(out), 0);

    // With nothing displayed the key answers an empty string, not a null pointer.
    out = F2KQuery("output", nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(*static_cast<std::string*>(out), "");

    int mode = -1;
    EXPECT_TRUE(F2KQueryInplace("debug_mode", nullptr, &mode));
    EXPECT_EQ(mode, 0);
}

TEST(RunControlKeys, GlobalsAreGoneAfterFinalize) {
    InterpreterStore::instance().globals["g"] = std::make_shared<symbol>("g", std::make_shared<za_obj>(1.0));
    F2KQuery("finalize_pd", nullptr);
    EXPECT_TRUE(InterpreterStore::instance().globals.empty());
}

TEST(VersionFile, NameOfTheVersionSection) {
    // The process id in the folder name keeps test programs that run at the same time from writing
    // each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("zv_version_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct ini_case {
        const char* text;
        const char* name;
    };
    // The second case shows what is tolerated: a comment line, a Name in another section, spaces
    // around the equals sign, quotes and a carriage return, which together still give R2026a. The
    // key has to match in full, so Names does not count as Name.
    const ini_case cases[] = {
        {"[Version]\nName=3.2 Community\n", "3.2 Community"},
        {"; build\n[Other]\nName=x\n[Version]\nCode = 7\n Name = \"R2026a\" \r\n", "R2026a"},
        {"[Other]\nName=x\n", ""},
        {"[Version]\nNames=x\n", ""},
    };
    const auto file = dir / "version.ini";
    for (const auto& c : cases) {
        // The unnamed stream truncates the file and closes it at the end of the statement, so the
        // text is on disk before the next line reads it.
        std::ofstream(file) << c.text;
        EXPECT_EQ(read_version_name(file.string()), c.name) << c.text;
    }
    EXPECT_EQ(read_version_name((dir / "missing.ini").string()), "");
    std::filesystem::remove_all(dir);

    // Starts with other text to show that the key overwrites it with an empty name and still
    // reports success.
    std::string version = "stale";
    EXPECT_TRUE(F2KQueryInplace("version", nullptr, &version));
    EXPECT_EQ(version, "");  // the test program's installation has no version file
}

}  // namespace
