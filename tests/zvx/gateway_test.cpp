// Gateways called the way the plug-in manager calls them: inputs of their own, outputs taken
// over, an unset output an error after the stored ones were released.
#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>

#include <gtest/gtest.h>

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

    std::vector<std::shared_ptr<za_obj>> one{za_obj::make_void(0)};
    try {
        run(gw(fails), {}, one);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "坏输入");
    }
    EXPECT_EQ(g_live, 0);

    // The optional first result (nlhs 0 with one slot) is taken when stored.
    std::vector<std::shared_ptr<za_obj>> optional{za_obj::make_void(1)};
    run(gw(first_only), {}, optional);
    EXPECT_EQ(optional[0]->type(), zelv::ZA_EXTERN);
    optional.clear();
    EXPECT_EQ(g_live, 0);
}
