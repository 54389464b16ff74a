// Plain loops doing the civil-date work of the serial-date builtins, as the peer of
// serial_dates_side_by_side.sh: serial_loops CASE REPEATS. Built by that script.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

static int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

static int64_t days_from_civil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = floor_div(y, 400), yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

static void civil_from_days(int64_t z, int64_t& y, int& m, int& d) {
    z += 719468;
    const int64_t era = floor_div(z, 146097), doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = era * 400 + yoe + (m <= 2);
}

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string c = argv[1];
    const int reps = std::atoi(argv[2]);
    const long n = c == "eomday" ? 10000000 : 1000000;
    std::vector<double> serial(n), out(n * 6);
    for (long k = 0; k < n; ++k) serial[k] = 700000 + k * 0.037;
    double sink = 0;
    if (c == "datenum") {
        std::vector<double> v(n * 6);
        for (long k = 0; k < n; ++k) {
            v[k] = 1900 + k % 200; v[k + n] = 1 + k % 12; v[k + 2 * n] = 1 + k % 28;
            v[k + 3 * n] = k % 24; v[k + 4 * n] = k % 60; v[k + 5 * n] = (k % 600) * 0.1;
        }
        // The builtin's rules: a fractional year adds its share of 365 days (one more in a leap
        // year), a month below 1 is January, every field must fit 32 bits, the fractions of day,
        // hour, minute and second become whole milliseconds, and months and days carry over.
        auto fits = [](double x) { return x > -2147483649.0 && x < 2147483648.0; };
        for (int r = 0; r < reps; ++r)
            for (long k = 0; k < n; ++k) {
                double y = v[k], mo = v[k + n] - 1, d = v[k + 2 * n];
                const double h = v[k + 3 * n], mi = v[k + 4 * n], s = v[k + 5 * n];
                if (!fits(y)) { out[k] = NAN; continue; }
                const int64_t yi = int64_t(y);
                if (y != double(yi)) d += (y - double(yi)) * 365.0 + (((yi % 4 == 0 && yi % 100 != 0) || yi % 400 == 0) ? 1 : 0);
                if (mo < 0) mo = 0;
                if (!(fits(mo) && fits(d) && fits(h) && fits(mi) && fits(s))) { out[k] = NAN; continue; }
                const double ms = std::round(86400000.0 * (d - std::trunc(d)) + 3600000.0 * (h - std::trunc(h)) +
                                             60000.0 * (mi - std::trunc(mi)) + 1000.0 * (s - std::trunc(s)));
                int64_t yy = yi, m = int64_t(mo);
                yy += floor_div(m, 12);
                m -= floor_div(m, 12) * 12;
                const int64_t days = days_from_civil(yy, int(m) + 1, 1) + int64_t(d) - 1;
                out[k] = double(days * 86400000 + int64_t(h) * 3600000 + int64_t(mi) * 60000 + int64_t(s) * 1000 + int64_t(ms)) /
                             86400000.0 + 719529.0;
            }
    } else if (c == "datevec") {
        for (int r = 0; r < reps; ++r)
            for (long k = 0; k < n; ++k) {
                const int64_t ms = int64_t(std::round((serial[k] - 719529.0) * 86400000.0));
                const int64_t days = floor_div(ms, 86400000), in_day = ms - days * 86400000;
                int64_t y; int m, d;
                civil_from_days(days, y, m, d);
                out[k] = double(y); out[k + n] = m; out[k + 2 * n] = d;
                out[k + 3 * n] = double(in_day / 3600000); out[k + 4 * n] = double(in_day / 60000 % 60);
                out[k + 5 * n] = double(in_day / 1000 % 60) + double(in_day % 1000) / 1000.0;
            }
    } else if (c == "datestr") {
        UErrorCode st = U_ZERO_ERROR;
        icu::SimpleDateFormat fmt(icu::UnicodeString("uuuu-MM-dd HH:mm:ss"), icu::Locale("en_US"), st);
        auto* cal = new icu::GregorianCalendar(icu::TimeZone::getUnknown(), st);
        cal->setGregorianChange(-1.7976931348623157e308, st);
        fmt.adoptCalendar(cal);
        std::vector<char> text(n * 19);
        icu::UnicodeString u;
        std::string s;
        for (int r = 0; r < reps; ++r)
            for (long k = 0; k < n; ++k) {
                u.remove();
                fmt.format(std::round((serial[k] - 719529.0) * 86400000.0), u);
                s.clear();
                u.toUTF8String(s);
                for (size_t j = 0; j < s.size() && j < 19; ++j) text[k + j * n] = s[j];
            }
        sink += text[n / 2];
    } else if (c == "eomday") {
        static const int len[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        std::vector<double> y(n), m(n);
        for (long k = 0; k < n; ++k) { y[k] = 1900 + k % 300; m[k] = 1 + k % 12; }
        for (int r = 0; r < reps; ++r)
            for (long k = 0; k < n; ++k) {
                const double yy = y[k], mm = m[k];
                if (yy != std::trunc(yy) || mm != std::trunc(mm) || mm < 1 || mm > 12) return 1;
                const int64_t iy = int64_t(yy);
                const bool leap = (iy % 4 == 0 && iy % 100 != 0) || iy % 400 == 0;
                out[k % (6 * 1000000)] = (mm == 2 && leap) ? 29 : len[int(mm) - 1];
            }
    } else if (c == "weekday") {
        for (int r = 0; r < reps; ++r)
            for (long k = 0; k < n; ++k) {
                const double t = std::trunc(serial[k]);
                out[k] = (t - 2) - 7 * std::floor((t - 2) / 7) + 1;
            }
    }
    for (long k = 0; k < n; k += 9973) sink += out[k];
    std::printf("%g\n", sink);
    return 0;
}
