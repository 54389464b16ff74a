// Value-class object arrays: storage from the class, copies, constants, class updates, display.
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "fake_kernel.hpp"

using zelv::object;
using zelv::object_meta;
using zelv::object_property;
using zelv::za_obj;

namespace {

using meta_ptr = std::shared_ptr<object_meta>;

// The default goes in as a double. With has_default false no default is set at all, which differs
// from a default of 0: TablesFromDefaults expects an empty double matrix there and not a number.
std::shared_ptr<object_property> prop(const std::string& name, int classid, double def = 0, bool has_default = true)
{
    auto p = std::make_shared<object_property>(name, classid);
    if (has_default) p->default_value(std::make_shared<za_obj>(def));
    return p;
}

// ASSERT_TRUE returns from this helper alone, so a refused property marks the test as failed while
// the calling test runs on.
void define(object_meta& m, std::shared_ptr<object_property> p)
{
    std::string reason;
    ASSERT_TRUE(m.define_property(std::move(p), reason)) << reason;
}

double value_of(const std::shared_ptr<za_obj>& v) { return v->as_double(); }

}  // namespace

TEST(ValueObject, DefaultObject)
{
    object o;
    EXPECT_EQ(o.classname(), "class");
    EXPECT_EQ(o.dim_vec(), (std::vector<long>{1, 1}));
    EXPECT_EQ(o.classid(), -1);
    EXPECT_EQ(o.meta(), nullptr);
    EXPECT_EQ(o.nsuperclasses(), 0);
    // With no superclasses index 0 is already past the end, and the answer is a null pointer
    // instead of an exception.
    EXPECT_EQ(o.superclass_object_ptr(0), nullptr);
    EXPECT_EQ(o.to_string(false), "  （无法获取对象属性，对象定义可能变更或移除）\n");
}

