// The value handle: construction, sharing, reset, copy-on-write, brief type text and default values.
#include <gtest/gtest.h>

#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/overload_check_failure.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/variable_list.hpp>
#include <zelvara/zv_core/za_obj.hpp>

using namespace zelv;

namespace {

// Names the payload type outright instead of consulting the value's type code, so it fits only
// values that hold a real double matrix.
const matrix<double>& dbl(const za_obj& v) { return v.payload<matrix<double>>(); }

// Makes the lifetime of an extern object visible: the count rises in the default constructor and
// falls in the destructor. The count is static, so it carries over between tests and has to be
// back at 0 when each user of it ends.
struct counted_extern : extern_obj_base {
    static inline int alive = 0;
    counted_extern() { ++alive; }
    ~counted_extern() override { --alive; }
};

}  // namespace

TEST(ValueHandle, TypeNames) {
    struct Case { int code; const char* name; };
    // Besides valid codes, the list probes the edges: 23, 24 and 39 as well as the negative code
    // -1 must all give "error" rather than read outside a name table.
    const Case cases[] = {{0, "error"},  {1, "int8"},      {9, "double"},   {11, "complex double"},
                          {13, "char"},  {15, "function_handle"}, {17, "string"}, {22, "void"},
                          {23, "error"}, {24, "error"},    {25, "cell"},    {30, "sparse logical"},
                          {31, "variable list"}, {35, "calendarDuration"}, {38, "categorical array"},
                          {39, "error"}, {-1, "error"}};
    for (const auto& c : cases) EXPECT_STREQ(type_str(c.code), c.name) << c.code;
}

TEST(ValueHandle, Constructors) {
    EXPECT_EQ(za_obj().type(), ZA_VOID);
    EXPECT_EQ(za_obj().payload<za_void_flag>(), 0);
    EXPECT_EQ(za_obj(2.5).type(), ZA_DOUBLE);
    EXPECT_EQ(za_obj(static_cast<signed char>(-3)).type(), ZA_INT8);
    EXPECT_EQ(za_obj(true).type(), ZA_LOGICAL);
    EXPECT_EQ(za_obj('c').type(), ZA_CHAR);

    const double buf[] = {1, 2, 3, 4};
    // A negative row count is clamped to 0 while the column count stays, so -3 by 4 becomes 0x4
    // and not 0x0.
    za_obj neg(buf, -3, 4);
    EXPECT_EQ(dbl(neg).rows(), 0);
    EXPECT_EQ(dbl(neg).cols(), 4);
    za_obj m(buf, 2, 2);
    // Subscripts are zero-based, so (1, 1) is the last element of the 2x2 matrix, buf[3].
    EXPECT_EQ(dbl(m)(1, 1), 4);

    // Empty text as char gives 0x0, not 1x0; text with characters becomes a row, so "ab" is 1x2.
    za_obj empty_char("", ZA_CHAR);
    EXPECT_EQ(empty_char.type(), ZA_CHAR);
    EXPECT_EQ(empty_char.payload<matrix<char>>().dim_vec(), (std::vector<long>{0, 0}));
    za_obj ab("ab", ZA_CHAR);
    EXPECT_EQ(ab.payload<matrix<char>>().dim_vec(), (std::vector<long>{1, 2}));
    // Text with a code other than char still becomes a string value: the ZA_DOUBLE passed here
    // does not survive.
    EXPECT_EQ(za_obj("ab", ZA_DOUBLE).type(), ZA_STRING);
    EXPECT_EQ(za_obj("ab").type(), ZA_STRING);
    EXPECT_EQ(za_obj(std::string("ab")).type(), ZA_STRING);
    EXPECT_EQ(za_obj(std::string("ab")).as_string(), "ab");
}

TEST(ValueHandle, StringArrayDims) {
    // The requested rows and cols come first, then the expected er and ec; filled is how many
    // leading elements take their value from the texts.
    struct Case { int ntexts; long rows, cols; long er, ec; int filled; };
    // A -1 dimension is worked out from the number of texts by whole division: 5 texts in 2
    // columns give 5 / 2 = 2 rows, and the fifth text is dropped. With 2 texts in 3x3, seven
    // elements stay empty. A zero or a second -1 beside the -1 leaves nothing to divide by, and
    // the result is 0x0.
    const Case cases[] = {{5, -1, 2, 2, 2, 4}, {2, 3, 3, 3, 3, 2}, {3, -1, 0, 0, 0, 0}, {3, -1, -1, 0, 0, 0},
                          {4, 2, -1, 2, 2, 4}};
    for (const auto& c : cases) {
        std::vector<std::string> texts;
        for (int i = 0; i < c.ntexts; ++i) texts.push_back("t" + std::to_string(i));
        za_obj v(texts, c.rows, c.cols);
        const auto& m = v.payload<matrix<std::string>>();
        ASSERT_EQ(m.rows(), c.er);
        ASSERT_EQ(m.cols(), c.ec);
        for (long k = 0; k < m.size(); ++k) EXPECT_EQ(m[k], k < c.filled ? texts[k] : std::string());
    }
}

