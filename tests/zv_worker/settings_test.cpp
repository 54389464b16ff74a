// Settings and start-up run in a fresh process each (settings_probe), with HOME in a temporary
// folder: the store reads its file once per process, when the runtime library loads.
#include "worker_test_support.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A home folder of its own for each test, with the paths the program derives from HOME. Several
// runs on one object share that folder, so a later process reads what an earlier one saved.
struct probe_home {
    zvtest::temp_folder dir;
    fs::path home() const { return dir.path(); }
    fs::path config() const { return dir.path() / ".config" / "zelvara"; }
    fs::path file() const { return config() / "common_settings.json"; }
    std::string cache() const { return (dir.path() / ".cache" / "zelvara").string(); }

    // Passing false leaves the settings folder out, for the case where there is no place to save.
    explicit probe_home(bool with_config = true)
    {
        if (with_config)
            fs::create_directories(config());
    }

    zvtest::run_result run(const std::vector<std::string>& ops, const std::string& lang = "zh_CN.UTF-8") const
    {
        // LC_ALL is set to empty rather than inherited, because a filled one would win over LANG
        // and the expected language would depend on the machine running the tests.
        return zvtest::run_program(ZV_SETTINGS_PROBE, ops,
                                   {{"HOME", home().string()}, {"LANG", lang}, {"LC_ALL", ""}});
    }

    // The "worker" module as start-up writes it.
    std::string worker(const std::string& language, const std::string& ui_language, long level = 2) const
    {
        // The tests compare the whole file as text, so the order of the keys and the absence of
        // blanks matter here. A key that start-up adds, drops or renames has to be changed here as
        // well.
        return "\"worker\":{\"language\":\"" + language + "\",\"log_dir\":\"" + cache() +
               "\",\"log_level\":" + std::to_string(level) +
               ",\"log_max_files\":150,\"log_retention_days\":30,\"userDefaultUILanguage\":\"" +
               ui_language + "\"}";
    }
};

std::vector<std::string> lines(const std::string& text)
{
    // A final line break adds no empty entry, so the number of entries equals the number of lines
    // printed; empty output gives an empty vector.
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l))
        out.push_back(l);
    return out;
}

}  // namespace

TEST(Settings, FreshHomeGetsTheDefaultDocument)
{
    probe_home h;
    // No operations are passed, so whatever the file holds afterwards was written by start-up
    // alone.
    const auto r = h.run({});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(zvtest::read_file(h.file()), "{" + h.worker("zh_CN.utf8", "zh_CN.utf8") + "}");
    EXPECT_TRUE(fs::is_directory(h.cache())) << "the log folder is created by the logger";
}

TEST(Settings, SystemLanguage)
{
    struct row {
        // An absent value removes the variable from the process, while an empty string sets it to
        // nothing; the rows cover both.
        std::optional<std::string> lc_all, lang;
        const char* expected;
    };
    // The language part decides, in either letter case, and the region is replaced by a fixed one:
    // "en_GB.UTF-8" gives "en_US.utf8" and "ZH_tw" gives "zh_CN.utf8". A filled LC_ALL wins over
    // LANG, as in the Japanese row, and names without a known language end as "C".
    const row rows[] = {
        {"", "en_GB.UTF-8", "en_US.utf8"}, {"", "pt_BR", "pt_PT.utf8"}, {"", "ZH_tw", "zh_CN.utf8"},
        {"", "C.UTF-8", "C"},              {"", "POSIX", "C"},          {"", "d", "C"},
        {std::nullopt, std::nullopt, "C"}, {"ja_JP.UTF-8", "de_DE.UTF-8", "ja_JP.utf8"},
        {"", "ko", "ko_KR.utf8"},
    };
    for (const auto& r : rows) {
        probe_home h;
        const auto res = zvtest::run_program(ZV_SETTINGS_PROBE, {"get:string:worker:language",
                                              "get:string:worker:userDefaultUILanguage"},
                                             {{"HOME", h.home().string()}, {"LANG", r.lang}, {"LC_ALL", r.lc_all}});
        EXPECT_EQ(res.out, std::string(r.expected) + "\n" + r.expected + "\n")
            << (r.lang ? *r.lang : "(unset)");
    }
}

