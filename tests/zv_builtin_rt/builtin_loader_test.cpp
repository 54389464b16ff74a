/*
 * Tests how the loader finds functions by name and calls them through opaque entries and zxArray
 * pointers. A lookup yields an entry, impl::call runs it, and the status tells the outcome: 0 for
 * success, 1 when the function throws, -1 for a null entry. The central rule is which functions
 * may change the caller's first array: the in-place builtins do, others work without touching it.
 * Test functions go into registries that outlive a single loader, so each test removes or restores
 * the names it registers.
 */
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

// A zxArray pointer here is the address of a heap za_obj under another type. Whoever receives it
// owns it and frees it with destroy, which casts back so that the right destructor runs.
zxArray* array(za_obj v) { return reinterpret_cast<zxArray*>(new za_obj(std::move(v))); }
za_obj& value(zxArray* a) { return *reinterpret_cast<za_obj*>(a); }
void destroy(zxArray* a) { delete reinterpret_cast<za_obj*>(a); }

// Writes 42 into its first input and, when there is an output, the input's old value.
void overwrite_first(inputs& in, outputs& out)
{
    // Read before the write below, which replaces the value.
    const double old = in[0]->as_double();
    // Casting const away plays a builtin that writes to its input, so the tests can see whether
    // the caller's array is shielded from it.
    const_cast<za_obj&>(*in[0]) = za_obj(42.0);
    if (!out.empty())
        *out[0] = za_obj(old);
}

// Writes slot 0 without looking at the count, so it needs an output slot even when the caller asks
// for no results; the OutputArrays test depends on that.
void first_output_only(inputs&, outputs& out) { *out[0] = za_obj(7.0); }
void nothing(inputs&, outputs&) {}
void fails_after_writing(inputs& in, outputs&)
{
    // The write comes before the throw, so a test can tell whether a failed call left its mark on
    // the caller's array.
    const_cast<za_obj&>(*in[0]) = za_obj(-1.0);
    throw std::invalid_argument("无效的输入。");
}

int call(void* entry, int nlhs, zxArray** plhs, std::vector<zxArray*> in, std::string& err)
{
    // A vector of zxArray* does not convert to a list of const pointers, so the pointers are
    // copied; the arrays themselves are not.
    std::vector<const zxArray*> prhs(in.begin(), in.end());
    return zelv::impl::call(entry, nlhs, plhs, static_cast<int>(prhs.size()), prhs.data(), err);
}

}  // namespace

TEST(BuiltinLoader, EntriesStayValidAndMissesAreNotRemembered)
{
    zelv::BuiltinLoader loader;
    void* zeros = loader.lookup_builtin_function("zeros");
    ASSERT_NE(zeros, nullptr);
    // A repeated lookup must return the same address, since callers may hold on to an entry.
    EXPECT_EQ(loader.lookup_builtin_function("zeros"), zeros);
    // Many more names found afterwards leave the first entry where it was, still callable.
    for (const char* name : {"ones", "numel", "size", "cell", "struct", "getfield", "horzcat", "vertcat", "isempty",
                             "class", "reshape", "repmat", "sum", "prod", "max", "min", "abs", "sqrt", "exp"})
        EXPECT_NE(loader.lookup_builtin_function(name), nullptr) << name;
    EXPECT_EQ(loader.lookup_builtin_function("zeros"), zeros);
    std::string err;
    zxArray* two = array(za_obj(2.0));
    zxArray* result = nullptr;
    // zeros(2, 2) has 4 elements. One array serves as both arguments, so it is destroyed only once
    // below.
    ASSERT_EQ(call(zeros, 1, &result, {two, two}, err), 0) << err;
    EXPECT_EQ(value(result).payload<zelv::matrix<double>>().size(), 4);
    destroy(two);
    destroy(result);

    // A name unknown at its first lookup is found once it is registered.
    EXPECT_EQ(loader.lookup_builtin_function("zvtest_rt_later"), nullptr);
    // The miss just above must not be cached, or the lookup after this registration would still
    // return null.
    zelv::register_shared_function("zvtest_rt_later", &first_output_only);
    void* later = loader.lookup_builtin_function("zvtest_rt_later");
    ASSERT_NE(later, nullptr);
    ASSERT_EQ(call(later, 1, &result, {}, err), 0) << err;
    EXPECT_EQ(value(result).as_double(), 7.0);
    destroy(result);
    zelv::unregister_shared_function("zvtest_rt_later");

    // Builtins and internal functions are separate: neither lookup finds the other's names.
    EXPECT_EQ(loader.lookup_internal_function("zeros"), nullptr);
    EXPECT_NE(loader.lookup_internal_function("brace_get_ref"), nullptr);
    EXPECT_EQ(loader.lookup_builtin_function("brace_get_ref"), nullptr);
    EXPECT_EQ(loader.lookup_builtin_function(nullptr), nullptr);
    EXPECT_EQ(&zelv::BuiltinLoader::get_instance(), &zelv::BuiltinLoader::get_instance());
}

