// Struct arrays: fields, resizing, copies and display text.

#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zelv;

namespace {

// Drives a struct array through its public calls and reads back dimensions, field names, values
// and holder addresses. Doubles go in through num, which wraps each one in a fresh holder, and
// come out through first_double or is_empty_double. Equal holder pointers mean the very same
// element, while equal payload_ptr results mean two holders over one block of data. Each test
// builds its own structs, so the tests can run in any order. Where a test resizes a struct and
// then looks into a field, it fetches the table pointer again first.
std::shared_ptr<za_obj> num(double v) { return std::make_shared<za_obj>(v); }

// Needs a double payload with at least one element; a 0x0 empty has to go through is_empty_double
// instead.
double first_double(za_obj const& v) { return v.payload<matrix<double>>()[0]; }

// Null and the type are checked first, because the payload may be read as a double matrix only
// once the type is known. Both dimensions must be 0, so a 0x1 value does not count as empty.
bool is_empty_double(std::shared_ptr<za_obj> const& v)
{
    return v && v->type() == ZA_DOUBLE && v->payload<matrix<double>>().rows() == 0 &&
           v->payload<matrix<double>>().cols() == 0;
}

}  // namespace

TEST(Structure, DimsNormalisation)
{
    struct Case {
        std::vector<long> in, out;
    };
    // Each pair is the input and the expected dimensions: padded with 1 to at least two, negatives
    // raised to 0, and ones after the second dimension dropped from the end. An inner 1 stays, so
    // {2, 1, 3, 1} gives {2, 1, 3}.
    const Case cases[] = {{{}, {1, 1}},        {{5}, {5, 1}},          {{2, 3, 1}, {2, 3}},
                          {{2, 3, 1, 1}, {2, 3}}, {{1, 1, 1}, {1, 1}}, {{2, 1, 3, 1}, {2, 1, 3}},
                          {{-2, 4}, {0, 4}},   {{2, -1}, {2, 0}}};
    for (const auto& c : cases) {
        structure s(c.in);
        EXPECT_EQ(s.dim_vec(), c.out);
        // Starts from a default 1x1 struct, so resize has to normalise exactly as the constructor
        // does.
        structure r;
        r.resize(c.in);
        EXPECT_EQ(r.dim_vec(), c.out);
    }
    EXPECT_TRUE(structure(std::vector<long>{2, -1}).is_empty());
    EXPECT_FALSE(structure().is_empty());
    EXPECT_TRUE(structure().is_scalar());
    EXPECT_FALSE(structure(std::vector<long>{1, 1, 2}).is_scalar());
    EXPECT_EQ(structure(std::vector<long>{2, 1, 3}).pages(), 3);
    // A dimension past the stored ones reads as 1.
    EXPECT_EQ(structure(2, 3).dim(7), 1);
    structure neg(-1, 3);
    EXPECT_EQ(neg.dim_vec(), (std::vector<long>{0, 3}));
    // The table takes the normalised 0x3, not the -1 that was passed in.
    EXPECT_EQ(neg.create_field_table("f")->dim_vec(), neg.dim_vec());
}

