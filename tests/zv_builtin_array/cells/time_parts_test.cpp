// Date and time values through the result collector and the splitting builtins: every part and
// every gathered array keeps the first value's display format and time zone.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "cells/per_element.hpp"

namespace {

using zelv::za_obj;
using value = std::shared_ptr<const za_obj>;
using inputs = std::vector<value>;
using outputs = std::vector<std::shared_ptr<za_obj>>;

// The builtin writes its result through out[0], so the output vector gets one default-constructed
// object before the call and that slot is what comes back.
std::shared_ptr<za_obj> call(const char* name, inputs in) {
    zelv::BuiltinFunction f = nullptr;
    zelv::lookup_shared_function(name, f);
    outputs out{std::make_shared<za_obj>()};
    f(in, out);
    return out[0];
}

// Element i holds i * 86400000.0, so a value tells which linear index it came from: in a 2x3 array
// the last element is 5 * 86400000. The tests rely on this to see which source element landed in
// which part.
std::shared_ptr<za_obj> dates(std::vector<long> dims, const char* zone, const char* format) {
    auto* d = new zelv::datetime(dims);
    d->set_timezone(zone);
    d->set_format(format);
    for (long i = 0; i < d->data().size(); ++i) d->data()[i] = 86400000.0 * static_cast<double>(i);
    return std::make_shared<za_obj>(zelv::ZA_DATETIME, d);
}

// Element i holds 1000.0 * (i + 1), so the first value is already non-zero; dims {3, 1} give 1000,
// 2000 and 3000.
std::shared_ptr<za_obj> durations(std::vector<long> dims, const char* format) {
    auto* d = new zelv::duration(dims);
    d->set_format(format);
    for (long i = 0; i < d->data().size(); ++i) d->data()[i] = 1000.0 * static_cast<double>(i + 1);
    return std::make_shared<za_obj>(zelv::ZA_DURATION, d);
}

// Needs a value whose payload is a datetime. ICU returns the zone ID as UTF-16, which is converted
// to UTF-8 so it can be compared with the literal given to dates().
std::string zone_of(const za_obj& v) {
    icu::UnicodeString id;
    std::string s;
    display_zone(v.payload<zelv::datetime>()).getID(id).toUTF8String(s);
    return s;
}

std::string format_of(const za_obj& v) {
    std::string s;
    display_pattern(v.payload<zelv::datetime>()).toUTF8String(s);
    return s;
}

// i is a zero-based linear index. The reference points into the cell array, so the caller has to
// keep c alive while using it; the tests hold the owner in a local.
const za_obj& cell_at(const za_obj& c, long i) { return *c.payload<zelv::cell_array>().data()[i]; }

TEST(TimeCollect, OutputTakesFirstResultsAttributes) {
    zelv::internal::cellfun_to_array sink;
    // The full output shape is set before the first add_result, whose index argument is a linear
    // position in that shape.
    sink.dims = {1, 3};
    outputs one{dates({1, 1}, "Asia/Tokyo", "yyyy-MM-dd")};
    sink.add_result(0, one);
    outputs other{dates({1, 1}, "UTC", "HH:mm")};
    // dates() makes every first element 0.0, so this one is overwritten with 5.0; otherwise
    // positions 0 and 1 would hold equal values and a misplaced result would go unnoticed.
    other[0]->payload<zelv::datetime>().data()[0] = 5.0;
    sink.add_result(1, other);
    // A void output stands for a call that returned nothing. Position 2 is then checked to be NaT.
    outputs nothing{za_obj::make_void()};
    sink.add_result(2, nothing);
    ASSERT_TRUE(sink.has_result);
    const auto& r = *sink.result;
    ASSERT_EQ(r.type(), zelv::ZA_DATETIME);
    // Zone and format come from the result at position 0; the later UTC and HH:mm settings are
    // dropped while that result's number, 5.0, is kept as it is.
    EXPECT_EQ(zone_of(r), "Asia/Tokyo");
    EXPECT_EQ(format_of(r), "yyyy-MM-dd");
    const auto& d = r.payload<zelv::datetime>().data();
    EXPECT_EQ(d[0], 0.0);
    EXPECT_EQ(d[1], 5.0);
    // A skipped position keeps what the constructor put there: NaT.
    EXPECT_TRUE(zelv::datetime::is_NaT(d[2]));

    zelv::internal::cellfun_to_array times;
    times.dims = {2, 1};
    outputs a{durations({1, 1}, "hh:mm")};
    outputs b{durations({1, 1}, "s")};
    times.add_result(0, a);
    times.add_result(1, b);
    // The same rule for durations: the format of the first result, hh:mm, wins over s, and the
    // second result still delivers its 1000.0.
    EXPECT_EQ(times.result->payload<zelv::duration>().get_format(), "hh:mm");
    EXPECT_EQ(times.result->payload<zelv::duration>().data()[1], 1000.0);
}

TEST(TimeCollect, MixedAndNonScalarResultsRefused) {
    zelv::internal::cellfun_to_array sink;
    sink.dims = {1, 2};
    outputs first{durations({1, 1}, "s")};
    sink.add_result(0, first);
    outputs date{dates({1, 1}, "UTC", "yyyy")};
    // The message is inspected as well as the throw, so a try block is used. FAIL reports the case
    // where add_result returns normally, which would otherwise pass silently.
    try {
        sink.add_result(1, date);
        FAIL() << "a datetime after a duration was accepted";
    } catch (const std::runtime_error& e) {
        // The text is searched for rather than compared whole, so wording around the expected and
        // actual class names may differ.
        EXPECT_NE(std::string(e.what()).find("应为 duration，实际为 datetime"), std::string::npos) << e.what();
    }
    zelv::internal::cellfun_to_array rows;
    rows.dims = {1, 1};
    // A 1x2 result cannot fill one position, and it is refused even as the very first result.
    outputs two{durations({1, 2}, "s")};
    EXPECT_THROW(rows.add_result(0, two), std::runtime_error);
}

TEST(TimeSplit, PartsKeepFormatAndZone) {
    const auto a = dates({2, 3}, "Europe/Berlin", "dd.MM.yyyy");
    // Dimension 2 stays together inside each part, so the 2x3 input gives a 2x1 cell whose
    // elements are 1x3 rows.
    const auto rows = call("num2cell", {a, std::make_shared<za_obj>(2.0)});
    ASSERT_EQ(rows->payload<zelv::cell_array>().dim_vec(), (std::vector<long>{2, 1}));
    const za_obj& second = cell_at(*rows, 1);
    EXPECT_EQ(second.payload<zelv::datetime>().dim_vec(), (std::vector<long>{1, 3}));
    EXPECT_EQ(zone_of(second), "Europe/Berlin");
    EXPECT_EQ(format_of(second), "dd.MM.yyyy");
    // Row 2 of A: elements 1, 3 and 5 in column-major order.
    EXPECT_EQ(second.payload<zelv::datetime>().data()[2], 5 * 86400000.0);

    // Without a dimension argument each element gets its own cell at the same linear index, so
    // cell 4 holds 4 * 86400000.
    const auto each = call("num2cell", {a});
    EXPECT_EQ(cell_at(*each, 4).payload<zelv::datetime>().data()[0], 4 * 86400000.0);
    EXPECT_EQ(zone_of(cell_at(*each, 4)), "Europe/Berlin");

    // Row sizes {2} and column sizes {1, 2} cut the 2x3 array into a 2x1 and a 2x2 block. The
    // second block starts at column 2, which is linear index 2 of the source.
    const auto blocks = call("mat2cell", {a, std::make_shared<za_obj>(2.0), std::make_shared<za_obj>(
                                                                                   std::vector<double>{1, 2}.data(), 1L, 2L)});
    const za_obj& right = cell_at(*blocks, 1);
    EXPECT_EQ(right.payload<zelv::datetime>().dim_vec(), (std::vector<long>{2, 2}));
    EXPECT_EQ(format_of(right), "dd.MM.yyyy");
    EXPECT_EQ(right.payload<zelv::datetime>().data()[0], 2 * 86400000.0);

    // One size vector is enough here: rows split as 2 + 1 and the single column stays whole. The
    // tail block is source element 2, worth 1000 * 3 = 3000.
    const auto lengths = call("mat2cell", {durations({3, 1}, "m"), std::make_shared<za_obj>(
                                                                        std::vector<double>{2, 1}.data(), 1L, 2L)});
    const za_obj& tail = cell_at(*lengths, 1);
    EXPECT_EQ(tail.payload<zelv::duration>().get_format(), "m");
    EXPECT_EQ(tail.payload<zelv::duration>().data()[0], 3000.0);
}

TEST(TimeSplit, CalendarDurationElementsCopiedWhole) {
    auto* c = new zelv::calendar_duration(std::vector<long>{1, 2});
    c->set_format("qmwdt");
    // Elements of this class have several fields, so 7 months and 3 days are set to different
    // numbers on element 1 to expose a swapped or lost field. Element 0 is left as constructed.
    c->data()[1].months = 7;
    c->data()[1].days = 3;
    const auto a = std::make_shared<za_obj>(zelv::ZA_CALENDAR_DURATION, c);
    const auto parts = call("num2cell", {a});
    const auto& p = cell_at(*parts, 1).payload<zelv::calendar_duration>();
    EXPECT_EQ(p.get_format(), "qmwdt");
    EXPECT_EQ(p.data()[0].months, 7);
    EXPECT_EQ(p.data()[0].days, 3);
}

}  // namespace
