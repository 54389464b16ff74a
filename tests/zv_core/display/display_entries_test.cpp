// The display entries: one-line texts, truncation, console flushing and failing values.
#include "display_fixture.hpp"

#include <zelvara/zv_core/core_bridge.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

using namespace zv_test;
using zelv::internal::obj2console;
using zelv::internal::obj2str;
using zelv::internal::obj2str_one_line;

namespace {

// A NaN compares unequal even to itself, so the tests that use it compare the text made from it
// and not the value.
const double nan_v = std::numeric_limits<double>::quiet_NaN();

// Each row sets its mode, asks for the one-line text and compares it exactly. Spacing stays
// compact throughout, so the table says nothing about loose spacing.
TEST(OneLine, TextsByValueAndMode) {
    struct Case {
        const char* what;
        za_obj value;
        int mode;
        std::string expected;
    };
    // Builds a 1xn row holding 1 to n. The matrix is handed to the za_obj as a raw pointer and is
    // not deleted here.
    auto ramp = [](long n) {
        auto* m = new zelv::matrix<double>({1, n});
        for (long i = 0; i < n; ++i) m->data()[i] = double(i + 1);
        return za_obj(zelv::ZA_DOUBLE, m);
    };
    // The last row pins where a long text stops. Counting the bracket and the space after each
    // number, the text is exactly 100 characters long after "36 ". So 37 still goes in, and the
    // dots replace everything from 38 on. Among the other rows, a two-dimensional value with no
    // elements gives empty brackets, or empty quotes for char, while larger shapes give their dims
    // and type instead of elements.
    const Case cases[] = {
        {"0x0 double", array<double>({0, 0}, {}), zelv::fmt_short, "[]"},
        {"1x0 double", array<double>({1, 0}, {}), zelv::fmt_short, "[]"},
        {"0x3 double", array<double>({0, 3}, {}), zelv::fmt_short, "[]"},
        {"char row", chars("abc"), zelv::fmt_short, "'abc'"},
        {"empty char", chars(""), zelv::fmt_short, "''"},
        {"char with line feed", chars("a\nb"), zelv::fmt_short, "'a\n     b'"},
        {"string scalar", za_obj("txt"), zelv::fmt_short, "\"txt\""},
        {"2x3 double", array<double>({2, 3}, {1, 2, 3, 4, 5, 6}), zelv::fmt_short, "[2x3 double]"},
        {"1x3x2 char", array<char>({1, 3, 2}, {'a', 'b', 'c', 'd', 'e', 'f'}), zelv::fmt_short, "[1x3x2 char]"},
        {"1x3 string", za_obj(std::vector<std::string>{"a", "b", "c"}, 1, 3), zelv::fmt_short, "[1x3 string]"},
        {"double row", row<double>({1, 2, 3}), zelv::fmt_short, "[1 2 3]"},
        {"double scalar", za_obj(3.0), zelv::fmt_short, "3"},
        {"pi short", za_obj(M_PI), zelv::fmt_short, "3.1416"},
        {"pi long", za_obj(M_PI), zelv::fmt_long, "3.141592653589793"},
        {"pi shortE", za_obj(M_PI), zelv::fmt_short_e, "3.1416e+00"},
        {"pi bank", za_obj(M_PI), zelv::fmt_bank, "3.14"},
        {"pi rational", za_obj(M_PI), zelv::fmt_rational, "*"},
        {"large scalar", za_obj(1234.5), zelv::fmt_short, "1.2345e+03"},
        {"large in a row", row<double>({1234.5, 2.5}), zelv::fmt_short, "[1234.5000 2.5000]"},
        {"small scalar", za_obj(0.0005), zelv::fmt_short, "5.0000e-04"},
        {"1e9", za_obj(1e9), zelv::fmt_short, "1.0000e+09"},
        {"NaN stays lower case", row<double>({nan_v, 1}), zelv::fmt_short, "[nan 1]"},
        {"hex double row has none", row<double>({1, 2, 3}), zelv::fmt_hex, "[1x3 double]"},
        {"hex int8 row", row<signed char>({10, -1}), zelv::fmt_hex, "[0a ffffffff]"},
        {"hex uint16", za_obj(static_cast<unsigned short>(10)), zelv::fmt_hex, "000a"},
        {"int row", row<int>({-5, 12}), zelv::fmt_short, "[-5 12]"},
        {"logical row", row<bool>({true, false}), zelv::fmt_short, "[1 0]"},
        {"complex scalar", za_obj(std::complex<double>(1, -2)), zelv::fmt_short, "1.0000 - 2.0000i"},
        {"complex plus", za_obj(std::complex<double>(1, -2)), zelv::fmt_plus, "-"},
        {"limit 100", ramp(100), zelv::fmt_short,
         "[1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 ...]"},
    };
    for (const Case& c : cases) {
        // The scope lives for one pass of the loop, so the format is put back before the next row
        // sets its own.
        format_scope scope(c.mode, compact);
        EXPECT_EQ(obj2str_one_line(c.value), c.expected) << c.what;
    }
}

// Checks that a text far over the limit is cut shortly after 4194304 characters (4 * 1024 * 1024)
// and that the marker closes it.
TEST(Entries, TruncatedTextEndsWithMarker) {
    format_scope scope(zelv::fmt_short, compact);
    auto* m = new zelv::matrix<double>({1000, 1000});
    // The half keeps the values from being whole, so they use the " %9.4f" cells of 10 characters.
    // A million of them need about 10 million characters, well over twice the limit.
    for (long i = 0; i < 1000000; ++i) m->data()[i] = i + 0.5;
    const std::string text = obj2str(za_obj(zelv::ZA_DOUBLE, m), 80);
    const std::string marker = "\n\n  ...\n";
    // This has to be an ASSERT: with a text shorter than the marker, the unsigned subtraction
    // below would wrap and substr would throw.
    ASSERT_GT(text.size(), 4194304u);
    // The cut need not fall exactly on the limit. The text may run over by up to 100 characters,
    // plus the 8 of the marker.
    EXPECT_LE(text.size(), 4194304u + 100 + marker.size());
    EXPECT_EQ(text.substr(text.size() - marker.size()), marker);
    // find returns the first match, so finding the marker at the very end also proves that it
    // occurs just once.
    EXPECT_EQ(text.find(marker), text.size() - marker.size());
}

TEST(Entries, ConsoleTextIsTheSameForEveryThreshold) {
    format_scope scope(zelv::fmt_short, loose);
    auto* m = new zelv::matrix<double>({3, 30});
    // Most square roots are not whole, so the floating display is used. Its 30 columns at 8 per
    // block make four blocks, which gives the console version several places to flush.
    for (long i = 0; i < 90; ++i) m->data()[i] = std::sqrt(double(i));
    const za_obj wide(zelv::ZA_DOUBLE, m);
    const std::string expected = obj2str(wide, 80);
    // The thresholds cover a negative value, zero, one smaller than a single 10-character cell and
    // one larger than the whole text.
    for (long threshold : {-1L, 0L, 7L, 1048576L}) {
        std::ostringstream out;
        obj2console(out, wide, 80, threshold);
        EXPECT_EQ(out.str(), expected) << threshold;
    }
}

TEST(Entries, ValueThatCannotBeShownGivesOneLine) {
    // Invalid UTF-8 fails while measuring the text; the display says so in one line, and the
    // caller goes on.
    const za_obj bad(std::vector<std::string>{"ok", "\xFF\xFE"}, 1, 2);
    // The line stands alone: no type header such as "1x2 string" comes before it, even though the
    // first element is valid.
    const std::string line = "  (该值无法显示)\n";
    // The same line is expected in both spacings, so loose adds no blank lines around it.
    for (int spacing : {compact, loose}) {
        format_scope scope(zelv::fmt_short, spacing);
        EXPECT_EQ(obj2str(bad, 80), line);
        std::ostringstream out;
        obj2console(out, bad, 80, 1048576);
        EXPECT_EQ(out.str(), line);
    }
    format_scope scope(zelv::fmt_short, compact);
    // 0xC3 starts a two-byte UTF-8 sequence and nothing follows it, so a string scalar is covered
    // as well as an array.
    EXPECT_EQ(obj2str(za_obj("\xC3"), 80), line);
}

// Only the end of the text is compared, so whatever precedes the notice for a default-constructed
// value is left open.
TEST(Entries, ValuesWithoutDisplayShowTheNotice) {
    format_scope scope(zelv::fmt_short, compact);
    const std::string text = obj2str(za_obj(), 80);
    const std::string notice = "  (暂不支持该类数据的输出)\n";
    ASSERT_GE(text.size(), notice.size());
    EXPECT_EQ(text.substr(text.size() - notice.size()), notice);
}

}  // namespace

