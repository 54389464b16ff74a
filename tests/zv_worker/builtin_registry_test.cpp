/*
 * Checks the tables in which the worker keeps builtin functions, their help texts and the
 * libraries that supplied them. Names go in one at a time, as a table of rows or by loading a test
 * library, and are read back through lookups, listings and the generated document. Small marker
 * functions tell which registration a lookup found. The tables are shared by the whole process, so
 * tests withdraw names that could disturb others, and those comparing a complete function list
 * empty it first. Tests of translation also change the locale, the environment and the catalogue
 * folder, which must be in place before rows are registered and are put back afterwards.
 */
#include "worker_test_support.hpp"

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>
#include <zelvara/zv_worker/query_registry.hpp>
#include <zelvara/zv_worker/script_registry.hpp>

#include <gtest/gtest.h>

#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace {

using inputs = std::vector<std::shared_ptr<const zelv::za_obj>>;
using outputs = std::vector<std::shared_ptr<zelv::za_obj>>;

// Each builtin leaves its own mark: the number of outputs it sizes the vector to.
void one(inputs&, outputs& out) { out.resize(1); }
void two(inputs&, outputs& out) { out.resize(2); }
void three(inputs&, outputs& out) { out.resize(3); }

// Tells functions apart by what they do: the function runs on empty vectors and the size it gives
// the output vector is its mark. The argument must not be null, so lookups that may fail are
// checked before their result is passed in.
size_t mark_of(zelv::BuiltinFunction fn)
{
    inputs in;
    outputs out;
    fn(in, out);
    return out.size();
}

// Captures what a call writes to the process's standard output.
template <class F> std::string stdout_of(F&& f)
{
    // Text still buffered from earlier output is pushed out first; otherwise it would end up in
    // the capture.
    std::fflush(stdout);
    std::cout.flush();
    int pipe_fd[2];
    if (pipe(pipe_fd) != 0)
        return {};
    // The redirection is made on descriptor 1 itself, so it catches C stdio and C++ streams alike,
    // including output from a loaded library. The duplicate keeps the real output for restoring.
    // Nothing reads the pipe until f returns, so f must write no more than the pipe can hold.
    const int saved = dup(1);
    dup2(pipe_fd[1], 1);
    f();
    // What f left in the buffers has to be flushed while descriptor 1 still points to the pipe, or
    // it would go to the real output after the switch back.
    std::fflush(stdout);
    std::cout.flush();
    dup2(saved, 1);
    close(saved);
    // Both copies of the write end are closed by now, since the dup2 above replaced the one on
    // descriptor 1. With one still open, the read loop would wait for ever instead of seeing the
    // end of the data.
    close(pipe_fd[1]);
    std::string text;
    char buf[1024];
    ssize_t n;
    while ((n = read(pipe_fd[0], buf, sizeof buf)) > 0)
        text.append(buf, static_cast<size_t>(n));
    close(pipe_fd[0]);
    return text;
}

}  // namespace

TEST(BuiltinRegistry, SharedBuiltinsUnderBothNames)
{
    struct row {
        const char* name;
        zelv::BuiltinFunction fn;
        size_t mark;
    };
    // The plain and the qualified name are given different functions, so the marks show that they
    // are separate entries and that a shared lookup does not drop the prefix.
    const row rows[] = {{"t_abs", one, 1}, {"builtin::t_abs", two, 2}, {"t_acos", three, 3}};
    for (const auto& r : rows)
        zelv::register_shared_function(r.name, r.fn);
    for (const auto& r : rows) {
        zelv::BuiltinFunction fn = nullptr;
        ASSERT_TRUE(zelv::lookup_shared_function(std::string(r.name), fn)) << r.name;
        EXPECT_EQ(mark_of(fn), r.mark) << r.name;
        EXPECT_EQ(mark_of(zelv::lookup_builtin_function(r.name)), r.mark) << r.name;
    }

    zelv::unregister_shared_function("builtin::t_abs");
    // The variable starts out non-null so that the check below proves that a failed lookup clears
    // it and does not merely leave it alone.
    zelv::BuiltinFunction fn = two;
    EXPECT_FALSE(zelv::lookup_shared_function("builtin::t_abs", fn));
    EXPECT_EQ(fn, nullptr);
    EXPECT_TRUE(zelv::lookup_shared_function("t_abs", fn)) << "the plain name stays";
    // The two lookups report an unknown name differently: the shared one returns false, while this
    // one throws with the full name in the message.
    try {
        zelv::lookup_builtin_function("builtin::t_abs");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "未能从内建函数库中找到名称 builtin::t_abs 所对应的函数。");
    }
    zelv::unregister_shared_function("t_abs");
    zelv::unregister_shared_function("t_acos");
    // Withdrawing a name that was never registered has to pass without an error.
    zelv::unregister_shared_function("t_never_there");
}

