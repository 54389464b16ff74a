// The command mailbox, the class registry and the release of a removed plug-in's objects.

#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_main/class_registry.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/extern_release.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using zelv::CommandMailbox;

// The cast is unchecked, so T must be the type that the key really yields. A null answer is
// recorded as a failure naming the key and turned into T{}, so the calling test goes on without
// dereferencing null.
template <class T>
T query(const char* key, void* in = nullptr) {
    void* out = F2KQuery(key, in);
    EXPECT_NE(out, nullptr) << key;
    return out ? *static_cast<T*>(out) : T{};
}

TEST(CommandMailbox, KeysReadAndWriteTheFlags) {
    auto& box = CommandMailbox::instance();
    unsigned char one = 1, zero = 0;
    // Each setter is paired with the getter that must see its write. Writing 1 and then 0 catches
    // a getter stuck on either value, and leaves every flag in the table cleared for the in-place
    // check at the end.
    const char* flags[][2] = {{"set_state_in", "get_state_in"},
                              {"set_state_out", "get_state_out"},
                              {"set_system_stop", "get_system_stop"},
                              {"set_state_is_uprompt", "get_state_is_uprompt"}};
    for (const auto& [set, get] : flags) {
        F2KQuery(set, &one);
        EXPECT_TRUE(query<bool>(get)) << get;
        F2KQuery(set, &zero);
        EXPECT_FALSE(query<bool>(get)) << get;
    }
    // The increment answers with the new number, 7 + 1 = 8, and the stored state moves with it. An
    // answer of 7 would mean that the old value was handed out.
    int seven = 7;
    F2KQuery("set_state_no", &seven);
    EXPECT_EQ(query<int>("increase_state_no"), 8);
    EXPECT_EQ(box.get_state_no(), 8);

    std::string prompt = "请输入：";
    F2KQuery("set_state_uprompt", &prompt);
    EXPECT_EQ(query<std::string>("get_state_uprompt"), prompt);

    // a pre-loaded slot receives the value itself
    bool stop = true;
    // The slot starts as true while the loop above left the stop flag at 0, so the slot turns
    // false only if the query really writes into it.
    ASSERT_TRUE(F2KQueryInplace("get_system_stop", nullptr, &stop));
    EXPECT_FALSE(stop);
}

TEST(CommandMailbox, CommitClearsInputFlagAndInterrupt) {
    auto& box = CommandMailbox::instance();
    // Both flags are raised before the commit, so finding them false afterwards proves that the
    // commit cleared them. The committed line keeps its trailing line feed.
    box.set_state_in(true);
    F2KQuery("interrupt", nullptr);
    EXPECT_TRUE(box.get_sigint());
    std::string line = "x = 1\n";
    F2KQuery("commit_input", &line);
    EXPECT_EQ(box.committed_line(), line);
    EXPECT_FALSE(box.get_state_in());
    EXPECT_FALSE(box.get_sigint());
}

TEST(CommandMailbox, HandedOutCopiesArePerThread) {
    auto& box = CommandMailbox::instance();
    box.set_state_app(3);
    // The pointer is kept rather than the value, so the final check reads the storage that the
    // query handed to this thread.
    void* mine = F2KQuery("get_state_app", nullptr);
    // With storage shared between threads, this second query would turn the 3 behind the kept
    // pointer into 99.
    std::thread other([&] {
        box.set_state_app(99);
        F2KQuery("get_state_app", nullptr);
    });
    // Joining first makes sure that the other query has finished before the copy is read.
    other.join();
    // another front-end thread's query did not overwrite this thread's copy
    EXPECT_EQ(*static_cast<int*>(mine), 3);
    // The mailbox is one instance shared by the tests, so the state goes back to 0 for those that
    // follow.
    box.set_state_app(0);
}

