// Handle-object arrays: shared records, delete on the last copy, class updates, display text.
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fake_kernel.hpp"

using zelv::handle;
using zelv::object_meta;
using zelv::object_property;
using zelv::za_obj;

namespace {

using meta_ptr = std::shared_ptr<object_meta>;

// Checks arrays of handle objects, whose copies share one record per element, so that writes show
// through every copy and delete runs when the last reference goes. Tests describe a class with
// handle_class, build arrays on it and watch the delete calls arrive at the fake kernel's feval
// callback. The kernel and any log must be declared before the handles, because locals are
// destroyed in reverse order and delete needs them still in place. Setting the kernel's quit flag
// keeps delete from being called.
meta_ptr handle_class(int id, const std::string& name, const std::vector<std::string>& props,
                      const std::vector<meta_ptr>& supers = {})
{
    auto m = std::make_shared<object_meta>(id, name);
    m->handle_type(true);
    std::string reason;
    EXPECT_TRUE(m->set_superclasses(supers, reason));
    for (const auto& p : props) {
        auto d = std::make_shared<object_property>(p, id);
        // Gives new objects a known value to show; the display tests print it as 1.
        d->default_value(std::make_shared<za_obj>(1.0));
        EXPECT_TRUE(m->define_property(d, reason)) << reason;
    }
    return m;
}

// Records the class name of every object handed to delete.
struct delete_log {
    std::vector<std::string> deleted;
    // The callback captures this object's address, so the log must stay where it is and outlive
    // the handles that report to it.
    explicit delete_log(fake::kernel& k)
    {
        k.on_feval = [this](const std::string& fn, std::vector<std::shared_ptr<const za_obj>>& args) {
            ASSERT_EQ(fn, "delete");
            ASSERT_EQ(args.size(), 1u);
            ASSERT_EQ(args[0]->type(), zelv::ZA_HANDLE);
            deleted.push_back(args[0]->payload<handle>().classname());
        };
    }
};

}  // namespace

TEST(HandleObject, DefaultArray)
{
    handle h;
    EXPECT_EQ(h.classname(), "handle");
    EXPECT_EQ(h.dim_vec(), (std::vector<long>{1, 1}));
    EXPECT_EQ(h.meta(), nullptr);
    // A default handle has the shape of one element but no record behind it, so callers must check
    // for null.
    EXPECT_EQ(h.property_data()[0], nullptr);
    EXPECT_EQ(h.superclass_object_ptr(0), nullptr);
    EXPECT_EQ(h.classid(), -1);
    handle moved(std::move(h));
    // Reading the moved-from handle is deliberate: it must be left nameless and with no elements,
    // not as a 1x1 array.
    EXPECT_EQ(h.classname(), "");
    EXPECT_EQ(h.size(), 0);
}

TEST(HandleObject, CopiesShareRecords)
{
    auto m = handle_class(1, "H", {"x"});
    handle a(m, {1, 2});
    handle b = a;
    EXPECT_EQ(a.property_data()[1].use_count(), 2);
    *b.get_property("x", 1) = za_obj(9.0);
    // The write went through b and is read through a, because copying the array copies references
    // to the records and not their values.
    EXPECT_EQ(a.get_property("x", 1)->as_double(), 9.0);
    // Element indexes start at 0, so 1 is the last one in a 1x2 array. An index outside the range
    // gives null and does not throw.
    EXPECT_EQ(a.get_property("x", 2), nullptr);  // index out of range
    EXPECT_EQ(a.get_property("x", -1), nullptr);
}

TEST(HandleObject, DeleteRunsOnceOnLastCopy)
{
    fake::installed kern;
    delete_log log(kern.k);
    auto m = handle_class(1, "H", {"x"});
    {
        auto a = std::make_unique<handle>(m, std::vector<long>{1, 3});
        auto b = std::make_unique<handle>(*a);
        // The subarray shares the record of element 2 and thereby holds it back when both full
        // arrays are gone.
        handle keep = (*a)(2);  // one element kept elsewhere
        a.reset();
        EXPECT_TRUE(log.deleted.empty());
        b.reset();
        EXPECT_EQ(log.deleted.size(), 2u);  // elements 0 and 1; element 2 still referenced
        // The function entry is asked for at most once and then kept, not fetched again for each
        // element.
        EXPECT_EQ(kern.k.count("feval_ptr") <= 1, true);
    }
    EXPECT_EQ(log.deleted, (std::vector<std::string>{"H", "H", "H"}));
}