TEST(ValueHandle, MakeMatrix) {
    // Values fill column by column: 1 and 2 go down the first column, 3 starts the second, and the
    // element with no value left, (1, 1), is zero.
    auto a = za_obj::make_matrix<double>(2, 2, {1, 2, 3});
    EXPECT_EQ(dbl(*a)(0, 0), 1);
    EXPECT_EQ(dbl(*a)(1, 0), 2);
    EXPECT_EQ(dbl(*a)(0, 1), 3);
    EXPECT_EQ(dbl(*a)(1, 1), 0);
    // Surplus values are ignored: the 1x2 shape wins over the three values given.
    auto b = za_obj::make_matrix<double>(1, 2, {1, 2, 3});
    EXPECT_EQ(dbl(*b).size(), 2);
    EXPECT_EQ(dbl(*b)[1], 2);
    auto s = za_obj::make_matrix<std::string>(1, 2, {"x"});
    EXPECT_EQ(s->type(), ZA_STRING);
    EXPECT_EQ(s->payload<matrix<std::string>>()[1], "");
}

TEST(ValueHandle, SharingAndDenseCopyOnWrite) {
    za_obj a(1.0);
    za_obj b;
    // Assignment copies the handle only, so both values point at one payload and its use count is
    // 2.
    b = a;
    EXPECT_EQ(a.payload_ptr(), b.payload_ptr());
    EXPECT_EQ(a.payload_use_count(), 2);
    // Separating b gives it a payload of its own and drops the count on a's payload to 1; only
    // after this may b be written without changing a.
    b.copy_on_write(false);
    EXPECT_NE(a.payload_ptr(), b.payload_ptr());
    EXPECT_EQ(a.payload_use_count(), 1);
    b.payload<matrix<double>>()[0] = 7;
    EXPECT_EQ(dbl(a)[0], 1);
    // Held as a raw pointer on purpose: a stored shared_ptr would be one more owner, and the next
    // call could no longer show that a sole owner keeps its payload in place.
    const void* before = b.payload_ptr().get();
    b.copy_on_write(false);
    EXPECT_EQ(b.payload_ptr().get(), before);
}

// A payload made elsewhere (one allocation with its count) behaves as one the value made.
TEST(ValueHandle, WithPayloadSharesAndCopiesOnWrite) {
    auto m = std::make_shared<matrix<double>>(1, 2, 0);
    (*m)[1] = 4;
    const za_obj a = za_obj::with_payload(ZA_DOUBLE, m);
    // Dropping the local pointer leaves a as the only owner, which is why the count below is 1.
    m.reset();
    ASSERT_EQ(a.type(), ZA_DOUBLE);
    EXPECT_EQ(a.payload_use_count(), 1);
    za_obj b = a;
    b.copy_on_write(false);
    b.payload<matrix<double>>()[1] = 7;
    EXPECT_EQ(dbl(a)[1], 4);
    EXPECT_EQ(dbl(b)[1], 7);
}

