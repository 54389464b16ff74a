// Categorical arrays: the category list and its edits, element codes and texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zvx_support.hpp"

using namespace zvx_test;
using zelv::za_obj;

namespace {

std::vector<std::string> categories(const zxArray* a)
{
    std::vector<std::string> out;
    char buf[64];
    for (std::int64_t k = 1; k <= zxGetCategoricalCategoryNum(a); ++k) {
        EXPECT_EQ(zxGetCategoricalCategoryName(a, k, buf, sizeof buf), 0);
        out.emplace_back(buf);
    }
    return out;
}

std::vector<std::int64_t> codes(const zxArray* a)
{
    const std::int64_t* p = zxGetCategoricalRO(a);
    return {p, p + zxGetNumberOfElements(a)};
}

// A 1x3 array over the given categories with the codes given.
owned filled(std::vector<const char*> names, std::vector<std::int64_t> c)
{
    owned a(zxCreateCategoricalMatrix(1, static_cast<std::int64_t>(c.size()), 0));
    for (const char* n : names) zxAddCategoryName(a.get(), n);
    std::int64_t* p = zxGetCategoricalRW(a.get());
    for (std::size_t k = 0; k < c.size(); ++k) p[k] = c[k];
    return a;
}

}  // namespace

TEST(ZvxCategoricals, NewArrayIsUndefined)
{
    owned a(zxCreateCategoricalMatrix(2, 2, 3));
    EXPECT_EQ(zxGetCategoricalCategoryNum(a.get()), 0);
    EXPECT_EQ(zxGetCategoricalType(a.get()), 3);
    EXPECT_TRUE(zxIsCategoricalOrdinal(a.get()));
    EXPECT_TRUE(zxIsCategoricalProtected(a.get()));
    char buf[12];
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(zxGetCategoricalDisplayString(a.get(), i, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, "<undefined>");
    }
    // Exactly the text's length: no room for the terminator.
    std::string eleven(11, '#');
    EXPECT_EQ(zxGetCategoricalDisplayString(a.get(), 0, eleven.data(), 11), 11);
    EXPECT_EQ(eleven, "<undefined>");
    EXPECT_EQ(zxGetCategoricalDisplayString(a.get(), 4, buf, sizeof buf), -2);
    EXPECT_EQ(zxGetCategoricalCategoryName(a.get(), 0, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(zxGetCategoricalCategoryName(a.get(), 1, buf, sizeof buf), -2);
}

TEST(ZvxCategoricals, AddingAndLookingUpNames)
{
    owned a(zxCreateCategoricalMatrix(1, 1, 0));
    struct add {
        const char* name;
        std::int64_t code;
    } const cases[] = {{"red", 1}, {"green", 2}, {"red", 1}, {"<undefined>", 0}, {"", -1}, {"Red", 3}};
    for (const add& c : cases) EXPECT_EQ(zxAddCategoryName(a.get(), c.name), c.code) << c.name;
    EXPECT_EQ(categories(a.get()), (std::vector<std::string>{"red", "green", "Red"}));
    const add lookups[] = {{"green", 2}, {"<undefined>", 0}, {"", -1}, {"blue", -1}};
    for (const add& c : lookups) EXPECT_EQ(zxGetCategoricalCategoryCode(a.get(), c.name), c.code) << c.name;
    EXPECT_EQ(zxGetCategoricalType(a.get()), 0);
}

TEST(ZvxCategoricals, ListEditsRenumberElements)
{
    struct edit {
        const char* what;
        std::vector<std::string> list;
        std::vector<std::int64_t> codes;
    };
    const std::vector<std::pair<edit, void (*)(zxArray*)>> cases = {
        {{"reorder", {"a", "b", "c"}, {3, 1, 2}}, [](zxArray* a) { zxReorderCategoryNames(a); }},
        {{"remove c", {"a", "b"}, {0, 1, 2}}, [](zxArray* a) { zxRemoveCategoryNameByName(a, "c"); }},
        {{"remove code 2", {"c", "b"}, {1, 0, 2}}, [](zxArray* a) { zxRemoveCategoryNameByCode(a, 2); }},
        {{"remove missing", {"c", "a", "b"}, {1, 2, 3}}, [](zxArray* a) { zxRemoveCategoryNameByName(a, "z"); }},
        {{"rename onto b", {"c", "a", "b"}, {1, 2, 3}}, [](zxArray* a) { zxRenameCategoryByName(a, "a", "b"); }},
        {{"rename a", {"c", "x", "b"}, {1, 2, 3}}, [](zxArray* a) { zxRenameCategoryByName(a, "a", "x"); }},
        {{"rename code 3", {"c", "a", "y"}, {1, 2, 3}}, [](zxArray* a) { zxRenameCategoryByCode(a, 3, "y"); }},
        {{"rename code 4", {"c", "a", "b"}, {1, 2, 3}}, [](zxArray* a) { zxRenameCategoryByCode(a, 4, "y"); }},
        {{"set list", {"a", "b"}, {0, 0, 0}},
         [](zxArray* a) {
             const char* names[] = {"a", "b", "a", "<undefined>", ""};
             zxSetCategoricalCategoryNames(a, 5, names);
         }},
    };
    for (const auto& [c, run] : cases) {
        owned source = filled({"c", "a", "b"}, {1, 2, 3});
        za_obj input(value(source.get()));
        run(handle(input));
        EXPECT_EQ(categories(handle(input)), c.list) << c.what;
        EXPECT_EQ(codes(handle(input)), c.codes) << c.what;
        // The array the edited one was copied from keeps its list and codes.
        EXPECT_EQ(categories(source.get()), (std::vector<std::string>{"c", "a", "b"})) << c.what;
        EXPECT_EQ(codes(source.get()), (std::vector<std::int64_t>{1, 2, 3})) << c.what;
    }
}

TEST(ZvxCategoricals, OtherTypesGiveNeutralResults)
{
    owned d(zxCreateDoubleScalar(1));
    char buf[4];
    EXPECT_EQ(zxGetCategoricalRO(d.get()), nullptr);
    EXPECT_EQ(zxGetCategoricalRW(d.get()), nullptr);
    EXPECT_EQ(zxGetCategoricalCategoryNum(d.get()), -1);
    EXPECT_EQ(zxGetCategoricalCategoryName(d.get(), 0, buf, 4), -1);
    EXPECT_EQ(zxGetCategoricalCategoryCode(d.get(), "a"), -2);
    EXPECT_EQ(zxGetCategoricalDisplayString(d.get(), 0, buf, 4), -1);
    EXPECT_EQ(zxGetCategoricalType(d.get()), -1);
    EXPECT_EQ(zxAddCategoryName(d.get(), "a"), -2);
    EXPECT_FALSE(zxIsCategoricalOrdinal(d.get()));
    zxReorderCategoryNames(d.get());
    EXPECT_EQ(zxGetScalar(d.get()), 1);
}
