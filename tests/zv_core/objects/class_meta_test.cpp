// Class metadata: resolution under multiple inheritance and the definition rules.
#include <zelvara/zv_core/object_meta.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using zelv::access_level;
using zelv::object_meta;
using zelv::object_method;
using zelv::object_property;

namespace {

using meta_ptr = std::shared_ptr<object_meta>;

// Checks how a class description finds members through its superclasses, which definitions it
// refuses and with what reason, and when its cached answers and the global change count move.
// Tests build small class graphs from the bottom up with make_class, add members through the
// define overloads, then compare lookup results by pointer. A class does not keep its superclasses
// alive, so a test must hold them for as long as it expects them to be found. Refusal texts are
// compared word for word, so rewording a message in the core breaks these tests.
meta_ptr make_class(int id, const std::string& name, const std::vector<meta_ptr>& supers = {})
{
    auto m = std::make_shared<object_meta>(id, name);
    std::string reason;
    // EXPECT is used here because the fatal ASSERT macros need a function returning void, and this
    // one returns the class.
    EXPECT_TRUE(m->set_superclasses(supers, reason)) << reason;
    return m;
}

std::shared_ptr<object_property> prop(const std::string& name, int classid)
{
    return std::make_shared<object_property>(name, classid);
}

std::shared_ptr<object_method> method(const std::string& name, int classid)
{
    // The null argument leaves the method without a body, which is enough because these tests look
    // methods up and never run them.
    return std::make_shared<object_method>(name, nullptr, classid);
}

// The pointer is taken by value, so a caller that passes a named pointer keeps its own reference
// to the very object stored in the class. Tests rely on this when they compare a lookup result
// with that pointer.
void define(object_meta& m, std::shared_ptr<object_property> p)
{
    std::string reason;
    // A failed ASSERT returns from this helper only. The calling test goes on, so later failures
    // in it may be mere consequences of this one.
    ASSERT_TRUE(m.define_property(std::move(p), reason)) << reason;
}

void define(object_meta& m, std::shared_ptr<object_method> f)
{
    std::string reason;
    ASSERT_TRUE(m.define_method(std::move(f), reason)) << reason;
}

}  // namespace

// Pins the state of descriptors that no class has taken in yet: public access, no owning class
// (-1) and no attached data.
TEST(ClassMeta, FreshDescriptors)
{
    object_method m("f", nullptr);
    EXPECT_EQ(m.access(), zelv::public_access);
    EXPECT_EQ(m.type(), object_method::compiled);
    EXPECT_EQ(m.classid(), -1);
    EXPECT_EQ(m.orig_classid(), -1);
    EXPECT_EQ(m.ptr(), nullptr);
    EXPECT_FALSE(m.is_ctor());
    object_method c("f", nullptr, 7);
    EXPECT_EQ(c.classid(), 7);
    // The original class id starts as a copy of the class id. It differs only once the method is
    // defined as an override, as OverrideKeepsRootClassId shows.
    EXPECT_EQ(c.orig_classid(), 7);
    c.ptr([](auto&, auto&) {});
    EXPECT_EQ(c.type(), object_method::compiled);  // setting the native entry does not switch the kind

    object_property p("x");
    EXPECT_FALSE(p.is_private());
    EXPECT_EQ(p.classid(), -1);
    EXPECT_FALSE(p.default_value() || p.default_value_ast() || p.validator_data() || p.getter() || p.setter());
    // Reading and writing have separate access levels. Making just the read side private leaves
    // is_private false; it turns true once set_access makes both sides private.
    p.get_access(zelv::private_access);
    EXPECT_FALSE(p.is_private());
    p.set_access(zelv::private_access);
    EXPECT_TRUE(p.is_private());
}

