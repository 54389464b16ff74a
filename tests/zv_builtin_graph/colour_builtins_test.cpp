/*
 * Calls the registered colour functions by name, the way a script reaches them, and checks both
 * the returned maps and the state left on figures and axes. The fixture empties the object
 * registry around each test; a test then builds its own figure, makes it the root's current child,
 * and goes through call() to the function under test. The shared state is the figure's
 * colormapLength: a positive value is a map length, while a negative one can mark a default that
 * has been asked for but not yet taken up. Refusals are compared by message text, and the stored
 * map or order is read again afterwards to show that a failed call changed nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/memory_bound.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "builtins/graph_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::row;
using graph_test::text;
using zelv::matrix;
using zelv::za_obj;

// Gives each test an empty registry. SetUp clears objects as well as TearDown, because the first
// test expects an empty figure list and a root whose currentChild is -1, which a leftover figure
// would break.
class ColourBuiltins : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        graph_test::takeOutput();
    }
    void TearDown() override { graph_test::clearObjects(); }
    HandleRegistry& registry = HandleRegistry::instance();
};

// Returns the message of a thrown std::exception, or an empty string when f finishes normally. An
// expected message therefore also fails the test when the call is wrongly accepted.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Looks the function up in the registry, runs it with one output slot and returns that slot. An
// unknown name throws logic_error instead of calling through a null pointer.
std::shared_ptr<za_obj> call(const char* name, inputs_t in, bool wantResult = true) {
    // wantResult picks between an ordinary output object and a void one. The choice matters to
    // colormap: asking for "default" with no result leaves a pending length, while asking with a
    // result settles it at once.
    outputs_t out{wantResult ? std::make_shared<za_obj>() : za_obj::make_void(1)};
    zelv::BuiltinFunction fn = nullptr;
    zelv::lookup_shared_function(name, fn);
    if (!fn) throw std::logic_error(std::string("not registered: ") + name);
    fn(in, out);
    return out[0];
}

// The reference points into the object v holds, so v must outlive it. Calls such as
// doubles(call(...)).rows() are fine because the temporary lives to the end of the full
// expression.
const matrix<double>& doubles(const std::shared_ptr<za_obj>& v) { return v->payload<matrix<double>>(); }

// An m-by-n-by-pages double array from column-major values.
std::shared_ptr<const za_obj> array3(std::vector<long> dims, const std::vector<double>& values) {
    // The number of elements comes from dims and the loop copies as many values as it is given, so
    // the two must agree: {2, 3, 2} goes with 12 values, and {0, 3} with none.
    auto* m = new matrix<double>(dims);
    for (std::size_t k = 0; k < values.size(); ++k) m->data()[k] = values[k];
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DOUBLE), m);
}

TEST_F(ColourBuiltins, NamedMapsTakeTheirLengthFromTheCurrentFigureWithoutMakingOne) {
    const auto c = call("jet", {});
    EXPECT_EQ(doubles(c).rows(), 256);
    EXPECT_TRUE(registry.figureNumberList().empty());
    EXPECT_EQ(registry.root(false).currentChild, -1);
    // The test never deletes the figure itself; clearObjects in TearDown does the cleaning up.
    Figure& f = *new Figure(0);
    registry.root(false).currentChild = f.handle;
    // Only a positive length is used as it stands. 5 gives 5 rows, while -1, 0 and -16 all fall
    // back to 256, and the stored number must survive the call in each case.
    for (const std::int32_t length : {5, -1, 0, -16}) {
        f.colormapLength = length;
        EXPECT_EQ(doubles(call("parula", {})).rows(), length > 0 ? length : 256) << length;
        // A pending default is left for colormap.
        EXPECT_EQ(f.colormapLength, length);
    }
}

TEST_F(ColourBuiltins, ACountBeyondMemoryIsRefusedBeforeAnythingIsMade) {
    // The bound is 1 GiB. A map of 1e9 rows by 3 columns of 8-byte doubles needs 24e9 bytes, about
    // 22 GiB, so it has to be refused with a message that names the size.
    zelv::internal::bound_block_memory(std::size_t(1) << 30);
    const std::string refused = errorOf([] { call("jet", {num(1e9)}); });
    // Put back before the first expectation, so that the bound does not stay in force for the code
    // that follows, whatever the outcome.
    zelv::internal::bound_block_memory(0);
    EXPECT_NE(refused.find("GiB"), std::string::npos) << refused;
    EXPECT_EQ(doubles(call("lines", {num(1e6)})).rows(), 1000000);
}

TEST_F(ColourBuiltins, APendingDefaultIsTakenByTheFirstNamedReadBack) {
    Figure& f = *new Figure(0);
    registry.root(false).currentChild = f.handle;
    auto* axes = new Axes(f.handle, "Axes", true);
    const auto ax = handleValueOf(*axes);
    // The inner call makes a 16-row gray map and the outer one stores it, which sets the figure's
    // length to 16.
    call("colormap", {call("gray", {num(16)})}, false);
    EXPECT_EQ(f.colormapLength, 16);
    call("colormap", {ax, text("DEFAULT")}, false);
    // The sign flip keeps the old length while marking the default as pending: 16 becomes -16. jet
    // sees a length that is not positive and gives 256 rows without touching the mark.
    EXPECT_EQ(f.colormapLength, -16);
    EXPECT_EQ(doubles(call("jet", {})).rows(), 256);
    // The first read back gives the 256-row default and turns -16 into 16 again; the second read
    // then gives 16 rows. The order of these three expectations is therefore part of the test.
    EXPECT_EQ(doubles(call("colormap", {ax})).rows(), 256);
    EXPECT_EQ(f.colormapLength, 16);
    EXPECT_EQ(doubles(call("colormap", {ax})).rows(), 16);
    // Used at once, the result takes the pending default itself.
    EXPECT_EQ(doubles(call("colormap", {ax, text("default")})).rows(), 256);
    EXPECT_EQ(f.colormapLength, 16);
    // A figure target goes back to the default length.
    call("colormap", {handleValueOf(f), text("default")}, false);
    EXPECT_EQ(f.colormapLength, -1);
}

TEST_F(ColourBuiltins, ColormapTargetsAndRefusedMapsLeaveTheMapAsItWas) {
    Figure& f = *new Figure(0);
    registry.root(false).currentChild = f.handle;
    auto* axes = new Axes(f.handle, "Axes", true);
    call("colormap", {row({1, 0, 0})}, false);
    // A figure hands its map on to its axes; a name is stored as given and read back as a map.
    EXPECT_EQ(doubles(call("colormap", {handleValueOf(*axes)})).rows(), 1);
    // The figure holds a one-row map at this point, so the named map is read back with one row
    // too. The upper-case name shows that case does not matter.
    call("colormap", {text("HOT")}, false);
    const auto hot = call("colormap", {});
    ASSERT_EQ(doubles(hot).rows(), 1);
    EXPECT_EQ(doubles(hot)(0, 0), 0.4);
    const auto before = f.getPropertyValue("Colormap");
    const auto root = handleValueOf(registry.root(false));
    struct Case {
        inputs_t in;
        const char* message;
    };
    // The refusals cover the target (root, or two handles in a cell), the number of arguments, the
    // type (a logical), the shape (a third dimension, no rows) and the values. The NaN row has the
    // right 1-by-3 shape, so only the check of the values can refuse it.
    const std::vector<Case> cases = {
        {{root, text("jet")}, "输入对象错误。"},
        {{graph_test::cell({handleValueOf(f), handleValueOf(*axes)}), text("jet")}, "第一个参数必须为标量坐标区或图窗句柄。"},
        {{text("jet"), num(5)}, "输入参数过多。"},
        {{std::make_shared<za_obj>(true)}, "输入参数格式错误。"},
        {{array3({2, 3, 2}, std::vector<double>(12, 0.5))}, "参数输入错误，需输入三列矩阵。"},
        {{array3({0, 3}, {})}, "暂不支持将 Colormap 设置为空，请输入三列矩阵。"},
        {{row({0, 0, std::nan("")})}, "颜色图必须为单精度或双精度类型的 M×3 数组，其值在 [0,1] 范围内，或 uint8 类型的 M×3 数组。"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf([&] { call("colormap", c.in, false); }), c.message);
        EXPECT_EQ(f.getPropertyValue("Colormap"), before);
    }
    // Only the fact of an error is required for an unknown map name; its wording is left open.
    EXPECT_NE(errorOf([&] { call("colormap", {text("nosuchmap")}, false); }), "");
    EXPECT_EQ(f.getPropertyValue("Colormap"), before);
}

TEST_F(ColourBuiltins, AColourOrderGoesToTheFigureAndItsAxesOnlyWhenEveryColourReads) {
    Figure& f = *new Figure(0);
    registry.root(false).currentChild = f.handle;
    auto* first = new Axes(f.handle, "Axes", true);
    auto* second = new Axes(f.handle, "Axes", true);
    // Both ways of writing a colour are mixed in one list: a short name, and a three-digit code
    // where "#00f" must read as {0, 0, 1}.
    const auto order = call("colororder", {graph_test::cell({text("r"), text("#00f")})});
    EXPECT_EQ(doubles(order).rows(), 2);
    ASSERT_EQ(f.colorOrder.size(), 2u);
    EXPECT_EQ(f.colorOrder[1], (std::array<double, 3>{0, 0, 1}));
    for (Axes* a : {first, second})
        EXPECT_EQ(a->getMatrixProperty("ColorOrder"), (std::vector<std::vector<double>>{{1, 0, 0}, {0, 0, 1}}));
    // An axes target changes that axes alone.
    call("colororder", {handleValueOf(*second), text("k")}, false);
    EXPECT_EQ(first->getMatrixProperty("ColorOrder").size(), 2u);
    EXPECT_EQ(second->getMatrixProperty("ColorOrder"), (std::vector<std::vector<double>>{{0, 0, 0}}));
    // A bad colour late in a list stores nothing; a sign is no hexadecimal digit.
    for (const char* bad : {"#-f0000", "# f0000"}) {
        EXPECT_EQ(errorOf([&] { call("colororder", {graph_test::cell({text("red"), text(bad)})}, false); }),
                  std::string(bad) + " 不是有效的颜色设定。");
        EXPECT_EQ(f.colorOrder.size(), 2u);
    }
    EXPECT_EQ(errorOf([&] { call("colororder", {handleValueOf(registry.root(false)), text("red")}, false); }),
              "目标必须为图窗或坐标区。");
}

}  // namespace
