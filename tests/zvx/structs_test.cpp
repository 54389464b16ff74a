// Struct fields: empty slots, adopted stores, field order edits and checked row/block extracts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zvx_support.hpp"

using namespace zvx_test;
using zelv::za_obj;

namespace {

std::vector<std::string> names_of(const zxArray* s)
{
    std::vector<std::string> out;
    for (int k = 0; k < zxGetNumberOfFields(s); ++k) out.emplace_back(zxGetFieldNameByNumber(s, k));
    return out;
}

// A struct of the given shape whose field "v" holds the element's linear index.
owned numbered(std::vector<std::int64_t> dims)
{
    const char* names[] = {"v", "w"};
    owned s(zxCreateStructArray(dims.size(), dims.data(), 2, names));
    for (std::size_t i = 0; i < zxGetNumberOfElements(s.get()); ++i)
        zxSetField(s.get(), static_cast<std::int64_t>(i), "v", zxCreateDoubleScalar(static_cast<double>(i)));
    return s;
}

std::vector<double> field_values(const zxArray* s, const char* name)
{
    std::vector<double> out;
    for (std::size_t i = 0; i < zxGetNumberOfElements(s); ++i) {
        const zxArray* e = zxGetField(s, static_cast<std::int64_t>(i), name);
        out.push_back(e ? zxGetScalar(e) : -1);
    }
    return out;
}

}  // namespace