TEST(BuiltinRegistry, SecondRegistrationReplaces)
{
    zelv::register_shared_function("t_sin", one);
    zelv::register_shared_function("t_sin", two);
    EXPECT_EQ(mark_of(zelv::lookup_builtin_function("t_sin")), 2u);
    zelv::unregister_shared_function("t_sin");
}

TEST(BuiltinRegistry, NameListAppendsInOrder)
{
    // The whole list is compared below, so names already present are removed first. They are
    // gathered into a set of their own, so the table is not walked while it shrinks.
    std::set<std::string> before;
    zelv::collect_shared_function_names(before);
    for (const auto& n : before)
        zelv::unregister_shared_function(n.c_str());
    zelv::register_shared_function("acos", one);
    zelv::register_shared_function("abs", two);

    // A separator goes in only where text already stands before the name, so "x" becomes
    // "x;abs;acos" while the empty string gets no leading semicolon. With no names registered the
    // string stays as it was.
    std::string empty, prefixed = "x";
    zelv::collect_shared_function_name_list(empty);
    zelv::collect_shared_function_name_list(prefixed);
    EXPECT_EQ(empty, "abs;acos");
    EXPECT_EQ(prefixed, "x;abs;acos");
    zelv::unregister_shared_function("abs");
    zelv::unregister_shared_function("acos");
    std::string none;
    zelv::collect_shared_function_name_list(none);
    EXPECT_EQ(none, "");
}

// Listings come out in name order whatever order the names were registered in, for tables large
// enough that the order of registration or of the table's own layout would show.
TEST(BuiltinRegistry, ListingsAreInNameOrderWhateverTheRegistrationOrder)
{
    std::set<std::string> before;
    zelv::collect_shared_function_names(before);
    for (const auto& n : before)
        zelv::unregister_shared_function(n.c_str());
    std::vector<std::string> names;
    // 7919 and 300 have no common factor, so k takes every value from 0 to 299 exactly once and no
    // name repeats. It starts 0, 119, 238, far from sorted.
    for (unsigned i = 0; i < 300; ++i) {
        // A scrambled order of distinct names, with shared prefixes and differing lengths.
        const unsigned k = (i * 7919u) % 300u;
        // For k = 119 the letter is 'a' + 15 and the number 119 * 37, which gives t_p4403.
        names.push_back("t_" + std::string(1, static_cast<char>('a' + k % 26)) + std::to_string(k * 37u));
    }
    for (const auto& n : names) {
        zelv::register_shared_function(n.c_str(), one);
        zelv::register_help(n.c_str(), "x");
    }
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    // The two listings join names differently: the function list puts semicolons between them, the
    // keyword list a tab after each, the last one included.
    std::string expected_list, expected_keywords;
    for (const auto& n : sorted) {
        expected_list += (expected_list.empty() ? "" : ";") + n;
        expected_keywords += n + "\t";
    }
    std::string list, keywords;
    zelv::collect_shared_function_name_list(list);
    zelv::list_builtin_help_keywords(keywords);
    EXPECT_EQ(list, expected_list);
    // The help table was not emptied, so the keywords are searched for as one unbroken run instead
    // of being compared whole. This holds as long as no other help name sorts between these.
    EXPECT_NE(keywords.find(expected_keywords), std::string::npos) << keywords;
    for (const auto& n : names) {
        zelv::unregister_shared_function(n.c_str());
        zelv::unregister_help(n.c_str());
    }
    std::string none;
    zelv::collect_shared_function_name_list(none);
    EXPECT_EQ(none, "");
}

