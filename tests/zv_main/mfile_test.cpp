// Source files: kinds, functions cut out as texts, whole files as bodies.

#include "parse_test_util.hpp"

#include "parse/function_position_tree.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_main/flow_nodes.hpp>
#include <zelvara/zv_main/mfile.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

#include <pthread.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using namespace zelv::mfile;

// The directory carries the process id, so test processes running side by side keep apart, and it
// is removed after each test. File names may thus be reused freely between tests.
class MFile : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zv_mfile_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Binary mode writes the bytes as given, which matters for line counts and for text that is
    // not UTF-8. The temporary stream closes at the end of its statement, so the file is complete
    // when the path is returned.
    std::string write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    // The symbol's name is the file name without its extension, f for f.m, and the functions to
    // cut out are chosen by that name.
    static std::shared_ptr<zelv::symbol> file_symbol(const std::string& path, zelv::symbolType kind) {
        auto s = std::make_shared<zelv::symbol>(fs::path(path).stem().string(), kind);
        s->file = path;
        return s;
    }
};

TEST(MFileKind, FirstCodeLineDecides) {
    // The kinds are 1 for a function file, 2 for a script and 6 for a class. A bracket may follow
    // the function keyword directly, but function(x) reads as a call and functions as another
    // word. The opener of a block comment is skipped like any comment line, so the line after it
    // decides. Text without code counts as a script.
    const std::pair<const char*, int> cases[] = {
        {"% comment\n\nfunction f\n", 1},      {"function[a] = f\n", 1},
        {"x = 1\nfunction f\n", 2},            {"classdef (Sealed) A\n", 6},
        {"classdef(Sealed) A\n", 6},           {"classdefx\n", 2},
        {"function(x)\n", 2},                  {"functions\n", 2},
        {"%{\nfunction\n", 1},                 {"", 2},
        {"% only\n  %comments\n", 2},          {" \t\r\f\vfunction g", 1},
    };
    for (const auto& [text, kind] : cases) EXPECT_EQ(classify_mfile_text(text), kind) << text;
}

