// The kernel queries that read and write properties of objects held in the workspace or by the
// caller, with the class's access rules.

#include "eval/classes/class_support.hpp"
#include "eval_test_support.hpp"

#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_main/class_keys.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

namespace {

using zelv::za_obj;
using zv_eval_test::session;

// Builds a 1*1 double matrix value. number_of() reads element 0 of a matrix<double> payload, so
// values checked through it must have been stored in that form.
std::shared_ptr<za_obj> number(double x) { return std::make_shared<za_obj>(&x, 1L, 1L); }

double number_of(const za_obj& v) { return v.payload<zelv::matrix<double>>()(0); }

// A value class with a public A (default 1), a private S and a Constant K.
std::shared_ptr<zelv::object_meta> record_class() {
    // Shared by the tests of this file: the class is registered once, and new_record() makes
    // separate instances of it whose values begin at the defaults.
    static std::shared_ptr<zelv::object_meta> meta = [] {
        auto m = std::make_shared<zelv::object_meta>(zelv::class_meta_registry().next_class_id(), "Rec");
        m->fullname("Rec");
        std::string reason;
        for (const char* name : {"A", "S", "K"}) {
            auto p = std::make_shared<zelv::object_property>(name, m->classid());
            p->default_value(number(1));
            // Both directions are private, so a read and a write of S coming from outside the
            // class are refused with the same access message.
            if (std::string(name) == "S") {
                p->get_access(zelv::private_access);
                p->set_access(zelv::private_access);
            }
            // K keeps its public access, so it can be read, but a write fails with the read-only
            // message and not the access one.
            if (std::string(name) == "K") p->constant(true);
            EXPECT_TRUE(m->define_property(p, reason)) << reason;
        }
        zelv::class_meta_registry().add(m);
        return m;
    }();
    return meta;
}

std::shared_ptr<za_obj> new_record() {
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_CLASS), new zelv::object(record_class()));
}

struct get_result {
    std::shared_ptr<za_obj> value;
    std::string message;
};

// Takes over what the answer points to: the value goes into a shared_ptr and the message is copied
// and then deleted. It must therefore be called once per answer, since a second call would release
// the same memory again.
get_result take(const zelv::class_property_get_answer& a) {
    get_result r;
    // Exactly one of the two pointers must be set; an answer with both or with neither fails here.
    EXPECT_TRUE((a.value == nullptr) != (a.message == nullptr));
    if (a.value) r.value.reset(a.value);
    if (a.message) {
        r.message = *a.message;
        delete a.message;
    }
    return r;
}

// Success needs a non-null flag holding 1, so a missing flag counts as failure. The message may be
// null, which gives an empty text, and deleting a null pointer does nothing.
std::string take(const zelv::class_property_set_answer& a, bool& ok) {
    ok = a.success && *a.success == 1;
    std::string m = a.message ? *a.message : "";
    delete a.message;
    return m;
}

TEST(PropertyKeys, ReadsOfWorkspaceVariables) {
    session s;
    s.run("x = 5;");
    // Removes a variable of that name from the frame first, so the binding below does not meet an
    // older r.
    s.frame().symbols->erase("r");
    auto r = zelv::bind_variable(s.frame(), "r", new_record());
    struct row {
        const char* variable;
        const char* property;
        double value;         // when the read succeeds
        const char* message;  // part of the message when it fails
    };
    // A plain number and a name that was never bound get the same message. K is read like A, since
    // being constant limits writing only.
    const row rows[] = {
        {"r", "A", 1, nullptr},
        {"r", "K", 1, nullptr},
        {"x", "A", 0, "输入的变量不是对象类型。"},
        {"nothing", "A", 0, "输入的变量不是对象类型。"},
        {"r", "Nope", 0, "类 'Rec' 中属性 'Nope' 未定义。"},
        {"r", "S", 0, "无法访问类 'Rec' 中的属性 'S'。"},
    };
    for (const auto& row : rows) {
        zelv::class_property_get_record rec{row.variable, row.property};
        zelv::class_property_get_answer answer{};
        void* out = &answer;
        // The query returns true for the failing rows too: it says that the key was answered, and
        // the outcome of the read is in the answer.
        EXPECT_TRUE(F2KQueryInplace("class_property_get", &rec, out));
        get_result got = take(answer);
        if (!row.message) {
            ASSERT_TRUE(got.value) << row.property << got.message;
            EXPECT_EQ(number_of(*got.value), row.value);
        } else {
            EXPECT_FALSE(got.value) << row.variable << "." << row.property;
            // Looks for the expected text inside the message, so further text around it does not
            // fail the row.
            EXPECT_NE(got.message.find(row.message), std::string::npos) << got.message;
        }
    }
}