TEST(Settings, StartUpKeepsAndRewritesWorkerKeys)
{
    probe_home h;
    // Start-up treats the keys differently. The language stays as the user chose it, log_dir and
    // userDefaultUILanguage are set anew from HOME and LANG, and missing keys are added. The
    // log_level of the wrong type is left in the file, which is why reading it as a number fails.
    zvtest::write_file(h.file(), R"({"other":{"k":[1,2]},"worker":{"language":"en_US.utf8","log_dir":"/elsewhere","log_level":"high","userDefaultUILanguage":"x"}})");
    const auto r = h.run({"get:long:worker:log_level"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "error: 在模块 'worker' 中未找到指定类型的键 'log_level'\n");
    EXPECT_EQ(zvtest::read_file(h.file()),
              "{\"other\":{\"k\":[1,2]},\"worker\":{\"language\":\"en_US.utf8\",\"log_dir\":\"" + h.cache() +
                  "\",\"log_level\":\"high\",\"log_max_files\":150,\"log_retention_days\":30,"
                  "\"userDefaultUILanguage\":\"zh_CN.utf8\"}}");
}

TEST(Settings, UnreadableFilesAreRepairedWithABackup)
{
    struct row {
        const char* what;
        std::string content;
        std::string expected_prefix;  // modules kept before "worker"
        bool backup;
    };
    // In the row cut short, the open module is closed and the key without a value becomes null, so
    // both modules survive ahead of "worker". An empty file holds nothing to lose and gets no
    // copy; the other rows do.
    const row rows[] = {
        {"empty file", "", "", false},
        {"a JSON array", "[1,2,3]", "", true},
        {"cut short inside a module", R"({"alpha":{"a":1,"b":true},"beta":{"x":1,"y":)",
         R"("alpha":{"a":1,"b":true},"beta":{"x":1,"y":null},)", true},
        {"not JSON", "settings?", "", true},
        {"worker is not an object", R"({"worker":"x"})", "", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        probe_home h;
        zvtest::write_file(h.file(), r.content);
        const auto res = h.run({});
        ASSERT_EQ(res.status, 0) << res.err;
        EXPECT_EQ(zvtest::read_file(h.file()), "{" + r.expected_prefix + h.worker("zh_CN.utf8", "zh_CN.utf8") + "}");
        const fs::path backup = h.file().string() + ".bak";
        EXPECT_EQ(fs::exists(backup), r.backup);
        if (r.backup) {
            // The copy must be the original text byte for byte, as it is all that is left of the
            // parts the repair dropped.
            EXPECT_EQ(zvtest::read_file(backup), r.content);
        }
    }
}

TEST(Settings, WorkerRules)
{
    probe_home h;
    // The worker module has a fixed set of keys: none may be added or removed, a value keeps its
    // type, and log_dir and userDefaultUILanguage cannot be set at all. An empty language is
    // accepted. The last read shows that the refusals after the first operation left the level at
    // 7.
    const auto r = h.run({
        "set:long:worker:log_level:7",
        "set:double:worker:log_level:1.5",
        "set:string:worker:log_dir:/tmp",
        "set:string:worker:userDefaultUILanguage:en",
        "set:long:worker:no_such_key:1",
        "set:long:worker:language:1",
        "set:string:worker:language:",
        "remove:worker:no_such_key",
        "remove:worker:log_level",
        "get:long:worker:log_level",
    });
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                                "ok",
                                "error: 在 worker 模块中配置选项 'log_level' 的类型只能是 int64_t",
                                "error: 不允许在 worker 模块中修改配置选项 'log_dir'",
                                "error: 不允许在 worker 模块中修改配置选项 'userDefaultUILanguage'",
                                "error: 不允许在 worker 模块中新增配置选项 'no_such_key'",
                                "error: 在 worker 模块中配置选项 'language' 的类型只能是 std::string",
                                "ok",
                                "error: 不允许在 worker 模块中删除配置选项。",
                                "error: 不允许在 worker 模块中删除配置选项。",
                                "7",
                            }));
    // Only the two accepted changes, the level and the empty language, reach the file.
    EXPECT_EQ(zvtest::read_file(h.file()), "{" + h.worker("", "zh_CN.utf8", 7) + "}");
}