TEST(ValueObject, TablesFromDefaults)
{
    auto m = std::make_shared<object_meta>(1, "P");
    define(*m, prop("x", 1, 5));
    define(*m, prop("e", 1, 0, false));
    auto dep = prop("d", 1);
    dep->dependent(true);
    define(*m, dep);
    object o(m, {2, 3});
    const auto* x = o.get_property("x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->dim_vec(), (std::vector<long>{2, 3}));
    // The 2x3 shape gives six elements, read by linear index. The inner loop compares pointers,
    // not numbers, so its 15 pairs show that the default 5 was not stored as one value shared by
    // the slots.
    for (long k = 0; k < 6; ++k) {
        EXPECT_EQ(value_of((*x)[k]), 5.0);
        for (long j = 0; j < k; ++j) EXPECT_NE((*x)[k], (*x)[j]);  // distinct holders
    }
    const auto* e = o.get_property("e");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ((*e)[0]->type(), zelv::ZA_DOUBLE);
    EXPECT_TRUE((*e)[0]->payload<zelv::matrix<double>>().is_empty());
    // A dependent property has no stored table, so the lookup gives null just as for a name the
    // class lacks.
    EXPECT_EQ(o.get_property("d"), nullptr);
    EXPECT_EQ(o.get_property("nothing"), nullptr);
}

TEST(ValueObject, CopiesShareNoHoldersButShareConstants)
{
    auto m = std::make_shared<object_meta>(1, "P");
    define(*m, prop("x", 1, 1));
    auto k = prop("k", 1, 9);
    k->constant(true);
    define(*m, k);
    object a(m, {1, 2});
    // The constant stays out of the object's own data yet is found by get_property. Comparing
    // addresses after the copy shows that both objects read one table, not two equal ones.
    EXPECT_EQ(a.property_data().count("k"), 0u);
    const auto* ka = a.get_property("k");
    ASSERT_NE(ka, nullptr);
    object b = a;
    EXPECT_EQ(b.get_property("k"), ka);
    (*b.get_property("x"))[0] = std::make_shared<za_obj>(7.0);
    // The write above put a new holder into b's slot. If the copy had shared its table with a,
    // this would read 7.
    EXPECT_EQ(value_of((*a.get_property("x"))[0]), 1.0);
    EXPECT_EQ(value_of((*b.get_property("x"))[0]), 7.0);
}

TEST(ValueObject, SuperclassPropertiesLiveInSuperclassObject)
{
    auto base = std::make_shared<object_meta>(1, "Base");
    define(*base, prop("b", 1, 2));
    auto sub = std::make_shared<object_meta>(2, "Sub");
    std::string reason;
    ASSERT_TRUE(sub->set_superclasses({base}, reason));
    define(*sub, prop("s", 2, 3));
    object o(sub);
    ASSERT_EQ(o.nsuperclasses(), 1);
    EXPECT_EQ(o.property_data().count("b"), 0u);
    const auto* via_sub = o.get_property("b");
    // Class id 1 is that of Base, so the lookup by defining class, the lookup by name and the one
    // in the superclass object must all end at the same table.
    EXPECT_EQ(via_sub, o.get_local_property("b", 1));
    EXPECT_EQ(via_sub, o.superclass_object_ptr(0)->get_property("b"));
    std::shared_ptr<object_property> out;
    // Id 42 belongs to neither class: the result is null and the out parameter is left without a
    // property.
    EXPECT_EQ(o.get_local_property("b", 42, &out), nullptr);
    EXPECT_EQ(out, nullptr);
}

TEST(ValueObject, ClassUpdateThroughKernel)
{
    fake::installed kern;
    auto m = std::make_shared<object_meta>(1, "P");
    m->fullname("pkg.P");
    define(*m, prop("x", 1, 1));
    object o(m);
    (*o.get_property("x"))[0] = std::make_shared<za_obj>(4.0);

    // The kernel redefines the class in place with one more property.
    kern.k.on_update = [](zelv::update_class_meta_record& r) {
        EXPECT_STREQ(r.fullname, "pkg.P");
        // The content behind the shared pointer is replaced, not the pointer, so m and the object
        // go on sharing one metadata object.
        object_meta fresh(1, "P");
        fresh.fullname("pkg.P");
        std::string reason;
        fresh.define_property(prop("x", 1, 1), reason);
        fresh.define_property(prop("y", 1, 8), reason);
        **r.meta = std::move(fresh);
    };
    m->is_valid(false);
    // Marking the metadata invalid does nothing by itself; this read makes the object ask the
    // kernel, once.
    EXPECT_EQ(o.classid(), 1);
    EXPECT_EQ(kern.k.count("update_class_meta"), 1);
    // The value 4 set before the update survives instead of falling back to the default 1, while
    // the new property starts from its default 8.
    EXPECT_EQ(value_of((*o.get_property("x"))[0]), 4.0);
    EXPECT_EQ(value_of((*o.get_property("y"))[0]), 8.0);

    // Now a handle class: every read of the metadata refuses.
    kern.k.on_update = [](zelv::update_class_meta_record& r) { (*r.meta)->handle_type(true); };
    m->is_valid(false);
    try {
        o.classid();
        // FAIL returns from the test and throws nothing by default, so the handler below sees just
        // the exception of classid.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "无法更新对象，因为值类 'pkg.P' 现在是句柄类。");
    }
}

TEST(ValueObject, DisplayText)
{
    fake::installed kern;
    auto m = std::make_shared<object_meta>(1, "P");
    define(*m, prop("x", 1, 1));
    define(*m, prop("name_long", 1, 2));
    auto hidden = prop("h", 1);
    hidden->hidden(true);
    define(*m, hidden);
    auto priv = prop("g", 1);
    priv->get_access(zelv::protected_access);
    define(*m, priv);
    auto computed = prop("c", 1);
    computed->dependent(true);
    computed->getter(std::make_shared<zelv::object_method>("get.c", nullptr, 1));
    define(*m, computed);
    kern.k.on_getter = [](zelv::call_prop_getter_record& r) {
        if (r.value) *r.result = std::make_shared<za_obj>(6.0);
    };

    za_obj scalar(zelv::ZA_CLASS, new object(m));
    // Names are right-aligned to the longest one shown: name_long has 9 letters after an indent of
    // 4, so x gets 12 blanks. The hidden and the protected property are missing from the text.
    EXPECT_EQ(scalar.payload<object>().to_string(&scalar, false),
              "            x: 1\n    name_long: 2\n            c: 6\n");
    EXPECT_EQ(kern.k.count("call_prop_getter_za_obj"), 1);
    // Without the holding value the get method is not run and its property is left out.
    EXPECT_EQ(scalar.payload<object>().to_string(false), "            x: 1\n    name_long: 2\n");

    object row(m, {1, 2});
    // An object that is not 1x1 lists names without values, and the computed property is left out.
    // The flag adds the blank line after the heading.
    EXPECT_EQ(row.to_string(true), "  包含如下属性：\n\n            x\n    name_long\n");
    EXPECT_EQ(row.to_string(false), "  包含如下属性：\n            x\n    name_long\n");

    auto bare = std::make_shared<object_meta>(2, "Q");
    EXPECT_EQ(object(bare).to_string(false), "  （对象不含任何公共属性）\n");
}

TEST(ValueObject, ValueDisplayShowsHeaderAndProperties)
{
    // The format is global to the process, so it is saved here and put back at the end for the
    // tests that follow.
    const auto saved = zelv::global::fmt_fl;
    zelv::global::fmt_fl.spacing = zelv::spacing_compact;
    auto m = std::make_shared<object_meta>(1, "P");
    define(*m, prop("x", 1, 5));
    za_obj v(zelv::ZA_CLASS, new object(m, {1, 2}));
    EXPECT_EQ(zelv::internal::obj2str(v, 80), "  1x2 P\n  包含如下属性：\n    x\n");
    EXPECT_EQ(v.brief_type_str(), "1x2 P");
    zelv::global::fmt_fl = saved;
}
