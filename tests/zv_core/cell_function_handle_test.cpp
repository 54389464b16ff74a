// Cell arrays and function handles.
#include <gtest/gtest.h>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/variable_list.hpp>
#include <zelvara/zv_core/za_obj.hpp>

using namespace zelv;

namespace {
// Pairs a class code with a raw payload pointer, whose type must fit the code. The pointer may be
// null, which the size texts below show as 0x0.
std::shared_ptr<za_obj> value(int code, const void* payload) { return std::make_shared<za_obj>(code, payload); }
}  // namespace

TEST(CellArray, Construction) {
    EXPECT_EQ(cell_array(std::vector<std::shared_ptr<za_obj>>{}, false).dim_vec(), (std::vector<long>{0, 0}));
    EXPECT_EQ(cell_array(std::vector<std::shared_ptr<const za_obj>>{}).dim_vec(), (std::vector<long>{0, 0}));
    // The cast picks the constructor that takes a pointer to elements; null gives an empty cell.
    EXPECT_EQ(cell_array(static_cast<const cell_array::elements_type*>(nullptr)).size(), 0);

    cell_array c(2, 3);
    // Resizing one element and finding the other five still empty shows that the elements of a new
    // cell do not share one payload.
    c.data()[0]->payload<matrix<double>>().resize({1, 1}, 5.0);
    for (long k = 1; k < 6; ++k) EXPECT_TRUE(c.data()[k]->payload<matrix<double>>().is_empty());

    auto a = std::make_shared<za_obj>(1.0);
    std::vector<std::shared_ptr<za_obj>> v{a};
    // With false the cell keeps the caller's handles; with true it makes handles of its own.
    cell_array shared(v, false);
    EXPECT_EQ(shared.data()[0].get(), a.get());
    cell_array own(v, true);
    EXPECT_NE(own.data()[0].get(), a.get());
    *a = za_obj(2.0);  // replaces the payload of the vector's handle
    // The assignment changed the object behind a, which shared also holds, so shared reads 2; own
    // has a separate object and still reads 1.
    EXPECT_EQ(own.data()[0]->as_double(), 1.0);
    EXPECT_EQ(shared.data()[0]->as_double(), 2.0);

    cell_array copy(shared);
    // Copying a cell makes new handles even where the source shared its own, but the payload
    // behind them is the same one until something writes to it.
    EXPECT_NE(copy.data()[0].get(), a.get());
    EXPECT_EQ(copy.data()[0]->payload_ptr(), a->payload_ptr());
}

TEST(CellArray, FromHandles) {
    auto a = std::make_shared<za_obj>(1.0);
    auto t = std::make_shared<za_obj>("ab", ZA_CHAR);
    // Column order over 3x2 puts a at (0,0) and (0,1), t at (2,0) and (1,1), and the nulls at
    // (1,0) and (2,1). The same handle may fill several slots.
    std::vector<std::shared_ptr<za_obj>> v{a, nullptr, t, a, t, nullptr};
    cell_array c({3, 2, 1}, std::move(v));
    // The trailing dimension of 1 is dropped.
    EXPECT_EQ(c.dim_vec(), (std::vector<long>{3, 2}));
    // The handles themselves, in column order; a null slot becomes an empty double of its own.
    EXPECT_EQ(c.data()(0, 0).get(), a.get());
    EXPECT_EQ(c.data()(2, 0).get(), t.get());
    EXPECT_EQ(c.data()(0, 1).get(), a.get());
    for (const auto& [i, j] : {std::pair{1L, 0L}, std::pair{2L, 1L}}) {
        const auto& e = c.data()(i, j);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->type(), ZA_DOUBLE);
        EXPECT_TRUE(e->payload<matrix<double>>().is_empty());
    }
    // Each null slot gets a separate object, so writing through one does not show in the other.
    EXPECT_NE(c.data()(1, 0).get(), c.data()(2, 1).get());
    // A copy of the cell gets handles of its own over the same payloads.
    cell_array copy(c);
    EXPECT_NE(copy.data()(0, 0).get(), a.get());
    EXPECT_EQ(copy.data()(0, 0)->payload_ptr(), a->payload_ptr());

    // The number of handles must equal the product of the dimensions: 0x3 takes none, while three
    // for 2x2 or one for 0x1 throws.
    EXPECT_EQ(cell_array({0, 3}, {}).dim_vec(), (std::vector<long>{0, 3}));
    EXPECT_THROW(cell_array({2, 2}, std::vector<std::shared_ptr<za_obj>>(3)), std::invalid_argument);
    EXPECT_THROW(cell_array({0, 1}, std::vector<std::shared_ptr<za_obj>>(1)), std::invalid_argument);
}

// Slots left null for the caller to write, over shared and own shapes; written, the cell copies
// as any other.
TEST(CellArray, ForOverwriteGivesNullSlotsOfTheShape) {
    // Each pair holds the requested dimensions and the shape expected from them; they differ in
    // the last case, where 2x3x1 becomes 2x3.
    const std::vector<std::pair<std::vector<long>, std::vector<long>>> cases = {
        {{0, 0}, {0, 0}},   {{1, 1}, {1, 1}},     {{1, 9}, {1, 9}},        {{3, 1}, {3, 1}},
        {{1, 600}, {1, 600}}, {{20, 20}, {20, 20}}, {{2, 3, 4}, {2, 3, 4}}, {{2, 3, 1}, {2, 3}},
    };
    for (const auto& [dims, shape] : cases) {
        SCOPED_TRACE(::testing::PrintToString(dims));
        cell_array c(cell_array::for_overwrite, dims);
        EXPECT_EQ(c.dim_vec(), shape);
        auto& slots = c.data();
        for (long k = 0; k < slots.size(); ++k) ASSERT_EQ(slots[k], nullptr) << k;
        // Every slot has to be filled before the cell is copied, as the slots hold no object until
        // then.
        for (long k = 0; k < slots.size(); ++k) slots[k] = std::make_shared<za_obj>(double(k));
        cell_array copy(c);
        // Overwrites the objects behind the original handles. The copy must still read k in slot
        // k, which shows that it does not share those handles.
        for (long k = 0; k < slots.size(); ++k) *slots[k] = za_obj(-1.0);
        for (long k = 0; k < copy.size(); ++k) ASSERT_EQ(copy.data()[k]->as_double(), double(k)) << k;
    }
}