TEST(ValueHandle, CopyOnWriteOfViewGivesStandardFormat) {
    matrix<double> big(4, 3);
    // Each element holds its own linear index, so a value read later tells which element of big it
    // came from; column j holds 4j to 4j + 3.
    for (long k = 0; k < 12; ++k) big[k] = k;
    // Rows 1..2 of every column: a strided view at an offset.
    za_obj v(static_cast<int>(ZA_DOUBLE), new matrix<double>(big.view(2, 3, 1, 4, 1)));
    // With two handles on the view, the call on w has to copy; v keeps the strided view for the
    // check at the end.
    za_obj w = v;
    w.copy_on_write(false);
    auto& m = w.payload<matrix<double>>();
    EXPECT_TRUE(m.is_standard_format());
    // The copy holds just the six viewed elements, with none of the gaps between the columns of
    // big.
    EXPECT_EQ(m.size(), m.capacity());
    // Row i of column j in the view is big[1 + 4j + i]: 1 and 2, then 5 and 6, then 9 and 10.
    const double want[] = {1, 2, 5, 6, 9, 10};
    for (long k = 0; k < 6; ++k) EXPECT_EQ(m[k], want[k]);
    // Growing keeps elements by subscript, not by linear position: (1, 2) moves from index 5 in
    // the 2x3 matrix to index 7 in the 3x3 one and must still read 10.
    m.conservative_resize({3, 3});
    EXPECT_EQ(m(1, 2), 10);
    // An unshared view is made standard as well, since its block is shared with big.
    v.copy_on_write(false);
    EXPECT_TRUE(v.payload<matrix<double>>().is_standard_format());
    EXPECT_EQ(v.as_int_mat().payload<matrix<int>>()[1], 2);
}

TEST(ValueHandle, CellCopyOnWriteShallowAndDeep) {
    auto inner = std::make_shared<za_obj>(5.0);
    std::vector<std::shared_ptr<za_obj>> elems{inner};
    za_obj c(static_cast<int>(ZA_CELL), new cell_array(elems, false));

    // The second handle makes the cell shared, without which copy_on_write would have nothing to
    // separate.
    za_obj shallow = c;
    shallow.copy_on_write(false);
    auto& se = shallow.payload<cell_array>().data()[0];
    EXPECT_NE(se.get(), inner.get());                // own handle
    EXPECT_EQ(se->payload_ptr(), inner->payload_ptr());  // shared payload
    // A shallow copy stops at the element handles, so the element has to be separated in its turn
    // before it is written; otherwise the 9 would show up in inner.
    se->copy_on_write(false);
    se->payload<matrix<double>>()[0] = 9;
    EXPECT_EQ(dbl(*inner)[0], 5);

    // With true the separation goes on into the elements, so their payloads differ at once and can
    // be written without a further call.
    za_obj deep = c;
    deep.copy_on_write(true);
    auto& de = deep.payload<cell_array>().data()[0];
    EXPECT_NE(de->payload_ptr(), inner->payload_ptr());
    EXPECT_EQ(dbl(*de)[0], 5);
}

TEST(ValueHandle, StructCopyOnWriteShallowAndDeep) {
    // A null pointer with a container code gives a default payload, so a field can be set straight
    // away.
    za_obj s(static_cast<int>(ZA_STRUCT), nullptr);
    s.payload<structure>().set_field("a", std::make_shared<const za_obj>(1.0), true);
    // Keeps hold of the source's field, so that the handles and payloads of both copies can be
    // compared with it.
    const auto original = s.payload<structure>().get_field("a");

    za_obj shallow = s;
    shallow.copy_on_write(false);
    // As with cells, the shallow copy gets its own field handle, while the number behind it stays
    // shared.
    auto sf = shallow.payload<structure>().get_field("a");
    EXPECT_NE(sf.get(), original.get());
    EXPECT_EQ(sf->payload_ptr(), original->payload_ptr());

    za_obj deep = s;
    deep.copy_on_write(true);
    auto df = deep.payload<structure>().get_field("a");
    EXPECT_NE(df->payload_ptr(), original->payload_ptr());
    // Writing straight through the field is allowed here because the deep copy has already given
    // it its own payload.
    df->payload<matrix<double>>()[0] = 3;
    EXPECT_EQ(dbl(*original)[0], 1);

    // Deep on an unshared struct does nothing: the field stays shared with its other holder.
    za_obj other = *original;
    za_obj lone(static_cast<int>(ZA_STRUCT), nullptr);
    lone.payload<structure>().set_field("a", std::make_shared<const za_obj>(other), true);
    lone.copy_on_write(true);
    EXPECT_EQ(lone.payload<structure>().get_field("a")->payload_ptr(), other.payload_ptr());
}

