#include <zelvara/zv_builtin_rt/builtin_loader.hpp>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

using zelv::za_obj;
using inputs = std::vector<std::shared_ptr<const za_obj>>;
using outputs = std::vector<std::shared_ptr<za_obj>>;

namespace {

zxArray* array(za_obj v) { return reinterpret_cast<zxArray*>(new za_obj(std::move(v))); }
za_obj& value(zxArray* a) { return *reinterpret_cast<za_obj*>(a); }
void destroy(zxArray* a) { delete reinterpret_cast<za_obj*>(a); }

// Writes 42 into its first input and, when there is an output, the input's old value.
void overwrite_first(inputs& in, outputs& out)
{
    const double old = in[0]->as_double();
    const_cast<za_obj&>(*in[0]) = za_obj(42.0);
    if (!out.empty())
        *out[0] = za_obj(old);
}

void first_output_only(inputs&, outputs& out) { *out[0] = za_obj(7.0); }
void nothing(inputs&, outputs&) {}
void fails_after_writing(inputs& in, outputs&)
{
    const_cast<za_obj&>(*in[0]) = za_obj(-1.0);
    throw std::invalid_argument("无效的输入。");
}

int call(void* entry, int nlhs, zxArray** plhs, std::vector<zxArray*> in, std::string& err)
{
    std::vector<const zxArray*> prhs(in.begin(), in.end());
    return zelv::impl::call(entry, nlhs, plhs, static_cast<int>(prhs.size()), prhs.data(), err);
}

}  // namespace

TEST(BuiltinLoader, CachesFoundNamesOnly)
{
    zelv::BuiltinLoader loader;
    zelv::register_shared_function("zvtest_rt_zeros", &nothing);
    void* first = loader.lookup_builtin_function("zvtest_rt_zeros");
    ASSERT_NE(first, nullptr);
    // Answered from the cache: the registry no longer knows the name.
    zelv::unregister_shared_function("zvtest_rt_zeros");
    EXPECT_EQ(loader.lookup_builtin_function("zvtest_rt_zeros"), first);
    EXPECT_EQ(loader.lookup_internal_function("zvtest_rt_zeros"), nullptr);

    EXPECT_EQ(loader.lookup_builtin_function("zvtest_rt_later"), nullptr);
    zelv::register_shared_function("zvtest_rt_later", &nothing);
    EXPECT_NE(loader.lookup_builtin_function("zvtest_rt_later"), nullptr);
    zelv::unregister_shared_function("zvtest_rt_later");
    EXPECT_EQ(&zelv::BuiltinLoader::get_instance(), &zelv::BuiltinLoader::get_instance());
}

TEST(BuiltinLoader, InPlaceNames)
{
    zelv::BuiltinLoader loader;
    for (const char* name : {"block", "brace_set", "setfield_inplace", "brace_get_ref", "zvtest_rt_copy"}) {
        zelv::register_shared_function(name, &overwrite_first);
        zelv::register_internal_function(name, &overwrite_first);
    }
    // Whether the caller's first array comes back changed, with and without an output array.
    struct Case {
        const char* name;
        bool internal;
        bool in_place_without_outputs;
        bool in_place_with_outputs;
    };
    const Case cases[] = {
        {"block", false, true, false},         {"brace_set", false, true, true},
        {"setfield_inplace", false, true, true}, {"setfield_inplace", true, true, true},
        {"brace_get_ref", true, true, true},     {"brace_get_ref", false, false, false},
        {"block", true, false, false},          {"zvtest_rt_copy", false, false, false},
    };
    for (const auto& c : cases) {
        void* entry = c.internal ? loader.lookup_internal_function(c.name) : loader.lookup_builtin_function(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        std::string err;
        zxArray* a = array(za_obj(1.0));
        EXPECT_EQ(call(entry, 0, nullptr, {a}, err), 0) << c.name;
        EXPECT_EQ(value(a).as_double(), c.in_place_without_outputs ? 42.0 : 1.0) << c.name << c.internal;

        zxArray* b = array(za_obj(1.0));
        zxArray* result = nullptr;
        EXPECT_EQ(call(entry, 1, &result, {b}, err), 0) << c.name;
        EXPECT_EQ(value(b).as_double(), c.in_place_with_outputs ? 42.0 : 1.0) << c.name << c.internal;
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(value(result).as_double(), 1.0);
        destroy(a);
        destroy(b);
        destroy(result);
    }
    for (const char* name : {"block", "brace_set", "setfield_inplace", "brace_get_ref", "zvtest_rt_copy"}) {
        zelv::unregister_shared_function(name);
        zelv::unregister_internal_function(name);
    }
}

TEST(BuiltinLoader, OutputArrays)
{
    zelv::BuiltinLoader loader;
    zelv::register_shared_function("zvtest_rt_one", &first_output_only);
    zelv::register_shared_function("zvtest_rt_none", &nothing);
    std::string err = "stale";

    zxArray* slot = reinterpret_cast<zxArray*>(1);
    EXPECT_EQ(call(loader.lookup_builtin_function("zvtest_rt_none"), 0, &slot, {}, err), 0);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(err, "");
    EXPECT_EQ(call(loader.lookup_builtin_function("zvtest_rt_one"), 0, &slot, {}, err), 0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(value(slot).as_double(), 7.0);
    destroy(slot);

    zxArray* two[2] = {nullptr, nullptr};
    EXPECT_EQ(call(loader.lookup_builtin_function("zvtest_rt_one"), 2, two, {}, err), 0);
    ASSERT_NE(two[0], nullptr);
    ASSERT_NE(two[1], nullptr);
    EXPECT_EQ(value(two[0]).as_double(), 7.0);
    EXPECT_EQ(value(two[1]).type(), zelv::ZA_VOID);
    destroy(two[0]);
    destroy(two[1]);
    zelv::unregister_shared_function("zvtest_rt_one");
    zelv::unregister_shared_function("zvtest_rt_none");
}

TEST(BuiltinLoader, Failures)
{
    zelv::BuiltinLoader loader;
    std::string err;
    EXPECT_EQ(call(nullptr, 0, nullptr, {}, err), -1);
    EXPECT_EQ(err, "Built-in function is not defined.");

    zelv::register_shared_function("brace_set", &fails_after_writing);
    zelv::register_shared_function("zvtest_rt_fails", &fails_after_writing);
    zxArray* untouched = reinterpret_cast<zxArray*>(2);
    zxArray* a = array(za_obj(5.0));
    EXPECT_EQ(call(loader.lookup_builtin_function("zvtest_rt_fails"), 1, &untouched, {a}, err), 1);
    EXPECT_EQ(err, "无效的输入。");
    EXPECT_EQ(untouched, reinterpret_cast<zxArray*>(2));
    EXPECT_EQ(value(a).as_double(), 5.0);

    // A failing in-place call gives the caller's array back, as the builtin left it.
    EXPECT_EQ(call(loader.lookup_builtin_function("brace_set"), 1, &untouched, {a}, err), 1);
    ASSERT_EQ(value(a).type(), zelv::ZA_DOUBLE);
    EXPECT_EQ(value(a).as_double(), -1.0);
    destroy(a);
    zelv::unregister_shared_function("brace_set");
    zelv::unregister_shared_function("zvtest_rt_fails");
}
