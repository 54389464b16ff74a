// Gateways called the way the plug-in manager calls them: inputs of their own, outputs taken
// over, an unset output an error after the stored ones were released.
#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "zvx_support.hpp"

using namespace zvx_test;
using zelv::za_obj;

namespace {

int g_live = 0;
struct tracked : zelv::extern_obj_base {
    tracked() { ++g_live; }
    ~tracked() override { --g_live; }
};

// Scratch use of its input's storage, as the modules do, then the input shallowly as output.
void scribble(int, zxArray* plhs[], int, const zxArray* prhs[])
{
    zxArray* in = const_cast<zxArray*>(prhs[0]);
    if (double* p = zxGetDoublesRW(in)) p[0] = 99;
    zxSetString(in, 0, "changed");
    plhs[0] = zxDuplicateArrayS(in);
}

void first_only(int, zxArray* plhs[], int, const zxArray*[]) { plhs[0] = zelv::zxCreateExtObj(new tracked); }

void fails(int, zxArray* plhs[], int, const zxArray*[])
{
    plhs[0] = zelv::zxCreateExtObj(new tracked);
    zxErrMsgTxt("坏输入");
}

void run(zelv::internal::zx_gateway g, std::vector<const za_obj*> in, std::vector<std::shared_ptr<za_obj>>& out)
{
    zelv::global::plugin_mgr().apply_function(g, static_cast<int>(in.size()), in.data(), out);
}

zelv::internal::zx_gateway gw(zxGateway g) { return reinterpret_cast<zelv::internal::zx_gateway>(g); }

}  // namespace

TEST(ZvxGateway, InputsAreHandlesOfTheirOwn)
{
    // The caller's variable is the only holder of its payload: an RW access on the input it
    // was passed as must still copy.
    auto variable = std::make_shared<za_obj>(zelv::ZA_DOUBLE, new zelv::matrix<double>(1, 2, 0));
    std::vector<std::shared_ptr<za_obj>> out{za_obj::make_void(0)};
    run(gw(scribble), {variable.get()}, out);
    EXPECT_EQ(variable->payload<zelv::matrix<double>>()[0], 0);
    EXPECT_EQ(out[0]->payload<zelv::matrix<double>>()[0], 99);

    auto text = std::make_shared<za_obj>("kept");
    run(gw(scribble), {text.get()}, out);
    EXPECT_EQ(text->as_string(), "kept");
}

TEST(ZvxGateway, UnsetOutputIsAnErrorAndStoredOnesAreReleased)
{
    std::vector<std::shared_ptr<za_obj>> two{za_obj::make_void(0), za_obj::make_void(0)};
    try {
        run(gw(first_only), {}, two);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "输出参数 2 未被赋值");
    }
    EXPECT_EQ(g_live, 0);

    // A failure after storing its result, with inputs given as copies (none here, or a text) and
    // as the thread's scalar handles (1x1 doubles).
    const za_obj scalar(2.0);
    const za_obj text("two");
    const std::vector<std::vector<const za_obj*>> input_lists = {{}, {&text}, {&scalar}, {&scalar, &scalar, &scalar}};
    for (const auto& inputs : input_lists) {
        std::vector<std::shared_ptr<za_obj>> one{za_obj::make_void(0)};
        try {
            run(gw(fails), inputs, one);
            FAIL() << inputs.size();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "坏输入");
        }
        EXPECT_EQ(g_live, 0) << inputs.size();
        EXPECT_EQ(scalar.as_double(), 2.0);
    }

    // The optional first result (nlhs 0 with one slot) is taken when stored.
    std::vector<std::shared_ptr<za_obj>> optional{za_obj::make_void(1)};
    run(gw(first_only), {}, optional);
    EXPECT_EQ(optional[0]->type(), zelv::ZA_EXTERN);
    optional.clear();
    EXPECT_EQ(g_live, 0);
}