TEST(FunctionPositionTree, LevelsAndOrder) {
    using list = std::vector<std::pair<std::string, int>>;
    // Start lines come as a list in file order, while last lines are keyed by name. Two functions
    // of one name therefore share a single last line.
    struct tree_case {
        list functions;
        std::map<std::string, int> last;
        std::string name;
        std::vector<std::string> expected;
    };
    // An empty name asks for the outermost functions, sorted by name: z:1-5 and a:7-9 come out
    // with a first. A function whose lines lie within another's is nested: inner, 5-8 inside main,
    // 1-20, is listed only when asked for by its own name. An unknown name gives nothing. For a
    // repeated name the later start wins, so f starts at 7.
    const tree_case cases[] = {
        {{}, {}, "", {}},
        {{{"a", 1}, {"b", 12}, {"c", 22}}, {{"a", 10}, {"b", 20}, {"c", 30}}, "", {"a:1-10", "b:12-20", "c:22-30"}},
        {{{"z", 1}, {"a", 7}}, {{"z", 5}, {"a", 9}}, "", {"a:7-9", "z:1-5"}},
        {{{"main", 1}, {"inner", 5}, {"other", 22}}, {{"main", 20}, {"inner", 8}, {"other", 30}}, "main",
         {"main:1-20", "other:22-30"}},
        {{{"main", 1}, {"inner", 5}, {"other", 22}}, {{"main", 20}, {"inner", 8}, {"other", 30}}, "inner",
         {"inner:5-8"}},
        {{{"main", 1}, {"inner", 5}}, {{"main", 30}, {"inner", 8}}, "", {"main:1-30"}},
        {{{"a", 1}}, {{"a", 3}}, "nobody", {}},
        {{{"f", 1}, {"f", 7}}, {{"f", 9}}, "", {"f:7-9"}},
    };
    for (const auto& c : cases) {
        // A copy goes into the call, so the table entry stays as written whatever happens to the
        // map.
        auto last = c.last;
        std::vector<std::pair<std::string, position>> scope;
        collect_file_functions(c.name, c.functions, last, scope);
        std::vector<std::string> got;
        for (const auto& [n, p] : scope) got.push_back(n + ":" + std::to_string(p.first) + "-" + std::to_string(p.last));
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(MFile, FunctionFileWithLocalFunctions) {
    const std::string path = write("f.m",
                                   "function f\n"   // 1
                                   "  x = 1;\n"     // 2
                                   "  y = 2;\n"     // 3
                                   "  h();\n"       // 4
                                   "\n"             // 5
                                   "function h\n"   // 6
                                   "  z = 3;\n"     // 7
                                   "  g();\n"       // 8
                                   "\n"             // 9
                                   "function g\n"   // 10
                                   "  w = 4;\n"     // 11
                                   "  disp(w)");    // 12
    std::vector<function_record> records;
    split_mfile_functions(file_symbol(path, zelv::sym_mfunction), records);
    ASSERT_EQ(records.size(), 3u);
    const struct {
        const char* name;
        int first, last;
        bool main;
    } expected[] = {{"f", 1, 5, true}, {"g", 10, 12, false}, {"h", 6, 9, false}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& r = records[i];
        EXPECT_EQ(r.name, expected[i].name);
        EXPECT_EQ(r.first_line, expected[i].first);
        EXPECT_EQ(r.is_main, expected[i].main) << r.name;
        EXPECT_EQ(r.path, path);
        // the text keeps the file's line numbers: leading newlines, then lines first..last
        const auto lead = r.text.find_first_not_of('\n');
        EXPECT_EQ(static_cast<int>(lead), expected[i].first - 1) << r.name;
        const auto lines = std::count(r.text.begin(), r.text.end(), '\n');
        // Nine leading newlines and three lines make 12 for g, the number of its last line. The
        // file does not end with a line end, so the last line must receive one when it is cut out.
        EXPECT_EQ(lines, expected[i].last) << r.name;
    }
    // Skips the nine padding newlines and takes the ten characters of the header.
    EXPECT_EQ(records[1].text.substr(9, 10), "function g");

    std::string error = "untouched";
    auto bodies = parse_function_file(path, error);
    ASSERT_EQ(bodies.size(), 3u) << error;
    // Success leaves the error text as it was. Callers must judge by the returned bodies, not by
    // whether the text is empty.
    EXPECT_EQ(error, "untouched");
    for (const auto& b : bodies) {
        EXPECT_TRUE(b->is_function);
        ASSERT_TRUE(b->tree);
        EXPECT_EQ(b->tree->kind, zelv::node_mfile_func);
        // The table of local functions lists all three, the body's own function included.
        EXPECT_EQ(b->local_functions->size(), 3u);
    }
    // Bodies come in the same order as the records, so index 1 is g again.
    EXPECT_EQ(bodies[1]->function_name, "g");
    // positions inside a function are the file's own lines
    EXPECT_EQ(bodies[1]->tree->loc.begin.line, 10);
}

TEST_F(MFile, FunctionsClosedByEndKeepTheirEndLine) {
    const std::string path = write("k.m",
                                   "function k\n"
                                   "  a = 1;\n"
                                   "end\n"
                                   "\n"
                                   "\n"
                                   "function m\n"
                                   "  b = 2;\n"
                                   "end\n");
    std::vector<function_record> records;
    split_mfile_functions(file_symbol(path, zelv::sym_mfunction), records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "k");
    EXPECT_EQ(std::count(records[0].text.begin(), records[0].text.end(), '\n'), 3);
    // A symbol whose name matches no function in the file selects nothing. The vector still held
    // the two records of the first call, so this also shows that a call replaces its contents.
    auto nothing_named = file_symbol(path, zelv::sym_mfunction);
    nothing_named->name = "pkg.other";
    split_mfile_functions(nothing_named, records);
    EXPECT_TRUE(records.empty());
}

TEST_F(MFile, SourceFileErrorsAreReportedOnce) {
    struct bad_file {
        const char* text;
        const char* message;
    };
    const bad_file cases[] = {
        {"function f\n  x = 1;\nfunction g\n  y = 2;\nfunction g\n  z = 3;\n",
         "子函数 'g' 在文件中存在多个定义，第一个定义位于文件第 3 行。"},
        {"function f\n  x = 1;\nend\nfunction g\n  y = 2;\n",
         "与function配对的end一旦出现一个以上，就必须做到一一对应。现在是没有做到一一对应。"},
        {"function f\n  x = = 1;\n", "语法错误, 此处不应该输入 '='"},
    };
    for (const auto& c : cases) {
        const std::string path = write("e.m", c.text);
        std::vector<function_record> records;
        std::string printed = zv_test::capture_errors([&] {
            try {
                split_mfile_functions(file_symbol(path, zelv::sym_mfunction), records);
                ADD_FAILURE() << c.text;
            } catch (const std::runtime_error& e) {
                // The exception carries no text because the report has already been printed; it
                // only tells the caller to stop. Printing its text as well would add nothing.
                EXPECT_STREQ(e.what(), "") << c.text;
            }
        });
        EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
        // The report must begin with the link to the file, nothing before it.
        EXPECT_EQ(printed.find("<a href=\"file://" + path), 0u) << printed;
        // one report: the message appears once
        EXPECT_EQ(printed.find(c.message), printed.rfind(c.message)) << printed;
    }
}

TEST_F(MFile, ScriptWithLocalFunctions) {
    const std::string path = write("s.m",
                                   "a = 1;\n"
                                   "b = a + 1\n"
                                   "\n"
                                   "function r = helper(x)\n"
                                   "  r = x * 2;\n"
                                   "end\n");
    std::string error;
    auto bodies = parse_script_file(path, error);
    // The statements before the first function form one body, and each function after them
    // another.
    ASSERT_EQ(bodies.size(), 2u) << error;
    EXPECT_TRUE(bodies[0]->is_script);
    const auto& list = bodies[0]->tree;
    ASSERT_EQ(list->kind, zelv::node_runlist);
    EXPECT_EQ(list->children.back()->kind, zelv::node_quib_end_of_string);
    EXPECT_EQ(bodies[1]->function_name, "helper");
    // Both bodies refer to the same table object, not to equal copies, so the script and its
    // functions see one set of local functions.
    EXPECT_EQ(bodies[0]->local_functions, bodies[1]->local_functions);
    // The general entry chooses by the kind of the file and reaches the same result as the script
    // parser.
    EXPECT_EQ(parse_source_file(path, error).size(), 2u);
}

TEST_F(MFile, ClassDefinitionFile) {
    const std::string path = write("Point.m",
                                   "classdef (Sealed) Point < handle\n"
                                   "  properties (Access = private)\n"
                                   "    x (1,1) double {mustBeFinite} = 0\n"
                                   "    y\n"
                                   "  end\n"
                                   "  methods\n"
                                   "    function obj = Point(x)\n"
                                   "      obj.x = x;\n"
                                   "    end\n"
                                   "    r = norm2(obj)\n"
                                   "  end\n"
                                   "end\n"
                                   "function helper\n"
                                   "end\n");
    std::string error;
    auto bodies = parse_source_file(path, error);
    // One body is the whole class and one the function after it. Methods stay inside the class
    // tree and get no body of their own.
    ASSERT_EQ(bodies.size(), 2u) << error;
    const auto& cls = bodies[0]->tree;
    ASSERT_EQ(cls->kind, zelv::node_class);
    ASSERT_EQ(cls->nchildren, 3);
    const auto& blocks = cls->children[2];
    ASSERT_EQ(blocks->nchildren, 2);
    EXPECT_EQ(blocks->children[0]->kind, zelv::node_properties);
    EXPECT_EQ(blocks->children[1]->kind, zelv::node_methods);
    const auto& props = blocks->children[0]->children[1];
    ASSERT_EQ(props->nchildren, 2);
    const auto& x = props->children[0];
    EXPECT_EQ(x->kind, zelv::node_property_item);
    EXPECT_EQ(x->children[1]->nchildren, 2);  // (1,:) dimensions
    EXPECT_EQ(x->children[3]->kind, zelv::node_cmdlist);
    const auto& methods = blocks->children[1]->children[1];
    ASSERT_EQ(methods->nchildren, 2);
    // The constructor has a body. The second entry, written without the function keyword, is only
    // a signature, and the flag tells the two apart.
    EXPECT_FALSE(static_cast<zelv::mFileFunc&>(*methods->children[0]).declaration_only);
    EXPECT_TRUE(static_cast<zelv::mFileFunc&>(*methods->children[1]).declaration_only);
    EXPECT_EQ(bodies[1]->function_name, "helper");
    // The class and the function behind it share one table, as a script and its functions do.
    EXPECT_EQ(bodies[0]->local_functions, bodies[1]->local_functions);
    EXPECT_EQ(bodies[0]->local_functions->count("helper"), 1u);
}

TEST_F(MFile, ClassFilePlacementRules) {
    const std::pair<const char*, const char*> cases[] = {
        {"function f\nend\nclassdef A\nend\n", "定义类时，classdef 必须为第一个语句块。"},
        {"classdef A\nend\nclassdef B\nend\n", "只能有一个 classdef 语句。"},
        {"classdef A\nend\nx = 1\n", "定义类时，所有语句需要位于 classdef 语句块内部。"},
    };
    for (const auto& [text, message] : cases) {
        const std::string path = write("C.m", text);
        std::string error;
        // Failure is told by an empty result and the text in error; nothing is thrown, unlike in
        // split_mfile_functions.
        EXPECT_TRUE(parse_classdef_file(path, error).empty()) << text;
        EXPECT_EQ(error, message) << text;
    }
    std::string error;
    // the grammar has no events block: it is a syntax error, reported with its position
    const std::string events = write("E.m", "classdef E < handle\n  events\n    Changed\n  end\nend\n");
    EXPECT_TRUE(parse_classdef_file(events, error).empty());
    // The position is given here as plain text at the very start, without the link used in printed
    // reports.
    EXPECT_EQ(error.rfind("文件: " + events + ", 行: ", 0), 0u) << error;
    EXPECT_NE(error.find("语法错误"), std::string::npos) << error;
    const std::string path = write("D.m", "classdef D\n  properties\n    x = = 1\n  end\nend\n");
    EXPECT_TRUE(parse_classdef_file(path, error).empty());
    // The line is that of x = = 1, the third in the file. The column is left open. The previous
    // report was still in error, so this also shows that it is replaced.
    EXPECT_EQ(error.rfind("文件: " + path + ", 行: 3, 列: ", 0), 0u) << error;
}

TEST_F(MFile, MissingFilesAndNullQueries) {
    std::string error;
    const std::string path = (dir / "absent.m").string();
    EXPECT_TRUE(parse_source_file(path, error).empty());
    EXPECT_EQ(error, "文件 '" + path + "' 打开失败。");

    std::vector<std::shared_ptr<zelv::pcdata>> bodies;
    // The record is handed over as an untyped address, so the order and types of its pointers have
    // to match what the query expects.
    struct {
        std::vector<std::shared_ptr<zelv::pcdata>>* bodies;
        std::string* error;
    } request{&bodies, &error};
    // A null input is refused by an exception rather than by an error text, even though the record
    // offers a place for one.
    EXPECT_THROW(F2KQueryInplace("parse_mfile", nullptr, &request), std::logic_error);
    std::shared_ptr<zelv::pcdata> body;
    struct {
        std::shared_ptr<zelv::pcdata>* body;
        std::string* error;
    } text_request{&body, &error};
    EXPECT_THROW(F2KQueryInplace("parse_stdin", nullptr, &text_request), std::logic_error);
    // The input goes in as an untyped pointer that is not const, so the string has to be
    // modifiable for data() to fit.
    std::string text = "y = 2\n";
    ASSERT_TRUE(F2KQueryInplace("parse_stdin", text.data(), &text_request));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->tree->kind, zelv::node_runlist);
}

TEST_F(MFile, ComponentFilesThroughTheirQuery) {
    std::vector<std::shared_ptr<zelv::pcdata>> bodies;
    std::string error;
    struct {
        std::vector<std::shared_ptr<zelv::pcdata>>* bodies;
        std::string* error;
    } request{&bodies, &error};
    std::string path = write("Foo.ssc", "component Foo\n  parameters\n    p = 1;\n  end\nend\n");
    ASSERT_TRUE(F2KQueryInplace("parse_sscfile", path.data(), &request));
    ASSERT_EQ(bodies.size(), 1u) << error;
    ASSERT_EQ(bodies[0]->tree->kind, zelv::node_runlist);
    EXPECT_EQ(bodies[0]->tree->children.front()->kind, zelv::node_ssc_component);
    EXPECT_EQ(bodies[0]->tree->children.back()->kind, zelv::node_quib_end_of_string);

    path = write("Bad.ssc", "component Bad\n  parameters\n    p = = 1;\n  end\nend\n");
    // The query still answers true for a file that does not parse: true says that the query ran,
    // not that it succeeded. The outcome shows in the emptied bodies and the error text.
    ASSERT_TRUE(F2KQueryInplace("parse_sscfile", path.data(), &request));
    EXPECT_TRUE(bodies.empty());
    EXPECT_EQ(error.rfind("文件: " + path + ", 行: 3, 列: ", 0), 0u) << error;

    path = (dir / "absent.ssc").string();
    ASSERT_TRUE(F2KQueryInplace("parse_sscfile", path.data(), &request));
    EXPECT_EQ(error, "文件 '" + path + "' 打开失败。");
    EXPECT_THROW(F2KQueryInplace("parse_sscfile", nullptr, &request), std::logic_error);
}

TEST_F(MFile, SourceLinesRepairGbkLinesOnly) {
    // "你好" in GBK between two UTF-8 lines; the file ends with a line end
    const std::string path = write("g.m", "a = '汉';\nb = '\xc4\xe3\xba\xc3';\nc = 1;\n");
    std::vector<std::shared_ptr<std::string>> lines;
    ASSERT_TRUE(read_symbol_lines(lines, *file_symbol(path, zelv::sym_mscript)));
    // Three line ends give four lines, the last one empty. By the same count an empty file has one
    // line, and x, y with two line ends has three.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(*lines[0], "a = '汉';");
    EXPECT_EQ(*lines[1], "b = '你好';");
    EXPECT_EQ(*lines[3], "");

    const std::string empty = write("empty.m", "");
    ASSERT_TRUE(read_symbol_lines(lines, *file_symbol(empty, zelv::sym_mscript)));
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(read_symbol_lines(lines, *file_symbol((dir / "none.m").string(), zelv::sym_mscript)));
    // A file that cannot be opened also empties the vector, so no lines of an earlier file remain.
    EXPECT_TRUE(lines.empty());

    auto encrypted = file_symbol(path, zelv::sym_mscript);
    encrypted->is_zpfile = true;
    // With the flag set the lines come from this text and not from the file: the path still names
    // the file with four lines, yet three are returned.
    encrypted->zp_text = std::make_shared<std::string>("x\ny\n");
    ASSERT_TRUE(read_symbol_lines(lines, *encrypted));
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(MFile, TypedTextBecomesOneBody) {
    std::string error;
    auto body = parse_stdin_text("x = 1\n", error);
    ASSERT_TRUE(body);
    // Typed text is filed under the name stdin, the same name for which format_mfile_syntax_error
    // uses its wording for typed input.
    EXPECT_EQ(body->name, "stdin");
    ASSERT_EQ(body->tree->kind, zelv::node_runlist);
    EXPECT_EQ(body->tree->children.back()->kind, zelv::node_quib_end_of_string);
}

// Runs f on a thread with a small stack: a recursion as deep as a long file overflows it.
template <class F>
void on_small_stack(F f) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // One mebibyte, 1048576 bytes, so a step that recurses once for each of tens of thousands of
    // lines has only some twenty bytes a level here.
    pthread_attr_setstacksize(&attr, 1 << 20);
    pthread_t thread;
    // The lambda captures nothing, so it converts to the plain function pointer that the thread
    // needs, and f travels through the untyped argument instead.
    auto run = [](void* p) -> void* {
        (*static_cast<F*>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, &f), 0);
    // The thread works on f by address, a parameter of this function, so it has to be finished
    // before the function returns.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

TEST_F(MFile, LongFileParsesAndIsReleased) {
    std::string text = "function big\n";
    // Reuses fifty variable names over 20000 statements: for i = 75 the line is v25 = 75 + 1;. The
    // tree is long while the symbol table stays small.
    for (int i = 0; i < 20000; ++i) text += "  v" + std::to_string(i % 50) + " = " + std::to_string(i) + " + 1;\n";
    text += "end\n";
    // every top-level line nests the whole-file tree one level deeper
    for (int i = 0; i < 30000; ++i) text += "% trailing comment line\n";
    const std::string path = write("big.m", text);
    std::size_t count = 0;
    std::string error;
    on_small_stack([&] {
        // The bodies live and die inside the lambda, so releasing the deep tree also has to manage
        // with the small stack. Only the count leaves the thread.
        auto bodies = parse_function_file(path, error);
        count = bodies.size();
    });
    EXPECT_EQ(count, 1u) << error;
}

}  // namespace

namespace {

TEST_F(MFile, EveryStatementFormInOneFile) {
    const std::string path = write("forms.m",
                                   "function [out, n] = forms(x, varargin)\n"
                                   "% a comment line\n"
                                   "  persistent calls\n"
                                   "  global g\n"
                                   "  out = x';  n = numel(varargin);\n"
                                   "  m = [1 2 3\n"
                                   "       4 5 6];\n"
                                   "  c = {1, 'two'; \"three\", @(t) t.^2};\n"
                                   "  s.a.b = m(end, :);\n"
                                   "  s.(name) = c{2, 1};\n"
                                   "  total = 1 + ...\n"
                                   "          2;\n"
                                   "  if x > 0 && ~isempty(m)\n"
                                   "    out = -x;\n"
                                   "  elseif x == 0\n"
                                   "    out = 0;\n"
                                   "  else\n"
                                   "    out = x;\n"
                                   "  end\n"
                                   "  switch n\n"
                                   "    case {1, 2}\n"
                                   "      disp one\n"
                                   "    otherwise\n"
                                   "      n = n - 1;\n"
                                   "  end\n"
                                   "  for k = 1:2:10, out = out + k; end\n"
                                   "  while true\n"
                                   "    break\n"
                                   "  end\n"
                                   "  try\n"
                                   "    error('x:y', 'boom');\n"
                                   "  catch err\n"
                                   "    disp(err.message)\n"
                                   "  end\n"
                                   "  [~, idx] = max(m(:));\n"
                                   "  f = @sin;\n"
                                   "end\n");
    std::string error;
    std::string printed = zv_test::capture_errors([&] {
        auto bodies = parse_function_file(path, error);
        EXPECT_EQ(bodies.size(), 1u) << error;
    });
    // A count of one would not reveal a message printed along the way, so the captured output has
    // to be empty as well.
    EXPECT_EQ(printed, "");
}

}  // namespace
