// The column layout of text matrices in its three alignments.
#include "display_fixture.hpp"

#include "display/display_kernels.hpp"

#include <gtest/gtest.h>

using namespace zv_test;
using namespace zelv::internal;

namespace {

// Runs the layout through a writer of its own with the text sink, so the result holds this one
// matrix and nothing written before it.
std::string laid_out(const zelv::matrix<std::string>& texts, long width, const char* prefix, const char* suffix,
                     CellAlign align) {
    DisplayWriter w(DisplayWriter::sink::text, 4194304);
    print_text_matrix(w, texts, width, prefix, suffix, align);
    return w.text();
}

zelv::matrix<std::string> two_by_three() {
    // rows (a, bb, ccc) and (dddd, e, f)
    zelv::matrix<std::string> t({2, 3});
    // Storage runs down the columns: the first two texts form column 1, the next two column 2, the
    // last two column 3.
    const char* v[] = {"a", "dddd", "bb", "e", "ccc", "f"};
    for (int i = 0; i < 6; ++i) t.data()[i] = v[i];
    return t;
}

TEST(TextMatrix, AlignmentsAndBlocks) {
    format_scope scope(zelv::fmt_short, compact);
    struct Case {
        CellAlign align;
        const char* prefix;
        const char* suffix;
        long width;
        std::string expected;
    };
    // The third column would need another 4 + 3 + 2 = 9, making 27. Column headings appear only
    // when the matrix is split, so width 80 shows none, and width 0 still places one column in
    // each block.
    const Case cases[] = {
        // column widths 4, 2, 3 plus brackets and indent: 10 + 8 fit in 20, the third column does not
        {pad_after, "\"", "\"", 20,
         "  列 1 -- 2\n    \"a\"       \"bb\"\n    \"dddd\"    \"e\" \n  列 3\n    \"ccc\"\n    \"f\"  \n"},
        {pad_inside, "{", "}", 20, "  列 1 -- 2\n    {a   }    {bb}\n    {dddd}    {e }\n  列 3\n    {ccc}\n    {f  }\n"},
        {pad_before, "", "", 80, "       a    bb    ccc\n    dddd     e      f\n"},
        {pad_after, "", "", 0, "  列 1\n    a   \n    dddd\n  列 2\n    bb\n    e \n  列 3\n    ccc\n    f  \n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(laid_out(two_by_three(), c.width, c.prefix, c.suffix, c.align), c.expected) << c.align;
}

TEST(TextMatrix, EmptyWritesNothing) {
    // Loose spacing is chosen so that a stray blank line written for an empty matrix would show
    // up.
    format_scope scope(zelv::fmt_short, loose);
    EXPECT_EQ(laid_out(zelv::matrix<std::string>({0, 3}), 80, "", "", pad_after), "");
    EXPECT_EQ(laid_out(zelv::matrix<std::string>({2, 0, 2}), 80, "", "", pad_after), "");
}

TEST(TextMatrix, WideCharactersPadByColumns) {
    format_scope scope(zelv::fmt_short, compact);
    zelv::matrix<std::string> t({2, 1});
    t.data()[0] = "\xE4\xB8\xAD";  // one character, two columns
    t.data()[1] = "abc";
    // The character takes three bytes but two columns. Next to "abc" it therefore gets one blank,
    // whereas padding by byte count would add none.
    EXPECT_EQ(laid_out(t, 80, "{", "}", pad_inside), "    {\xE4\xB8\xAD }\n    {abc}\n");
    EXPECT_EQ(laid_out(t, 80, "", "", pad_before), "     \xE4\xB8\xAD\n    abc\n");
}

}  // namespace