// A message catalogue of one translation, as msgfmt writes it (no header, no hash table).
void write_catalogue(const std::filesystem::path& file, const std::string& msgid, const std::string& msgstr)
{
    std::filesystem::create_directories(file.parent_path());
    std::string out;
    // Words go out in the byte order of the machine; a reader of the format recognises the order
    // from the first word.
    auto word = [&out](std::uint32_t w) { out.append(reinterpret_cast<const char*>(&w), 4); };
    // The header is seven words, 28 bytes. Two tables of one entry follow, each entry a length and
    // an offset of 8 bytes, so the strings start at byte 44.
    const std::uint32_t strings_at = 28 + 16;
    // The header in order: the format's magic number, revision 0, one string, the table of
    // originals at 28, the table of translations at 36, and a hash table of size 0.
    word(0x950412de);
    word(0);
    word(1);
    word(28);
    word(36);
    word(0);
    word(strings_at);
    // Lengths leave out the closing zero byte, but the offset of the translation must step over
    // it. For "zvtest row help", 15 bytes long, the translation starts at 44 + 15 + 1 = 60.
    word(static_cast<std::uint32_t>(msgid.size()));
    word(strings_at);
    word(static_cast<std::uint32_t>(msgstr.size()));
    word(static_cast<std::uint32_t>(strings_at + msgid.size() + 1));
    out += msgid;
    out += '\0';
    out += msgstr;
    out += '\0';
    std::ofstream(file, std::ios::binary) << out;
}

// A table's help texts are translated in their domain under the message locale of the load:
// under "C" each text stays as written (LANGUAGE is not looked at), under another locale the
// catalogue's translation is taken; either way the text gettext itself gives.
TEST(BuiltinRegistry, TableHelpsAreTranslatedAsGettextTranslatesThem)
{
    zvtest::temp_folder dir;
    // gettext looks for a catalogue under folder, language, LC_MESSAGES and domain name, so this
    // path has to agree with both the bound folder and the LANGUAGE value below.
    write_catalogue(dir.path() / "zz" / "LC_MESSAGES" / "zvtest_rows.mo", "zvtest row help", "zvtest translated help");
    ASSERT_NE(bindtextdomain("zvtest_rows", dir.path().c_str()), nullptr);
    // The string returned by setlocale may be overwritten by the next call, so it is copied before
    // the locale changes.
    const std::string saved = std::setlocale(LC_MESSAGES, nullptr);
    // LANGUAGE picks the zz folder without a locale of that name having to be installed.
    setenv("LANGUAGE", "zz", 1);
    const struct {
        const char* locale;
        const char* name;
        const char* expected;
    } cases[] = {
        {"C", "zvtest_row_c", "zvtest row help"},
        {"C.UTF-8", "zvtest_row_utf8", "zvtest translated help"},
    };
    for (const auto& c : cases) {
        // The locale is set before the rows are registered and stays until the lookups are done,
        // so the help, the expected text and gettext's own answer all belong to the same locale.
        ASSERT_NE(std::setlocale(LC_MESSAGES, c.locale), nullptr) << c.locale;
        const zelv::builtin_row rows[] = {{c.name, one, "zvtest row help"}};
        zelv::register_builtin_rows(rows, "zvtest_rows");
        ASSERT_NE(zelv::lookup_help(c.name), nullptr) << c.locale;
        EXPECT_STREQ(zelv::lookup_help(c.name), c.expected) << c.locale;
        EXPECT_STREQ(zelv::lookup_help(c.name), dgettext("zvtest_rows", "zvtest row help")) << c.locale;
        zelv::unregister_help(c.name);
        zelv::unregister_shared_function(c.name);
        // A table row can bring in a qualified name beside the plain one, as the fake_tan row of
        // the test library does, so both are withdrawn.
        zelv::unregister_shared_function((std::string("builtin::") + c.name).c_str());
    }
    unsetenv("LANGUAGE");
    std::setlocale(LC_MESSAGES, saved.c_str());
}