TEST(ZvxStructs, NewSlotsAreEmptyUntilStored)
{
    const char* names[] = {"a", "b", "a"};
    owned s(zxCreateStructMatrix(2, 2, 3, names));
    EXPECT_EQ(names_of(s.get()), (std::vector<std::string>{"a", "b"}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(zxGetField(s.get(), i, "a"), nullptr) << i;
        EXPECT_EQ(zxGetFieldByNumber(s.get(), i, 1), nullptr) << i;
    }
    zxArray* v = zxCreateDoubleScalar(5);
    zxSetField(s.get(), 3, "b", v);
    EXPECT_EQ(zxGetField(s.get(), 3, "b"), v);  // the very handle, not a copy
    EXPECT_EQ(zxGetFieldByNumberRO(s.get(), 3, 1), v);
    zxSetFieldByNumber(s.get(), 3, 1, nullptr);
    EXPECT_EQ(zxGetField(s.get(), 3, "b"), nullptr);
}

TEST(ZvxStructs, RefusedStoresLeaveStructAndValueAlone)
{
    const char* names[] = {"name"};
    owned s(zxCreateStructMatrix(1, 2, 1, names));
    owned v(zxCreateDoubleScalar(7));
    struct refused {
        std::int64_t i;
        const char* name;  // null: by number k
        int k;
    } const cases[] = {{0, "other", 0}, {2, "name", 0}, {-1, "name", 0}, {0, nullptr, 1}, {0, nullptr, -1},
                       {2, nullptr, 0}};
    for (const refused& c : cases) {
        if (c.name) zxSetField(s.get(), c.i, c.name, v.get());
        else zxSetFieldByNumber(s.get(), c.i, c.k, v.get());
    }
    // The value stays the caller's (destroyed by `owned`), and nothing was added or stored.
    EXPECT_EQ(names_of(s.get()), (std::vector<std::string>{"name"}));
    EXPECT_EQ(zxGetField(s.get(), 0, "name"), nullptr);
    EXPECT_EQ(zxGetField(s.get(), 1, "name"), nullptr);
    EXPECT_EQ(zxGetScalar(v.get()), 7);

    struct lookup {
        const char* name;
        int number;
        bool field;
    } const lookups[] = {{"name", 0, true}, {"Name", -1, false}, {"name ", -1, false}, {"", -1, false}};
    for (const lookup& c : lookups) {
        EXPECT_EQ(zxGetFieldNumber(s.get(), c.name), c.number) << c.name;
        EXPECT_EQ(zxIsField(s.get(), c.name), c.field) << c.name;
    }
    EXPECT_EQ(zxGetFieldNameByNumber(s.get(), 1), nullptr);
    EXPECT_EQ(zxGetFieldNameByNumber(s.get(), -1), nullptr);
}

TEST(ZvxStructs, NonStructsGiveNeutralResults)
{
    owned d(zxCreateDoubleScalar(1));
    owned v(zxCreateDoubleScalar(2));
    EXPECT_EQ(zxGetNumberOfFields(d.get()), -1);
    EXPECT_EQ(zxGetFieldNumber(d.get(), "a"), -1);
    EXPECT_FALSE(zxIsField(d.get(), "a"));
    EXPECT_EQ(zxGetField(d.get(), 0, "a"), nullptr);
    EXPECT_EQ(zxGetFieldRW(d.get(), 0, "a"), nullptr);
    zxSetField(d.get(), 0, "a", v.get());
    zxAddField(d.get(), "a");
    EXPECT_EQ(zxGetScalar(d.get()), 1);
    const std::int64_t rows[] = {0};
    EXPECT_EQ(zxExtractStructRows(d.get(), rows, 1), nullptr);
    EXPECT_EQ(zxExtractStructSubBlock(d.get(), nullptr, 0, nullptr, 0), nullptr);
}

TEST(ZvxStructs, FieldOrderEdits)
{
    struct edit {
        const char* what;
        std::int64_t pos;
        const char* name;
        std::vector<std::string> expected;
    } const cases[] = {
        {"at", 0, "z", {"z", "a", "b", "c"}},
        {"at", 99, "z", {"a", "b", "c", "z"}},
        {"at", -5, "z", {"z", "a", "b", "c"}},
        {"at", 0, "c", {"a", "b", "c"}},
        {"add", 0, "b", {"a", "b", "c"}},
        {"add", 0, "d", {"a", "b", "c", "d"}},
        {"remove", 0, "b", {"a", "c"}},
        {"remove", 0, "B", {"a", "b", "c"}},
        {"rename", 1, "q", {"a", "q", "c"}},
        {"rename", 3, "q", {"a", "b", "c"}},
        {"rename", 0, "b", {"b", "c"}},
    };
    for (const edit& c : cases) {
        const char* names[] = {"a", "b", "c"};
        owned s(zxCreateStructMatrix(1, 1, 3, names));
        zxSetField(s.get(), 0, "a", zxCreateDoubleScalar(1));
        zxSetField(s.get(), 0, "b", zxCreateDoubleScalar(2));
        zxSetField(s.get(), 0, "c", zxCreateDoubleScalar(3));
        const std::string what = c.what;
        if (what == "at") zxAddFieldAt(s.get(), c.pos, c.name);
        if (what == "add") zxAddField(s.get(), c.name);
        if (what == "remove") zxRemoveField(s.get(), c.name);
        if (what == "rename") zxRenameField(s.get(), c.pos, c.name);
        EXPECT_EQ(names_of(s.get()), c.expected) << what << " " << c.name;
        // Existing fields keep their values through every edit.
        for (const auto& [name, v] : {std::pair{"a", 1.0}, std::pair{"c", 3.0}})
            if (zxIsField(s.get(), name)) {
                EXPECT_EQ(zxGetScalar(zxGetField(s.get(), 0, name)), v) << what;
            }
    }
    // Renaming "a" onto the existing "b": b keeps its position and takes a's value.
    const char* names[] = {"a", "b", "c"};
    owned s(zxCreateStructMatrix(1, 1, 3, names));
    zxSetField(s.get(), 0, "a", zxCreateDoubleScalar(1));
    zxSetField(s.get(), 0, "b", zxCreateDoubleScalar(2));
    zxRenameField(s.get(), 0, "b");
    EXPECT_EQ(zxGetFieldNumber(s.get(), "b"), 0);
    EXPECT_EQ(zxGetScalar(zxGetField(s.get(), 0, "b")), 1);
}

TEST(ZvxStructs, ChangesReachNoSharer)
{
    owned source = numbered({1, 2});
    za_obj input(value(source.get()));
    zxSetField(handle(input), 0, "v", zxCreateDoubleScalar(9));
    zxAddField(handle(input), "extra");
    zxGetDoublesRW(zxGetFieldRW(handle(input), 1, "v"))[0] = 8;
    EXPECT_EQ(field_values(source.get(), "v"), (std::vector<double>{0, 1}));
    EXPECT_EQ(zxGetNumberOfFields(source.get()), 2);
    EXPECT_EQ(field_values(handle(input), "v"), (std::vector<double>{9, 8}));

    // An extract shares the element values; RW through it must not reach the source.
    const std::int64_t rows[] = {0};
    owned part(zxExtractStructRows(source.get(), rows, 1));
    zxGetDoublesRW(zxGetFieldByNumberRW(part.get(), 1, 0))[0] = 7;
    EXPECT_EQ(field_values(source.get(), "v"), (std::vector<double>{0, 1}));
}

TEST(ZvxStructs, ExtractRows)
{
    owned s = numbered({3, 2});
    struct rows_case {
        std::vector<std::int64_t> rows;
        std::vector<double> values;  // field v of the result, -1 for null (no result)
    } const cases[] = {
        {{2, 0}, {2, 0, 5, 3}},
        {{1, 1, 1}, {1, 1, 1, 4, 4, 4}},
        {{}, {}},
        {{3}, {-1}},
        {{0, -1}, {-1}},
    };
    for (const rows_case& c : cases) {
        owned r(zxExtractStructRows(s.get(), c.rows.data(), static_cast<int>(c.rows.size())));
        if (c.values == std::vector<double>{-1}) {
            EXPECT_EQ(r, nullptr) << c.rows.size();
            continue;
        }
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(zxGetM(r.get()), c.rows.size());
        EXPECT_EQ(zxGetN(r.get()), 2u);
        EXPECT_EQ(field_values(r.get(), "v"), c.values);
        EXPECT_EQ(names_of(r.get()), (std::vector<std::string>{"v", "w"}));
        if (!c.rows.empty()) {
            EXPECT_EQ(zxGetField(r.get(), 0, "w"), nullptr);
        }
    }
    // Every page of an N-D struct: rows of a 2x1x2 struct.
    owned nd = numbered({2, 1, 2});
    const std::int64_t second[] = {1};
    owned r(zxExtractStructRows(nd.get(), second, 1));
    EXPECT_EQ(field_values(r.get(), "v"), (std::vector<double>{1, 3}));
}

TEST(ZvxStructs, ExtractSubBlock)
{
    owned s = numbered({3, 3, 2});
    const std::int64_t rows[] = {2, 0};
    const std::int64_t cols[] = {1};
    const std::int64_t bad_row[] = {3};
    const std::int64_t bad_col[] = {-1};
    owned block(zxExtractStructSubBlock(s.get(), rows, 2, cols, 1));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(zxGetNumberOfDimensions(block.get()), 3u);
    EXPECT_EQ(field_values(block.get(), "v"), (std::vector<double>{5, 3, 14, 12}));
    owned first_cols(zxExtractStructSubBlock(s.get(), rows, 1, nullptr, 2));
    EXPECT_EQ(field_values(first_cols.get(), "v"), (std::vector<double>{2, 5, 11, 14}));
    owned whole(zxExtractStructSubBlock(s.get(), nullptr, 0, nullptr, 0));
    EXPECT_EQ(value(whole.get()).payload_ptr(), value(s.get()).payload_ptr());

    EXPECT_EQ(zxExtractStructSubBlock(s.get(), bad_row, 1, cols, 1), nullptr);
    EXPECT_EQ(zxExtractStructSubBlock(s.get(), rows, 2, bad_col, 1), nullptr);
    EXPECT_EQ(zxExtractStructSubBlock(s.get(), rows, 2, nullptr, 4), nullptr);
}

TEST(ZvxStructs, ManyFieldsStayFoundThroughEdits)
{
    // Enough fields that lookups go through the struct's hash index; every edit must keep it
    // in step with the field list.
    owned s(zxCreateStructMatrix(1, 1, 0, nullptr));
    for (int k = 0; k < 20; ++k) {
        const std::string name = "f" + std::to_string(k);
        zxAddField(s.get(), name.c_str());
        zxSetField(s.get(), 0, name.c_str(), zxCreateDoubleScalar(k));
    }
    zxRemoveField(s.get(), "f3");
    zxRenameField(s.get(), zxGetFieldNumber(s.get(), "f4"), "renamed");
    zxRenameField(s.get(), zxGetFieldNumber(s.get(), "f5"), "f6");  // onto an existing field
    zxAddFieldAt(s.get(), 0, "first");
    za_obj copy(value(s.get()));
    zxRemoveField(handle(copy), "f7");  // the copy gets a payload (and index) of its own
    for (int round = 0; round < 2; ++round) {
        const zxArray* t = round == 0 ? s.get() : handle(copy);
        EXPECT_EQ(zxGetField(t, 0, "f3"), nullptr);
        EXPECT_EQ(zxGetField(t, 0, "f4"), nullptr);
        EXPECT_EQ(zxGetField(t, 0, "f5"), nullptr);
        EXPECT_FALSE(zxIsField(t, "f5"));
        EXPECT_EQ(zxGetScalar(zxGetField(t, 0, "renamed")), 4);
        EXPECT_EQ(zxGetScalar(zxGetField(t, 0, "f6")), 5);
        EXPECT_TRUE(zxIsField(t, "first"));
        EXPECT_EQ(zxGetField(t, 0, "first"), nullptr);
        EXPECT_EQ(zxGetScalar(zxGetField(t, 0, "f19")), 19);
        EXPECT_EQ(zxGetNumberOfFields(t), round == 0 ? 19 : 18);
    }
    EXPECT_EQ(zxGetScalar(zxGetField(s.get(), 0, "f7")), 7);
    EXPECT_EQ(zxGetField(handle(copy), 0, "f7"), nullptr);
    // Down to a few fields and up again.
    for (int k = 8; k < 20; ++k) zxRemoveField(s.get(), ("f" + std::to_string(k)).c_str());
    EXPECT_EQ(zxGetScalar(zxGetField(s.get(), 0, "f2")), 2);
    EXPECT_EQ(zxGetField(s.get(), 0, "f9"), nullptr);
    for (int k = 30; k < 40; ++k) zxAddField(s.get(), ("g" + std::to_string(k)).c_str());
    EXPECT_TRUE(zxIsField(s.get(), "g35"));
    EXPECT_EQ(zxGetScalar(zxGetField(s.get(), 0, "renamed")), 4);
}