namespace {

// One call through the loader: the first input's value afterwards and the first result (void
// when the call passes no result array).
struct call_result {
    // Starts as a failure, so a result that was never filled in cannot pass for a success.
    int status = -1;
    std::string err;
    za_obj first;
    za_obj result;
    // Addresses for comparison only: equal ones mean that the array kept its payload. They must
    // not be dereferenced, as the arrays are gone when run returns.
    const void* payload_before = nullptr;
    const void* payload_after = nullptr;
};

// Takes the inputs by value so that they can be moved into the arrays. Without a result array the
// entry is called with a count of 0 and a null list.
call_result run(void* entry, std::vector<za_obj> in, bool result_array)
{
    call_result r;
    std::vector<zxArray*> arrays;
    // Moving leaves the array as the payload's only holder; a copy would share it, and a write
    // would then have to go to a new payload.
    for (za_obj& v : in)
        arrays.push_back(array(std::move(v)));
    // Only the raw address is kept, so nothing here holds a further reference while the call runs.
    if (!arrays.empty())
        r.payload_before = value(arrays[0]).payload_ptr().get();
    zxArray* out = nullptr;
    r.status = call(entry, result_array ? 1 : 0, result_array ? &out : nullptr, arrays, r.err);
    if (!arrays.empty()) {
        r.payload_after = value(arrays[0]).payload_ptr().get();
        // Copied out before the arrays are destroyed, and only after the payload's address was
        // taken.
        r.first = value(arrays[0]);
    }
    // Stays null when no result array was passed or the call failed, and r.result then keeps its
    // default value.
    if (out) {
        r.result = value(out);
        destroy(out);
    }
    for (zxArray* a : arrays)
        destroy(a);
    return r;
}

// The values as a list that holds the only reference to each (an initializer list would keep a
// copy of each alive through the call).
template <class... Values>
std::vector<za_obj> values(Values&&... v)
{
    // The comma fold pushes the arguments from left to right, and each temporary is moved in.
    std::vector<za_obj> list;
    (list.push_back(std::forward<Values>(v)), ...);
    return list;
}

za_obj row(std::initializer_list<double> values)
{
    const std::vector<double> v(values);
    return za_obj(v.data(), 1, static_cast<long>(v.size()));
}

std::vector<double> doubles(const za_obj& v)
{
    // Another type gives an empty list, so a comparison with the expected values fails instead of
    // reading a payload of the wrong type.
    if (v.type() != zelv::ZA_DOUBLE)
        return {};
    const auto& m = v.payload<zelv::matrix<double>>();
    return std::vector<double>(m.data(), m.data() + m.size());
}

// The answer of a builtin that has one result, called through the loader.
za_obj answer(zelv::BuiltinLoader& loader, const char* name, std::vector<za_obj> in)
{
    // An unknown name gives a null entry, which the call reports as status -1; the check below
    // then fails with the name and the error text.
    call_result r = run(loader.lookup_builtin_function(name), std::move(in), true);
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    return r.result;
}

}  // namespace