// A help of a table registered while its library loads is read in the table's domain, as the
// catalogue translates it, and goes with the library when it is closed.
TEST(BuiltinLibraries, TableHelpsOfALoadingLibraryAreReadTranslated)
{
    zvtest::temp_folder dir;
    write_catalogue(dir.path() / "zz" / "LC_MESSAGES" / "zelv_builtin.mo", "fake_tan help", "fake_tan translated");
    // With a null folder bindtextdomain only reports the current binding. The answer is copied
    // because binding the domain again may release it.
    const char* bound = bindtextdomain("zelv_builtin", nullptr);
    const std::string saved_folder = bound ? bound : "";
    ASSERT_NE(bindtextdomain("zelv_builtin", dir.path().c_str()), nullptr);
    const std::string saved = std::setlocale(LC_MESSAGES, nullptr);
    setenv("LANGUAGE", "zz", 1);
    ASSERT_NE(std::setlocale(LC_MESSAGES, "C.UTF-8"), nullptr);

    const std::string lib = ZV_FAKE_TABLE_BUILTINS;
    zelv::load_shared_library(lib);
    EXPECT_STREQ(zelv::lookup_help("fake_tan"), "fake_tan translated");
    // The catalogue holds a single entry, and gettext returns a text it does not find unchanged.
    EXPECT_STREQ(zelv::lookup_help("fake_table_index"), "fake_table_index help") << "no translation: as written";
    zelv::close_shared_library(lib);
    EXPECT_EQ(zelv::lookup_help("fake_tan"), nullptr);

    unsetenv("LANGUAGE");
    std::setlocale(LC_MESSAGES, saved.c_str());
    // The earlier folder can be restored only if the query above reported one.
    if (!saved_folder.empty())
        bindtextdomain("zelv_builtin", saved_folder.c_str());
}

TEST(BuiltinRegistry, InternalBuiltins)
{
    zelv::register_internal_function("t_subsref", one);
    // Internal functions also keep plain and qualified names as separate entries; removing the
    // plain one below leaves the other in place.
    zelv::register_internal_function("builtin::t_subsref", two);
    EXPECT_EQ(mark_of(zelv::lookup_internal_function("t_subsref")), 1u);
    EXPECT_EQ(mark_of(zelv::lookup_internal_function("builtin::t_subsref")), 2u);
    zelv::BuiltinFunction fn = nullptr;
    EXPECT_FALSE(zelv::lookup_shared_function("t_subsref", fn)) << "internal names are not shared";
    zelv::unregister_internal_function("t_subsref");
    // Unlike the builtin lookup, this one answers an unknown name with null and does not throw.
    EXPECT_EQ(zelv::lookup_internal_function("t_subsref"), nullptr);
    EXPECT_NE(zelv::lookup_internal_function("builtin::t_subsref"), nullptr);
    zelv::unregister_internal_function("builtin::t_subsref");
}