namespace {

// Collects what the display hands to the kernel's streams.
struct kernel_streams {
    // The callback is a static function without an object, so what it records has to live in
    // static members.
    static inline std::vector<std::string> out, err;
    static inline int flushes = 0;
    // For the write keys, arg points to a std::string. Its contents are copied into the list, so
    // the record does not depend on how long the caller keeps that string. Both flush keys raise
    // one counter, which therefore cannot tell the two streams apart.
    static void* f2k(const std::string& key, void* arg) {
        if (key == "write_to_cout") out.push_back(*static_cast<std::string*>(arg));
        else if (key == "write_to_cerr") err.push_back(*static_cast<std::string*>(arg));
        else if (key == "flush_cout" || key == "flush_cerr") ++flushes;
        return nullptr;
    }
    // The statics outlive each object, so they are emptied before the callback is registered. Two
    // objects alive at once would share the same records.
    kernel_streams() {
        out.clear();
        err.clear();
        flushes = 0;
        zelv::global::set_core_query_function(&f2k, nullptr);
    }
    // Registers null instead of bringing back an earlier callback. The recorded pieces stay until
    // the next object clears them.
    ~kernel_streams() { zelv::global::set_core_query_function(nullptr, nullptr); }
    static std::string joined(const std::vector<std::string>& pieces) {
        std::string s;
        for (const auto& p : pieces) s += p;
        return s;
    }
};

// The template argument picks the stream: 1 writes to the cout key and 2 to the cerr key. The
// pieces joined together must equal the text from obj2str.
TEST(Entries, SafeConsoleSendsToKernelStreams) {
    format_scope scope(zelv::fmt_short, loose);
    const za_obj value = row<double>({1.5, 2.5, 3.5});
    const std::string expected = obj2str(value, 80);
    {
        kernel_streams streams;
        zelv::internal::obj2console_safe<1>(value, 80, 1048576);
        // With a threshold far above the text length, the whole text arrives in a single piece.
        EXPECT_EQ(kernel_streams::out, std::vector<std::string>{expected});
        EXPECT_TRUE(kernel_streams::err.empty());
        EXPECT_EQ(kernel_streams::flushes, 1);
    }
    {
        // Threshold 0: every write goes out at once, and the last flush still happens.
        kernel_streams streams;
        zelv::internal::obj2console_safe<2>(value, 80, 0);
        EXPECT_TRUE(kernel_streams::out.empty());
        EXPECT_GT(kernel_streams::err.size(), 2u);
        // The closing flush has nothing left to send and still makes a write, so the last piece is
        // empty.
        EXPECT_EQ(kernel_streams::err.back(), "");
        EXPECT_EQ(kernel_streams::joined(kernel_streams::err), expected);
    }
}

TEST(Entries, StridedViewsShowTheirOwnElements) {
    format_scope scope(zelv::fmt_short, compact);
    // A 4x6 array viewed as its 2x3 sub-block of every other row and column.
    zelv::matrix<double> base({4, 6});
    // Each value is its own index plus 0.25, so the printed number tells which element was read.
    for (long i = 0; i < 24; ++i) base.data()[i] = i + 0.25;
    // The arguments are 2 rows, 3 columns, start 0, 8 between columns and 2 between rows. Element
    // (r,c) is at 2r + 8c, so the first row reads indexes 0, 8 and 16, and the second 2, 10 and
    // 18.
    const za_obj view(zelv::ZA_DOUBLE, new zelv::matrix<double>(base.view(2, 3, 0, 8, 2)));
    EXPECT_EQ(obj2str(view, 80), "    0.2500    8.2500   16.2500\n    2.2500   10.2500   18.2500\n");
    // Pages of a strided 3-d view: element (0,0,p) at offset 12p.
    const za_obj pages(zelv::ZA_DOUBLE, new zelv::matrix<double>(base.view({1, 2, 2}, {1, 4, 12}, 1)));
    // The view starts at index 1, so element (0,c,p) is at 1 + 4c + 12p: indexes 1 and 5 on the
    // first page, 13 and 17 on the second.
    EXPECT_EQ(obj2str(pages, 80), "(:,:,1) = \n    1.2500    5.2500\n(:,:,2) = \n   13.2500   17.2500\n");
    zelv::matrix<int> ints({3, 3});
    for (int i = 0; i < 9; ++i) ints.data()[i] = i;
    // The diagonal of a 3x3 array steps by 4, one column plus one row, which gives 0, 4 and 8.
    const za_obj diag(zelv::ZA_INT32, new zelv::matrix<int>(ints.diag()));
    EXPECT_EQ(obj2str(diag, 80), "  3x1 int32\n   0\n   4\n   8\n");
    // Whole-valued strided doubles take the integer display with their own elements.
    zelv::matrix<double> whole({2, 2});
    for (int i = 0; i < 4; ++i) whole.data()[i] = i * 10;
    // Starting at index 1 with a column step of 2 reads indexes 1 and 3, which hold 10 and 30.
    const za_obj second_row(zelv::ZA_DOUBLE, new zelv::matrix<double>(whole.view(1, 2, 1, 2, 1)));
    EXPECT_EQ(obj2str(second_row, 80), "   10   30\n");
}

TEST(Entries, LongCharRowIsCutNearTheLimit) {
    format_scope scope(zelv::fmt_short, compact);
    // A single row of 6 million characters passes the limit without any line end in it, so the cut
    // has to fall inside the row.
    const std::string text(6000000, 'x');
    const std::string shown = obj2str(chars(text.c_str()), 80);
    EXPECT_LT(shown.size(), 4194304u + 10000u);
    EXPECT_EQ(shown.substr(shown.size() - 8), "\n\n  ...\n");
}

}  // namespace