TEST(ValueHandle, DeepCopyOnWriteOfDeeplyNestedContainers) {
    // 200000 levels of cells and of structs: every level of the copy gets a payload of its own,
    // down to the number at the bottom, without a native call per level.
    constexpr int depth = 200000;
    for (const bool cells : {true, false}) {
        // The chain is built from the inside out: the number first, then each pass of the loop
        // wraps what there is so far in one more container. Both chains are torn down at the end
        // of each round, so destruction has to cope with this depth too.
        auto v = std::make_shared<za_obj>(7.0);
        for (int i = 0; i < depth; ++i) {
            if (cells) {
                v = std::make_shared<za_obj>(static_cast<int>(ZA_CELL),
                                             new cell_array(std::vector<std::shared_ptr<za_obj>>{v}, false));
            } else {
                auto s = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), nullptr);
                s->payload<structure>().set_field("a", v, true);
                v = s;
            }
        }
        // Copying the handle shares the outermost payload, and this sharing is what makes the deep
        // call do its work.
        za_obj copy = *v;
        copy.copy_on_write(true);
        // Raw pointers are enough for the walk, since copy and v own their chains until the round
        // ends.
        const za_obj* mine = &copy;
        const za_obj* theirs = v.get();
        int levels = 0;
        // Steps down both chains in parallel and stops at the first value that is not a container,
        // so levels ends at the number of containers passed: 200000.
        for (; mine->type() == (cells ? ZA_CELL : ZA_STRUCT); ++levels) {
            // ASSERT ends the test at the first shared level instead of reporting each one below
            // it, and prints how deep it was.
            ASSERT_NE(mine->payload_ptr(), theirs->payload_ptr()) << levels;
            if (cells) {
                mine = mine->payload<cell_array>().data()[0].get();
                theirs = theirs->payload<cell_array>().data()[0].get();
            } else {
                mine = mine->payload<structure>().get_field("a").get();
                theirs = theirs->payload<structure>().get_field("a").get();
            }
        }
        EXPECT_EQ(levels, depth);
        EXPECT_NE(mine->payload_ptr(), theirs->payload_ptr());
        EXPECT_EQ(dbl(*mine)[0], 7);
    }
}

TEST(ValueHandle, TableAndCommaListCopyOnWrite) {
    za_obj t(static_cast<int>(ZA_TABLE), new table(2, 1, true));
    const auto col = t.payload<table>().column(0L);
    za_obj shallow = t;
    shallow.copy_on_write(false);
    EXPECT_NE(shallow.payload_ptr(), t.payload_ptr());
    // A shallow copy of a table gets its own column handles over the same column data; the deep
    // copy below also separates the data.
    EXPECT_NE(shallow.payload<table>().column(0L).get(), col.get());
    EXPECT_EQ(shallow.payload<table>().column(0L)->payload_ptr(), col->payload_ptr());
    za_obj deep = t;
    deep.copy_on_write(true);
    EXPECT_NE(deep.payload_ptr(), t.payload_ptr());
    EXPECT_NE(deep.payload<table>().column(0L)->payload_ptr(), col->payload_ptr());

    auto e = std::make_shared<za_obj>(1.0);
    za_obj list(static_cast<int>(ZA_VARIABLE_LIST), new VariableList(std::vector<std::shared_ptr<za_obj>>{e}));
    za_obj copy = list;
    // Shallow is enough here, because the assignment below replaces what the handle holds and does
    // not write into the shared number.
    copy.copy_on_write(false);
    auto& ce = copy.payload<VariableList>().data()[0];
    // The copy has its own handle: assigning through it leaves the source list alone.
    EXPECT_NE(ce.get(), e.get());
    *ce = za_obj(2.0);
    EXPECT_EQ(dbl(*e)[0], 1);
}

TEST(ValueHandle, ResetAndDestroy) {
    za_obj v(4.0);
    // Resetting to the code the value already has keeps the payload; only the second argument,
    // true, forces a fresh empty one.
    v.reset(ZA_DOUBLE);
    EXPECT_EQ(dbl(v)[0], 4);
    v.reset(ZA_DOUBLE, true);
    EXPECT_TRUE(dbl(v).is_empty());
    za_obj w(4.0);
    // Replaces the payload even though the code stays the same: the 4 is gone and a 0x0 matrix
    // takes its place.
    w.create_from_nullptr(ZA_DOUBLE);
    EXPECT_EQ(dbl(w).dim_vec(), (std::vector<long>{0, 0}));
    // Code 23 has no type behind it: the value keeps the number as its code but holds no payload.
    w.reset(23, true);
    EXPECT_EQ(w.type(), 23);
    EXPECT_FALSE(w.has_payload());
    w = za_obj(1.0);
    // Destroying leaves a defined state, the error code, so the value can still be asked for its
    // type.
    w.destroy();
    EXPECT_EQ(w.type(), ZA_ERROR);
    EXPECT_STREQ(type_str(w.type()), "error");
    za_obj ctl(static_cast<int>(ZA_CONTROL), nullptr);
    EXPECT_EQ(ctl.payload<controlType>().code, 0);
}

