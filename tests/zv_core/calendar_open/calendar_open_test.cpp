// The value library opens the calendar library (and with it ICU) when a date first needs it.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include <zelvara/zv_core/calendar_calls.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/library_path.hpp>
#include <zelvara/zv_core/table.hpp>

namespace {

std::string maps() {
    std::ifstream in("/proc/self/maps");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool mapped(const std::string& lib) { return maps().find(lib) != std::string::npos; }

TEST(CalendarOpen, FirstDateOpensTheCalendarLibraryAndFormats) {
    ASSERT_FALSE(mapped("libicu"));
    ASSERT_FALSE(mapped("libzv_calendar"));

    // 2024-03-05 14:07:09.250 UTC
    zelv::datetime d(1709647629250.0);
    ASSERT_TRUE(d.set_timezone("UTC"));
    ASSERT_TRUE(d.set_format("yyyy-MM-dd HH:mm:ss.SSS"));
    EXPECT_EQ(d.display_string(0), "2024-03-05 14:07:09.250");
    EXPECT_TRUE(mapped("libzv_calendar"));
    EXPECT_TRUE(mapped("libicu"));

    // A copy owns settings of its own.
    zelv::datetime e(d);
    ASSERT_TRUE(e.set_timezone("Asia/Tokyo"));
    EXPECT_EQ(e.display_string(0), "2024-03-05 23:07:09.250");
    EXPECT_EQ(d.display_string(0), "2024-03-05 14:07:09.250");

    zelv::timetable t(2, 0, false);
    t.set_row_names_by_datetime({1709647629250.0, std::numeric_limits<double>::quiet_NaN()});
    ASSERT_TRUE(t.set_timezone("UTC"));
    ASSERT_TRUE(t.set_format("dd.MM.yyyy HH:mm"));
    EXPECT_EQ(t.display_string(0), "05.03.2024 14:07");
    EXPECT_EQ(t.display_string(1), "NaT");
    zelv::timetable u(t);
    t.set_row_names_by_duration({90000.0, 3600000.0});
    EXPECT_EQ(t.display_string(0), "00:01:30");
    EXPECT_EQ(u.display_string(0), "05.03.2024 14:07");
}

// A copy of the value library in a folder without the calendar library: its first date raises an
// error that names the file it looked for, and a later one raises it again.
TEST(CalendarOpen, MissingLibraryIsRaisedWithItsPath) {
    namespace fs = std::filesystem;
    const fs::path core = zelv::path_beside_library(reinterpret_cast<const void*>(&zelv::calendar), "libzv_core.so");
    ASSERT_TRUE(fs::exists(core));
    const fs::path dir = fs::temp_directory_path() / ("calendar_open_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::copy_file(core, dir / "libzv_core.so", fs::copy_options::overwrite_existing);
    void* copy = dlopen((dir / "libzv_core.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(copy, nullptr) << dlerror();
    using calendar_fn = const zelv::calendar_calls& (*)();
    auto open = reinterpret_cast<calendar_fn>(dlsym(copy, "_ZN4zelv8calendarEv"));
    ASSERT_NE(open, nullptr);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            open();
            ADD_FAILURE() << "the calendar library was found beside " << dir;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find((dir / "libzv_calendar.so").string()), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(mapped((dir / "libzv_calendar.so").string()));
    fs::remove_all(dir);
}

}  // namespace
