/*
 * Covers conversions between char arrays, string arrays and cell arrays, prefix matching of words,
 * and checks on file names and partial paths. Char arrays are stored column by column while their
 * texts run along the rows, so expected data often looks interleaved. Many cases concern empty
 * text, whose shape differs from one representation to the next. The file tests work on a real
 * directory below the system's temporary path and also change process-wide state, the working
 * directory, which they put back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <zelvara/zv_builtin_base/file_name.hpp>
#include <zelvara/zv_builtin_base/text.hpp>

#include "value_helpers.hpp"

using namespace zelv;
using namespace zelv::internal;
using namespace testing_values;
namespace fs = std::filesystem;

namespace {
value strings(std::vector<std::string> t, long r, long c) { return std::make_shared<za_obj>(t, r, c); }
value cell_of(std::vector<value> items, long r, long c) {
    auto cell = std::make_unique<cell_array>(r, c);
    // Items fill the cell in storage order. Each is copied into a new za_obj, so the cell does not
    // hold the caller's pointers.
    for (size_t i = 0; i < items.size(); ++i) cell->data()[static_cast<long>(i)] = std::make_shared<za_obj>(*items[i]);
    return std::make_shared<za_obj>(ZA_CELL, cell.release());
}
std::vector<std::string> texts_of(const za_obj& v) { return elements<std::string>(v); }
}  // namespace

TEST(TextConversions, CharToStringAndCell) {
    // Column order means that row 0 reads a, b, c and row 1 reads d, e and a space. The trailing
    // space belongs to the text and is not trimmed.
    auto two_rows = array<char>({2, 3}, {'a', 'd', 'b', 'e', 'c', ' '});
    auto s = char_as_string_mat(two_rows);
    EXPECT_EQ(s->payload<matrix<std::string>>().dim_vec(), (std::vector<long>{2, 1}));
    EXPECT_EQ(texts_of(*s), (std::vector<std::string>{"abc", "de "}));
    // A 0x0 char array is one empty text, not an array without elements.
    EXPECT_EQ(texts_of(*char_as_string_mat(array<char>({0, 0}, {}))), (std::vector<std::string>{""}));
    // A char array without rows also becomes a single cell, and the text in it is normalised from
    // 0x3 to 0x0.
    auto c = char_as_cell(array<char>({0, 3}, {}));
    ASSERT_EQ(c->payload<cell_array>().size(), 1);
    EXPECT_EQ(c->payload<cell_array>().data()[0]->payload<matrix<char>>().dim_vec(), (std::vector<long>{0, 0}));
    auto rows = char_as_cell(two_rows);
    EXPECT_EQ(rows->payload<cell_array>().data()[1]->as_string(), "de ");

    // The round trip through a cell array has to preserve the 2x2 shape and the empty text.
    auto back = cell_as_string_mat(string_mat_as_cell(strings({"x", "", "yz", "w"}, 2, 2)));
    EXPECT_EQ(texts_of(*back), (std::vector<std::string>{"x", "", "yz", "w"}));
    EXPECT_EQ(back->payload<matrix<std::string>>().dim_vec(), (std::vector<long>{2, 2}));
    // A char array without rows is read as empty text, whatever its column count.
    EXPECT_EQ(texts_of(*cell_as_string_mat(cell_of({array<char>({0, 5}, {})}, 1, 1))), (std::vector<std::string>{""}));
    // Having one row is enough: the second page is read as a continuation, giving "abcd".
    EXPECT_EQ(texts_of(*cell_as_string_mat(cell_of({array<char>({1, 2, 2}, {'a', 'b', 'c', 'd'})}, 1, 1))),
              (std::vector<std::string>{"abcd"}));
    EXPECT_EQ(error_of([] { cell_as_string_mat(cell_of({array<char>({2, 3}, {})}, 1, 1)); }), "输入必须为字符行向量元胞数组。");
    // Cells must contain char text; a string scalar inside a cell is refused.
    EXPECT_EQ(error_of([] { cell_as_string_mat(cell_of({str("s")}, 1, 1)); }), "输入必须为字符行向量元胞数组。");
}

TEST(TextConversions, FillingTargets) {
    std::shared_ptr<za_obj> target = std::make_shared<za_obj>();
    std::vector<std::string> t{"ab", "cd"};
    StdStringVec2ZaObj(t, ZA_CHAR, target, {});
    // The two texts form the rows of a 2x2 array, which is stored by columns as a, c, b, d.
    EXPECT_EQ(elements<char>(*target), (std::vector<char>{'a', 'c', 'b', 'd'}));
    EXPECT_EQ(target->payload<matrix<char>>().dim_vec(), (std::vector<long>{2, 2}));
    std::vector<std::string> uneven{"ab", "c"};
    EXPECT_EQ(error_of([&] { StdStringVec2ZaObj(uneven, ZA_CHAR, target, {}); }), "字符数组的列数必须相同。");
    // An empty first text produces an empty char array, without the length error that the uneven
    // texts above cause.
    std::vector<std::string> first_empty{"", "abc"};
    target = std::make_shared<za_obj>();
    StdStringVec2ZaObj(first_empty, ZA_CHAR, target, {});
    EXPECT_EQ(target->type(), ZA_CHAR);
    EXPECT_EQ(target->payload<matrix<char>>().size(), 0);
    std::vector<std::string> two{"a", "b"};
    // The dimensions must multiply to the number of texts: 1 x 3 does not fit two of them.
    EXPECT_EQ(error_of([&] { StdStringVec2ZaObj(two, ZA_STRING, target, {1, 3}); }), "请检查 strVec 长度与 dimVec 是否匹配。");
    StdStringVec2ZaObj(two, ZA_STRING, target, {2, 1});
    EXPECT_EQ(texts_of(*target), (std::vector<std::string>{"a", "b"}));
    std::vector<std::string> cells{"p", ""};
    StdStringVec2ZaObj(cells, ZA_CELL, target, {1, 2});
    EXPECT_EQ(target->payload<cell_array>().data()[1]->payload<matrix<char>>().dim_vec(), (std::vector<long>{0, 0}));
    EXPECT_EQ(error_of([&] { StdStringVec2ZaObj(cells, ZA_DOUBLE, target, {1, 2}); }), "不支持的数据类型。");

    matrix<std::string> m(std::vector<long>{1, 2});
    m[0] = "first";
    m[1] = "second";
    std::shared_ptr<za_obj> out = std::make_shared<za_obj>();
    // A char target takes only the first string of the matrix, while a cell target takes both.
    StringMatrix2ZaObj(m, ZA_CHAR, out);
    EXPECT_EQ(out->as_string(), "first");
    StringMatrix2ZaObj(m, ZA_CELL, out);
    EXPECT_EQ(out->payload<cell_array>().data()[1]->as_string(), "second");
}

TEST(TextConversions, Readers) {
    std::vector<std::string> out;
    // The reader appends and does not clear, so two calls leave two texts. This is why out is
    // cleared between the cases here.
    as_string_vector(out, str("x"), true);
    as_string_vector(out, str("x"), true);
    EXPECT_EQ(out.size(), 2u);
    out.clear();
    auto two_rows = array<char>({2, 3}, {'a', 'd', 'b', 'e', 'c', 'f'});
    as_string_vector(out, two_rows, false);
    EXPECT_EQ(out, (std::vector<std::string>{"abc", "def"}));
    // The last argument set to true allows only a single text, so a char array with two rows is
    // refused.
    EXPECT_THROW(as_string_vector(out, two_rows, true), std::invalid_argument);
    out.clear();
    // Only the first page is read: the letters c and d on the second one do not appear in the
    // result.
    as_string_vector(out, generated<char>({2, 1, 2}, [](long i) { return static_cast<char>('a' + i); }), false);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b"}));
    out.clear();
    // Three rows of zero width are three empty texts, in contrast to the arrays without rows
    // above.
    as_string_vector(out, array<char>({3, 0}, {}), false);
    EXPECT_EQ(out, (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(error_of([&] { as_string_vector(out, cell_of({text("a"), row<double>({1})}, 1, 2), true); }),
              "输入为元胞数组时只支持字符向量元胞数组。");
    EXPECT_EQ(error_of([&] { as_string_vector(out, row<double>({1}), true); }), "参数必须为文本。");

    // Unlike as_string_vector, the view version replaces the old content, so an empty cell array
    // leaves the vector empty.
    std::vector<std::string_view> views{"stale"};
    as_string_view_vector(views, std::make_shared<za_obj>(ZA_CELL, new cell_array(0, 0)));
    EXPECT_TRUE(views.empty());
    const value kept = cell_of({text("ab"), text("")}, 1, 2);  // the views point into it
    as_string_view_vector(views, kept);
    EXPECT_EQ(views, (std::vector<std::string_view>{"ab", ""}));
    EXPECT_EQ(error_of([&] { as_string_view_vector(views, two_rows); }), "参数必须为文本。");

    unsigned long index = 99;
    // True as the last argument accepts the first hit, so "Li" gives "linear" although "list" fits
    // as well. With false the same input is an error.
    EXPECT_TRUE(strings_input_match_prefix("Li", {"linear", "nearest", "list"}, index, true));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(error_of([&] { strings_input_match_prefix("Li", {"linear", "nearest", "list"}, index, false); }),
              "输入具有多义性： 'Li'");
    EXPECT_FALSE(strings_input_match_prefix("x", {"linear"}, index, false));
    // Empty input is reported as ambiguous even with a single candidate.
    EXPECT_EQ(error_of([&] { strings_input_match_prefix("", {"linear"}, index, false); }), "输入具有多义性： ''");
    // An exact match gets no priority here: "on" is ambiguous beside "only", unlike "row" beside
    // "rows" in NameValueParser.
    EXPECT_EQ(error_of([&] { strings_input_match_prefix("on", {"on", "only"}, index, false); }), "输入具有多义性： 'on'");
    EXPECT_TRUE(strings_input_match_prefix("NEA", {"linear", "nearest"}, index, false));
    EXPECT_EQ(index, 1u);
}

namespace {
// Callback for file_name_check: it may rewrite the path in place and reports a number through
// code, which the test reads back as 5.
void add_mat(fs::path& p, int& code) {
    if (!p.has_extension()) p += ".mat";
    code = 5;
}
}  // namespace

TEST(FileNames, Checks) {
    // The process id keeps test runs that execute at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("zv_bbase_files_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path existing = dir / "data.mat";
    std::ofstream(existing) << "x";
    int code = 0;
    struct Case { std::string name; bool saving, optional; const char* message; };
    const Case cases[] = {
        {"", true, false, "filename 必须包含有效的文件名。"},
        {(dir / "sub/").string(), true, false, "filename 必须包含有效的文件名。"},
        {(dir / "missing" / "a.mat").string(), true, false, "路径不存在，无法保存。"},
        {(dir / "missing" / "a.mat").string(), false, false, "路径不存在，无法读取。"},
        {(existing / "a.mat").string(), false, false, "路径不存在，无法读取。"},
    };
    // The name is passed by reference, and a failed check must leave it as it was. In the last
    // case the parent is a regular file, which counts as a missing directory.
    for (const auto& c : cases) {
        std::string name = c.name;
        EXPECT_EQ(error_of([&] { file_name_check(name, add_mat, c.saving, code, c.optional); }), c.message) << c.name;
        EXPECT_EQ(name, c.name);
    }
    std::string fresh = (dir / "new").string();
    // The return value tells whether the file already exists. The extension added by the callback
    // ends up in the caller's string.
    EXPECT_FALSE(file_name_check(fresh, add_mat, true, code, false));
    EXPECT_EQ(fresh, (dir / "new.mat").string());
    EXPECT_EQ(code, 5);
    std::string there = existing.string();
    // A null callback is accepted, and the name is then checked as given.
    EXPECT_TRUE(file_name_check(there, nullptr, true, code, false));
    // Root may write regardless of permission bits, so the refusal can be tested only as another
    // user. A read-only file blocks saving but not reading.
    if (geteuid() != 0) {
        fs::permissions(existing, fs::perms::owner_read);
        there = existing.string();
        EXPECT_EQ(error_of([&] { file_name_check(there, nullptr, true, code, false); }), "权限被拒绝。");
        EXPECT_TRUE(file_name_check(there, nullptr, false, code, false));
    }
    const fs::path cwd = fs::current_path();
    fs::current_path(dir);
    std::string relative = "rel";
    file_name_check(relative, add_mat, true, code, false);
    // A relative name is completed with the current directory and comes back as an absolute path.
    EXPECT_EQ(relative, (dir / "rel.mat").string());
    // The working directory is shared by the whole process, so it is restored before the directory
    // is deleted.
    fs::current_path(cwd);
    fs::permissions(existing, fs::perms::owner_all);
    fs::remove_all(dir);
}

TEST(FileNames, PartialPaths) {
    struct Case { const char* full; const char* partial; bool if_empty, expected; };
    // The partial path must equal the last whole components of the full path: "roj/sub" starts
    // inside a component and fails, and "a/c" skips one. A leading slash matches only at the root,
    // so "/a/b" is not found in "/x/a/b". The flag if_empty is the answer for an empty partial
    // path only, so an empty full path still gives false.
    const Case cases[] = {{"/a/b/c", "b/c", false, true},   {"/a/b/c", "a/c", false, false},
                          {"/a/b/c", "x/a/b/c", false, false}, {"/a/b/c", "", true, true},
                          {"", "c", true, false},            {"/home/u/proj/sub", "proj/sub", false, true},
                          {"/home/u/proj/sub", "roj/sub", false, false}, {"/a/b", "/a/b", false, true},
                          {"/x/a/b", "/a/b", false, false},  {"/a/b", "b/", false, false}};
    for (const auto& c : cases) EXPECT_EQ(containsPartialPath(c.full, c.partial, c.if_empty), c.expected) << c.full << " " << c.partial;
}