TEST(ValueHandle, MovedFromHandleHoldsNoPromise) {
    za_obj a(1.0);
    // Moving takes the payload away and turns the source into an error value, so its code never
    // claims a double that is no longer there.
    za_obj b(std::move(a));
    EXPECT_EQ(b.type(), ZA_DOUBLE);
    EXPECT_FALSE(a.has_payload());
    EXPECT_EQ(a.type(), ZA_ERROR);
    za_obj c;
    c = std::move(b);
    EXPECT_EQ(b.type(), ZA_ERROR);
    // Text and conversion must both cope with a missing payload: one answers "1x1 error", the
    // other throws.
    EXPECT_EQ(b.brief_type_str(), "1x1 error");
    EXPECT_THROW(b.as_double(), std::invalid_argument);
    b.copy_on_write(true);  // nothing to copy, no crash
}

TEST(ValueHandle, ExternCopyOnWriteKeepsObjectWithoutDup) {
    {
        // The cast to the base pointer selects the constructor for extern objects, and the value
        // takes ownership of the object.
        za_obj a(static_cast<const extern_obj_base*>(new counted_extern));
        za_obj b = a;
        // This object offers no way to duplicate it, so the call leaves both handles on the one
        // instance instead of losing it.
        b.copy_on_write(false);
        EXPECT_TRUE(b.has_payload());
        EXPECT_EQ(b.payload_ptr(), a.payload_ptr());
        EXPECT_EQ(counted_extern::alive, 1);
        EXPECT_EQ(b.brief_type_str(), "1x1 extern object");
    }
    // The inner block has ended both handles by now; 0 shows that the object was destroyed once,
    // by its last owner.
    EXPECT_EQ(counted_extern::alive, 0);
}

TEST(ValueHandle, MakeVoid) {
    // The argument becomes the flag in the payload; a default-constructed value is void with flag
    // 0.
    EXPECT_EQ(za_obj::make_void(1)->payload<za_void_flag>(), 1);
    EXPECT_EQ(za_obj::make_void(1)->type(), ZA_VOID);
}