TEST(Structure, SetAndGetFields)
{
    structure empty(0, 0);
    // A 0x0 struct has nowhere to put the value, yet the field name is still registered and
    // reading it gives null.
    empty.set_field("a", num(1), true);
    EXPECT_TRUE(empty.isfield("a"));
    EXPECT_EQ(empty.nfields(), 1);
    EXPECT_EQ(empty.get_field("a"), nullptr);
    // Adopted and freed although there is no element to store it in.
    struct tracked : zelv::extern_obj_base {
        // Points at a local of the test, which must outlive the holder because the destructor
        // writes through it.
        bool* gone;
        explicit tracked(bool* g) : gone(g) {}
        ~tracked() override { *gone = true; }
    };
    bool gone = false;
    empty.set_field("b", new za_obj(static_cast<const zelv::extern_obj_base*>(new tracked(&gone))));
    EXPECT_TRUE(gone);

    structure s;
    s.set_field("x", num(1), true);
    s.set_field("y", num(2), true);
    // Setting an existing field replaces its value and keeps its place in the order, so x stays
    // ahead of y.
    s.set_field("x", num(3), true);
    EXPECT_EQ(s.fieldnames(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(first_double(*s.get_field("x")), 3.0);
    EXPECT_EQ(s.get_field("missing"), nullptr);
    EXPECT_EQ(s.get_field_table("missing"), nullptr);
    // The raw pointer overload takes ownership, so the test must not delete the object.
    s.set_field("z", new za_obj(4.0));
    EXPECT_EQ(first_double(*s.get_field("z")), 4.0);
}

TEST(Structure, SetFieldCopyFlag)
{
    auto shared = num(1);
    structure a;
    // With the flag false the struct stores the caller's own holder, so later changes through
    // either are seen by both.
    a.set_field("v", shared, false);
    EXPECT_EQ(a.get_field("v").get(), shared.get());

    structure b;
    b.set_field("v", shared, true);
    EXPECT_NE(b.get_field("v").get(), shared.get());
    // Gives this holder a payload of its own before the write; otherwise the 9 could reach b
    // through data the two holders share. a still sees it because it has the same holder.
    shared->copy_on_write(false);
    shared->payload<matrix<double>>()[0] = 9;
    EXPECT_EQ(first_double(*a.get_field("v")), 9.0);
    EXPECT_EQ(first_double(*b.get_field("v")), 1.0);
}

TEST(Structure, CreateFieldPositions)
{
    structure s;
    s.create_field_table("b");
    s.create_field_table("c");
    // Positions are clamped: -3 puts the field first and 99 puts it last.
    s.create_field_table_at(-3, "a");
    s.create_field_table_at(99, "z");
    s.create_field_table_at(0, "c");  // exists: does not move
    EXPECT_EQ(s.fieldnames(), (std::vector<std::string>{"a", "b", "c", "z"}));
    // The new field goes in front of the one now at position 2, so m lands between b and c.
    s.create_field_table_at(2, "m");
    EXPECT_EQ(s.fieldnames(), (std::vector<std::string>{"a", "b", "m", "c", "z"}));

    structure q(2, 2);
    auto* t = q.create_field_table("f");
    ASSERT_EQ(t->size(), 4);
    for (long i = 0; i < 4; ++i) {
        EXPECT_TRUE(is_empty_double((*t)[i]));
        // Compares each pair of elements: a single empty shared by several would let a change to
        // one show up in the others.
        for (long j = 0; j < i; ++j) EXPECT_NE((*t)[i].get(), (*t)[j].get());
    }
}

TEST(Structure, RenameAndRemove)
{
    structure s;
    s.set_field("a", num(1), true);
    s.set_field("b", num(2), true);
    // Positions 5 and -1 are out of range and position 0 already has the name a, so all three
    // calls must leave the names alone.
    s.rename_field(5, "q");
    s.rename_field(-1, "q");
    s.rename_field(0, "a");
    s.remove_field("nope");
    EXPECT_EQ(s.fieldnames(), (std::vector<std::string>{"a", "b"}));
    // The target name is taken: the renamed field survives and the old b is dropped. The value 1.0
    // tells which of the two remained.
    s.rename_field(0, "b");
    EXPECT_EQ(s.fieldnames(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(first_double(*s.get_field("b")), 1.0);
    s.rename_field(0, "c");
    EXPECT_EQ(s.fieldnames(), (std::vector<std::string>{"c"}));
    // Lookup has to follow the rename, with the new name found and the old one gone.
    EXPECT_TRUE(s.isfield("c"));
    EXPECT_FALSE(s.isfield("b"));
    s.remove_field("c");
    EXPECT_TRUE(s.is_no_fields());
}

TEST(Structure, ResizeKeepsOrLosesValues)
{
    structure s(3, 2);
    auto* t = s.create_field_table("f");
    for (long i = 0; i < 6; ++i) (*t)[i] = num(i);
    // Six elements before and after, so values keep their linear position while their subscripts
    // change: the value 2 moves from (2, 0) to (0, 1).
    s.resize(2, 3);
    t = s.get_field_table("f");
    EXPECT_EQ(t->dim_vec(), (std::vector<long>{2, 3}));
    for (long i = 0; i < 6; ++i) EXPECT_EQ(first_double(*(*t)[i]), i);
    // The count goes from 6 to 16, and plain resize then drops all the values; conservative_resize
    // is the call that keeps them.
    s.resize(4, 4);
    t = s.get_field_table("f");
    for (long i = 0; i < 16; ++i) EXPECT_TRUE(is_empty_double((*t)[i]));
}

TEST(Structure, ConservativeResizeKeepsSubscripts)
{
    structure s(2, 2);
    auto* t = s.create_field_table("f");
    for (long i = 0; i < 4; ++i) (*t)[i] = num(i + 1);
    // Holding the element lets its address be compared after the resize, and keeps that address
    // from being reused by a new object.
    auto keep = (*t)[3];
    s.conservative_resize(4, 4);
    t = s.get_field_table("f");
    EXPECT_EQ(s.dim_vec(), (std::vector<long>{4, 4}));
    EXPECT_EQ(t->dim_vec(), (std::vector<long>{4, 4}));
    EXPECT_EQ(first_double(*(*t)(0, 0)), 1.0);
    EXPECT_EQ(first_double(*(*t)(1, 0)), 2.0);
    // Storage runs down the columns, so the value 3 sat at linear index 2 of the 2x2 array and has
    // to move to index 4 of the 4x4 one to stay at (0, 1).
    EXPECT_EQ(first_double(*(*t)(0, 1)), 3.0);
    EXPECT_EQ((*t)(1, 1).get(), keep.get());  // the same holder, not a copy
    EXPECT_TRUE(is_empty_double((*t)(3, 3)));
}

TEST(Structure, FieldLookupAmongSimilarNames)
{
    // Names of one length differing in one letter, prefixes of each other, and long names; structs
    // of every count of fields on both sides of the hashed index.
    const std::vector<std::string> names = {"ab", "ac", "ba", "a", "abc", "abd", "b",
                                            "field_with_a_long_name_1", "field_with_a_long_name_2",
                                            "ca", "cb", "aa"};
    // Near misses of the stored names: empty, other case, a trailing space, one letter longer, or
    // a bare prefix such as "c" of "ca".
    const std::vector<std::string> absent = {"", "ad", "abcd", "field_with_a_long_name_3", "c", "A", "ab "};
    // Only the first n names are added, so the remaining ones must be reported missing at each
    // size from 1 to 12.
    for (std::size_t n = 1; n <= names.size(); ++n) {
        structure s;
        for (std::size_t i = 0; i < n; ++i) s.set_field(names[i], num(static_cast<double>(i)), true);
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto const* t = s.get_field_table(names[i]);
            auto const* v = s.find_field_table(std::string_view(names[i]));
            if (i < n) {
                ASSERT_NE(t, nullptr) << n << " " << names[i];
                EXPECT_EQ(t, v);
                // Field i holds the value i, so a lookup that lands on a neighbouring field is
                // caught.
                EXPECT_EQ(first_double(*(*t)[0]), static_cast<double>(i)) << n << " " << names[i];
            } else {
                EXPECT_EQ(t, nullptr) << n << " " << names[i];
                EXPECT_EQ(v, nullptr) << n << " " << names[i];
            }
        }
        for (auto const& name : absent) {
            EXPECT_EQ(s.get_field_table(name), nullptr) << n << " '" << name << "'";
            EXPECT_EQ(s.find_field_table(name), nullptr) << n << " '" << name << "'";
        }
    }
}

TEST(Structure, GrowthAlongAVectorGivesNewElementsEmptiesOfTheirOwn)
{
    // Row, column and 2-D arrays growing along their storage order; a stale value and an empty
    // held elsewhere left in a table's spare room never become elements.
    struct Case {
        long r0, c0, r1, c1, r2, c2;
    };
    for (Case c : {Case{1, 3, 1, 4, 1, 9}, Case{3, 1, 4, 1, 9, 1}, Case{2, 2, 2, 3, 2, 6}, Case{1, 0, 1, 1, 1, 5}}) {
        structure s(c.r0, c.c0);
        auto* a = s.create_field_table("a");
        s.create_field_table("b");
        // Element counts at the three stages; 2x2 to 2x3 to 2x6 gives 4, 6 and 12.
        const long n0 = c.r0 * c.c0, n1 = c.r1 * c.c1, n2 = c.r2 * c.c2;
        std::vector<std::shared_ptr<za_obj>> kept;
        // The same holder goes into the table and into kept, so the end of the test can check
        // identity rather than just value.
        for (long i = 0; i < n0; ++i) kept.push_back((*a)[i] = num(static_cast<double>(i)));
        s.conservative_resize(c.r1, c.c1);
        a = s.get_field_table("a");
        // Must stop the test if it fails: the two writes below go past the table's size and are
        // valid only within its capacity. In each case n2 is at least n1 + 2, so both slots are
        // covered.
        ASSERT_GE(a->capacity(), n2) << c.r0 << "x" << c.c0;
        auto held = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), nullptr);
        a->data()[n1] = num(99);
        a->data()[n1 + 1] = held;
        s.conservative_resize(c.r2, c.c2);
        EXPECT_EQ(s.dim_vec(), (std::vector<long>{c.r2, c.c2}));
        for (char const* name : {"a", "b"}) {
            auto const* t = s.get_field_table(name);
            EXPECT_EQ(t->dim_vec(), (std::vector<long>{c.r2, c.c2})) << name;
            // Field a holds kept values in its first n0 elements, so its empties start there; b
            // was never given values and is empty from 0.
            for (long i = name[0] == 'a' ? n0 : 0; i < n2; ++i) {
                EXPECT_TRUE(is_empty_double((*t)[i])) << name << " " << i;
                // A count of 1 means nobody else holds the element; an empty handed to two slots
                // would show 2.
                EXPECT_EQ((*t)[i].use_count(), 1) << name << " " << i;
                EXPECT_NE((*t)[i].get(), held.get()) << name << " " << i;
            }
        }
        a = s.get_field_table("a");
        for (long i = 0; i < n0; ++i) EXPECT_EQ((*a)[i].get(), kept[static_cast<std::size_t>(i)].get());
    }
}

TEST(Structure, GrowthHandsTheGivenValueToItsElementAlone)
{
    // The value goes to element `at` of the one table named when the spare room takes the growth;
    // every other new element, in that table and the others, is an empty of its own. Growth the
    // spare room cannot take (rows of a 2-D array, a slot beyond the new elements) leaves the value
    // with the caller and the element empty.
    struct Case {
        long r0, c0, r1, c1, at;
        char const* field;
        bool taken;
    };
    // The value is taken when growth follows storage order and the slot is new: 2x2 to 2x3 adds
    // slots 4 and 5. The last three cases are refused, for added rows, a slot past the end, and a
    // slot that already existed.
    const Case cases[] = {{1, 3, 1, 4, 3, "a", true},  {3, 1, 4, 1, 3, "b", true},  {2, 2, 2, 3, 4, "a", true},
                          {2, 2, 2, 3, 5, "b", true},  {1, 2, 1, 6, 4, "a", true},  {1, 0, 1, 1, 0, "b", true},
                          {2, 2, 3, 2, 4, "a", false}, {1, 3, 1, 4, 4, "a", false}, {1, 3, 1, 4, 2, "a", false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.r0) + "x" + std::to_string(c.c0) + " -> " + std::to_string(c.r1) + "x" +
                     std::to_string(c.c1) + " at " + std::to_string(c.at) + " of " + c.field);
        structure s(c.r0, c.c0);
        auto* a = s.create_field_table("a");
        s.create_field_table("b");
        const long n1 = c.r1 * c.c1;
        for (long i = 0; i < c.r0 * c.c0; ++i) (*a)[i] = num(static_cast<double>(i));
        auto value = num(7);
        // Remembers the address, since the call empties value when it takes the holder.
        za_obj const* given = value.get();
        s.conservative_resize(c.r1, c.c1, s.get_field_table(c.field), c.at, value);
        EXPECT_EQ(s.dim_vec(), (std::vector<long>{c.r1, c.c1}));
        EXPECT_EQ(value == nullptr, c.taken);
        for (char const* name : {"a", "b"}) {
            auto const* t = s.get_field_table(name);
            EXPECT_EQ(t->dim_vec(), (std::vector<long>{c.r1, c.c1})) << name;
            for (long i = 0; i < n1; ++i) {
                auto const& e = (*t)[i];
                ASSERT_TRUE(e) << name << " " << i;
                EXPECT_EQ(e.use_count(), 1) << name << " " << i;
                // Splits the linear index by the new row count. For 2x2 to 3x2, index 3 is row 0
                // of column 1, which held 0 + 1 * 2 = 2 before the growth.
                long const r = i % c.r1, col = i / c.r1;
                if (c.taken && i == c.at && name[0] == c.field[0]) EXPECT_EQ(e.get(), given) << name << " " << i;
                else if (name[0] == 'a' && r < c.r0 && col < c.c0) EXPECT_EQ(first_double(*e), r + col * c.r0) << i;
                else EXPECT_TRUE(is_empty_double(e)) << name << " " << i;
                // The given holder may appear in its one slot and nowhere else, and not at all
                // when it was refused.
                EXPECT_TRUE(e.get() != given || (c.taken && i == c.at && name[0] == c.field[0])) << name << " " << i;
            }
        }
    }
}