namespace {

double sum_of(int n, const zxArray* prhs[])
{
    double s = 0;
    for (int k = 0; k < n; ++k) {
        EXPECT_TRUE(zxIsRealDouble(prhs[k]) && zxGetNumberOfDimensions(prhs[k]) == 2 && zxGetM(prhs[k]) == 1 &&
                    zxGetN(prhs[k]) == 1)
            << k;
        s += zxGetScalar(prhs[k]);
    }
    return s;
}

// Writes the sum into its first input and returns that input shallowly.
void sum_into_first(int, zxArray* plhs[], int nrhs, const zxArray* prhs[])
{
    zxArray* in = const_cast<zxArray*>(prhs[0]);
    const double s = sum_of(nrhs, prhs);
    zxGetDoublesRW(in)[0] = s;
    plhs[0] = zxDuplicateArrayS(in);
}

// Keeps a shallow copy of its last input from call to call; returns the sum of those kept.
std::vector<owned> g_kept;
void keeps_last(int, zxArray* plhs[], int nrhs, const zxArray* prhs[])
{
    g_kept.emplace_back(zxDuplicateArrayS(prhs[nrhs - 1]));
    double s = 0;
    for (const owned& k : g_kept) s += zxGetScalar(k.get());
    plhs[0] = zxCreateDoubleScalar(s);
}

// The same, keeping a view of its last input's block rather than a copy of the value.
void keeps_view_of_last(int, zxArray* plhs[], int nrhs, const zxArray* prhs[])
{
    const auto& m = value(prhs[nrhs - 1]).payload<zelv::matrix<double>>();
    g_kept.emplace_back(handle(*new za_obj(zelv::ZA_DOUBLE, new zelv::matrix<double>(m.view({1, 1}, {1, 1}, 0)))));
    double s = 0;
    for (const owned& k : g_kept) s += zxGetScalar(k.get());
    plhs[0] = zxCreateDoubleScalar(s);
}

// Writes into its input list after reading it.
void rewrites_list(int, zxArray* plhs[], int nrhs, const zxArray* prhs[])
{
    plhs[0] = zxCreateDoubleScalar(sum_of(nrhs, prhs));
    for (int k = 0; k < nrhs; ++k) prhs[k] = prhs[nrhs - 1];
}

// Leaves its inputs empty, longer, of another class.
void empties_inputs(int, zxArray* plhs[], int nrhs, const zxArray* prhs[])
{
    plhs[0] = zxCreateDoubleScalar(sum_of(nrhs, prhs));
    zxSetM(const_cast<zxArray*>(prhs[0]), 0);
    const std::int64_t row_of_two[] = {1, 2};
    zxSetDimensions(const_cast<zxArray*>(prhs[1]), row_of_two, 2);
    zxResetArray(const_cast<zxArray*>(prhs[nrhs - 1]), zelv::ZA_CHAR, 0, 0);
    EXPECT_EQ(zxGetNumberOfElements(prhs[0]), 0u);
    EXPECT_EQ(zxGetN(prhs[1]), 2u);
    EXPECT_TRUE(zxIsChar(prhs[nrhs - 1]));
}

// A gateway called from another one, scribbling on its input.
void scribbles_input(int, zxArray* plhs[], int, const zxArray* prhs[])
{
    zxGetDoublesRW(const_cast<zxArray*>(prhs[0]))[0] = 1000;
    plhs[0] = zxCreateDoubleScalar(1);
}

// Calls another gateway on a scalar of its own, then reads its inputs.
void calls_another(int, zxArray* plhs[], int nrhs, const zxArray* prhs[])
{
    const za_obj inner_input(5.0);
    std::vector<std::shared_ptr<za_obj>> inner_out{za_obj::make_void(0)};
    run(gw(scribbles_input), {&inner_input}, inner_out);
    plhs[0] = zxCreateDoubleScalar(sum_of(nrhs, prhs));
}

}  // namespace

