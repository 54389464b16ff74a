// Function files written as JSON for the code generator.

#include "parse_test_util.hpp"

#include <zelvara/zv_main/mfile_export.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Gives each test a directory named after the process id, so test processes running side by side
// do not share files, and removes it afterwards. SetUp does not create the output directory; the
// converter has to do that before it writes.
class MFileExport : public ::testing::Test {
protected:
    fs::path dir, out;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zv_export_" + std::to_string(::getpid()));
        out = dir / "out";
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream is closed at the end of its statement, so the text is on disk before
    // the path is resolved. The canonical form, which needs an existing file, is what the tests
    // later compare with the paths written to the JSON.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return fs::canonical(dir / name).string();
    }
    // Parses into the ordered JSON type, which keeps keys in the order of the file. Text that is
    // not valid JSON throws and fails the test.
    static json read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return json::parse(s.str());
    }
};

TEST_F(MFileExport, FunctionFileWithLocalCall) {
    const std::string path = write("calc.m",
                                   "function r = calc(s)\n"
                                   "  r = helper(s.(key)) + s.name;\n"
                                   "end\n"
                                   "function y = helper(x)\n"
                                   "  y = x;\n"
                                   "end\n");
    std::string message;
    ASSERT_EQ(zelv::mfile::convert_one_mfile(path, out.string(), message, false), 0) << message;
    const json fns = read(out / "calc.m.json");
    ASSERT_EQ(fns.size(), 2u);
    EXPECT_EQ(fns[0]["nodetype"], "node_mfile_func");
    // The node type must be the first key of the object. This can be checked only because the
    // ordered type does not sort its keys.
    EXPECT_EQ(fns[0].begin().key(), "nodetype");
    // The dump has no spaces or line breaks, so the search below matches a run of neighbouring
    // keys and would fail if their order changed.
    const std::string text = fns.dump();
    // the call of the file's own second function binds to the file; it is not its main function
    EXPECT_NE(text.find("\"name\":\"helper\",\"symbol_type\":1,\"lib_name\":\"" + path +
                        "\",\"zpfile\":false,\"is_main_fun\":false"),
              std::string::npos)
        << text;
    // The flag is written for both values; a false one is not left out.
    EXPECT_NE(text.find("\"paren\":true"), std::string::npos);
    EXPECT_NE(text.find("\"paren\":false"), std::string::npos);

    const json index = read(out / "mf_info.json");
    // The index names the file the conversion started from and holds one entry for each converted
    // file, here just one, although that file has two functions.
    EXPECT_EQ(index["entry"], path);
    ASSERT_EQ(index["mfiles"].size(), 1u);
    EXPECT_EQ(index["mfiles"][0]["json_file"], (out / "calc.m.json").string());
    EXPECT_TRUE(index["mfiles"][0]["deps"].empty());  // the file does not list itself
}

TEST_F(MFileExport, RefusedAndSkippedFiles) {
    // The message is a prefix: the checks compare only the start, because the file's path may
    // follow it.
    const struct {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"s.m", "x = 1;\n", "当前仅支持 M 函数的生成，不支持非函数脚本或者 classdef 等 m 文件。 当前文件："},
        {"C.m", "classdef C\nend\n", "当前仅支持 M 函数的生成"},
        {"t.txt", "function t\nend\n", "仅支持转化 M 文件。 正在生成："},
        {"e.m", "function e\n x = = 1;\nend\n", "M 文件中存在语法错误，无法完成语法解析。"},
    };
    for (const auto& c : cases) {
        const std::string path = write(c.name, c.text);
        std::string message;
        // The syntax error in the last case may also be printed. The capture keeps that out of the
        // test output, and its text is not examined.
        std::string printed = zv_test::capture_errors([&] {
            EXPECT_EQ(zelv::mfile::convert_one_mfile(path, out.string(), message, false), 1) << c.name;
        });
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        // With the last argument true, a file refused for its kind or its extension gives 2
        // instead of 1. The file with the syntax error is not put through this check.
        if (std::string(c.name) != "e.m") {
            std::string notice;
            EXPECT_EQ(zelv::mfile::convert_mfile_tree(path, out.string(), notice, true), 2) << c.name;
        }
    }
    std::string message;
    EXPECT_EQ(zelv::mfile::convert_one_mfile((dir / "none.m").string(), out.string(), message, false), 1);
    // Here the whole message is compared, so the path must appear exactly as it was passed in.
    EXPECT_EQ(message, "文件 " + (dir / "none.m").string() + " 打开失败。");
}

