// The library's registration: each defined builtin under its name and "builtin::" + name, with
// its help text; and the datestr patterns as ICU formats them.
#include <string>

#include <gtest/gtest.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include "registration/dtt_tables.hpp"

namespace {

TEST(Registration, NamesShareOneEntryAndCarryHelp) {
    const char* names[] = {"NaT",          "isnat",         "between",    "calyears",   "calquarters",
                           "calmonths",    "calweeks",      "caldays",    "calendarDuration",
                           "iscalendarduration", "convertTo", "yyyymmdd", "exceltime",  "posixtime",
                           "juliandate",   "datetime",      "duration",   "milliseconds", "seconds",
                           "minutes",      "hours",         "days",       "years"};
    for (const char* name : names) {
        zelv::BuiltinFunction plain = nullptr, qualified = nullptr;
        // Has to stop the test on failure: two lookups that both left null would compare equal
        // below.
        ASSERT_TRUE(zelv::lookup_shared_function(name, plain)) << name;
        ASSERT_TRUE(zelv::lookup_shared_function(("builtin::" + std::string(name)).c_str(), qualified)) << name;
        EXPECT_EQ(plain, qualified) << name;
        const char* help = zelv::lookup_help(name);
        // Also protects the next check, since building a std::string from a null pointer is
        // undefined.
        ASSERT_NE(help, nullptr) << name;
        // rfind with position 0 looks at the very start alone, so this is a prefix test. The
        // closing blank makes the name match whole: help that begins with "daysabc" would not pass
        // for "days".
        EXPECT_EQ(std::string(help).rfind("\n" + std::string(name) + " ", 0), 0u) << name;
    }
}

TEST(Registration, DatestrPatternsFormatAsTheCodesSay) {
    struct pattern_case {
        int code;
        const char* expected;
    };
    // The code is the position in datestr_formats, so these cases hold the order of that table as
    // well as the patterns.
    const pattern_case cases[] = {{0, "15-Mar-2024 10:30:45"}, {1, "15-Mar-2024"}, {13, "10:30:45"},
                                  {29, "2024-03-15"},          {30, "20240315T103045"},
                                  {31, "2024-03-15 10:30:45"}};
    const double instant = 1710498645000.0;  // 2024-03-15 10:30:45 UTC
    for (const pattern_case& c : cases) {
        UErrorCode status = U_ZERO_ERROR;
        const auto& pattern = zelv::internal::datestr_formats[static_cast<std::size_t>(c.code)];
        // A fixed locale keeps month names such as "Mar" the same on machines set to another
        // language.
        icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(std::string(pattern)), icu::Locale("en_US"), status);
        ASSERT_TRUE(U_SUCCESS(status)) << c.code;
        // A new formatter works in the default zone of the process, which would shift the hours
        // away from the UTC instant.
        format.setTimeZone(*icu::TimeZone::getGMT());
        icu::UnicodeString out;
        // toUTF8String appends, so the text must start empty for each case.
        std::string text;
        format.format(instant, out).toUTF8String(text);
        EXPECT_EQ(text, c.expected) << c.code;
    }
    // Two spot checks by position: an entry added or removed ahead of them would shift the codes
    // and fail here.
    EXPECT_EQ(zelv::internal::synchronize_methods[11], "mean");
    EXPECT_EQ(zelv::internal::synchronize_methods[19], "default");
}

}  // namespace