TEST(BuiltinRegistry, Overloads)
{
    // The classes are registered in descending order, so finding alpha first below cannot be a
    // result of the insertion order.
    zelv::register_overload_function("t_plus", "zeta", two);
    zelv::register_overload_function("t_plus", "alpha", one);
    zelv::register_overload_function("builtin::t_plus", "alpha", three);
    EXPECT_EQ(mark_of(zelv::lookup_overload_function("t_plus", "alpha")), 1u);
    EXPECT_EQ(mark_of(zelv::lookup_overload_function("builtin::t_plus", "alpha")), 3u);
    EXPECT_EQ(zelv::lookup_overload_function("t_plus", "beta"), nullptr);

    // This refers to the live table, not a copy. The size is 2 because the class given under
    // "builtin::t_plus" belongs to another entry.
    const auto& classes = zelv::get_overload_functions()->at("t_plus");
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes.begin()->first, "alpha") << "classes walk in ascending order";

    zelv::unregister_overload_function("t_plus", "alpha");
    zelv::unregister_overload_function("t_plus", "zeta");
    EXPECT_EQ(zelv::lookup_overload_function("t_plus", "alpha"), nullptr);
    EXPECT_TRUE(zelv::get_overload_functions()->count("t_plus")) << "the emptied entry stays";

    // Registering a null function makes the entry for the function name but stores no class in it,
    // so a caller must not take an entry to mean that an overload exists.
    zelv::register_overload_function("t_null", "c", nullptr);
    ASSERT_TRUE(zelv::get_overload_functions()->count("t_null"));
    EXPECT_TRUE(zelv::get_overload_functions()->at("t_null").empty());
    EXPECT_EQ(zelv::lookup_overload_function("t_null", "c"), nullptr);
}

TEST(HelpRegistry, OwnsItsTexts)
{
    {
        std::string temporary = "text of a temporary";
        zelv::register_help("t_owned", temporary);
        // The source is overwritten and then destroyed at the end of the block, so the right text
        // can come back only from a copy the registry made.
        temporary.assign(temporary.size(), 'x');
    }
    EXPECT_STREQ(zelv::lookup_help("t_owned"), "text of a temporary");
    zelv::unregister_help("t_owned");
}

TEST(HelpRegistry, LookupOrderAndBuiltinPrefix)
{
    static const char first[] = "first text";
    static const std::string second = "second text";
    zelv::register_help("t_help", first);
    EXPECT_STREQ(zelv::lookup_help("t_help"), first);
    // Help lookup accepts the qualified name and finds the text given under the plain one. Shared
    // function lookup does not do this.
    EXPECT_STREQ(zelv::lookup_help("builtin::t_help"), first);
    zelv::register_help("t_help", second);
    EXPECT_STREQ(zelv::lookup_help(std::string("t_help")), second.c_str());
    EXPECT_STREQ(first, "first text") << "the replaced text is not touched";
    EXPECT_EQ(zelv::lookup_help("builtin::t_none"), nullptr);
    EXPECT_EQ(zelv::lookup_help("t_none"), nullptr);
    zelv::unregister_help("t_help");
    EXPECT_EQ(zelv::lookup_help("t_help"), nullptr);
}

TEST(HelpRegistry, KeywordListEndsEveryNameWithATab)
{
    // The names go in against their sorted order, and the search allows for other help names in
    // the table. The tab after t_sin shows that the last name gets one as well.
    zelv::register_help("t_sin", "s");
    zelv::register_help("t_abs", "a");
    std::string out;
    zelv::list_builtin_help_keywords(out);
    EXPECT_NE(out.find("t_abs\tt_sin\t"), std::string::npos) << out;
    zelv::unregister_help(std::string("t_sin"));
    zelv::unregister_help("t_abs");
}