TEST(Settings, TypedValues)
{
    probe_home h;
    // The modules mix types on purpose, and "arr", "one" and "nul" are top-level entries that are
    // not objects, to see what the typed reads and the key listing make of them.
    zvtest::write_file(h.file(), R"({"m":{"f":2.9,"g":-2.9,"i":3,"b":1,"mix":[1,2.5],"sv":["a",1],"neg":[-1,"x"],"n":null,"e":[]},"arr":[1,2,3],"one":"x","nul":null})");
    // Reading a fraction as a whole number cuts towards zero, so 2.9 gives 2 and -2.9 gives -2,
    // also inside a list. A number is not taken for a bool, nor a list holding a number for a list
    // of texts. A list's type follows its first element: [-1,"x"] and [4,5] both report 11. Null,
    // a missing key and a missing module all report 0. An array lists its positions as keys, and a
    // null module turns into an object once a key is set.
    const auto r = h.run({
        "get:long:m:f", "get:long:m:g", "get:double:m:i", "get:bool:m:b", "get:vlong:m:mix",
        "get:vstring:m:sv", "type:m:e", "type:m:neg", "type:m:n", "type:m:f", "type:m:b",
        "type:m:missing", "type:nomodule:k", "keys:nomodule", "keys:arr", "keys:one", "keys:nul",
        "set:vlong:m:v:4,5", "type:m:v", "get:vlong:m:v", "set:vstring:m:s:", "type:m:s",
        "set:bool:new:flag:true", "get:bool:new:flag", "set:double:m:nan:nan", "get:double:m:nan",
        "set:long:nul:k:1", "get:long:nul:k", "set:long:one:k:1",
    });
    auto out = lines(r.out);
    ASSERT_FALSE(out.empty());
    // Only the start of this last message is checked, so it is taken off before the exact
    // comparison of the rest.
    EXPECT_EQ(out.back().rfind("error: ", 0), 0u) << "a module holding a text cannot take keys";
    out.pop_back();
    EXPECT_EQ(out, (std::vector<std::string>{
                       "2", "-2", "3", "error: 在模块 'm' 中未找到指定类型的键 'b'", "1,2",
                       "error: 在模块 'm' 中未找到指定类型的键 'sv'", "10", "11", "0", "2", "1",
                       "0", "0", "0:", "3:0,1,2", "1:", "0:",
                       "ok", "11", "4,5", "ok", "10",
                       "ok", "1", "ok", "nan",
                       "ok", "1",
                   }));
    // NaN is written as null, so the next start finds no number there.
    const auto again = h.run({"get:double:m:nan", "get:vlong:m:v", "get:bool:new:flag"});
    EXPECT_EQ(lines(again.out), (std::vector<std::string>{
                                    "error: 在模块 'm' 中未找到指定类型的键 'nan'", "4,5", "1"}));
}

TEST(Settings, RemovingAnAbsentKeyWritesNothing)
{
    // Every save replaces the file by a new one, so the inode tells whether it was written.
    probe_home h;
    const auto r = h.run({"set:long:m:k:1", "inode", "remove:m:absent", "remove:zz:k", "inode",
                          "remove:m:k", "inode"});
    const auto out = lines(r.out);
    // One line for each operation: entries 1, 4 and 6 are the inodes before the two idle removals,
    // after them, and after the removal that did change something.
    ASSERT_EQ(out.size(), 7u) << r.out;
    EXPECT_EQ(out[1], out[4]);
    EXPECT_NE(out[4], out[6]);
    EXPECT_NE(zvtest::read_file(h.file()).find("\"m\":{}"), std::string::npos) << "an emptied module stays";
}

