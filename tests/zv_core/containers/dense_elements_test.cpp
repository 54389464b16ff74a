// Dense arrays of strings, values and property records: copies, views and resizing.

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <gtest/gtest.h>

#include <complex>
#include <stdexcept>

using namespace zelv;

namespace {

using strings = matrix<std::string>;
using cells = matrix<std::shared_ptr<za_obj>>;
using records = matrix<std::shared_ptr<prop_data>>;

// Compared with what() character by character, so it has to change together with the library's
// message.
const char* const guard = "matrix<T>::conservative_resize() 仅对标准格式有效。";

// Dense arrays only hold and compare record pointers; any object can stand behind one.
std::shared_ptr<prop_data> record_stub()
{
    // The aliasing constructor shares ownership of the int while exposing another pointer type.
    // The last release therefore deletes an int, and the exposed pointer must never be
    // dereferenced.
    auto owner = std::make_shared<int>(0);
    return std::shared_ptr<prop_data>(owner, reinterpret_cast<prop_data*>(owner.get()));
}

// Storage is column by column, so the columns are a b, c d and e f, and s(i, j) is s[i + 2 * j].
strings letters_2x3()
{
    strings s(2, 3);
    const char* v[] = {"a", "b", "c", "d", "e", "f"};
    for (long i = 0; i < 6; ++i) s[i] = v[i];
    return s;
}

bool is_empty_double(std::shared_ptr<za_obj> const& v)
{
    return v && v->type() == ZA_DOUBLE && v->payload<matrix<double>>().size() == 0;
}

}  // namespace

TEST(DenseElements, StringConservativeResize)
{
    strings s = letters_2x3();
    std::string const* block = s.data();
    // Resizing to the present size, in either form, must not move the elements to another block.
    s.conservative_resize(2, 3);
    s.conservative_resize(std::vector<long>{2, 3});
    EXPECT_EQ(s.data(), block);

    // Elements keep their row and column, not their linear index: "c" at (0, 1) moves from index 2
    // to index 3. Row 2 is new and holds empty strings.
    s.conservative_resize(3, 2);
    EXPECT_EQ(s.dim_vec(), (std::vector<long>{3, 2}));
    EXPECT_EQ(s(0, 0), "a");
    EXPECT_EQ(s(1, 0), "b");
    EXPECT_EQ(s(0, 1), "c");
    EXPECT_EQ(s(1, 1), "d");
    EXPECT_EQ(s(2, 0), "");
    EXPECT_EQ(s(2, 1), "");

    strings t = letters_2x3();
    // A trailing extent of 1 is dropped from the dimensions and from the strides.
    t.conservative_resize(std::vector<long>{2, 3, 1});
    EXPECT_EQ(t.dim_vec(), (std::vector<long>{2, 3}));
    EXPECT_EQ(t.stride_vec().size(), 2u);
    EXPECT_EQ(t(1, 2), "f");

    strings u = letters_2x3();
    // An empty size vector means 1 x 1, and a single extent n means n x 1.
    u.conservative_resize(std::vector<long>{});
    EXPECT_EQ(u.dim_vec(), (std::vector<long>{1, 1}));
    EXPECT_EQ(u[0], "a");
    strings w = letters_2x3();
    w.conservative_resize(std::vector<long>{5});
    EXPECT_EQ(w.dim_vec(), (std::vector<long>{5, 1}));
    EXPECT_EQ(w[1], "b");
    // Linear index 2 held "c", which belonged to column 1 and is cut off; the new row 2 of column
    // 0 is empty.
    EXPECT_EQ(w[2], "");
}

TEST(DenseElements, NegativeExtentsChangeNothing)
{
    strings s = letters_2x3();
    // A negative extent is ignored without an exception, even when the other extent is valid.
    s.conservative_resize(-1, 3);
    s.conservative_resize(std::vector<long>{2, -3});
    EXPECT_EQ(s.dim_vec(), (std::vector<long>{2, 3}));
    EXPECT_EQ(s[5], "f");
}