TEST(Structure, FailedConservativeResizeLeavesStructUnchanged)
{
    structure s(2, 2);
    // The field that can be resized is created first and the failing one second, so a is the one
    // that would show a half-done resize.
    s.create_field_table("a");
    auto* b = s.create_field_table("b");
    auto a0 = (*s.get_field_table("a"))[0];
    // A second holder of b's block: b is no longer in standard format.
    auto extra = b->dup(true);
    EXPECT_THROW(s.conservative_resize(3, 3), std::runtime_error);
    EXPECT_EQ(s.dim_vec(), (std::vector<long>{2, 2}));
    EXPECT_EQ(s.get_field_table("a")->dim_vec(), (std::vector<long>{2, 2}));
    EXPECT_EQ((*s.get_field_table("a"))[0].get(), a0.get());
    EXPECT_EQ(s.get_field_table("b")->dim_vec(), (std::vector<long>{2, 2}));
}

TEST(Structure, FailedResizeLeavesStructUnchanged)
{
    // With a 64-bit long, 2^62 elements can be counted but their bytes cannot. The product 2^80
    // does not fit at all and its low 64 bits are zero, so an unchecked multiplication could pass
    // for an empty array.
    const std::vector<long> too_big[] = {{1L << 31, 1L << 31}, {1L << 40, 1L << 40}};
    for (const auto& dims : too_big) {
        structure s(2, 2);
        s.set_field("a", num(1), true);
        s.create_field_table("b");
        auto a0 = s.get_field("a");
        EXPECT_THROW(s.resize(dims), std::bad_alloc);
        EXPECT_THROW(s.conservative_resize(dims), std::bad_alloc);
        EXPECT_EQ(s.dim_vec(), (std::vector<long>{2, 2}));
        EXPECT_EQ(s.get_field_table("a")->dim_vec(), (std::vector<long>{2, 2}));
        EXPECT_EQ(s.get_field_table("b")->dim_vec(), (std::vector<long>{2, 2}));
        // The same holder must still be there, not an equal value rebuilt after the failure.
        EXPECT_EQ(s.get_field("a").get(), a0.get());
    }
}

