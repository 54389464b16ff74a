// Extern values: type ids, registered structures and their callbacks, operator registration.
#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zvx_support.hpp"

using namespace zvx_test;
using zelv::za_obj;

namespace {

const char* const k_plugin = "zvx_test_kit";

// The plug-in under whose name the tests register: recorded as loaded, no library behind it.
void load_test_plugin()
{
    auto& loaded = zelv::global::plugin_mgr().loaded;
    if (!loaded.count(k_plugin)) loaded[k_plugin].name = k_plugin;
}

struct callbacks {
    int copies = 0, frees = 0;
    std::vector<void*> freed;
} calls;

void* copy_int(const void* p)
{
    ++calls.copies;
    return new int(*static_cast<const int*>(p));
}

void free_int(void* p)
{
    ++calls.frees;
    calls.freed.push_back(p);
    delete static_cast<int*>(p);
}

const char* int_text(const void* p) { return strdup(("int " + std::to_string(*static_cast<const int*>(p))).c_str()); }
void free_text(const char* t) { std::free(const_cast<char*>(t)); }

void any_gateway(int, zxArray*[], int, const zxArray*[]) {}

}  // namespace

TEST(ZvxExtern, IdsCallbacksAndOperators)
{
    load_test_plugin();
    // Ids: structures count 102, 104 ...; native classes 101, 103 ..., independently.
    EXPECT_EQ(zxRegisterCStruct("not_loaded", copy_int, free_int), -1);
    const int first = zxRegisterCStruct(k_plugin, copy_int, free_int);
    const int second = zxRegisterCStruct(k_plugin, nullptr, free_int);
    EXPECT_EQ(first, 102);
    EXPECT_EQ(second, 104);
    EXPECT_EQ(zxAddCXXClass_impl(k_plugin), 101);
    EXPECT_EQ(zxAddCXXClass_impl("__builtin_domain"), 103);
    EXPECT_EQ(zxAddCXXClass_impl("not_loaded"), -1);

    // Copy-on-write of a registered structure calls its copy callback once; both die with free.
    calls = {};
    int* data = new int(5);
    {
        owned a(zxCreateCStruct(first, data));
        EXPECT_EQ(zxGetCStruct(first, a.get()), data);
        EXPECT_EQ(zxGetCStruct(second, a.get()), nullptr);
        EXPECT_TRUE(zxIsExternID(a.get(), first));
        owned b(zxDuplicateArray(a.get()));
        EXPECT_EQ(calls.copies, 1);
        void* copied = zxGetCStruct(first, b.get());
        ASSERT_NE(copied, nullptr);
        EXPECT_NE(copied, data);
        EXPECT_EQ(*static_cast<int*>(copied), 5);
        EXPECT_EQ(zxGetExtObjRO_impl(a.get())->classname(), "extern cstruct");
        EXPECT_EQ(zxGetExtObjRO_impl(a.get())->to_string(), "");
    }
    EXPECT_EQ(calls.frees, 2);

    // Without a copy callback the one object stays shared, never a copy with no data.
    calls = {};
    {
        owned a(zxCreateCStruct(second, new int(9)));
        owned b(zxDuplicateArray(a.get()));
        ASSERT_NE(zxGetCStruct(second, b.get()), nullptr);
        EXPECT_EQ(zxGetCStruct(second, b.get()), zxGetCStruct(second, a.get()));
        EXPECT_EQ(zxGetExtObj_impl(b.get(), nullptr), zxGetExtObjRO_impl(a.get()));
    }
    EXPECT_EQ(calls.frees, 1);

    // Names and display texts; objects take the callbacks registered when they are made.
    EXPECT_EQ(zxSetCStructName(first, "IntBox"), 0);
    EXPECT_EQ(zxSetCStructToString(first, int_text, free_text), 0);
    EXPECT_EQ(zxSetCStructName(98, "x"), -1);
    owned shown(zxCreateCStruct(first, new int(3)));
    EXPECT_EQ(zxGetExtObjRO_impl(shown.get())->classname(), "IntBox");
    EXPECT_EQ(zxGetExtObjRO_impl(shown.get())->to_string(), "int 3");
    owned null_data(zxCreateCStruct(first, nullptr));
    owned null_copy(zxDuplicateArray(null_data.get()));
    EXPECT_EQ(zxGetCStruct(first, null_copy.get()), nullptr);

    // Operators: checks in order (not loaded, already defined, type id below 100).
    struct Case {
        const char* plugin;
        const char* op;
        int type;
        int expected;
    };
    const Case cases[] = {
        {k_plugin, "u-", first, 0},        {k_plugin, "+", first, 0},   {k_plugin, "+", first, -2},
        {k_plugin, "+", 21, -3},           {"not_loaded", "+", 21, -1}, {k_plugin, "minus", second, -4},
        {k_plugin, "dotref", second, 0},   {k_plugin, "", second, -4},  {k_plugin, "U-", second, -4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zxRegisterOperator(c.plugin, c.op, c.type, any_gateway), c.expected) << c.op << " " << c.type;
    EXPECT_EQ(zxRegisterOperatorID(k_plugin, zxOP_UMINUS, first, any_gateway), -2);
    // A refused text recorded nothing: no operator 0 for the type.
    EXPECT_EQ(zxRegisterOperatorID(k_plugin, 0, second, any_gateway), 0);
    // Binary forms record only their first type id.
    EXPECT_EQ(zxRegisterBinaryOperatorID(k_plugin, zxOP_TIMES, first, second, any_gateway), 0);
    EXPECT_EQ(zxRegisterOperatorID(k_plugin, zxOP_TIMES, second, any_gateway), 0);
    EXPECT_EQ(zxRegisterTernaryOperator(k_plugin, "subsasgn", first, second, 0, any_gateway), 0);
    EXPECT_EQ(zxRegisterBinaryOperator(k_plugin, "&&", first, second, any_gateway), -4);
}

TEST(ZvxExtern, NativeObjectsAndTheirCopies)
{
    struct counted : zelv::extern_obj_base {
        int n;
        explicit counted(int v) : extern_obj_base(301), n(v) {}
        extern_obj_base* dup() const override { return new counted(n); }
    };
    owned a(zelv::zxCreateExtObj(new counted(1)));
    za_obj input(value(a.get()));
    EXPECT_TRUE(zxIsExtern(handle(input)) && zxIsExternID(handle(input), 301));
    auto* mine = static_cast<counted*>(zxGetExtObjRW_impl(handle(input)));
    mine->n = 2;
    EXPECT_EQ(static_cast<counted*>(zxGetExtObjRO_impl(a.get()))->n, 1);
    owned d(zxCreateDoubleScalar(1));
    EXPECT_EQ(zxGetExtObjRW_impl(d.get()), nullptr);
    EXPECT_FALSE(zxIsExternID(d.get(), 0));
}