TEST(DenseElements, StandardFormatGuard)
{
    struct Case {
        const char* what;
        strings (*make)(strings const&);
    };
    // Three ways to leave the standard format: a block shared with src, strides that do not run
    // column by column (2 * i + j here), and a start after the first element, which picks b, d and
    // f.
    const Case cases[] = {
        {"second holder", [](strings const& s) { return s.dup(true); }},
        {"strided view", [](strings const& s) { return s.view(std::vector<long>{2, 2}, {2, 1}, 0); }},
        {"offset view", [](strings const& s) { return s.view(std::vector<long>{1, 3}, {1, 2}, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stays alive through the checks, since in the first case it is the other holder of the
        // block.
        strings src = letters_2x3();
        strings v = c.make(src);
        auto const dims = v.dim_vec();
        try {
            v.conservative_resize(4, 4);
            ADD_FAILURE() << "no guard";
        } catch (std::runtime_error const& e) {
            EXPECT_STREQ(e.what(), guard);
        }
        EXPECT_THROW(v.conservative_resize(std::vector<long>{4, 4}), std::runtime_error);
        EXPECT_THROW(v.conservative_resize(std::vector<long>{4, 4}, std::string("x")), std::runtime_error);
        // The check must come before any change, so three refused calls leave the size as it was.
        EXPECT_EQ(v.dim_vec(), dims);
    }
}

TEST(DenseElements, CellTwoDimensionalResizeKeepsFirstPage)
{
    // The two-index form reduces four pages to the first one. Its cells keep their very objects,
    // while columns 3 and 4 are new.
    cells c(std::vector<long>{2, 3, 4});
    auto first = c(1, 2, 0);
    c.conservative_resize(2, 5);
    EXPECT_EQ(c.dim_vec(), (std::vector<long>{2, 5}));
    EXPECT_EQ(c(1, 2).get(), first.get());
    for (long j = 3; j < 5; ++j) {
        EXPECT_TRUE(is_empty_double(c(0, j)));
        EXPECT_TRUE(is_empty_double(c(1, j)));
        // Each new cell needs an object of its own, otherwise changing one would change its
        // neighbour.
        EXPECT_NE(c(0, j).get(), c(1, j).get());
    }
}

TEST(DenseElements, FillValues)
{
    records r(2, 3);
    auto fill = record_stub();
    // The second page starts at index 6. Records are filled with the same pointer, and the old
    // null elements are left alone.
    r.conservative_resize(std::vector<long>{2, 3, 2}, fill);
    EXPECT_EQ(r.dim_vec(), (std::vector<long>{2, 3, 2}));
    for (long i = 0; i < 6; ++i) {
        EXPECT_EQ(r[i], nullptr);
        EXPECT_EQ(r[6 + i], fill);
    }

    cells c(1, 1);
    auto v = std::make_shared<za_obj>(4.0);
    c.conservative_resize(std::vector<long>{1, 3}, v);
    // Cells treat the fill differently: each new cell gets its own object, and these share the
    // payload of v.
    EXPECT_NE(c[1].get(), v.get());
    EXPECT_NE(c[1].get(), c[2].get());
    EXPECT_EQ(c[1]->payload_ptr(), v->payload_ptr());
}

TEST(DenseElements, ResizeReusesOnlyAPrivateBlock)
{
    strings s = letters_2x3();
    std::string const* block = s.data();
    // Six elements fit the same block, so plain resize keeps linear order: "e" stays at index 4,
    // unlike in conservative_resize.
    s.resize(std::vector<long>{3, 2});
    EXPECT_EQ(s.data(), block);
    EXPECT_EQ(s[4], "e");

    strings t = letters_2x3();
    // With a second holder, t must take a fresh block, whose strings are empty, so that other
    // keeps its contents and size.
    strings other = t.dup(true);
    t.resize(std::vector<long>{3, 2});
    EXPECT_EQ(t[0], "");
    EXPECT_EQ(other[0], "a");
    EXPECT_EQ(other.dim_vec(), (std::vector<long>{2, 3}));
}

TEST(DenseElements, CopiesAndCompactCopies)
{
    strings s = letters_2x3();
    // Offset 2 with strides 1 and 2 selects the last two columns: (1, 1) is index 2 + 1 + 2 = 5,
    // "f".
    strings v = s.view(std::vector<long>{2, 2}, {1, 2}, 2);
    strings copy(v);
    EXPECT_EQ(copy(0, 0), "c");
    EXPECT_EQ(copy(1, 1), "f");
    copy(0, 0) = "z";
    EXPECT_EQ(s[2], "c");

    cells c(2, 2);
    cells cc(c);
    // Copying a cell array makes new objects over shared payloads, whereas contiguous() below only
    // rearranges and keeps the same object pointers.
    EXPECT_NE(cc[0].get(), c[0].get());
    EXPECT_EQ(cc[0]->payload_ptr(), c[0]->payload_ptr());
    cells strided = c.view(std::vector<long>{1, 2}, {2, 1}, 0);
    cells compact = strided.contiguous();
    EXPECT_EQ(compact[0].get(), c[0].get());
    EXPECT_EQ(compact[1].get(), c[1].get());

    // A negative extent in the constructor becomes 0, and an empty array has no block, also after
    // contiguous().
    strings none(-1, 3);
    EXPECT_EQ(none.dim_vec(), (std::vector<long>{0, 3}));
    EXPECT_EQ(none.data(), nullptr);
    strings none2 = none.contiguous();
    EXPECT_EQ(none2.dim_vec(), (std::vector<long>{0, 3}));
    EXPECT_EQ(none2.data(), nullptr);
}

template <class T>
class NumericTwoDimensionalResize : public ::testing::Test {};

using numeric_types = ::testing::Types<double, unsigned short, unsigned int, std::complex<double>>;
TYPED_TEST_SUITE(NumericTwoDimensionalResize, numeric_types);

TYPED_TEST(NumericTwoDimensionalResize, KeepsOverlapAndZeroFills)
{
    using T = TypeParam;
    // Filled with 1 to 12 over two pages. The resize keeps the 2 x 2 overlap of page 0, so (0, 1)
    // still reads 3 although it moved from index 2 to 3.
    matrix<T> m(std::vector<long>{2, 3, 2});
    for (long i = 0; i < m.size(); ++i) m[i] = static_cast<T>(i + 1);
    m.conservative_resize(3, 2);
    EXPECT_EQ(m.dim_vec(), (std::vector<long>{3, 2}));
    EXPECT_EQ(m.stride_vec(), (std::vector<long>{1, 3}));
    EXPECT_EQ(m(0, 0), static_cast<T>(1));
    EXPECT_EQ(m(1, 0), static_cast<T>(2));
    EXPECT_EQ(m(0, 1), static_cast<T>(3));
    EXPECT_EQ(m(1, 1), static_cast<T>(4));
    EXPECT_EQ(m(2, 0), T{});
    EXPECT_EQ(m(2, 1), T{});
}

TEST(DenseElements, CalendarElementsGrowWithZeroElements)
{
    // Structured elements have to be zeroed field by field in the three new places, as the numbers
    // above are.
    matrix<za_calendar_duration_elem> m(1, 1);
    m.conservative_resize(2, 2);
    EXPECT_EQ(m.size(), 4);
    for (long i = 0; i < 4; ++i) {
        auto const& e = m[i];
        EXPECT_TRUE(e.years == 0 && e.quarters == 0 && e.months == 0 && e.weeks == 0 && e.days == 0 &&
                    e.hours == 0 && e.minutes == 0 && e.seconds == 0.0);
    }
}
