// The calendar-difference routines that caldiff shares with between: successive differences
// along a dimension, and the reading of caldiff's arguments.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "calendar/calendar_difference.hpp"

namespace {

using zelv::za_obj;
using elem = zelv::za_calendar_duration_elem;
namespace dtt = zelv::internal::dtt;

constexpr double day = 86400000.0;
constexpr double jan_31_2024 = 1706659200000.0;

TEST(CalendarDifference, SuccessiveDifferencesAlongADimension) {
    // A 2x3 array: along dim 1 (columns) the steps are a month and a day, row by row.
    zelv::matrix<double> t(std::vector<long>{2, 3});
    const double feb_29 = jan_31_2024 + 29 * day, mar_29 = feb_29 + 29 * day;
    const double values[] = {jan_31_2024, jan_31_2024 + day, feb_29, feb_29 + day, mar_29, NAN};
    for (long i = 0; i < 6; ++i) t[i] = values[i];

    zelv::matrix<elem> along_rows(std::vector<long>{2, 2});
    dtt::caldiff_along_dim(t, {}, 1, along_rows);
    // A month from Jan 31 ends on the last day of February.
    EXPECT_EQ(along_rows[0].months, 1);
    EXPECT_EQ(along_rows[0].days, 0);
    EXPECT_EQ(along_rows[2].months, 1);  // Feb 29 to Mar 29
    EXPECT_EQ(along_rows[2].days, 0);
    EXPECT_TRUE(std::isnan(along_rows[3].seconds));  // a NaT on one side

    zelv::matrix<elem> along_columns(std::vector<long>{1, 3});
    dtt::caldiff_along_dim(t, {dtt::days_part}, 0, along_columns);
    for (long j = 0; j < 2; ++j) EXPECT_EQ(along_columns[j].days, 1) << j;

    zelv::matrix<double> one(std::vector<long>{1, 1});
    one[0] = jan_31_2024;
    zelv::matrix<elem> none(std::vector<long>{0, 1});
    dtt::caldiff_along_dim(one, {}, 0, none);  // nothing to write, and no write past the end
    EXPECT_EQ(none.size(), 0);
}

TEST(CalendarDifference, CaldiffArguments) {
    auto dates = std::make_shared<za_obj>(zelv::ZA_DATETIME, new zelv::datetime(std::vector<long>{3, 1}));
    auto text = [](const char* s) { return std::make_shared<za_obj>(s); };
    struct dim_case {
        std::shared_ptr<const za_obj> dim;
        long expected;  // -2: refused
    };
    const dim_case cases[] = {{std::make_shared<za_obj>(2.0), 1}, {std::make_shared<za_obj>(1.0), 0},
                              {std::make_shared<za_obj>(0.0), -2}, {std::make_shared<za_obj>(-1.0), -2},
                              {std::make_shared<za_obj>(1.5), -2}, {text("x"), -2}};
    for (const dim_case& c : cases) {
        dtt::component_set set;
        long dim = -1;
        std::vector<std::shared_ptr<const za_obj>> in{dates, text("Mon"), c.dim};
        if (c.expected == -2) {
            EXPECT_THROW(dtt::caldiff_check_inputs(in, set, dim), std::invalid_argument);
        } else {
            dtt::caldiff_check_inputs(in, set, dim);
            EXPECT_EQ(dim, c.expected);
            EXPECT_EQ(set, dtt::component_set{dtt::months_part});
        }
    }
    dtt::component_set set;
    long dim = -1;
    std::vector<std::shared_ptr<const za_obj>> only{dates};
    dtt::caldiff_check_inputs(only, set, dim);
    EXPECT_EQ(dim, -1);
    EXPECT_TRUE(set.empty());
    std::vector<std::shared_ptr<const za_obj>> number{std::make_shared<za_obj>(1.0)};
    EXPECT_THROW(dtt::caldiff_check_inputs(number, set, dim), std::invalid_argument);
    EXPECT_EQ(dtt::component_format({dtt::weeks_part}), "mwdt");
    EXPECT_EQ(dtt::component_format({0, 1, 2, 3, 4, 5}), "yqmwdt");
}

}  // namespace
