// Texts read with an input pattern: unzoned arrays take a direct reader for fixed-width digit
// patterns, zoned UTC arrays always go through ICU; both must give the same instants and the
// same missing elements.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtin_calls.hpp"

namespace {

using builtin_calls::call;
using zelv::za_obj;
using value = std::shared_ptr<const za_obj>;

value text(const std::string& s) { return std::make_shared<za_obj>(s); }

// Packs the texts as one 1xn string array, so a single call reads good and bad texts together and
// a bad one must not disturb its neighbours.
value texts(const std::vector<std::string>& list) {
    auto* m = new zelv::matrix<std::string>(std::vector<long>{1, static_cast<long>(list.size())});
    for (std::size_t i = 0; i < list.size(); ++i) (*m)[static_cast<long>(i)] = list[i];
    return std::make_shared<za_obj>(zelv::ZA_STRING, m);
}

// A null zone leaves the result unzoned. With "UTC" the wall clock and the instant are the same
// number, which makes the two results comparable without any shift.
std::vector<double> read(const std::vector<std::string>& list, const char* pattern, const char* zone) {
    std::vector<value> in{texts(list), text("InputFormat"), text(pattern)};
    if (zone) {
        in.push_back(text("TimeZone"));
        in.push_back(text(zone));
    }
    // The result must stay alive while v refers into it; the values are copied out on return.
    const auto result = call("datetime", in);
    const auto& v = result->payload<zelv::datetime>().data();
    return std::vector<double>(v.data(), v.data() + v.size());
}

struct pattern_case {
    const char* pattern;
    std::vector<std::string> texts;
};

TEST(TextReading, DirectReaderAgreesWithIcu) {
    // Most texts are wrong in one way: a day or month out of range, hour 24, minute or second 60,
    // a missing digit, another separator, or a blank at either end. No outcome is written down, as
    // ICU's answer is the expected one.
    const pattern_case cases[] = {
        {"yyyy-MM-dd HH:mm:ss",
         {"2024-03-15 10:30:45", "2024-02-29 23:59:59", "2023-02-29 00:00:00", "2024-13-01 00:00:00",
          "2024-00-10 00:00:00", "2024-04-31 12:00:00", "2024-01-01 24:00:00", "2024-01-01 00:60:00",
          "2024-01-01 00:00:60", "0001-01-01 00:00:00", "9999-12-31 23:59:59", "1900-02-29 00:00:00",
          "2000-02-29 06:07:08", "2024-1-05 00:00:00", "2024/01/05 00:00:00", " 2024-01-05 00:00:00",
          "2024-01-05 00:00:00 ", "2024-01-05T00:00:00", "abcd-01-05 00:00:00", "1969-12-31 23:59:59"}},
        {"dd/MM/uuuu", {"29/02/2024", "31/12/1999", "32/01/2024", "01/01/1600", "1/1/2024"}},
        {"yyyyMMdd", {"20240315", "20241315", "2024031", "19700101"}},
        {"MM-dd-yyyy HH:mm", {"03-15-2024 10:30", "12-31-2023 23:59", "02-30-2024 10:00"}},
    };
    for (const pattern_case& c : cases) {
        const std::vector<double> direct = read(c.texts, c.pattern, nullptr);
        const std::vector<double> icu = read(c.texts, c.pattern, "UTC");
        ASSERT_EQ(direct.size(), icu.size());
        for (std::size_t i = 0; i < direct.size(); ++i) {
            // NaN is not equal to itself, so two missing elements would fail a plain comparison
            // and need their own branch.
            if (std::isnan(icu[i]))
                EXPECT_TRUE(std::isnan(direct[i])) << c.pattern << " '" << c.texts[i] << "' gave " << direct[i];
            else
                EXPECT_EQ(direct[i], icu[i]) << c.pattern << " '" << c.texts[i] << "'";
        }
    }
}

// Agreement alone would not show an error common to both readers, so these values are fixed by
// hand.
TEST(TextReading, KnownInstants) {
    const auto v = read({"2024-03-15 10:30:45", "1969-12-31 23:59:59", "2024-02-30 00:00:00"}, "yyyy-MM-dd HH:mm:ss",
                        nullptr);
    EXPECT_EQ(v[0], 1710498645000.0);
    // One second before the epoch checks the sign of instants earlier than 1970.
    EXPECT_EQ(v[1], -1000.0);
    EXPECT_TRUE(std::isnan(v[2]));
}

}  // namespace