#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/structure.hpp>

namespace {

TEST(Entries, ValuesThatAreNotArrays) {
    const zelv::function_handle fh(zelv::FH_BUILTIN, "sin");
    const za_obj handle(fh);
    // The structure is given to st below and not deleted here. It is still read through s in the
    // loop, so it must stay alive and unchanged as long as st is in use.
    auto* s = new zelv::structure();
    s->set_field("a", new za_obj(1.5));
    const za_obj st(zelv::ZA_STRUCT, s);
    for (int spacing : {compact, loose}) {
        format_scope scope(zelv::fmt_short, spacing);
        const bool is_loose = spacing == loose;
        const std::string blank = is_loose ? "\n" : "";
        const std::string fh_header = blank + "  " + handle.brief_type_str() + "\n" + blank;
        // When loose, the parts are a blank line, the header, a blank line, the value and a blank
        // line. When compact, blank is empty and just the two text lines remain.
        EXPECT_EQ(obj2str(handle, 80), fh_header + "    " + fh.to_string() + "\n" + blank);
        // A struct shows its own text between the header and spacing lines.
        const std::string st_header = blank + "  " + st.brief_type_str() + "\n" + blank;
        // No line end is added after the struct's own text, because that text brings its own. It
        // also takes the spacing as an argument.
        EXPECT_EQ(obj2str(st, 80), st_header + s->to_string(is_loose) + blank);
    }
    format_scope scope(zelv::fmt_short, compact);
    EXPECT_EQ(obj2str_one_line(handle), fh.to_string());
    EXPECT_EQ(obj2str_one_line(st), "[1x1 struct]");
}

}  // namespace