TEST(BuiltinLibraries, LoadAndCloseWithdrawsEverything)
{
    const std::string lib = ZV_FAKE_BUILTINS;
    zelv::load_shared_library(lib);

    zelv::BuiltinFunction plain = nullptr, prefixed = nullptr;
    ASSERT_TRUE(zelv::lookup_shared_function("fake_sin", plain));
    ASSERT_TRUE(zelv::lookup_shared_function("builtin::fake_sin", prefixed));
    // One function stands behind both names, unlike the registrations by hand above, where each
    // name was given its own.
    EXPECT_EQ(plain, prefixed);
    EXPECT_EQ(mark_of(plain), 1u);
    EXPECT_STREQ(zelv::lookup_help("fake_sin"), "fake_sin help");
    EXPECT_NE(zelv::lookup_internal_function("fake_index"), nullptr);
    EXPECT_NE(zelv::lookup_overload_function("fake_sin", "fake_class"), nullptr);
    EXPECT_TRUE(zelv::has_export_function("fake_lib_key"));

    // A second load of an open library only prints this notice, so there is still a single record
    // for the close below to withdraw.
    EXPECT_EQ(stdout_of([&] { zelv::load_shared_library(lib); }),
              "共享库 [" + lib + "] 已被载入。\n");

    // The library never unregisters anything itself; closing it must leave no pointer behind.
    zelv::close_shared_library(lib);
    zelv::BuiltinFunction fn = nullptr;
    EXPECT_FALSE(zelv::lookup_shared_function("fake_sin", fn));
    EXPECT_FALSE(zelv::lookup_shared_function("builtin::fake_sin", fn));
    EXPECT_EQ(zelv::lookup_help("fake_sin"), nullptr);
    EXPECT_EQ(zelv::lookup_internal_function("fake_index"), nullptr);
    EXPECT_EQ(zelv::lookup_overload_function("fake_sin", "fake_class"), nullptr);
    EXPECT_FALSE(zelv::has_export_function("fake_lib_key"));

    // Closed means forgotten: it loads again, with a fresh state.
    zelv::load_shared_library(lib.c_str());
    ASSERT_TRUE(zelv::lookup_shared_function("fake_sin", fn));
    EXPECT_EQ(mark_of(fn), 1u);
    zelv::close_shared_library(lib.c_str());
    // The library is already closed here; closing it again has to do nothing.
    zelv::close_shared_library(lib);
}