TEST(Settings, FailedWritesNeverCutTheFile)
{
    probe_home h;
    h.run({"set:string:m:k:small"});
    const std::string good = zvtest::read_file(h.file());
    ASSERT_NE(good.find("small"), std::string::npos);

    // A full disk: the process may not write more than a few bytes per file.
    const std::string big(100000, 'x');
    // The limit has to come before the set, since it acts on the writes that follow it. The
    // document with 100000 letters cannot fit, so this save fails midway and the earlier file must
    // still be whole.
    const auto full = h.run({"limit:64", "set:string:m:k:" + big, "get:string:m:k"});
    EXPECT_EQ(zvtest::read_file(h.file()), good);
    EXPECT_EQ(lines(full.out).back(), big) << "the change stays in memory";

    // Text that is not UTF-8 cannot be serialised: refused, memory and file unchanged.
    const auto bad = h.run({"set:string:m:k:\xff\xfe", "get:string:m:k", "set:string:m:fresh:\xff"});
    const auto out = lines(bad.out);
    // The first refusal hits a key that exists and the last one a new key. The read between them
    // shows that the old value is back in force, not the refused text.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].rfind("error: ", 0), 0u);
    EXPECT_EQ(out[1], "small");
    EXPECT_EQ(out[2].rfind("error: ", 0), 0u);
    EXPECT_EQ(zvtest::read_file(h.file()), good);
    // A save that failed must also clear away the partly written file it was making.
    for (const auto& e : fs::directory_iterator(h.config()))
        EXPECT_TRUE(e.path().filename() == "common_settings.json") << "stray file " << e.path();
}