// Delete runs only if a kernel is installed, it answers the quit query with "not quitting", and
// the class is still valid. An unanswered query counts like quitting.
TEST(HandleObject, DeleteSkippedWhenQuittingOrKernelGone)
{
    struct Case {
        const char* what;
        bool kernel, answer, quitting, valid_class;
        std::size_t deletes;
    };
    const Case cases[] = {
        {"normal", true, true, false, true, 1},
        {"quitting", true, true, true, false, 0},
        {"quit state unanswered", true, false, false, true, 0},
        {"no kernel (teardown)", false, false, false, true, 0},
        {"retired class", true, true, false, false, 0},
    };
    for (const auto& c : cases) {
        auto m = handle_class(1, "H", {});
        std::vector<std::string> deleted;
        auto h = std::make_unique<handle>(m);
        {
            std::unique_ptr<fake::installed> kern;
            if (c.kernel) {
                kern = std::make_unique<fake::installed>();
                kern->k.quitting = c.quitting;
                kern->k.answer_quit = c.answer;
                kern->k.on_feval = [&](const std::string&, auto&) { deleted.push_back("H"); };
            }
            // The class is retired after the object exists. The quitting row is left out here, so
            // its zero deletes come from the quit flag alone.
            if (!c.valid_class && !c.quitting) m->is_valid(false);
            if (c.kernel) h.reset();
        }
        // Releases the object in the row without a kernel, where no query function is installed.
        // For the other rows it is already gone.
        h.reset();
        EXPECT_EQ(deleted.size(), c.deletes) << c.what;
    }
}

TEST(HandleObject, FailingDeleteDoesNotStopTheOthers)
{
    fake::installed kern;
    int calls = 0;
    kern.k.on_feval = [&](const std::string&, auto&) {
        ++calls;
        // The exception arises while a handle is being destroyed and must be caught there, since
        // one leaving a destructor would end the program.
        throw std::runtime_error("delete failed");
    };
    auto m = handle_class(1, "H", {});
    {
        handle h(m, {2, 2});
        handle one = h(0);
        // The record is shared, so marking it through the one-element copy also marks element 0 of
        // h. Of the four elements, three are left to delete.
        one.property_data()[0]->valid = false;  // already deleted: not handed to delete again
    }
    EXPECT_EQ(calls, 3);
}

TEST(HandleObject, DeepChainOfHandlesIsFreedWithoutRecursion)
{
    fake::installed kern;
    long deletes = 0;
    kern.k.on_feval = [&](const std::string&, auto&) { ++deletes; };
    auto m = handle_class(1, "Node", {"next"});
    // Long enough that freeing the nodes by nested destructor calls would exhaust the stack.
    const long n = 200000;
    {
        auto head = std::make_shared<za_obj>(zelv::ZA_HANDLE, new handle(m));
        for (long k = 1; k < n; ++k) {
            auto node = std::make_shared<za_obj>(zelv::ZA_HANDLE, new handle(m));
            *node->payload<handle>().get_property("next", 0) = std::move(*head);
            // The old head was moved into the new node's "next", so the chain hangs from this
            // pointer alone and is released in one go at the end of the scope.
            head = node;
        }
    }
    EXPECT_EQ(deletes, n);
}

TEST(HandleObject, SuperclassPartsAndSubarrays)
{
    auto base = handle_class(1, "Base", {"b"});
    auto sub = handle_class(2, "Sub", {"s"}, {base});
    handle h(sub, {1, 2});
    ASSERT_EQ(h.nsuperclasses(), 1);
    EXPECT_EQ(h.superclass_object_ptr(1), nullptr);
    // A superclass part does not have records of its own: the element's record points to the very
    // one the part holds. A base property is therefore the same object whichever way it is
    // reached.
    EXPECT_EQ(h.property_data()[1]->supers[0], h.superclass_object_ptr(0)->property_data()[1]);
    auto via_sub = h.get_property("b", 1);
    EXPECT_EQ(via_sub, h.superclass_object_ptr(0)->get_property("b", 1));
    EXPECT_EQ(h.find_subobject(1), h.superclass_object_ptr(0));
    h.resize({2, 2});
    // Resizing drops the record even of the element that was there before. The superclass part
    // follows to the new size, so index 3 exists in it too.
    EXPECT_EQ(h.property_data()[0], nullptr);
    EXPECT_EQ(h.superclass_object_ptr(0)->property_data()[3], nullptr);
}