// The vectors and the variable list carry the cell's own handles, so a write through one of them
// reaches the cell's element. An empty cell gives an empty list.
TEST(CellArray, ConversionsShareHandles) {
    cell_array c(1, 3);
    const auto vc = c.as_std_vector_c();
    const auto vm = c.as_std_vector();
    ASSERT_EQ(vc.size(), 3u);
    EXPECT_EQ(vc[2].get(), c.data()[2].get());
    EXPECT_EQ(vm[1].get(), c.data()[1].get());
    za_obj list = c.as_variable_list();
    EXPECT_EQ(list.type(), ZA_VARIABLE_LIST);
    EXPECT_EQ(list.payload<VariableList>().data()[0].get(), c.data()[0].get());
    EXPECT_TRUE(cell_array().as_variable_list().payload<VariableList>().data().empty());
}

TEST(CellArray, Texts) {
    struct Case { std::shared_ptr<za_obj> v; const char* size; const char* padded; const char* type; };
    const Case cases[] = {
        {value(ZA_DOUBLE, new matrix<double>({2, 3, 4, 5})), "4-D", "  2x3 ", "double"},
        {value(ZA_DOUBLE, new matrix<double>({2, 3, 4})), "2x3x4", "  2x3 ", "double"},
        {value(ZA_CELL, new cell_array(0, 3)), "0x3", "  0x3 ", "cell"},
        {value(ZA_DOUBLE, new matrix<double>(5, 12)), "5x12", "  5x12", "double"},
        {std::make_shared<za_obj>(function_handle(FH_BUILTIN, "sin")), "1x1", "  1x1 ", "function_handle"},
        {value(ZA_SPARSE_COMPLEX_SINGLE, nullptr), "0x0", "  0x0 ", "single"},
        {value(ZA_COMPLEX_DOUBLE, nullptr), "0x0", "  0x0 ", "double"},
    };
    // Plain size text lists up to three dimensions and shortens four to "4-D". With widths 3 and
    // 2, the first two dimensions are used: rows are right-aligned in 3 and columns left-aligned
    // in 2, so 2x3x4 gives "  2x3 " and 5x12 gives "  5x12". Type text drops the sparse and
    // complex parts, leaving "single" or "double".
    for (const auto& c : cases) {
        EXPECT_EQ(cell_array::size_str_cell(c.v), c.size);
        EXPECT_EQ(cell_array::size_str_cell(c.v, 3, 2), c.padded);
        EXPECT_STREQ(cell_array::type_str_cell(c.v), c.type);
    }

    EXPECT_EQ(cell_array().to_string(), "");
    // One line break is written per row, even without columns: two for 2x0, none for 0x0.
    EXPECT_EQ(cell_array(2, 0).to_string(), "\n\n");
    std::vector<std::shared_ptr<za_obj>> v{std::make_shared<za_obj>(1.0), std::make_shared<za_obj>("hello", ZA_CHAR)};
    EXPECT_EQ(cell_array(v, false).to_string(), "  {1x1 double}  {1x5 char}\n");
    // Only the first page of a 2x2x3 cell is printed.
    EXPECT_EQ(cell_array(std::vector<long>{2, 2, 3}).to_string(),
              "  {0x0 empty double}  {0x0 empty double}\n  {0x0 empty double}  {0x0 empty double}\n");
}

TEST(FunctionHandle, DisplayText) {
    struct Case { function_handle fh; const char* text; };
    // An anonymous handle's text holds a name, " defined by " and the definition. Display starts
    // after the first such marker, so a later one inside the definition is kept; with nothing
    // behind the marker the text is empty. The default handle is anonymous as well, but without a
    // marker it shows "@" and its empty name.
    const Case cases[] = {{function_handle(), "@"},
                          {function_handle(FH_BUILTIN, "sin"), "@sin"},
                          {function_handle(FH_ANONYMOUS, "__anon_1 defined by "), ""},
                          {function_handle(FH_ANONYMOUS, "x defined by @(x) x defined by y"), "@(x) x defined by y"}};
    for (const auto& c : cases) EXPECT_EQ(c.fh.to_string(), c.text);
    EXPECT_EQ(function_handle().type(), FH_ANONYMOUS);
    za_obj v(function_handle(FH_SCRIPT, "run_me"));
    za_obj w = v;
    // Must come before the write: it gives w a payload of its own, so changing the name to "other"
    // leaves v at "run_me". The handle's type is carried over to the new payload.
    w.copy_on_write(false);
    w.payload<function_handle>().data() = "other";
    EXPECT_EQ(v.payload<function_handle>().data(), "run_me");
    EXPECT_EQ(w.payload<function_handle>().type(), FH_SCRIPT);
}