TEST(Settings, ALinkedFileStaysLinked)
{
    // A settings file kept elsewhere and linked in: its target is written, the link stays.
    probe_home h;
    h.run({"set:string:m:k:first"});
    const fs::path kept = h.home() / "dotfiles" / "settings.json";
    fs::create_directories(kept.parent_path());
    fs::rename(h.file(), kept);
    // Group reading is added so that the mode is a recognisable one; the last check shows that the
    // save carried it over to the new file.
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(kept, h.file());
    const auto r = h.run({"set:string:m:k:second", "get:string:m:k"});
    EXPECT_EQ(lines(r.out).back(), "second");
    // Replacing the path itself by a new file would turn the link into a plain file and leave the
    // kept one with the old text. Both sides are checked for that reason.
    EXPECT_TRUE(fs::is_symlink(h.file()));
    EXPECT_NE(zvtest::read_file(kept).find("second"), std::string::npos);
    EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(Settings, MissingConfigFolderKeepsSettingsInMemory)
{
    probe_home h(false);
    // The set answers "ok" although nothing can be saved, and the folder is not created on the
    // user's behalf. Both operations run in one process, since the value lives only there.
    const auto r = h.run({"set:long:m:k:5", "get:long:m:k"});
    EXPECT_EQ(r.out, "ok\n5\n");
    EXPECT_FALSE(fs::exists(h.config()));
}

TEST(StartUp, LogFileGetsTheStartRecords)
{
    probe_home h;
    // The records looked for below are of INFO rank, so the level is put at 0 before the process
    // starts.
    zvtest::write_file(h.file(), R"({"worker":{"log_level":0}})");
    const auto r = h.run({});
    ASSERT_EQ(r.status, 0);
    std::vector<fs::path> logs;
    for (const auto& e : fs::directory_iterator(h.cache()))
        logs.push_back(e.path());
    // One start makes exactly one log file; the check also guards the access to logs[0] below.
    ASSERT_EQ(logs.size(), 1u);
    const std::string log = zvtest::read_file(logs[0]);
    EXPECT_NE(log.find("[INFO] [WORKER] [logger_init] log dir: " + h.cache()), std::string::npos) << log;
    EXPECT_NE(log.find("[INFO] [WORKER] [logger_init] zelv logger initialized."), std::string::npos);
}

TEST(StartUp, SurvivesWrongTypesAndBadHomes)
{
    {
        SCOPED_TRACE("values of the wrong type");
        probe_home h;
        // Each of the three settings has a type the logger cannot use. Start-up must go on without
        // them and leave one error record for each, so that the user can find which setting to
        // mend.
        zvtest::write_file(h.file(), R"({"worker":{"log_level":"high","log_max_files":true,"log_retention_days":[1]}})");
        const auto r = h.run({"get:string:worker:language"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "zh_CN.utf8\n");
        std::string log;
        for (const auto& e : fs::directory_iterator(h.cache()))
            log = zvtest::read_file(e.path());
        EXPECT_NE(log.find("[ERROR] [WORKER] [logger_init] setting worker.log_level is unusable"), std::string::npos) << log;
        EXPECT_NE(log.find("setting worker.log_max_files is unusable"), std::string::npos);
        EXPECT_NE(log.find("setting worker.log_retention_days is unusable"), std::string::npos);
    }
    {
        SCOPED_TRACE("HOME unset");
        // Without HOME there is no file to read or write. The defaults are still served from
        // memory, and a set succeeds for the life of the process.
        const auto r = zvtest::run_program(ZV_SETTINGS_PROBE, {"get:long:worker:log_level", "set:long:m:k:1"},
                                           {{"HOME", std::nullopt}, {"LANG", "C"}});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "2\nok\n");
        // One plain line, nothing of the logger's start.
        EXPECT_EQ(r.err, "zelvara: 未设置 HOME：设置和日志不会保存。\n");
    }
    {
        SCOPED_TRACE("log settings the logger refuses");
        probe_home h;
        // Zero has the right type but is outside what the logger accepts. The stored value is
        // neither replaced nor hidden, as the read of 0 shows; only logging is given up, with the
        // reason on the error stream.
        zvtest::write_file(h.file(), R"({"worker":{"log_max_files":0}})");
        const auto r = h.run({"get:long:worker:log_max_files"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "0\n");
        EXPECT_NE(r.err.find("zelv_logger 初始化失败: rotation_days 和 max_files 必须大于 0。\n"),
                  std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(h.cache())) << "no log is written";
    }
    {
        SCOPED_TRACE("HOME not valid UTF-8");
        zvtest::temp_folder dir;
        // This folder name cannot be put into the settings as text, because JSON needs valid
        // UTF-8. The settings therefore stay in memory with their defaults, while the logs, which
        // need only the path, are still written.
        const fs::path home = dir.path() / "\xff\xfehome";
        fs::create_directories(home / ".config" / "zelvara");
        const auto r = zvtest::run_program(ZV_SETTINGS_PROBE, {"get:long:worker:log_max_files"},
                                           {{"HOME", home.string()}, {"LANG", "C"}});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "150\n");
        EXPECT_NE(r.err.find("HOME is not valid UTF-8"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(home / ".config" / "zelvara" / "common_settings.json"));
        EXPECT_TRUE(fs::is_directory(home / ".cache" / "zelvara")) << "logs still go under the home folder";
    }
}

TEST(Settings, ProcessesSideBySideKeepEachOthersChanges)
{
    // Each process reads the file at start and changes one key: without the lock and a fresh read
    // under it, the last writer's document would undo the others'.
    probe_home h;
    // Makes the file first, so that the twelve processes start from an existing document.
    h.run({});
    std::string script;
    // Each process runs in the background, sets a key of its own and asks for the same shared key
    // with a proposal of its own. The first part shows lost changes, the second shows whether two
    // processes could both make the value.
    for (int i = 0; i < 12; ++i)
        script += "'" + std::string(ZV_SETTINGS_PROBE) + "' set:long:m:k" + std::to_string(i) + ":" +
                  std::to_string(i) + " create:zpfile:default_key:key" + std::to_string(i) + " > out" +
                  std::to_string(i) + " & ";
    script += "wait";
    // The output files have relative names, so the shell moves to the home folder first. The final
    // wait keeps it from ending before all twelve are done.
    const auto all = zvtest::run_program("/bin/sh", {"-c", "cd '" + h.home().string() + "' || exit 1; " + script},
                                         {{"HOME", h.home().string()}, {"LANG", "C"}});
    ASSERT_EQ(all.status, 0) << all.err;
    std::vector<std::string> ops;
    for (int i = 0; i < 12; ++i)
        ops.push_back("get:long:m:k" + std::to_string(i));
    ops.push_back("get:string:zpfile:default_key");
    const auto r = h.run(ops);
    const auto out = lines(r.out);
    // Twelve numbers and, as the last entry, the shared value that the loop over the output files
    // compares with.
    ASSERT_EQ(out.size(), 13u) << r.out;
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(out[i], std::to_string(i));
    // One value was made, and every process got that one.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(lines(zvtest::read_file(h.home() / ("out" + std::to_string(i)))),
                  (std::vector<std::string>{"ok", out[12]}));
}

TEST(Settings, DamagedFilesKeepWhatCanBeRead)
{
    struct row {
        const char* what;
        std::string content;
        std::vector<std::string> ops, expected;
    };
    // The brackets balance, so this is well-formed JSON and only its depth is the trouble: a
    // reader that calls itself for each level could run out of stack and end the process.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The parts before or beside the damage must come through. In the row with the bad text, "x"
    // and the key are still read, and the create that follows gives back "k1" instead of its own
    // "new", because the value already exists.
    const row rows[] = {
        {"an array nested 100000 deep", deep, {"type:m:k"}, {"0"}},
        {"a module nested 100000 deep after others", R"({"a":{"x":1},"b":)" + deep + "}",
         {"get:long:a:x"}, {"1"}},
        {"one text not valid UTF-8", "{\"a\":{\"bad\":\"\xff\xfe\",\"x\":2},\"zpfile\":{\"default_key\":\"k1\"}}",
         {"get:long:a:x", "get:string:zpfile:default_key", "create:zpfile:default_key:new"}, {"2", "k1", "k1"}},
        {"cut short after the key", R"({"zpfile":{"default_key":"k2"},"other":{"v":[1,)",
         {"get:string:zpfile:default_key"}, {"k2"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        probe_home h;
        zvtest::write_file(h.file(), r.content);
        const auto res = h.run(r.ops);
        ASSERT_EQ(res.status, 0) << res.err;
        EXPECT_EQ(lines(res.out), r.expected);
        // Unlike the repaired file, the copy keeps the original bytes, including those that are
        // not valid UTF-8.
        EXPECT_EQ(zvtest::read_file(h.file().string() + ".bak"), r.content);
        std::string log;
        for (const auto& e : fs::directory_iterator(h.cache()))
            log += zvtest::read_file(e.path());
        EXPECT_NE(log.find("the settings file could not be read; a copy is kept in " + h.file().string() + ".bak"),
                  std::string::npos) << log;
        // The repaired file reads back whole.
        const auto again = h.run({"get:long:worker:log_level"});
        EXPECT_EQ(again.out, "2\n");
        EXPECT_FALSE(fs::exists(h.file().string() + ".bak.1")) << "the repaired file needs no copy";
    }
}

TEST(Settings, EmptyFileIsNoted)
{
    probe_home h;
    zvtest::write_file(h.file(), "");
    ASSERT_EQ(h.run({}).status, 0);
    std::string log;
    for (const auto& e : fs::directory_iterator(h.cache()))
        log += zvtest::read_file(e.path());
    // No copy is made of an empty file, so this record is the only sign that it was found that
    // way.
    EXPECT_NE(log.find("the settings file " + h.file().string() + " was empty"), std::string::npos) << log;
}

TEST(Settings, CopiesOfDamagedFilesAreNumbered)
{
    probe_home h;
    // Each start repairs the file, so new damage has to be written every time to bring about
    // another copy.
    for (int i = 1; i <= 7; ++i) {
        zvtest::write_file(h.file(), "damaged " + std::to_string(i));
        ASSERT_EQ(h.run({}).status, 0);
    }
    EXPECT_EQ(zvtest::read_file(h.file().string() + ".bak"), "damaged 7");
    // The newest copy has no number and higher numbers are older: ".bak.1" holds "damaged 6" and
    // ".bak.4" holds "damaged 3". The first two have been dropped by then, which leaves five
    // copies in all.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(zvtest::read_file(h.file().string() + ".bak." + std::to_string(i)),
                  "damaged " + std::to_string(7 - i));
    EXPECT_FALSE(fs::exists(h.file().string() + ".bak.5")) << "a few copies, not all";
}

TEST(Settings, NoNewValueWhileADamagedCopyMayHoldIt)
{
    probe_home h;
    // Cut inside the key: it cannot be read, and a new one would orphan every file of the old one.
    const std::string damaged = R"({"zpfile":{"default_key":"0123456789ab)";
    zvtest::write_file(h.file(), damaged);
    // The copy still mentions the key's name, which is enough to refuse the creation. The type
    // read afterwards gives 0, so the refusal left no value behind in memory either.
    const auto refused = h.run({"create:zpfile:default_key:new", "type:zpfile:default_key"});
    const auto out = lines(refused.out);
    ASSERT_EQ(out.size(), 2u) << refused.out;
    EXPECT_EQ(out[0].rfind("error: ", 0), 0u) << out[0];
    EXPECT_NE(out[0].find(h.file().string() + ".bak"), std::string::npos) << "the message says where the copy is";
    EXPECT_EQ(out[1], "0");
    EXPECT_EQ(zvtest::read_file(h.file().string() + ".bak"), damaged);

    // A copy that never mentions the key holds none: a value may be made.
    fs::remove(h.file().string() + ".bak");
    zvtest::write_file(h.file(), "[1,2,3]");
    // The second create gets "new" as well: once a value exists, a later proposal is ignored.
    EXPECT_EQ(h.run({"create:zpfile:default_key:new", "create:zpfile:default_key:other"}).out, "new\nnew\n");
}

TEST(Settings, StartUpRewritesTheFileOnlyWhenItsTextChanges)
{
    // Every save replaces the file by a new one, so the inode tells whether start-up wrote it.
    struct row {
        const char* what;
        std::string lang;  // of the second start
        std::string edit;  // put in place of the first start's file, unless empty
        bool rewritten;
    };
    probe_home layout;
    const std::string doc = "{" + layout.worker("zh_CN.utf8", "zh_CN.utf8") + "}";
    // The edits "same" and "spaced" are marks that the loop turns into text made from this home's
    // own document, since the log folder differs from home to home. The others are written as they
    // stand, and an empty one leaves the first start's file alone.
    const row rows[] = {
        {"the same start again", "zh_CN.UTF-8", "", false},
        {"the same text put in place by hand", "zh_CN.UTF-8", "same", false},
        {"another interface language", "en_US.UTF-8", "", true},
        {"the same document with a space", "zh_CN.UTF-8", "spaced", true},
        {"keys start-up adds are missing", "zh_CN.UTF-8", "{\"worker\":{}}", true},
        {"another log folder", "zh_CN.UTF-8", "{\"worker\":{\"log_dir\":\"/elsewhere\"}}", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        probe_home h;
        ASSERT_EQ(h.run({}).status, 0);
        const std::string own = "{" + h.worker("zh_CN.utf8", "zh_CN.utf8") + "}";
        ASSERT_EQ(zvtest::read_file(h.file()), own);
        if (!r.edit.empty()) {
            // One blank after the opening brace changes the text but not the values, so this row
            // tells a comparison of texts from a comparison of parsed documents.
            const std::string edit = r.edit == "same" ? own : r.edit == "spaced" ? "{ " + own.substr(1) : r.edit;
            zvtest::write_file(h.home() / "edit", edit);
            // The edit is moved into place as a new file, as many editors do. The inode to compare
            // with is therefore read after this step.
            fs::rename(h.home() / "edit", h.file());
        }
        const std::string before = zvtest::read_file(h.file());
        struct stat st {};
        ASSERT_EQ(::stat(h.file().c_str(), &st), 0);
        const auto res = h.run({"inode"}, r.lang);
        ASSERT_EQ(res.status, 0) << res.err;
        // The probe prints the inode after its own start-up, so a number other than the one read
        // before it means that start-up replaced the file.
        const bool replaced = lines(res.out) != std::vector<std::string>{std::to_string(st.st_ino)};
        EXPECT_EQ(replaced, r.rewritten) << res.out;
        // A rewrite must also have changed the text, and a start that wrote nothing must leave
        // exactly the document of the first one.
        if (r.rewritten)
            EXPECT_NE(zvtest::read_file(h.file()), before);
        else
            EXPECT_EQ(zvtest::read_file(h.file()), own);
    }
}