TEST(CommandMailbox, WaitsReturnOnTheFlags) {
    auto& box = CommandMailbox::instance();
    box.set_state_in(true);
    EXPECT_EQ(zelv::wait_for_input(), 1);
    box.set_state_in(false);
    // The two waits have opposite senses: the input wait answers 1 once its flag is true, the
    // acknowledgement wait once its flag is false.
    box.set_state_out(false);
    EXPECT_EQ(zelv::wait_for_output_ack(), 1);
    box.set_state_out(true);
    // With the output flag still true, quitting is what ends the wait, with answer 0. The 20 ms
    // pause gives the wait time to begin before quit arrives, and the expected answer is the same
    // if it does not.
    std::thread quit([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        box.set_state_quit(true);
    });
    EXPECT_EQ(zelv::wait_for_output_ack(), 0);
    quit.join();
    // a ready line is taken even with quit set
    box.set_state_in(true);
    EXPECT_EQ(zelv::wait_for_input(), 1);
    box.set_state_in(false);
    // Quit is still set from the thread above, so with no line ready the answer is 0 instead of a
    // further wait.
    EXPECT_EQ(zelv::wait_for_input(), 0);
    box.set_state_quit(false);
    box.set_state_out(false);
}

TEST(CommandMailbox, MessageLinesPerChannel) {
    // Channel 0 sends its text unchanged, while channels 1 and 2 add a line feed: "warn" becomes
    // "warn\n".
    const struct {
        int channel;
        const char* text;
        const char* sent;
    } cases[] = {{0, "out", "out"}, {1, "warn", "warn\n"}, {2, "err", "err\n"}};
    for (const auto& c : cases) {
        std::string buffer;
        // The channel is given the address of a local string, so it must be detached before that
        // string goes out of scope.
        zelv::io::channel_at(c.channel).attach_buffer(&buffer);
        zelv::write_io_line(c.channel, c.text);
        zelv::io::channel_at(c.channel).detach_buffer();
        EXPECT_EQ(buffer, c.sent) << c.channel;
    }
    // While the probe answers false, a text on channel 1 still goes out but without the added line
    // feed. The probe is removed before the check, so later tests run without it.
    zelv::set_warning_state_probe([] { return false; });
    std::string buffer;
    zelv::io::channel_at(1).attach_buffer(&buffer);
    zelv::write_io_line(1, "quiet");
    zelv::io::channel_at(1).detach_buffer();
    zelv::set_warning_state_probe(nullptr);
    EXPECT_EQ(buffer, "quiet");
}

// The accessor functions below sit in the same namespace as this type, so argument-dependent
// lookup can find them when the registry template is instantiated with it.
struct test_meta {
    int id;
    std::string name;
    bool valid = true;
};
int meta_class_id(const test_meta& m) { return m.id; }
const std::string& meta_full_name(const test_meta& m) { return m.name; }
void meta_set_valid(test_meta& m, bool v) { m.valid = v; }

TEST(ClassRegistry, NamesIdentifiersAndValidity) {
    zelv::basic_class_registry<test_meta> registry;
    EXPECT_EQ(registry.find("handle"), nullptr);
    EXPECT_EQ(registry.find_by_id(1), nullptr);
    const int h = registry.next_class_id();
    const int p = registry.next_class_id();
    EXPECT_EQ(h, 1);
    EXPECT_EQ(p, 2);
    registry.add(std::make_shared<test_meta>(test_meta{h, "handle"}));
    auto point = std::make_shared<test_meta>(test_meta{p, "geo.Point"});
    registry.add(point);
    EXPECT_EQ(registry.find_by_id(2), point);
    // An unknown identifier gives null, and names must match in full and in case: neither "Point"
    // nor "geo.point" finds "geo.Point".
    EXPECT_EQ(registry.find_by_id(-1), nullptr);
    EXPECT_EQ(registry.find("Point"), nullptr);
    EXPECT_EQ(registry.find("geo.point"), nullptr);

    // The redefinition takes identifier 3 but replaces the entry of the same name, so the size
    // stays at 2.
    auto redefined = std::make_shared<test_meta>(test_meta{registry.next_class_id(), "geo.Point"});
    registry.add(redefined);
    EXPECT_EQ(registry.size(), 2u);
    EXPECT_EQ(registry.find("geo.Point"), redefined);

    // Invalidating an unknown name does no harm. Invalidating everything spares "handle", which
    // stays valid, while "geo.Point" is marked invalid.
    registry.invalidate("nobody");
    registry.invalidate_all();
    EXPECT_TRUE(registry.find("handle")->valid);
    EXPECT_FALSE(redefined->valid);

    registry.clear();
    EXPECT_EQ(registry.find("handle"), nullptr);
    // Clearing drops the entries, "handle" included, but not the counter. Identifiers 1 to 3 were
    // handed out before, so the next is 4 and does not repeat one that older objects may still
    // carry.
    EXPECT_EQ(registry.next_class_id(), 4);
}