TEST(BuiltinLoader, AssignmentsChangeTheCallersArrayWithoutACopy)
{
    zelv::BuiltinLoader loader;
    void* block = loader.lookup_builtin_function("block");
    ASSERT_NE(block, nullptr);

    // An element assignment: no result array.
    call_result r = run(block, values(answer(loader, "zeros", {za_obj(1.0), za_obj(3.0)}), za_obj(2.0), za_obj(9.0)), false);
    ASSERT_EQ(r.status, 0) << r.err;
    // Subscripts count from 1: storing 9 at position 2 of three zeros gives 0, 9, 0.
    EXPECT_EQ(doubles(r.first), (std::vector<double>{0, 9, 0}));
    // The same address shows that the element was written in place.
    EXPECT_EQ(r.payload_after, r.payload_before);
    // Growing the array.
    r = run(block, values(row({1, 2, 3}), za_obj(5.0), za_obj(7.0)), false);
    ASSERT_EQ(r.status, 0) << r.err;
    // Position 5 lies past the three elements, so the row grows to five and the skipped fourth is
    // filled with 0.
    EXPECT_EQ(doubles(r.first), (std::vector<double>{1, 2, 3, 0, 7}));
    // A reference, with a result array, leaves the array as it was.
    r = run(block, values(row({1, 2, 3}), za_obj(2.0)), true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(doubles(r.result), (std::vector<double>{2}));
    EXPECT_EQ(doubles(r.first), (std::vector<double>{1, 2, 3}));

    // A brace assignment, with its one result slot.
    r = run(loader.lookup_builtin_function("brace_set"), values(answer(loader, "cell", {za_obj(1.0)}), za_obj(2.0), za_obj(5.0)),
            true);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.first.type(), zelv::ZA_CELL);
    // The cell starts with one element, and storing at position 2 makes it two.
    EXPECT_EQ(doubles(answer(loader, "numel", {r.first})), (std::vector<double>{2}));
    // Even growth must happen inside the caller's own cell, not in a copy.
    EXPECT_EQ(r.payload_after, r.payload_before);

    // A member stored, found as a builtin and as an internal function.
    for (void* setfield : {loader.lookup_builtin_function("setfield_inplace"), loader.lookup_internal_function("setfield_inplace")}) {
        ASSERT_NE(setfield, nullptr);
        r = run(setfield, values(answer(loader, "struct", {}), za_obj(std::string("f")), za_obj(5.0)), true);
        ASSERT_EQ(r.status, 0) << r.err;
        // The field is read back from the caller's struct, not from the call's result, which
        // proves that the store reached it.
        EXPECT_EQ(doubles(answer(loader, "getfield", {r.first, za_obj("f")})), (std::vector<double>{5}));
    }

    // Brace references grow the cell they select from.
    r = run(loader.lookup_internal_function("brace_get_ref"), values(answer(loader, "cell", {za_obj(0.0)}), za_obj(3.0)), true);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.first.type(), zelv::ZA_CELL);
    // Referring to position 3 of an empty cell is enough to give it three elements.
    EXPECT_EQ(doubles(answer(loader, "numel", {r.first})), (std::vector<double>{3}));
}