TEST(ZvxGateway, ScalarInputsAreValuesOfTheirOwnFromCallToCall)
{
    struct Case {
        const char* name;
        zxGateway gateway;
        double (*expected)(double a, double b, double k, double kept_sum);
    };
    const auto sum = [](double a, double b, double k, double) { return a + b + k; };
    const Case cases[] = {
        {"sum_into_first", sum_into_first, sum},
        {"keeps_last", keeps_last, [](double, double, double, double kept) { return kept; }},
        {"keeps_view_of_last", keeps_view_of_last, [](double, double, double, double kept) { return kept; }},
        {"rewrites_list", rewrites_list, sum},
        {"empties_inputs", empties_inputs, sum},
        {"calls_another", calls_another, sum},
    };
    for (const Case& c : cases) {
        g_kept.clear();
        // The sole holder of its payload, two values sharing one, and a new value each call.
        const auto a = std::make_shared<za_obj>(1.0);
        const auto b = std::make_shared<za_obj>(2.0);
        const auto b_shared = std::make_shared<za_obj>(*b);
        std::vector<std::shared_ptr<za_obj>> results;
        double kept_sum = 0;
        for (double k : {10.0, 20.0, 30.0, -0.0}) {
            const za_obj third(k);
            std::vector<std::shared_ptr<za_obj>> out{za_obj::make_void(0)};
            run(gw(c.gateway), {a.get(), b.get(), &third}, out);
            kept_sum += k;
            ASSERT_EQ(out[0]->type(), zelv::ZA_DOUBLE) << c.name;
            EXPECT_EQ(out[0]->as_double(), c.expected(1, 2, k, kept_sum)) << c.name << " " << k;
            results.push_back(out[0]);
            EXPECT_EQ(third.as_double(), k) << c.name;
        }
        EXPECT_EQ(a->as_double(), 1) << c.name;
        EXPECT_EQ(b->as_double(), 2) << c.name;
        EXPECT_EQ(b_shared->as_double(), 2) << c.name;
        // Results handed out earlier keep their values through the later calls.
        const double ks[] = {10, 20, 30, 0};
        double running = 0;
        for (std::size_t r = 0; r < results.size(); ++r) {
            running += ks[r];
            EXPECT_EQ(results[r]->as_double(), c.expected(1, 2, ks[r], running)) << c.name << " result " << r;
        }
        // Shallow copies a gateway kept still hold the inputs they were made from.
        for (std::size_t r = 0; r < g_kept.size(); ++r) EXPECT_EQ(zxGetScalar(g_kept[r].get()), ks[r]) << c.name;
    }
    g_kept.clear();
}

namespace {

// What the last call of gives_when_asked was told, and whether it stores a result.
int g_told_nlhs = -1;
bool g_gives = false;
void gives_when_asked(int nlhs, zxArray* plhs[], int, const zxArray*[])
{
    g_told_nlhs = nlhs;
    if (g_gives) plhs[0] = zxCreateDoubleScalar(7);
}

}  // namespace

TEST(ZvxGateway, OutputSlotsTellTheGatewayWhatIsWanted)
{
    // A void slot of flag 1 asks for no output, one of flag 0 or a value for one; none_wanted
    // asks for none whatever the slots hold. A result given when none is wanted still goes into
    // a sole slot; a wanted one not given is an error.
    enum slot_kind { void0, void1, scalar, two_void0 };
    struct Case {
        const char* what;
        slot_kind slot;
        bool none_wanted;
        bool gives;
        int told;
        bool answer;    // what apply_function returns when it does not throw
        bool fails;     // the unset output is reported
        double result;  // the first slot afterwards, as a double (NaN for a void one)
    };
    const double unset = std::nan("");
    const Case cases[] = {
        {"void 0, given", void0, false, true, 1, true, false, 7},
        {"void 0, not given", void0, false, false, 1, false, true, unset},
        {"void 1, given", void1, false, true, 0, true, false, 7},
        {"void 1, not given", void1, false, false, 0, false, false, unset},
        {"scalar, given", scalar, false, true, 1, true, false, 7},
        {"scalar, not given", scalar, false, false, 1, false, true, 4},
        {"none wanted, given", void0, true, true, 0, true, false, 7},
        {"none wanted, not given", scalar, true, false, 0, false, false, 4},
        {"two slots, none wanted, given", two_void0, true, true, 0, false, false, unset},
        {"two slots, none wanted, not given", two_void0, true, false, 0, false, false, unset},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<za_obj>> out;
        if (c.slot == void0 || c.slot == two_void0) out.push_back(za_obj::make_void(0));
        if (c.slot == void1) out.push_back(za_obj::make_void(1));
        if (c.slot == scalar) out.push_back(std::make_shared<za_obj>(4.0));
        if (c.slot == two_void0) out.push_back(za_obj::make_void(0));
        g_told_nlhs = -1;
        g_gives = c.gives;
        bool answer = false;
        bool failed = false;
        try {
            answer = zelv::global::plugin_mgr().apply_function(gw(gives_when_asked), 0, nullptr, out, c.none_wanted);
        } catch (const std::runtime_error& e) {
            failed = true;
            EXPECT_STREQ(e.what(), "输出参数 1 未被赋值") << c.what;
        }
        EXPECT_EQ(g_told_nlhs, c.told) << c.what;
        EXPECT_EQ(failed, c.fails) << c.what;
        if (!failed) {
            EXPECT_EQ(answer, c.answer) << c.what;
        }
        if (std::isnan(c.result)) {
            EXPECT_EQ(out[0]->type(), zelv::ZA_VOID) << c.what;
        } else {
            ASSERT_EQ(out[0]->type(), zelv::ZA_DOUBLE) << c.what;
            EXPECT_EQ(out[0]->as_double(), c.result) << c.what;
        }
    }
}
