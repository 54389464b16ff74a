// whos as a struct array: the size and byte count of tables and of date, time and category arrays.
#include "eval/workspace.hpp"
#include "eval/workspace_listing.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zelv;

// Makes a body of its own the current one, with the base as its caller, so the listed variables
// live apart from whatever the base workspace holds.
struct whos_listing : testing::Test {
    pcdata body;
    void SetUp() override {
        body.caller = &base_pcdata();
        set_current_pcdata(&body);
    }
    // The body is destroyed with the fixture, so the current pointer has to leave it first.
    void TearDown() override { set_current_pcdata(&base_pcdata()); }

    void add(const std::string& name, za_obj value) {
        (*body.symbols)[name] = std::make_shared<symbol>(name, std::make_shared<za_obj>(std::move(value)));
    }

    // The struct that whos(name) returns.
    std::shared_ptr<za_obj> whos_of(const std::string& name) {
        std::vector<std::shared_ptr<const za_obj>> in{std::make_shared<za_obj>(name.c_str(), ZA_CHAR)};
        // Supplies one output slot and reads the result from the same position after the call,
        // since the builtin may fill or replace the object there.
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
        builtin_whos(in, out);
        return out[0];
    }
};

double field_double(const za_obj& s, const char* field) {
    return s.payload<structure>().get_field(field)->as_double();
}

// Copies the numbers out, because the matrix is reached through a shared pointer that is released
// when the function returns.
std::vector<double> field_row(const za_obj& s, const char* field) {
    const auto v = s.payload<structure>().get_field(field);
    const auto& m = v->payload<matrix<double>>();
    return std::vector<double>(m.data(), m.data() + m.size());
}

std::shared_ptr<const za_obj> column(long rows, double value) {
    std::vector<double> d(static_cast<std::size_t>(rows), value);
    return std::make_shared<za_obj>(za_obj(d.data(), rows, 1));
}

TEST_F(whos_listing, TablesAndTimeArraysHaveSizesAndByteCounts) {
    // Short texts count 15 bytes, the inline capacity of a string.
    add("t", za_obj(ZA_TABLE, new table(std::vector<table::value_ptr>{column(3, 1.0), column(3, 2.0)})));
    add("d", za_obj(ZA_DATETIME, new datetime(std::vector<long>{1, 3})));
    add("du", za_obj(ZA_DURATION, new duration(std::vector<long>{2, 2})));
    add("cd", za_obj(ZA_CALENDAR_DURATION, new calendar_duration(std::vector<long>{1, 2})));
    // The format text counts by its capacity, which depends on the string library, so it is
    // measured on a default object, with 15 as the least.
    const long format_bytes_du = std::max<long>(15, static_cast<long>(duration().get_format().capacity()));
    const long format_bytes_cd = std::max<long>(15, static_cast<long>(calendar_duration().get_format().capacity()));
    struct Case {
        const char* name;
        std::vector<double> size;
        double bytes;
    };
    // The table comes to 32 + 48 + 30 = 110 bytes and the datetime to 3 x 8 = 24, with no share
    // for a format. The duration has 4 x 8 = 32 and the calendar duration 2 x 40 = 80, each plus
    // its format text.
    const Case cases[] = {
        // two variables of 3 doubles, their names, 16 per variable; no row names
        {"t", {3, 2}, 16 * 2 + 24 * 2 + 15 * 2},
        {"d", {1, 3}, 8 * 3},
        {"du", {2, 2}, double(8 * 4 + format_bytes_du)},
        {"cd", {1, 2}, double(40 * 2 + format_bytes_cd)},
    };
    for (const Case& c : cases) {
        const auto s = whos_of(c.name);
        EXPECT_EQ(field_row(*s, "size"), c.size) << c.name;
        EXPECT_EQ(field_double(*s, "bytes"), c.bytes) << c.name;
    }
}

// A categorical array reports its 2 by 3 size, but its byte count is -1, which marks the count as
// not available and must not be added to a total.
TEST_F(whos_listing, CategoricalHasItsSizeButNoByteCount) {
    const std::vector<std::string> names{"x", "y"};
    add("k", za_obj(ZA_CATEGORICAL, new categorical(std::vector<long>{2, 3}, true, &names, 0)));
    const auto s = whos_of("k");
    EXPECT_EQ(field_row(*s, "size"), (std::vector<double>{2, 3}));
    EXPECT_EQ(field_double(*s, "bytes"), -1);
}

}  // namespace