TEST(BuiltinLoader, OtherBuiltinsNeverChangeTheCallersArray)
{
    zelv::BuiltinLoader loader;
    zelv::register_shared_function("zvtest_rt_writes_first", &overwrite_first);
    // The same name goes into both registries because each lookup searches its own.
    zelv::register_internal_function("zvtest_rt_writes_first", &overwrite_first);
    for (void* entry : {loader.lookup_builtin_function("zvtest_rt_writes_first"),
                        loader.lookup_internal_function("zvtest_rt_writes_first")}) {
        ASSERT_NE(entry, nullptr);
        // Both ways of calling are tried, since the protection must not depend on whether a result
        // is asked for.
        for (bool result_array : {false, true}) {
            const call_result r = run(entry, {za_obj(1.0)}, result_array);
            ASSERT_EQ(r.status, 0) << r.err;
            // The function wrote 42 to its input; reading 1 here shows that the write never
            // reached the caller.
            EXPECT_EQ(r.first.as_double(), 1.0) << result_array;
        }
    }
    zelv::unregister_shared_function("zvtest_rt_writes_first");
    zelv::unregister_internal_function("zvtest_rt_writes_first");
}

TEST(BuiltinLoader, OutputArrays)
{
    zelv::BuiltinLoader loader;
    zelv::register_shared_function("zvtest_rt_one", &first_output_only);
    zelv::register_shared_function("zvtest_rt_none", &nothing);
    // A successful call has to clear text left over from an earlier one.
    std::string err = "stale";

    // A made-up non-null address that is never dereferenced; it shows whether the loader writes
    // the slot.
    zxArray* slot = reinterpret_cast<zxArray*>(1);
    // With a count of 0 and a slot supplied, a function that produces nothing sets the slot to
    // null.
    EXPECT_EQ(call(loader.lookup_builtin_function("zvtest_rt_none"), 0, &slot, {}, err), 0);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(err, "");
    // A value produced although none was asked for is still delivered in the slot, and the caller
    // has to free it.
    EXPECT_EQ(call(loader.lookup_builtin_function("zvtest_rt_one"), 0, &slot, {}, err), 0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(value(slot).as_double(), 7.0);
    destroy(slot);

    zxArray* two[2] = {nullptr, nullptr};
    EXPECT_EQ(call(loader.lookup_builtin_function("zvtest_rt_one"), 2, two, {}, err), 0);
    ASSERT_NE(two[0], nullptr);
    ASSERT_NE(two[1], nullptr);
    EXPECT_EQ(value(two[0]).as_double(), 7.0);
    // An output that was asked for but never assigned arrives as a real array of type void, not as
    // null, so it too must be destroyed.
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

    // A stand-in for the real builtin while this test runs.
    zelv::BuiltinFunction real_brace_set = nullptr;
    // Remembers the real function, since the registration below replaces it for the whole process.
    const bool had_brace_set = zelv::lookup_shared_function("brace_set", real_brace_set);
    zelv::register_shared_function("brace_set", &fails_after_writing);
    zelv::register_shared_function("zvtest_rt_fails", &fails_after_writing);
    zxArray* untouched = reinterpret_cast<zxArray*>(2);
    zxArray* a = array(za_obj(5.0));
    EXPECT_EQ(call(loader.lookup_builtin_function("zvtest_rt_fails"), 1, &untouched, {a}, err), 1);
    EXPECT_EQ(err, "无效的输入。");
    // On failure the result slot is left as it was, so a caller must not read or free it.
    EXPECT_EQ(untouched, reinterpret_cast<zxArray*>(2));
    // The function had already written -1, but to something other than the caller's array.
    EXPECT_EQ(value(a).as_double(), 5.0);

    // A failing in-place call gives the caller's array back, as the builtin left it.
    EXPECT_EQ(call(loader.lookup_builtin_function("brace_set"), 1, &untouched, {a}, err), 1);
    // The array must hold a usable double again before its value is read.
    ASSERT_EQ(value(a).type(), zelv::ZA_DOUBLE);
    EXPECT_EQ(value(a).as_double(), -1.0);
    destroy(a);
    // Puts the registry back as it was: the real function if there was one, otherwise no entry.
    if (had_brace_set)
        zelv::register_shared_function("brace_set", real_brace_set);
    else
        zelv::unregister_shared_function("brace_set");
    zelv::unregister_shared_function("zvtest_rt_fails");
}