TEST(ValueHandle, BriefTypeText) {
    struct Case { std::shared_ptr<za_obj> value; const char* text; };
    // Hands each raw pointer to a value that then owns it; a null pointer asks for the default
    // payload of that code.
    auto make = [](int code, const void* p) { return std::make_shared<za_obj>(code, p); };
    // The word "empty" appears when a matrix, cell or table has a zero dimension, but not for
    // structs: 0x0 reads "0x0 struct array". A struct drops "array" only at 1x1. Types without
    // dimensions of their own report 1x1.
    std::vector<Case> cases = {
        {make(ZA_DOUBLE, new matrix<double>(3, 4)), "3x4 double"},
        {make(ZA_DOUBLE, nullptr), "0x0 empty double"},
        {make(ZA_UINT8, new matrix<unsigned char>(1, 1)), "1x1 uint8"},
        {make(ZA_CHAR, new matrix<char>({2, 3, 4})), "2x3x4 char"},
        {make(ZA_STRING, new matrix<std::string>(0, 3)), "0x3 empty string"},
        {make(ZA_STRUCT, new structure(1, 3)), "1x3 struct array"},
        {make(ZA_STRUCT, new structure()), "1x1 struct"},
        {make(ZA_STRUCT, new structure(0, 0)), "0x0 struct array"},
        {make(ZA_CELL, nullptr), "0x0 empty cell array"},
        {make(ZA_CELL, new cell_array(2, 2)), "2x2 cell array"},
        {make(ZA_SPARSE_LOGICAL, new sparse_matrix<bool>(2, 2, 0)), "2x2 sparse logical"},
        {std::make_shared<za_obj>(), "1x1 void"},
        {make(ZA_ERROR, nullptr), "1x1 error"},
        {make(ZA_VARIABLE_LIST, nullptr), "1x1 variable list"},
        {make(ZA_CONTROL, nullptr), "1x1 control"},
        {make(ZA_TIMERANGE, nullptr), "1x1 timerange"},
        {std::make_shared<za_obj>(function_handle(FH_BUILTIN, "sin")), "1x1 function_handle"},
        {make(ZA_CATEGORICAL, new categorical(1, 1, false, nullptr, 0)), "1x1 categorical array"},
        {make(ZA_TABLE, nullptr), "0x0 empty table"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value->brief_type_str(), c.text);
}

TEST(ValueHandle, DefaultValues) {
    struct Case { const char* name; std::vector<long> dims; int code; std::vector<long> want; };
    // Fewer than two dimensions give 0x0, so {5} is not a 5x5 request, and a negative one counts
    // as 0: {-1, 3} gives 0x3.
    const Case cases[] = {
        {"double", {2, 3}, ZA_DOUBLE, {2, 3}},  {"double", {}, ZA_DOUBLE, {0, 0}},
        {"double", {5}, ZA_DOUBLE, {0, 0}},     {"double", {-1, 3}, ZA_DOUBLE, {0, 3}},
        {"int16", {2, 2, 2}, ZA_INT16, {2, 2, 2}}, {"string", {1, 2}, ZA_STRING, {1, 2}},
    };
    for (const auto& c : cases) {
        auto v = za_obj::make_default_value(c.name, c.dims);
        ASSERT_EQ(v->type(), c.code) << c.name;
        // The three payload types differ, so each arm is cast to the common base; a conditional
        // expression needs one type for all its arms.
        const auto& m = *static_cast<const matrix_base*>(
            c.code == ZA_DOUBLE ? static_cast<const matrix_base*>(&v->payload<matrix<double>>())
            : c.code == ZA_INT16 ? static_cast<const matrix_base*>(&v->payload<matrix<short>>())
                                 : static_cast<const matrix_base*>(&v->payload<matrix<std::string>>()));
        EXPECT_EQ(m.dim_vec(), c.want) << c.name;
    }
    // Names are matched with case, and an unknown or empty name gives an error value without
    // payload instead of throwing.
    for (const char* unknown : {"Double", "complex", ""}) {
        auto v = za_obj::make_default_value(unknown, {1, 1});
        EXPECT_EQ(v->type(), ZA_ERROR);
        EXPECT_FALSE(v->has_payload());
    }
    auto cell = za_obj::make_default_value("cell", {1, 2});
    const auto& ce = cell->payload<cell_array>().data();
    ASSERT_EQ(ce.size(), 2);
    // Each element needs a handle of its own: one handle used twice would let a write to the first
    // element change the second.
    EXPECT_NE(ce[0].get(), ce[1].get());
    EXPECT_EQ(ce[0]->type(), ZA_DOUBLE);

    // No dimensions mean a 1x1 struct, unlike the 0x0 that a matrix gets; an empty struct array
    // has to be asked for with {0, 0}.
    auto st = za_obj::make_default_value("struct", {});
    EXPECT_TRUE(st->payload<structure>().is_scalar());
    EXPECT_EQ(za_obj::make_default_value("struct", {0, 0})->brief_type_str(), "0x0 struct array");
    EXPECT_EQ(za_obj::make_default_value("table", {2, 3})->type(), ZA_TABLE);
    EXPECT_EQ(za_obj::make_default_value("timerange", {1, 1})->type(), ZA_TIMERANGE);
    EXPECT_EQ(za_obj::make_default_value("timerange", {})->type(), ZA_TIMERANGE);

    auto dt = za_obj::make_default_value("datetime", {1, 2});
    EXPECT_EQ(dt->payload<datetime>().display_string(1), "NaT");

    struct Err { const char* name; std::vector<long> dims; const char* message; };
    // The number of dimensions given is what counts, even if the extra one is 1: {2, 3, 1} is no
    // table and {1, 1, 1} no scalar time range.
    const Err errors[] = {{"table", {2, 3, 1}, "表必须为二维。"},
                          {"timetable", {2, 3, 4}, "时间表必须为二维。"},
                          {"timerange", {1, 2}, "时间范围必须是标量。"},
                          {"timerange", {1, 1, 1}, "时间范围必须是标量。"}};
    for (const auto& e : errors) {
        try {
            za_obj::make_default_value(e.name, e.dims);
            // Reached only if the call returned, which means that the bad dimensions were
            // accepted.
            ADD_FAILURE() << e.name;
        } catch (const std::runtime_error& ex) {
            EXPECT_STREQ(ex.what(), e.message);
        }
    }
}

TEST(ValueHandle, OverloadRejection) {
    try {
        return_overload_check_fail();
    } catch (const overload_check_failure& e) {
        EXPECT_STREQ(e.what(), "overload check failed");
    }
    try {
        return_overload_check_fail_msg("no");
    } catch (const overload_check_failure& e) {
        EXPECT_STREQ(e.what(), "no");
    }
}