TEST(Structure, CompressDims)
{
    structure s(std::vector<long>{2, 3, 2});
    s.create_field_table("f");
    // There are no trailing ones to drop, so the struct and its field table must both keep all
    // three dimensions.
    s.compress_dims();
    EXPECT_EQ(s.dim_vec(), (std::vector<long>{2, 3, 2}));
    EXPECT_EQ(s.get_field_table("f")->dim_vec(), (std::vector<long>{2, 3, 2}));
    structure one;
    one.compress_dims();
    EXPECT_EQ(one.dim_vec(), (std::vector<long>{1, 1}));
}

TEST(Structure, CopiesShareOnlyPayloads)
{
    structure src;
    src.set_field("a", num(1), true);
    // Copying makes new holders over the same payloads, so setting a field in the copy leaves the
    // source at 1.
    structure copy(src);
    EXPECT_NE(copy.get_field("a").get(), src.get_field("a").get());
    EXPECT_EQ(copy.get_field("a")->payload_ptr(), src.get_field("a")->payload_ptr());
    copy.set_field("a", num(5), true);
    EXPECT_EQ(first_double(*src.get_field("a")), 1.0);

    structure deep(src);
    // Goes one level further than the copy constructor and gives the field values payloads of
    // their own.
    deep.copy_on_write_each();
    EXPECT_NE(deep.get_field("a")->payload_ptr(), src.get_field("a")->payload_ptr());
    EXPECT_EQ(first_double(*deep.get_field("a")), 1.0);

    structure assigned;
    assigned = src;
    // Self-assignment must not clear the fields before they have been copied.
    assigned = assigned;
    EXPECT_EQ(assigned.fieldnames(), src.fieldnames());
    EXPECT_EQ(first_double(*assigned.get_field("a")), 1.0);
}

