// The element-wise frame through specs of the test's own: which elements meet, the result's
// type and dims, the checks in their order, the element conversions, and the same results and
// errors from the serial and the parallel loop.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <omp.h>

#include <zelvara/zv_main/control_request.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include "sf_map.hpp"
#include "sf_test_values.hpp"

namespace {

using namespace sf_test;
using namespace zelv::sf;

// The texts are whole outcomes, prefix included: operands that do not pair, an element type the
// spec does not take, and a number of inputs or outputs that no form has.
const std::string dims_message = "error: 请检查矩阵维度！";
const std::string type_message = "error: 参数类型不支持！";
const std::string count_message = "error: 请检查参数类型和个数！";

// Each operand in a decimal place of its own: the value tells which elements met.
struct places {
    using operands = std::tuple<real_role, real_role, real_role>;
    using result = single_if_any_single;
    // Elements 1, 2 and 3 give 1 + 200 + 30000 = 30201. The digits stay readable as long as each
    // element lies between 0 and 99.
    static double eval(SfErrorState&, double a, double b, double c) { return a + 100 * b + 10000 * c; }
};

struct places_shaped_by_second {
    using operands = std::tuple<real_role, real_role>;
    using result = single_if_any_single;
    // The second operand gives the dims even when the first has as many elements: 2x3 with 3x2
    // comes out 3x2. If the second is a scalar, the first still shapes the result.
    static constexpr int shape_operand = 1;
    static double eval(SfErrorState&, double a, double b) { return a + 100 * b; }
};

struct places_paired_by_dims : places_shaped_by_second {
    // This hides the inherited 1, so no operand is singled out, while eval is still the base's.
    // Pairing by dims then refuses 2x3 with 3x2, although both hold six elements.
    static constexpr int shape_operand = -1;
    static constexpr pairing pairs = pairing::by_dims;
};

// A selector in front: read once by prepare, out of the shape rules.
struct scaled {
    using operands = std::tuple<selector_role, real_role>;
    using result = always_double;
    // Its return value is what eval receives as k for each element. Only element 0 is read, so the
    // selector must not be empty: {3, 4, 5} with x = 2 gives 3 * 2 = 6.
    template <class K, class X> static double prepare(const matrix<K>& k, const matrix<X>&) {
        return static_cast<double>(k.data()[0]);
    }
    static double eval(SfErrorState&, double k, double x) { return k * x; }
};

struct floating_first {
    using operands = std::tuple<real_role, real_role>;
    using result = single_if_any_single;
    // One mask for each operand, in order: the first must be double or single, the second may also
    // be an integer. An int32 first is refused, while an int64 second passes.
    static constexpr std::array<unsigned, 2> accepts{floating_types, all_types};
    static double eval(SfErrorState&, double a, double b) { return a + b; }
};

struct integer_parameter {
    using operands = std::tuple<int_role>;
    using result = always_double;
    // The argument is already an int here, so the frame's conversion is what shows; widening it
    // back to double is exact.
    static double eval(SfErrorState&, int n) { return n; }
};

struct real_parameter {
    using operands = std::tuple<real_role>;
    using result = always_double;
    // Returning x unchanged exposes the conversion from the element type to double.
    static double eval(SfErrorState&, double x) { return x; }
};

// Fails at every negative element, naming it.
struct failing_at_negatives {
    using operands = std::tuple<real_role>;
    using result = always_double;
    static double eval(SfErrorState&, double x) {
        // The tests store -i at index i, so the text names the position that failed.
        if (x < 0) throw std::runtime_error("element " + std::to_string(static_cast<long>(-x)));
        return std::sqrt(x);
    }
};

// Gives each spec a plain function of one signature, so that instances for different specs fit one
// table of entries.
template <class Spec> void map(inputs& in, outputs& out) { sf_map<Spec>(in, out); }

TEST(SfFrame, ShapesAndPairings) {
    const value s1 = scalar(1.0), s2 = scalar(2.0), s3 = scalar(3.0);
    // Both hold the same six elements in the same storage order and differ in dims only.
    const value wide = array<double>({2, 3}, {1, 2, 3, 4, 5, 6}), tall = array<double>({3, 2}, {1, 2, 3, 4, 5, 6});
    struct Case {
        const char* label;
        inputs in;
        std::string expected;
    };
    // The first operand with more than one element gives the dims, and single elements repeat. An
    // empty operand decides before the counts are compared: 3 and 4 elements alone are an error,
    // but with a 0x0 beside them the result is 0x0. For the 2x2 with the 4x1 the first value is 1
    // + 100 * 1 + 10000 * 5 = 50101.
    const Case cases[] = {
        {"three scalars", {s1, s2, s3}, "double 1x1: 30201"},
        {"a row between scalars", {s1, row<double>({1, 2, 3, 4, 5}), s3}, "double 1x5: 30101 30201 30301 30401 30501"},
        {"2x3 with 3x2 pairs by position", {wide, tall, s1},
         "double 2x3: 10101 10202 10303 10404 10505 10606"},
        {"3x2 first gives its shape", {tall, wide, s1}, "double 3x2: 10101 10202 10303 10404 10505 10606"},
        {"scalar, 2x2 and 4x1", {s1, array<double>({2, 2}, {1, 2, 3, 4}), array<double>({4, 1}, {5, 6, 7, 8})},
         "double 2x2: 50101 60201 70301 80401"},
        {"3 and 4 elements", {row<double>({1, 2, 3}), row<double>({1, 2, 3, 4}), s1}, dims_message},
        {"3 and 4 elements with an empty", {row<double>({1, 2, 3}), row<double>({1, 2, 3, 4}), array<double>({0, 0})},
         "double 0x0:"},
        {"0x3 with scalars", {array<double>({0, 3}), s2, s3}, "double 0x0:"},
        {"a scalar of three dims", {array<double>({1, 1, 1}, {4}), s2, s3}, "double 1x1: 30204"},
        {"more than two dims keep them all", {array<double>({2, 1, 2}, {1, 2, 3, 4}), s2, s3},
         "double 2x1x2: 30201 30202 30203 30204"},
        {"2x1x2 pairs with four elements", {array<double>({2, 1, 2}, {1, 2, 3, 4}), row<double>({5, 6, 7, 8}), s1},
         "double 2x1x2: 10501 10602 10703 10804"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(outcome(map<places>, c.in), c.expected);
    }

    // The same operands under other policies: 2x3 with 3x2 takes the second's dims in one spec and
    // is an error in the next.
    const struct {
        entry fn;
        inputs in;
        std::string expected;
    } policies[] = {
        {map<places_shaped_by_second>, {wide, tall}, "double 3x2: 101 202 303 404 505 606"},
        {map<places_shaped_by_second>, {wide, s1}, "double 2x3: 101 102 103 104 105 106"},
        {map<places_paired_by_dims>, {wide, tall}, dims_message},
        {map<places_paired_by_dims>, {wide, wide}, "double 2x3: 101 202 303 404 505 606"},
        {map<places_paired_by_dims>, {s1, tall}, "double 3x2: 101 201 301 401 501 601"},
        // A selector of several elements shapes nothing.
        {map<scaled>, {row<double>({3, 4, 5}), s2}, "double 1x1: 6"},
        {map<scaled>, {s3, array<double>({0, 2})}, "double 0x0:"},
    };
    for (const auto& c : policies) EXPECT_EQ(outcome(c.fn, c.in), c.expected);
}

// One signature for all four element types, so the table below can hold the makers as function
// pointers.
template <class T> value of_type(double v) { return scalar(static_cast<T>(v)); }

TEST(SfFrame, EveryTypeCombinationHasItsInstance) {
    using maker = value (*)(double);
    const struct {
        const char* name;
        maker make;
    } types[] = {{"int32", of_type<int>}, {"int64", of_type<long>}, {"double", of_type<double>}, {"single", of_type<float>}};
    // All 4 * 4 * 4 combinations run, as each needs its own template instance. The value is 3 -
    // 400 + 50000 = 49603 each time, which a float also holds exactly, so only the type name may
    // differ.
    for (const auto& a : types)
        for (const auto& b : types)
            for (const auto& c : types) {
                SCOPED_TRACE(std::string(a.name) + " " + b.name + " " + c.name);
                const bool single = std::string(a.name) == "single" || std::string(b.name) == "single" ||
                                    std::string(c.name) == "single";
                EXPECT_EQ(outcome(map<places>, {a.make(3), b.make(-4), c.make(5)}),
                          single ? "single 1x1: 49603" : "double 1x1: 49603");
            }
    // A single operand does not make the result single here, because the spec's result rule is
    // always_double.
    EXPECT_EQ(outcome(map<scaled>, {scalar(2.0f), scalar(3)}), "double 1x1: 6");
}

TEST(SfFrame, RefusedTypesAndCounts) {
    const value d = scalar(1.0);
    const value logical = std::make_shared<const za_obj>(zelv::ZA_LOGICAL, new matrix<bool>(1, 1));
    const value int8 = std::make_shared<const za_obj>(zelv::ZA_INT8, new matrix<signed char>(1, 1));
    const value text = std::make_shared<const za_obj>("a", zelv::ZA_CHAR);
    EXPECT_EQ(outcome(map<floating_first>, {scalar(1), d}), type_message);
    EXPECT_EQ(outcome(map<floating_first>, {scalar(2.0f), scalar(3L)}), "single 1x1: 5");
    // The refused type is tried in the middle and in front; in the second call the last operand is
    // refused as well.
    for (const value& bad : {logical, int8, text}) {
        EXPECT_EQ(outcome(map<places>, {d, bad, d}), type_message);
        EXPECT_EQ(outcome(map<places>, {bad, d, logical}), type_message);
    }
    // The counts are checked first: no form has four inputs, none two outputs.
    auto forms = &sf_entry<real_parameter, places>;
    // The forms take one or three inputs. Four logicals break both the count and the type rule,
    // and the count message shows which check comes first.
    EXPECT_EQ(outcome(forms, {logical, logical, logical, logical}), count_message);
    EXPECT_EQ(outcome(forms, {d, d}), count_message);
    EXPECT_EQ(outcome(forms, {d}, 2), count_message);
    // This entry also refuses a call with no output at all.
    EXPECT_EQ(outcome(forms, {d}, 0), count_message);
    EXPECT_EQ(outcome(forms, {logical}), type_message);
    EXPECT_EQ(outcome(forms, {scalar(7L)}), "double 1x1: 7");
    EXPECT_EQ(outcome(forms, {d, d, d}), "double 1x1: 10101");
}

TEST(SfFrame, ElementConversions) {
    constexpr double int_min = std::numeric_limits<int>::min();
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // An int64 keeps its low 32 bits: 2^32 + 5 becomes 5, and 2^31 becomes the smallest int.
    // Floating values are cut toward zero, and NaN or anything out of range then gives the
    // smallest int. The cut comes before the range test, so 2147483647.5 is still 2147483647 while
    // 2147483648.0 is out.
    const struct {
        value v;
        double expected;
    } integers[] = {
        {scalar(-7), -7},
        {scalar((1L << 32) + 5), 5},
        {scalar(1L << 31), int_min},
        {scalar(-1L), -1},
        {scalar(2.9), 2},
        {scalar(-2.9), -2},
        {scalar(nan), int_min},
        {scalar(inf), int_min},
        {scalar(-inf), int_min},
        {scalar(2147483647.5), 2147483647},
        {scalar(-2147483648.5), int_min},
        {scalar(2147483648.0), int_min},
        {scalar(1e300), int_min},
        {scalar(-0.5f), 0},
        {scalar(3e9f), int_min},
    };
    for (const auto& c : integers) {
        char expected[64];
        // With 17 significant digits -2147483648 prints whole and not with an exponent.
        std::snprintf(expected, sizeof expected, "double 1x1: %.17g", c.expected);
        EXPECT_EQ(outcome(map<integer_parameter>, {c.v}), expected);
    }
    // int64 to the nearest double, ties to even.
    EXPECT_EQ(outcome(map<real_parameter>, {scalar((1L << 53) + 1)}), "double 1x1: 9007199254740992");
    // 2^53 + 1 lies halfway between ...992 and ...994 and goes down; 2^53 + 3 lies halfway between
    // ...994 and ...996 and goes up. Together they rule out plain truncation and always rounding
    // up.
    EXPECT_EQ(outcome(map<real_parameter>, {scalar((1L << 53) + 3)}), "double 1x1: 9007199254740996");
}

TEST(SfFrame, SingleResultsRoundOnceAtTheStore) {
    const double largest = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    // Near the top, floats are 2^104 apart. largest * (1 + 2^-30) exceeds the largest float by
    // about 2^98, far less than half a step, and comes back to it. 0x1.ffffffp127 is exactly half
    // a step above, and the tie goes to infinity. 1e-50 is under half the smallest subnormal and
    // becomes 0.
    const struct {
        double v;
        float expected;
    } cases[] = {
        {0.1, 0.1f},
        {1e39, inf},
        {-1e39, -inf},
        {largest, std::numeric_limits<float>::max()},
        {largest * (1 + 0x1p-30), std::numeric_limits<float>::max()},
        {0x1.ffffffp127, inf},
        {-0x1.fffffefp127, -std::numeric_limits<float>::max()},
        {1e-50, 0.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(narrow_to_single(c.v), c.expected) << c.v;
    // NaN equals nothing and -0 equals 0, so neither could be checked by the table's EXPECT_EQ.
    EXPECT_TRUE(std::isnan(narrow_to_single(std::nan(""))));
    EXPECT_TRUE(std::signbit(narrow_to_single(-1e-50)));
}

TEST(SfFrame, ParallelLoopRaisesTheLowestFailure) {
    const long n = 40000;
    std::vector<double> x(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = static_cast<double>(i);
    const value good = array<double>({1, n}, x);
    // Three failures far apart: a thread may well reach 25000 or 31000 before another reaches
    // 17001, yet the error must be the one the serial loop meets first.
    x[31000] = -31000;
    x[17001] = -17001;
    x[25000] = -25000;
    const value bad = array<double>({1, n}, x);
    std::string serial_good, serial_bad;
    {
        // The serial outcomes are the reference, and this scope closes before the parallel one
        // opens.
        const sf_execution_scope scope(sf_execution::serial);
        serial_good = outcome(map<failing_at_negatives>, {good});
        serial_bad = outcome(map<failing_at_negatives>, {bad});
    }
    EXPECT_EQ(serial_bad, "error: element 17001");
    const sf_execution_scope scope(sf_execution::parallel);
    // Which thread fails first changes from run to run, so one pass would prove little.
    for (int round = 0; round < 10; ++round) {
        EXPECT_EQ(outcome(map<failing_at_negatives>, {good}), serial_good);
        EXPECT_EQ(outcome(map<failing_at_negatives>, {bad}), serial_bad);
    }
}

// Small blocks (a costly element): every element once, and still the lowest failure.
TEST(SfFrame, SmallBlocksCoverEveryElementOnce) {
    const sf_execution_scope scope(sf_execution::parallel);
    // With blocks of 16, these lengths give less than one block, one element past a block, and two
    // lengths that leave a remainder of 8.
    for (const long n : {2L, 17L, 200L, 1000L}) {
        // The counters are atomic so that two threads visiting the same element show up as 2 and
        // no increment is lost.
        std::vector<std::atomic<int>> seen(static_cast<std::size_t>(n));
        frame::run_elements(n, 32, [&](SfErrorState&, long i) { seen[static_cast<std::size_t>(i)]++; }, 16);
        for (long i = 0; i < n; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)].load(), 1) << n << " " << i;
    }
    for (int round = 0; round < 10; ++round) {
        // Stays -1 if nothing is thrown, which fails the check below.
        long failed = -1;
        try {
            frame::run_elements(
                500, 32,
                [](SfErrorState&, long i) {
                    // Counted from 0 in blocks of 16, 130 and 131 share block 8 and 400 opens
                    // block 25, so the lowest failure has to win both within a block and across
                    // blocks.
                    if (i == 130 || i == 131 || i == 400) throw std::runtime_error(std::to_string(i));
                },
                16);
        } catch (const std::runtime_error& e) {
            failed = std::stol(e.what());
        }
        EXPECT_EQ(failed, 130);
    }
}

// A costly element: the spec's own threshold and block size reach the team.
struct costly_element {
    using operands = std::tuple<real_role>;
    using result = always_double;
    static constexpr long parallel_threshold = 8;
    static constexpr long parallel_block = 1;
    static double eval(SfErrorState&, double) {
        // The pause keeps one thread from finishing all the elements before the others arrive; the
        // value returned is the thread that ran the element.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return omp_get_thread_num();
    }
};

TEST(SfFrame, CostlyElementsSpreadOverTheTeamInTheirOwnBlocks) {
    if (omp_get_max_threads() < 2) GTEST_SKIP() << "one thread only";
    // No execution scope is set, so the spec's threshold decides: 64 elements exceed its 8.
    inputs in{array<double>({1, 64})};
    outputs out{std::make_shared<za_obj>()};
    map<costly_element>(in, out);
    const matrix<double>& threads = out[0]->payload<matrix<double>>();
    const auto [fewest, most] = std::minmax_element(threads.data(), threads.data() + threads.size());
    // Two different thread numbers are enough to show that the work was shared; how evenly is not
    // checked.
    EXPECT_LT(*fewest, *most);
}

std::atomic<bool> sigint_raised{false};

bool fake_sigint(void*, void*& out) {
    // The caller gets a pointer to the answer, so it must outlive the call. One for each thread
    // keeps a thread from overwriting what another is reading.
    thread_local bool answer;
    answer = sigint_raised.load();
    out = &answer;
    return true;
}

std::string interrupted(long n, sf_execution mode) {
    const sf_execution_scope scope(mode);
    // The element values do not matter, since real_parameter never throws: the only way out other
    // than finishing is the interrupt.
    inputs in{array<double>({1, n})};
    outputs out{std::make_shared<za_obj>()};
    try {
        map<real_parameter>(in, out);
    } catch (const zelv::control_request& request) {
        return request.name();
    }
    return "finished";
}

TEST(SfFrame, LongLoopsLeaveOnInterrupt) {
    // The poll finds the function by this name. The registration is not undone here, so the flag
    // has to be down again for the loops that run later.
    zelv::register_export_function("get_sigint", &fake_sigint);
    sigint_raised = true;
    const long block = interrupt_poll_elements;
    // With the flag already up, a loop of exactly one poll interval still finishes, and one more
    // element is enough to notice it.
    EXPECT_EQ(interrupted(block, sf_execution::serial), "finished");
    EXPECT_EQ(interrupted(block + 1, sf_execution::serial), "interrupt");
    EXPECT_EQ(interrupted(50 * block, sf_execution::parallel), "interrupt");
    sigint_raised = false;
    // The same function now answers false, so being polled does not by itself stop a loop.
    EXPECT_EQ(interrupted(50 * block, sf_execution::serial), "finished");
    EXPECT_EQ(interrupted(50 * block, sf_execution::parallel), "finished");
}

}  // namespace

namespace {

TEST(SfFrame, OutputSlotEmptyOrHoldingAnInput) {
    // The int inputs differ from the result's type, while the double row matches it and could
    // tempt an implementation to reuse the slot's storage.
    for (const value& x : {row<int>({1, 2, 3}), scalar(4), row<double>({5, 6})}) {
        inputs in{x};
        const std::string before = outcome(map<real_parameter>, in);
        // The slot is the input's own value: the input keeps its elements.
        outputs out{std::const_pointer_cast<za_obj>(in[0])};
        map<real_parameter>(in, out);
        // The slot must point at a new object, and running the input again afterwards shows that
        // its elements and type are unchanged.
        ASSERT_NE(out[0].get(), in[0].get());
        EXPECT_EQ(outcome(map<real_parameter>, in), before);
        // A null slot is allowed too: the call puts a new object there, double even when the input
        // was int32.
        outputs empty{nullptr};
        map<real_parameter>(in, empty);
        ASSERT_NE(empty[0], nullptr);
        EXPECT_EQ(empty[0]->type(), zelv::ZA_DOUBLE);
    }
    EXPECT_EQ(outcome(map<real_parameter>, {row<int>({1, 2, 3})}), "double 1x3: 1 2 3");
}

}  // namespace