// D derives from B1 and B2, which both derive from A. Members of A are reached along two paths but
// are one and the same object, so they must not count as a conflict.
TEST(ClassMeta, DiamondSharedAncestorResolvesOnce)
{
    auto a = make_class(1, "A");
    auto n_prop = prop("n", 1);
    auto n_meth = method("run", 1);
    define(*a, n_prop);
    define(*a, n_meth);
    auto b1 = make_class(2, "B1", {a});
    auto b2 = make_class(3, "B2", {a});
    auto d = make_class(4, "D", {b1, b2});
    EXPECT_EQ(d->lookup_property("n"), n_prop);
    EXPECT_EQ(d->lookup_method("run", true), n_meth);
    // The name is listed once although both B1 and B2 lead to it.
    EXPECT_EQ(d->all_properties(), (std::vector<std::string>{"n"}));
    EXPECT_EQ(d->lookup_superclass(1), a);
    EXPECT_EQ(d->lookup_superclass("B2"), b2);
    // Despite how the name reads, this asks whether the class with the given id is among d's
    // ancestors. Id 1 is A, so it holds; id 4 is d itself, and a class is not its own ancestor.
    EXPECT_TRUE(d->is_derived_by(1));
    EXPECT_FALSE(d->is_derived_by(4));
    // A search by name also leaves out the class it starts from.
    EXPECT_EQ(d->lookup_superclass("D"), nullptr);

    // Own concrete members in both middle classes make the name ambiguous.
    auto c1 = make_class(5, "C1", {a});
    auto c2 = make_class(6, "C2", {a});
    define(*c1, prop("m", 5));
    define(*c2, prop("m", 6));
    define(*c1, method("go", 5));
    define(*c2, method("go", 6));
    auto e = make_class(7, "E", {c1, c2});
    // C1 and C2 hold two different objects of equal rank under one name, so the lookup gives null
    // instead of taking the first superclass. The clash concerns that name alone: "n" from the
    // shared ancestor still resolves below.
    EXPECT_EQ(e->lookup_property("m"), nullptr);
    EXPECT_EQ(e->lookup_method("go", true), nullptr);
    EXPECT_EQ(e->lookup_property("n"), n_prop);
}

// When two superclasses offer different methods of one name, sealed outranks concrete and concrete
// outranks abstract. Two sealed or two concrete candidates cancel out, while two abstract ones
// yield the first in superclass order.
TEST(ClassMeta, CandidateRules)
{
    struct Case {
        const char* what;
        std::function<void(object_method&)> left, right;
        int winner;  // 0 left, 1 right, -1 none
    };
    // The winning candidate is on the right in the second and third rows, which shows that rank
    // decides before superclass order does. Order matters only in the last row, where both sides
    // are abstract.
    const Case cases[] = {
        {"two sealed", [](auto& m) { m.sealed(true); }, [](auto& m) { m.sealed(true); }, -1},
        {"sealed beats concrete", [](auto&) {}, [](auto& m) { m.sealed(true); }, 1},
        {"concrete beats abstract", [](auto& m) { m.abstract(true); }, [](auto&) {}, 1},
        {"first abstract", [](auto& m) { m.abstract(true); }, [](auto& m) { m.abstract(true); }, 0},
    };
    for (const auto& c : cases) {
        auto l = make_class(1, "L");
        auto r = make_class(2, "R");
        auto ml = method("f", 1);
        auto mr = method("f", 2);
        // The flags are set before the methods are defined, so the classes receive finished
        // descriptors.
        c.left(*ml);
        c.right(*mr);
        define(*l, ml);
        define(*r, mr);
        auto d = make_class(3, "D", {l, r});
        auto got = d->lookup_method("f", true);
        auto want = c.winner == 0 ? ml : c.winner == 1 ? mr : nullptr;
        EXPECT_EQ(got, want) << c.what;
    }
    // A concrete inherited property plus an abstract one: empty only when the concrete is Constant.
    for (bool constant : {false, true}) {
        auto l = make_class(1, "L");
        auto r = make_class(2, "R");
        auto pl = prop("p", 1);
        pl->constant(constant);
        auto pr = prop("p", 2);
        pr->abstract(true);
        define(*l, pl);
        define(*r, pr);
        auto d = make_class(3, "D", {l, r});
        // With constant false, the concrete property pl fills in for the abstract one and is
        // returned. With constant true, the same pair resolves to nothing.
        EXPECT_EQ(d->lookup_property("p"), constant ? nullptr : pl) << constant;
    }
}