// The number given to the base class is what the release selects by: in the test below, objects
// with 41 go and those with 43 stay.
struct plugin_object : zelv::extern_obj_base {
    explicit plugin_object(int id) : zelv::extern_obj_base(id) {}
};

// The symbol is called "v" whatever key it is stored under, so the tables' keys and the symbols'
// own names differ here.
std::shared_ptr<zelv::symbol> variable_with(zelv::za_obj value) {
    auto s = std::make_shared<zelv::symbol>("v", zelv::sym_variable);
    s->value = std::make_shared<zelv::za_obj>(std::move(value));
    return s;
}

// The release sources are lambdas without captures and cannot reach a test's locals, so they read
// these globals. The test can then switch the active body without installing the sources again.
zelv::pcdata* active_body = nullptr;
zelv::symbol_table* cache = nullptr;

TEST(ExternRelease, RemovesOnlyThePluginsObjects) {
    auto caller = std::make_shared<zelv::pcdata>();
    auto body = std::make_shared<zelv::pcdata>();
    // Just the inner body is reported as active, so the caller's table is reached through this
    // link.
    body->caller = caller.get();
    for (auto* b : {body.get(), caller.get()}) {
        b->renew_validity();
        if (!b->symbols) b->symbols = std::make_shared<zelv::symbol_table>();
        (*b->symbols)["gone"] = variable_with(zelv::za_obj(new plugin_object(41)));
        (*b->symbols)["other"] = variable_with(zelv::za_obj(new plugin_object(43)));
        (*b->symbols)["plain"] = variable_with(zelv::za_obj(2.0));
        (*b->symbols)["fn"] = std::make_shared<zelv::symbol>("fn", zelv::sym_mfunction);
    }
    zelv::symbol_table command_cache;
    command_cache["gone"] = variable_with(zelv::za_obj(new plugin_object(41)));
    command_cache["fn"] = std::make_shared<zelv::symbol>("fn", zelv::sym_mfunction);
    active_body = body.get();
    cache = &command_cache;
    zelv::set_extern_release_sources([] { return active_body; }, [] { return cache; });

    // An empty list must remove nothing. This is checked while "gone" is still present, since
    // afterwards it would prove nothing.
    zelv::clear_extern_objects({});
    EXPECT_EQ(body->symbols->count("gone"), 1u);

    zelv::clear_extern_objects({41});
    for (auto* b : {body.get(), caller.get()}) {
        EXPECT_EQ(b->symbols->count("gone"), 0u);
        EXPECT_EQ(b->symbols->count("other"), 1u);
        EXPECT_EQ(b->symbols->count("plain"), 1u);
    }
    EXPECT_EQ(command_cache.count("gone"), 0u);
    EXPECT_EQ(command_cache.count("fn"), 1u);

    // with no active body only the cache is cleared
    active_body = nullptr;
    command_cache["other"] = variable_with(zelv::za_obj(new plugin_object(43)));
    // The caller still holds an object with 43, and it survives because the walk starts from the
    // active body, which is now null.
    zelv::clear_extern_objects({43});
    EXPECT_EQ(command_cache.count("other"), 0u);
    EXPECT_EQ(caller->symbols->count("other"), 1u);
    // The globals still point at locals of this test, so the sources are removed before those are
    // destroyed.
    zelv::set_extern_release_sources(nullptr, nullptr);
}

}  // namespace