TEST_F(MFileExport, CommentOnlyFileIsAnEmptyArray) {
    // A file without statements is not refused as a script: it converts to an empty array with
    // code 0. The capital extension is accepted too and kept in the name of the output file.
    const std::string path = write("blank.M", "% nothing here\n\n");
    std::string message;
    ASSERT_EQ(zelv::mfile::convert_mfile_tree(path, out.string(), message, false), 0) << message;
    EXPECT_EQ(read(out / "blank.M.json"), json::array());
}

// The conversion keys: "-s" (exactly) skips what cannot be converted, a null message pointer
// still answers the code, and without a slot the code is the key's own.
TEST_F(MFileExport, ConversionKeysAndTheirOptions) {
    // The query receives the record as an untyped address, so the order and types of the members
    // are the contract with the key. Nothing checks them at compile time.
    struct full_record {
        const char* file;
        const char* out_dir;
        std::set<std::string>* deps;
        std::string* message;
        const std::vector<std::string>* options;
    };
    // The record of the recursive key has no dependency set, so everything after the output
    // directory sits one member earlier than in full_record. The two cannot be exchanged.
    struct tree_record {
        const char* entry;
        const char* out_dir;
        std::string* message;
        const std::vector<std::string>* options;
    };
    const std::string script = write("s.m", "x = 1;\n");
    const std::string target = out.string();
    // The skip option is found behind another option, and its capital form does not count: the
    // first list gives 2, the second 1.
    const std::vector<std::string> skip = {"-v", "-s"}, upper = {"-S"};
    struct Case {
        const char* key;
        const std::vector<std::string>* options;
        int code;
    };
    const Case cases[] = {
        {"m2json_9ce653d6", &skip, 2},
        {"m2json_9ce653d6", &upper, 1},
        {"m2json_9ce653d6", nullptr, 1},
        {"m2json_r_9ce653d6", &skip, 2},
        {"m2json_r_9ce653d6", &upper, 1},
    };
    for (const auto& c : cases) {
        std::string message;
        // Starts at a value no case expects, so a query that never writes its slot is noticed.
        int code = -1;
        zv_test::capture_errors([&] {
            if (std::string(c.key) == "m2json_r_9ce653d6") {
                tree_record r{script.c_str(), target.c_str(), &message, c.options};
                ASSERT_TRUE(F2KQueryInplace(c.key, &r, &code));
            } else {
                full_record r{script.c_str(), target.c_str(), nullptr, &message, c.options};
                ASSERT_TRUE(F2KQueryInplace(c.key, &r, &code));
            }
        });
        EXPECT_EQ(code, c.code) << c.key;
        // A message is given exactly when the code is 1. A skipped file answers 2 and leaves the
        // text empty.
        EXPECT_EQ(message.empty(), c.code != 1) << c.key << " " << message;
    }
    struct short_record {
        const char* file;
        const char* out_dir;
        std::set<std::string>* deps;
        std::string* message;
    };
    const std::string missing = (dir / "none.m").string();
    // Both the dependency set and the message are null here, so only the returned code can tell
    // that the file could not be opened.
    short_record r{missing.c_str(), target.c_str(), nullptr, nullptr};
    void* answer = F2KQuery("m2json_b512fe1f", &r);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(*static_cast<int*>(answer), 1);
}

}  // namespace