// The part of the library document that belongs to one library file ("" when it has none).
std::string library_section(const std::string& file)
{
    std::ostringstream doc;
    zelv::generate_document_for_library(doc);
    const std::string text = doc.str();
    // The heading carries the path exactly as it was passed to the load call, so the same string
    // has to be used for both.
    const std::string head = "共享库 " + file + " 函数说明书：\n\n";
    const auto at = text.find(head);
    if (at == std::string::npos)
        return {};
    // The search starts behind this section's own heading, and the section ends where the next
    // library's begins or at the end of the text.
    const auto next = text.find("共享库 ", at + head.size());
    return text.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

TEST(BuiltinLibraries, DocumentListsEachNameOfALoadedLibraryOnceInOrder)
{
    const std::string lib = ZV_FAKE_BUILTINS;
    zelv::load_shared_library(lib);
    const std::string rule = "\n" + std::string(58, '-') + "\n";
    // The qualified name comes first because 'b' sorts before 'f', and it shows the help of the
    // plain name. The library's internal function and its overload have no section.
    EXPECT_EQ(library_section(lib), "共享库 " + lib + " 函数说明书：\n\n" +
                                        rule + "  函数名：builtin::fake_sin\nfake_sin help\n\n" +
                                        rule + "  函数名：fake_sin\nfake_sin help\n\n");
    zelv::close_shared_library(lib);
    EXPECT_EQ(library_section(lib), "");
}

// A table registered at once while its library loads belongs to the library: its names are the
// library's, in row order, and closing the library withdraws every row.
TEST(BuiltinLibraries, TableRegisteredWhileLoadingGoesWithTheLibrary)
{
    const std::string lib = ZV_FAKE_TABLE_BUILTINS;
    zelv::load_shared_library(lib);
    zelv::BuiltinFunction plain = nullptr, prefixed = nullptr;
    ASSERT_TRUE(zelv::lookup_shared_function("fake_tan", plain));
    ASSERT_TRUE(zelv::lookup_shared_function("builtin::fake_tan", prefixed));
    EXPECT_EQ(plain, prefixed);
    EXPECT_EQ(mark_of(plain), 3u);
    EXPECT_NE(zelv::lookup_internal_function("fake_table_index"), nullptr);
    // The variable is reused only to receive the result of failing lookups; its earlier value has
    // already been checked.
    EXPECT_FALSE(zelv::lookup_shared_function("fake_table_index", plain)) << "internal rows are not shared";
    EXPECT_FALSE(zelv::lookup_shared_function("fake_table_topic", plain)) << "a topic has no function";
    const struct {
        const char* name;
        const char* help;
    } helps[] = {
        {"fake_tan", "fake_tan help"},
        {"fake_table_index", "fake_table_index help"},
        {"fake_table_topic", "fake_table_topic help"},
    };
    for (const auto& h : helps)
        EXPECT_STREQ(zelv::lookup_help(h.name), h.help) << h.name;
    const std::string rule = "\n" + std::string(58, '-') + "\n";
    // Only names with a shared function are documented. The internal row and the topic have help
    // texts, yet they get no section.
    EXPECT_EQ(library_section(lib), "共享库 " + lib + " 函数说明书：\n\n" +
                                        rule + "  函数名：builtin::fake_tan\nfake_tan help\n\n" +
                                        rule + "  函数名：fake_tan\nfake_tan help\n\n");

    zelv::close_shared_library(lib);
    EXPECT_FALSE(zelv::lookup_shared_function("fake_tan", plain));
    EXPECT_FALSE(zelv::lookup_shared_function("builtin::fake_tan", plain));
    EXPECT_EQ(zelv::lookup_internal_function("fake_table_index"), nullptr);
    for (const auto& h : helps)
        EXPECT_EQ(zelv::lookup_help(h.name), nullptr) << h.name;
    EXPECT_EQ(library_section(lib), "");
}

// What a loaded library registered, as a build step reads it back: table rows in order with
// their help domain, then what was registered one at a time, each entry once (a table's internals
// and a qualified name are not listed again), a help given alone as written.
TEST(BuiltinLibraries, RegistrationsOfALoadedLibraryListEachEntryOnce)
{
    using scope = zelv::builtin_scope;
    // Writes each entry as one line: kind, name, class after an @, the word topic when there is no
    // function, then help and domain. A null help shows as "-" and a null domain as "as written".
    // The lines are copies, so they do not depend on the library staying open.
    const auto listed = [](const std::string& lib) {
        std::vector<std::string> out;
        for (const auto& e : zelv::library_registrations(lib)) {
            const char* kind = e.scope == scope::shared ? "shared" : e.scope == scope::internal ? "internal" : "overload";
            out.push_back(std::string(kind) + " " + e.name + (e.class_name.empty() ? "" : "@" + e.class_name) +
                          (e.function ? "" : " topic") + " | " + (e.help ? e.help : "-") + " | " +
                          (e.help_domain ? e.help_domain : "as written"));
        }
        return out;
    };
    EXPECT_TRUE(zelv::library_registrations(ZV_FAKE_TABLE_BUILTINS).empty()) << "not loaded yet";

    const std::string table = ZV_FAKE_TABLE_BUILTINS;
    zelv::load_shared_library(table);
    // The table also made builtin::fake_tan findable, but the listing gives the row once, under
    // its plain name.
    EXPECT_EQ(listed(table), (std::vector<std::string>{
                                 "shared fake_tan | fake_tan help | zelv_builtin",
                                 "internal fake_table_index | fake_table_index help | zelv_builtin",
                                 "shared fake_table_topic topic | fake_table_topic help | zelv_builtin",
                             }));
    zelv::close_shared_library(table);
    EXPECT_TRUE(zelv::library_registrations(table).empty());

    const std::string single = ZV_FAKE_BUILTINS;
    zelv::load_shared_library(single);
    // The single registrations carry no domain, and the internal function and the overload were
    // given no help, hence the dashes.
    EXPECT_EQ(listed(single), (std::vector<std::string>{
                                  "shared fake_sin | fake_sin help | as written",
                                  "internal fake_index | - | as written",
                                  "overload fake_sin@fake_class | - | as written",
                              }));
    zelv::close_shared_library(single);
}

// A name's help is the text of its last registration, whichever way each was made: a loading
// library's table, one text given alone, a table registered outside any load. The texts given
// alone or outside a load come from a buffer the caller overwrites at once.
TEST(BuiltinLibraries, HelpIsTheLastRegistrationsTextWhereverItCameFrom)
{
    enum class way { loading_table, alone, table_outside_load };
    // The cases put each way of registering both before and after the library's table, and the
    // last one loads the table again over a text given alone.
    const struct {
        const char* label;
        std::vector<way> order;
    } cases[] = {
        {"table, then alone", {way::loading_table, way::alone}},
        {"table, then table outside a load", {way::loading_table, way::table_outside_load}},
        {"alone, then table", {way::alone, way::loading_table}},
        {"outside a load, then table", {way::table_outside_load, way::loading_table}},
        {"table, alone, table", {way::loading_table, way::alone, way::loading_table}},
    };
    const std::string lib = ZV_FAKE_TABLE_BUILTINS;
    for (const auto& c : cases) {
        std::string expected;
        for (way w : c.order) {
            // The text includes the label of the case, as in "fake_tan help of table, then alone",
            // so it cannot be mistaken for the library's own "fake_tan help".
            std::string buffer = std::string("fake_tan help of ") + c.label;
            switch (w) {
                case way::loading_table:
                    // The close comes first because loading an open library registers nothing and
                    // would leave the previous text in place. On the first load of a case there is
                    // nothing to close.
                    zelv::close_shared_library(lib);
                    zelv::load_shared_library(lib);
                    expected = "fake_tan help";
                    break;
                case way::alone:
                    zelv::register_help("fake_tan", buffer);
                    expected = buffer;
                    break;
                case way::table_outside_load: {
                    // The row has no function, so this step changes only the help text.
                    const zelv::builtin_row rows[] = {{"fake_tan", nullptr, buffer.c_str()}};
                    zelv::register_builtin_rows(rows, "zelv_builtin");
                    expected = buffer;
                    break;
                }
            }
            // The caller's buffer is spoiled before the lookup, so a registry that kept a pointer
            // into it would return x characters. The expected text is a separate copy.
            buffer.assign(buffer.size(), 'x');
            // The comparison on the next line reads the text behind the pointer, so a null has to
            // stop the test first.
            ASSERT_NE(zelv::lookup_help("fake_tan"), nullptr) << c.label;
            EXPECT_EQ(zelv::lookup_help("fake_tan"), expected) << c.label;
        }
        // The last text may have come from outside the library, so closing it is not relied on to
        // remove the help; the name is withdrawn as well before the final check.
        zelv::close_shared_library(lib);
        zelv::unregister_help("fake_tan");
        EXPECT_EQ(zelv::lookup_help("fake_tan"), nullptr) << c.label;
    }
}

TEST(BuiltinLibraries, FailedLoadLeavesNoRecord)
{
    const std::string missing = "/nonexistent/libzv_no_such_builtins.so";
    // A failed load reports through standard output and does not throw, so the captured text is
    // the evidence here. Only the file name is searched for, as the rest of the wording belongs to
    // the system loader.
    const std::string first = stdout_of([&] { zelv::load_shared_library(missing); });
    EXPECT_NE(first.find("libzv_no_such_builtins.so"), std::string::npos) << first;
    // No record is left, so a second try reports the loader error again, not "already loaded".
    const std::string second = stdout_of([&] { zelv::load_shared_library(missing); });
    EXPECT_EQ(second.find("已被载入"), std::string::npos) << second;
    EXPECT_NE(second.find("libzv_no_such_builtins.so"), std::string::npos);
}