TEST(HandleObject, ClassUpdates)
{
    fake::installed kern;
    auto m = handle_class(1, "H", {"x"});
    m->fullname("pkg.H");
    handle h(m);
    *h.get_property("x", 0) = za_obj(3.0);
    kern.k.on_update = [](zelv::update_class_meta_record& r) {
        auto y = std::make_shared<object_property>("y", 1);
        std::string reason;
        (*r.meta)->define_property(y, reason);
        (*r.meta)->is_valid(true);
    };
    // Marks the description as outdated. The next access to the object, here classid, has the
    // kernel update it and then fits the stored properties to it.
    m->is_valid(false);
    EXPECT_EQ(h.classid(), 1);
    // A value already set survives the update because the property still exists under its name.
    EXPECT_EQ(h.get_property("x", 0)->as_double(), 3.0);
    EXPECT_EQ(h.get_property("y", 0)->type(), zelv::ZA_VOID);  // no default: a void value

    kern.k.on_update = [](zelv::update_class_meta_record& r) { (*r.meta)->handle_type(false); };
    m->is_valid(false);
    // EXPECT_THROW checks the type alone, so the inner handler compares the message and throws the
    // exception on.
    EXPECT_THROW(
        {
            try {
                h.get_property("x", 0);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "无法更新对象，因为句柄类 'pkg.H' 现在是值类。");
                throw;
            }
        },
        std::runtime_error);
}

TEST(HandleObject, DisplayText)
{
    fake::installed kern;
    kern.k.quitting = 1;  // keep delete out of this test
    auto m = handle_class(1, "H", {"a", "long_name"});
    m->fullname("pkg.H");
    za_obj scalar(zelv::ZA_HANDLE, new handle(m));
    const handle& h = scalar.payload<handle>();
    // Names are aligned on the right to the longest one: four spaces plus the nine letters of
    // "long_name" make "a" start after twelve spaces.
    EXPECT_EQ(h.to_string(&scalar, false), "            a: 1\n    long_name: 1\n");

    za_obj grid(zelv::ZA_HANDLE, new handle(m, {2, 2}));
    // With more than one element there is no single value to show, so only the names are listed.
    EXPECT_EQ(grid.payload<handle>().to_string(&grid, true), "  包含如下属性：\n\n            a\n    long_name\n");
    EXPECT_EQ(handle(m, {1, 0}).to_string(nullptr, false), "");

    h.property_data()[0]->valid = false;
    EXPECT_EQ(h.to_string(&scalar, false), "指向已删除的 pkg.H 的句柄\n");
    EXPECT_EQ(handle("Gone").to_string(nullptr, false), "  （无法获取对象属性，对象定义可能变更或移除）\n");

    // The control character in the name keeps the property out of the display, which leaves the
    // class with nothing to list.
    auto ctl = handle_class(2, "C", {"bad\x01name"});
    EXPECT_EQ(handle(ctl).to_string(nullptr, false), "  （对象不含任何公共属性）\n");
    EXPECT_EQ(scalar.brief_type_str(), "1x1 H");
}

TEST(HandleObject, ValueDisplayShowsHeaderAndProperties)
{
    fake::installed kern;
    kern.k.quitting = 1;
    // The format is global to the process, so it is put back at the end for the tests that run
    // later.
    const auto saved = zelv::global::fmt_fl;
    zelv::global::fmt_fl.spacing = zelv::spacing_compact;
    auto m = handle_class(1, "H", {"a"});
    m->fullname("pkg.H");
    za_obj h(zelv::ZA_HANDLE, new handle(m));
    EXPECT_EQ(zelv::internal::obj2str(h, 80), "  1x1 H\n    a: 1\n");
    h.payload<handle>().property_data()[0]->valid = false;
    EXPECT_EQ(zelv::internal::obj2str(h, 80), "  1x1 H\n指向已删除的 pkg.H 的句柄\n");
    zelv::global::fmt_fl = saved;
}