TEST(PropertyKeys, WritesOfWorkspaceVariablesKeepTheOldValueOnFailure) {
    session s;
    zelv::bind_variable(s.frame(), "r", new_record());
    // The record below carries a raw pointer to this value, so the shared_ptr has to live through
    // every query of the loop.
    const auto value = number(7);
    struct row {
        const char* property;
        bool ok;
        const char* message;
    };
    const row rows[] = {
        {"A", true, nullptr},
        {"K", false, "无法设置类 'Rec' 的中的属性 'K'，因为它为只读属性。"},
        {"S", false, "无法访问类 'Rec' 中的属性 'S'。"},
    };
    for (const auto& row : rows) {
        zelv::class_property_set_record rec{"r", row.property, nullptr, value.get()};
        zelv::class_property_set_answer answer{};
        void* out = &answer;
        EXPECT_TRUE(F2KQueryInplace("class_property_set", &rec, out));
        bool ok = false;
        const std::string message = take(answer, ok);
        EXPECT_EQ(ok, row.ok) << row.property;
        if (row.message) {
            EXPECT_NE(message.find(row.message), std::string::npos) << message;
        }
    }
    auto stored = s.variable("r");
    ASSERT_TRUE(stored);
    // Looks into the stored object directly instead of asking the query, because the query would
    // refuse to read the private S.
    const auto& obj = stored->payload<zelv::object>();
    // A took the 7 from the first row. S still holds its default 1, so the refused write did not
    // touch it.
    EXPECT_EQ(number_of(*(*obj.get_property("A"))[0]), 7);
    EXPECT_EQ(number_of(*(*obj.get_property("S"))[0]), 1);
}

TEST(PropertyKeys, ValuesHeldByTheCaller) {
    session s;
    // The caller owns this value and the record holds its address, so a successful write has to
    // show up in held itself, without any workspace variable.
    za_obj held = *new_record();
    const auto value = number(3);
    for (const char* property : {"A", "K"}) {
        zelv::class_property_set_value_record rec{&held, property, nullptr, value.get()};
        zelv::class_property_set_answer answer{};
        void* out = &answer;
        EXPECT_TRUE(F2KQueryInplace("class_property_set_zxArray", &rec, out));
        bool ok = false;
        // Run for its flag and for releasing the message; the returned text is ignored here.
        take(answer, ok);
        EXPECT_EQ(ok, std::string(property) == "A") << property;
    }
    // The caller's value holds the changed copy; the failed write left K alone.
    for (const auto& [property, expected] : {std::pair{"A", 3.0}, std::pair{"K", 1.0}}) {
        // Reads back from the same held value: 3 for A, which was written, and the default 1 for
        // K, whose write failed.
        zelv::class_property_get_value_record rec{&held, property};
        zelv::class_property_get_answer answer{};
        void* out = &answer;
        EXPECT_TRUE(F2KQueryInplace("class_property_get_zxArray", &rec, out));
        get_result got = take(answer);
        ASSERT_TRUE(got.value) << got.message;
        EXPECT_EQ(number_of(*got.value), expected) << property;
    }
    // Not an object at all.
    za_obj plain = *number(2);
    zelv::class_property_get_value_record rec{&plain, "A"};
    zelv::class_property_get_answer answer{};
    void* out = &answer;
    EXPECT_TRUE(F2KQueryInplace("class_property_get_zxArray", &rec, out));
    // The same text as for a non-object workspace variable, so both ways of reading report this
    // case alike.
    EXPECT_EQ(take(answer).message, "输入的变量不是对象类型。");
}

TEST(PropertyKeys, GetterKeyWithoutValueLeavesTheResult) {
    auto sentinel = number(9);
    std::shared_ptr<za_obj> result = sentinel;
    std::shared_ptr<zelv::object_method> getter;
    // The first field is null and the getter is an empty pointer, so there is nothing to call. The
    // key must still answer true.
    zelv::call_prop_getter_record rec{nullptr, &getter, &result};
    void* out = nullptr;
    EXPECT_TRUE(F2KQueryInplace("call_prop_getter_za_obj", &rec, out));
    // Compares the pointers and not the numbers, so replacing the result with an equal value would
    // fail as well.
    EXPECT_EQ(result, sentinel);
}

}  // namespace