TEST(Structure, CopyOnWriteOfStructValues)
{
    struct Case {
        bool deep;
        bool field_payload_shared_after;
    };
    // Both kinds of copy separate the struct itself; only the deep one also separates the data
    // inside its fields.
    const Case cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        auto* p = new structure;
        p->set_field("a", num(1), true);
        za_obj v(ZA_STRUCT, p);
        za_obj w(v);
        EXPECT_EQ(v.payload_ptr(), w.payload_ptr());
        w.copy_on_write(c.deep);
        EXPECT_NE(v.payload_ptr(), w.payload_ptr());
        auto const& fv = *v.payload<structure>().get_field("a");
        auto const& fw = *w.payload<structure>().get_field("a");
        EXPECT_EQ(fv.payload_ptr() == fw.payload_ptr(), c.field_payload_shared_after);
        // Replaces the value in w's struct, which must leave v at 1 even when the field payloads
        // were still shared.
        w.payload<structure>().set_field("a", num(2), true);
        EXPECT_EQ(first_double(*v.payload<structure>().get_field("a")), 1.0);
    }
}

TEST(Structure, DisplayText)
{
    EXPECT_EQ(structure().to_string(true), "  （结构体不含任何字段）\n");
    EXPECT_EQ(structure(3, 0).to_string(false), "  （结构体不含任何字段）\n");

    structure s;
    s.set_field("a", num(1), true);
    s.set_field("beta", num(2), true);
    // Taken from the library's own one-line formatter, so the expected text does not depend on how
    // numbers are printed.
    std::string const one = internal::obj2str_one_line(za_obj(1.0));
    std::string const two = internal::obj2str_one_line(za_obj(2.0));
    // Names are right-aligned to the longest one behind four spaces: beta has 4 letters, so a gets
    // 7 spaces in front.
    EXPECT_EQ(s.to_string(true), "       a: " + one + "\n    beta: " + two + "\n");

    // With more than one element the text lists just the field names, without values.
    s.resize(1, 3);
    EXPECT_EQ(s.to_string(false), "  包含如下字段：\n       a\n    beta\n");

    structure t(2, 1);
    t.create_field_table("x");
    t.create_field_table("longname");
    // Passing true adds a blank line after the heading. The width is 4 + 8 for longname, which
    // puts 11 spaces before x.
    EXPECT_EQ(t.to_string(true), "  包含如下字段：\n\n           x\n    longname\n");

    structure bad;
    // The byte 0xff cannot occur in UTF-8: such a name is accepted as a field, but displaying it
    // throws.
    bad.create_field_table("\xff");
    EXPECT_THROW(bad.to_string(false), std::range_error);
}