// Each case prepares its classes with define, which must succeed, and leaves the one refused call
// for the return statement. The refusal must both return false and fill in the exact reason.
TEST(ClassMeta, DefinitionRulesWithReasons)
{
    struct Case {
        const char* what;
        std::function<bool(std::string&)> attempt;
        const char* reason;
    };
    const Case cases[] = {
        {"protected overridden as public",
         [](std::string& r) {
             auto base = make_class(1, "Base");
             auto f = method("step", 1);
             // Access has to be set before the definition. The override below is created with the
             // default public access, which differs from protected and so is refused, even though
             // it would widen the access.
             f->access(zelv::protected_access);
             define(*base, f);
             auto sub = make_class(2, "Sub", {base});
             return sub->define_method(method("step", 2), r);
         },
         "子类覆盖超类方法时，应该设置与超类相同的访问权限。请将方法 'step' 的权限设置为 'protected' 以匹配超类权限。"},
        {"sealed method overridden",
         [](std::string& r) {
             auto base = make_class(1, "Base");
             auto f = method("step", 1);
             // The seal sits on the superclass method, so the refusal comes when the subclass
             // defines its own "step", not when Sub is derived from Base.
             f->sealed(true);
             define(*base, f);
             auto sub = make_class(2, "Sub", {base});
             return sub->define_method(method("step", 2), r);
         },
         "不能在子类中重写超类密封（Sealed）方法。"},
        {"private abstract method",
         [](std::string& r) {
             auto c = make_class(1, "C");
             auto f = method("f", 1);
             f->access(zelv::private_access);
             f->abstract(true);
             return c->define_method(f, r);
         },
         "私有方法 'f' 不能为抽象方法（Abstract）。"},
        {"abstract sealed method",
         [](std::string& r) {
             auto c = make_class(1, "C");
             auto f = method("f", 1);
             f->abstract(true);
             f->sealed(true);
             return c->define_method(f, r);
         },
         "抽象方法 'f' 不能为密封的（Sealed）。"},
        {"second constructor",
         [](std::string& r) {
             auto c = make_class(1, "C");
             // A method that bears the name of its class is taken as the constructor. The second
             // one is therefore refused with the constructor's own message, not a general one
             // about duplicate methods.
             define(*c, method("C", 1));
             return c->define_method(method("C", 1), r);
         },
         "构造函数 'C' 已被重复定义。"},
        {"property named like the constructor",
         [](std::string& r) {
             auto c = make_class(1, "C");
             define(*c, method("C", 1));
             // The constructor still occupies its name among the members, so a property of that
             // name is reported as clashing with a method.
             return c->define_property(prop("C", 1), r);
         },
         "'C' 已被定义为方法，不能进行重复定义。"},
        {"method named like a property",
         [](std::string& r) {
             auto c = make_class(1, "C");
             define(*c, prop("x", 1));
             // Methods and properties share one set of names within a class, and the check works
             // in both directions.
             return c->define_method(method("x", 1), r);
         },
         "'x' 已被定义为属性，不能进行重复定义。"},
        {"abstract property with a default",
         [](std::string& r) {
             auto c = make_class(1, "C");
             auto p = prop("x", 1);
             p->abstract(true);
             // An int is enough in place of a syntax tree, because the rule depends on a default
             // being present and not on what it holds.
             p->default_value_ast(std::make_shared<int>(1));
             return c->define_property(p, r);
         },
         "抽象属性 'x' 不能定义初始值。"},
        {"inherited concrete property redefined",
         [](std::string& r) {
             auto base = make_class(1, "Base");
             // This property is concrete, which is what blocks the redefinition in Sub. The
             // subclass may not replace it even with an identical one.
             define(*base, prop("x", 1));
             auto sub = make_class(2, "Sub", {base});
             return sub->define_property(prop("x", 2), r);
         },
         "无法在子类定义属性值 'x'，因为该属性已经在超类中存在定义。"},
        {"abstract property in a sealed class",
         [](std::string& r) {
             auto c = make_class(1, "C");
             // The class must be sealed before the property is offered. A sealed class can have no
             // subclass to supply the missing definition.
             c->sealed(true);
             auto p = prop("x", 1);
             p->abstract(true);
             return c->define_property(p, r);
         },
         "无法在密封类定义抽象属性 'x'。"},
        {"sealed superclass",
         [](std::string& r) {
             auto base = make_class(1, "Base");
             base->fullname("pkg.Base");
             base->sealed(true);
             // Sub is built directly because make_class expects its superclasses to be accepted,
             // and here the refusal is the point.
             object_meta sub(2, "Sub");
             return sub.set_superclasses({base}, r);
         },
         "类 'pkg.Base' 是密封类，无法派生子类。"},
    };
    for (const auto& c : cases) {
        // A fresh string per case keeps a message left by an earlier case from satisfying the
        // comparison.
        std::string reason;
        EXPECT_FALSE(c.attempt(reason)) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
}

TEST(ClassMeta, RejectedDefinitionLeavesClassUnchanged)
{
    auto c = make_class(1, "C");
    define(*c, prop("x", 1));
    std::string reason;
    EXPECT_FALSE(c->define_property(prop("x", 1), reason));
    // A single "x" shows that the refused duplicate was neither appended to the list nor caused
    // the first one to be dropped.
    EXPECT_EQ(c->properties(), (std::vector<std::string>{"x"}));
    EXPECT_EQ(reason, "属性值 'x' 已被重复定义。");
}

TEST(ClassMeta, ConstructorAndLocalLookups)
{
    auto base = make_class(1, "Base");
    auto hidden = method("secret", 1);
    hidden->access(zelv::private_access);
    define(*base, hidden);
    auto sub = make_class(2, "Sub", {base});
    auto ctor = method("Sub", 2);
    define(*sub, ctor);
    // Nobody marks the method as a constructor; defining it under the class's own name does that.
    EXPECT_TRUE(ctor->is_ctor());
    EXPECT_EQ(sub->ctor(), ctor);
    // The flag says whether to leave the constructor out: true hides it, false returns it. The
    // local lookup below leaves it out as well.
    EXPECT_EQ(sub->lookup_self_method("Sub", true), nullptr);
    EXPECT_EQ(sub->lookup_self_method("Sub", false), ctor);
    EXPECT_EQ(sub->lookup_local_method("Sub", 2), nullptr);
    // Private members are not inherited but remain reachable from their own class.
    EXPECT_EQ(sub->lookup_method("secret", true), nullptr);
    // The second argument is the id of the class on whose behalf the search runs. With 1, the
    // private method of Base is found even when starting from Sub; with the unknown id 99 nothing
    // is.
    EXPECT_EQ(sub->lookup_local_method("secret", 1), hidden);
    EXPECT_EQ(sub->lookup_local_method("secret", 99), nullptr);
    // Sub has nothing to pass on: its own method is the constructor, and the one in Base is
    // private.
    EXPECT_EQ(sub->inheritable_methods(), std::vector<std::string>{});
}

TEST(ClassMeta, OverrideKeepsRootClassId)
{
    auto a = make_class(1, "A");
    define(*a, method("f", 1));
    auto b = make_class(2, "B", {a});
    define(*b, method("f", 2));
    auto c = make_class(3, "C", {b});
    auto f = method("f", 3);
    define(*c, f);
    // The id starts as 3 and is rewritten when the method is defined in C. The result is 1, the
    // class where "f" first appears, and not 2, the nearest class that overrides it.
    EXPECT_EQ(f->orig_classid(), 1);
}

TEST(ClassMeta, AbstractnessIsCachedUntilSuperclassesChange)
{
    auto base = make_class(1, "Base");
    auto f = method("f", 1);
    f->abstract(true);
    define(*base, f);
    EXPECT_TRUE(base->is_abstract());
    auto sub = make_class(2, "Sub", {base});
    EXPECT_EQ(sub->all_abstract_methods(), (std::vector<std::string>{"f"}));
    // Sub carries no abstract flag of its own; the unimplemented "f" from Base makes it abstract.
    // This call also stores the answer that the next check gets back.
    EXPECT_TRUE(sub->is_abstract());
    define(*sub, method("f", 2));
    EXPECT_TRUE(sub->is_abstract());  // cached
    std::string reason;
    // Setting the same superclass list again is enough to drop the stored answer. The fresh
    // computation then finds the concrete "f" of Sub and gives false.
    ASSERT_TRUE(sub->set_superclasses({base}, reason));
    EXPECT_FALSE(sub->is_abstract());
}

// Setting superclasses defines the existing members anew, so "zeta" and "alpha" come back as
// "alpha", "zeta" and the definition order is lost. Code that needs the original order must take
// it beforehand.
TEST(ClassMeta, SetSuperclassesRedefinesMembersInNameOrder)
{
    object_meta c(1, "C");
    define(c, prop("zeta", 1));
    define(c, prop("alpha", 1));
    define(c, method("C", 1));
    std::string reason;
    ASSERT_TRUE(c.set_superclasses({}, reason));
    EXPECT_EQ(c.properties(), (std::vector<std::string>{"alpha", "zeta"}));
    ASSERT_NE(c.ctor(), nullptr);
    // Clearing removes the members but keeps the identity: the class name is still there
    // afterwards.
    c.clear();
    EXPECT_TRUE(c.properties().empty());
    EXPECT_EQ(c.classname(), "C");
}

// Retiring a class blocks method lookup while its properties stay reachable. Objects of a retired
// class can thus still give up their data.
TEST(ClassMeta, RetiredClassFindsNoMethods)
{
    auto a = make_class(1, "A");
    define(*a, method("f", 1));
    define(*a, prop("p", 1));
    auto b = make_class(2, "B", {a});
    a->is_valid(false);
    EXPECT_EQ(a->lookup_method("f", true), nullptr);
    EXPECT_NE(a->lookup_property("p"), nullptr);
    // B was linked while A was still valid, so validity is tested during the lookup and not when
    // the superclass is set.
    EXPECT_EQ(b->lookup_method("f", true), nullptr);
}

TEST(ClassMeta, ExpiredSuperclassIsSkipped)
{
    // B is created outside the inner scope so that it outlives A. Since B does not own A, the
    // closing brace destroys A, and lookups must then skip the dead entry without failing.
    auto b = std::make_shared<object_meta>(2, "B");
    {
        auto a = make_class(1, "A");
        define(*a, prop("p", 1));
        std::string reason;
        ASSERT_TRUE(b->set_superclasses({a}, reason));
        EXPECT_NE(b->lookup_property("p"), nullptr);
    }
    EXPECT_EQ(b->lookup_property("p"), nullptr);
    EXPECT_EQ(b->lookup_superclass(1), nullptr);
    EXPECT_TRUE(b->all_properties().empty());
}

// Forty stacked diamonds: a walk without sharing would visit 2^40 paths.
TEST(ClassMeta, StackedDiamondsStayLinear)
{
    // This list keeps the whole graph alive. Without it, the two middle classes would be freed at
    // the end of each pass and the searches would come to a stop there.
    std::vector<meta_ptr> keep;
    auto top = make_class(1, "L0");
    define(*top, prop("root", 1));
    define(*top, method("go", 1));
    keep.push_back(top);
    // Three classes per level use the ids 2 to 121, so -5 and 100000 below belong to no class in
    // the graph.
    int id = 2;
    meta_ptr below = top;
    for (int level = 1; level <= 40; ++level) {
        auto l = make_class(id++, "X" + std::to_string(level), {below});
        auto r = make_class(id++, "Y" + std::to_string(level), {below});
        auto j = make_class(id++, "L" + std::to_string(level), {l, r});
        keep.insert(keep.end(), {l, r, j});
        below = j;
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(below->lookup_property("root"), nullptr);
    // A miss is the costly case: no early hit ends the search, so every reachable class has to be
    // ruled out.
    EXPECT_EQ(below->lookup_property("missing"), nullptr);
    EXPECT_NE(below->lookup_method("go", true), nullptr);
    EXPECT_EQ(below->lookup_superclass(-5), nullptr);
    EXPECT_EQ(below->lookup_superclass("L0"), top);
    EXPECT_FALSE(below->is_derived_by(100000));
    EXPECT_EQ(below->all_properties(), (std::vector<std::string>{"root"}));
    EXPECT_EQ(below->all_methods(), (std::vector<std::string>{"go"}));
    EXPECT_TRUE(below->all_abstract_methods().empty());
    std::string reason;
    // A definition must also check inherited names, so it walks the same graph and belongs inside
    // the timed part.
    EXPECT_TRUE(below->define_property(prop("fresh", id), reason)) << reason;
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // The limit is generous, as it only has to separate a walk over 121 classes from one over
    // about 10^12 paths.
    EXPECT_LT(ms, 2000);
}

TEST(ClassMeta, SummaryWithoutSuperclasses)
{
    object_meta c(1, "C");
    define(c, prop("x", 1));
    // Capturing must be ended by GetCapturedStdout before it can start again, so nothing may leave
    // the test between the two calls.
    testing::internal::CaptureStdout();
    c.summary();
    const std::string out = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match at the start only, so this is a prefix test.
    EXPECT_EQ(out.rfind("====== 类 'C' 的详细信息 ======\n\n  类特性：\n", 0), 0u) << out;
    EXPECT_NE(out.find("    x: g:public,s:public\n"), std::string::npos);
    EXPECT_NE(out.find("  （无方法）\n"), std::string::npos);
}

// Every change that can alter what a member name reaches moves the change count, so that an
// answer kept against the count is never used stale; reading, and setting what is already set,
// leave it.
TEST(ClassMeta, ChangeCountFollowsEveryChange)
{
    // Built anew for each case, so a change made by one row cannot influence the next.
    struct fixture {
        meta_ptr a = make_class(1, "A");
        std::shared_ptr<object_method> f = method("f", 1);
        std::shared_ptr<object_property> p = prop("p", 1);
        meta_ptr b;
        // Built along with the fixture, so that its construction is already counted. The row that
        // replaces a class in place then measures the move assignment alone.
        object_meta next{1, "A"};
        fixture()
        {
            define(*a, f);
            define(*a, p);
            // B is made in the constructor body because A should have its members before a
            // subclass is linked to it.
            b = make_class(2, "B", {a});
        }
    };
    struct Case {
        const char* what;
        std::function<void(fixture&)> change;
        bool moves;
    };
    // The row that destroys the superclass works because the fixture holds the last owner of A;
    // B's link does not keep it alive. The rows expecting no movement repeat values that are
    // already set or merely read.
    const Case cases[] = {
        {"method defined", [](fixture& x) { define(*x.b, method("g", 2)); }, true},
        {"property defined", [](fixture& x) { define(*x.b, prop("q", 2)); }, true},
        {"superclasses set", [](fixture& x) { std::string r; x.b->set_superclasses({}, r); }, true},
        {"class cleared", [](fixture& x) { x.a->clear(); }, true},
        {"class retired", [](fixture& x) { x.a->is_valid(false); }, true},
        {"class replaced in place", [](fixture& x) { *x.a = std::move(x.next); }, true},
        {"class made", [](fixture&) { object_meta(3, "C"); }, true},
        {"superclass destroyed", [](fixture& x) { x.a.reset(); }, true},
        {"full name", [](fixture& x) { x.a->fullname("pkg.A"); }, true},
        {"abstract", [](fixture& x) { x.a->abstract(true); }, true},
        {"sealed", [](fixture& x) { x.a->sealed(true); }, true},
        {"hidden", [](fixture& x) { x.a->hidden(true); }, true},
        {"handle kind", [](fixture& x) { x.a->handle_type(true); }, true},
        {"method access", [](fixture& x) { x.f->access(zelv::private_access); }, true},
        {"method sealed", [](fixture& x) { x.f->sealed(true); }, true},
        {"method abstract", [](fixture& x) { x.f->abstract(true); }, true},
        {"method static", [](fixture& x) { x.f->is_static(true); }, true},
        {"method hidden", [](fixture& x) { x.f->hidden(true); }, true},
        {"method class", [](fixture& x) { x.f->classid(5); }, true},
        {"method body", [](fixture& x) { x.f->pcd(std::make_shared<int>(1)); }, true},
        {"method kind", [](fixture& x) { x.f->type(object_method::native); }, true},
        {"constructor mark", [](fixture& x) { x.f->is_ctor(true); }, true},
        {"property access", [](fixture& x) { x.p->get_access(zelv::private_access); }, true},
        {"property constant", [](fixture& x) { x.p->constant(true); }, true},
        {"property get method", [](fixture& x) { x.p->getter(method("get.p", 1)); }, true},
        {"lookups", [](fixture& x) {
             (void)x.b->lookup_method("f", true);
             (void)x.b->lookup_property("p");
             (void)x.b->all_methods();
             (void)x.b->is_abstract();
         }, false},
        {"valid class made valid", [](fixture& x) { x.a->is_valid(true); }, false},
        {"same access", [](fixture& x) { x.f->access(zelv::public_access); }, false},
        {"same flags", [](fixture& x) { x.b->sealed(false); x.f->sealed(false); x.p->constant(false); }, false},
    };
    for (const auto& c : cases) {
        fixture x;
        // Read after the fixture is complete, since making classes and defining members moves the
        // count too.
        const auto before = zelv::class_changes::count();
        c.change(x);
        // Only whether the count moved is compared, not by how much, so one change may count
        // several steps.
        EXPECT_EQ(zelv::class_changes::count() != before, c.moves) << c.what;
    }
}
