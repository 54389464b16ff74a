// The library's GSL error record: GSL's reports become exceptions with GSL's last text, the flag
// is down after each, a NaN without a report for arguments without NaN is a failure, and each
// thread sees only its own reports.
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_mode.h>
#include <gsl/gsl_sf_airy.h>
#include <gsl/gsl_sf_bessel.h>

#include "sf_error.hpp"

namespace {

using namespace zelv::sf;

std::string failure_of(auto&& call) {
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(SfErrorState, ReportsBecomeExceptionsWithTheLastText) {
    SfErrorState& state = get_sf_error_state();
    // A report that GSL makes itself reaches the record, not GSL's aborting default handler.
    EXPECT_EQ(failure_of([&] { sf_checked(state, "", gsl_sf_airy_Ai, 200.0, GSL_PREC_DOUBLE); }),
              "gsl_sf_airy_Ai_e(x, mode, &result)");
    EXPECT_FALSE(state.raised);
    // The message outlives the report, the flag does not: the next call is clean.
    EXPECT_EQ(failure_of([&] { EXPECT_NEAR(sf_checked(state, "", gsl_sf_airy_Ai, 1.0, GSL_PREC_DOUBLE), 0.1352924163, 1e-9); }),
              "");
    // A shorter text after a longer one keeps nothing of it.
    EXPECT_EQ(failure_of([&] { sf_checked(state, "", gsl_sf_bessel_Kn, -1, 0.0); }),
              "gsl_sf_bessel_Kn_e(n, x, &result)");
    gsl_error("overflow", __FILE__, __LINE__, GSL_EOVRFLW);
    EXPECT_EQ(failure_of([&] { check_sf_error(state); }), "overflow");
    // A report whose call then goes on to return a value still fails it.
    auto reports_and_returns = [](double x) {
        gsl_error("underflow", __FILE__, __LINE__, GSL_EUNDRFLW);
        return x;
    };
    EXPECT_EQ(failure_of([&] { sf_checked(state, "", reports_and_returns, 2.0); }), "underflow");
}

TEST(SfErrorState, NanWithoutReportIsAFailure) {
    SfErrorState& state = get_sf_error_state();
    auto nan_of = [](double, gsl_mode_t) { return std::nan(""); };
    EXPECT_EQ(failure_of([&] { sf_checked(state, "fake_e(x, mode, &result)", nan_of, 1.0, GSL_PREC_DOUBLE); }),
              "fake_e(x, mode, &result)");
    EXPECT_TRUE(std::isnan(sf_checked(state, "fake_e(x, mode, &result)", nan_of, std::nan(""), GSL_PREC_DOUBLE)));
    // GSL's own NaN for a finite argument, without a report.
    EXPECT_EQ(failure_of([&] { sf_checked(state, "gsl_sf_airy_Ai_e(x, mode, &result)", gsl_sf_airy_Ai, -1e300, GSL_PREC_DOUBLE); }),
              "gsl_sf_airy_Ai_e(x, mode, &result)");
}

TEST(SfErrorState, ThreadsSeeOnlyTheirOwnReports) {
    std::atomic<bool> go{false};
    std::atomic<int> foreign{0}, own{0};
    std::thread failing([&] {
        SfErrorState& state = get_sf_error_state();
        while (!go) std::this_thread::yield();
        for (int i = 0; i < 20000; ++i)
            if (failure_of([&] { sf_checked(state, "", gsl_sf_airy_Bi, 300.0, GSL_PREC_DOUBLE); }) ==
                "gsl_sf_airy_Bi_e(x, mode, &result)")
                ++own;
    });
    std::thread clean([&] {
        SfErrorState& state = get_sf_error_state();
        while (!go) std::this_thread::yield();
        for (int i = 0; i < 20000; ++i)
            if (!failure_of([&] { sf_checked(state, "", gsl_sf_airy_Bi, 1.0, GSL_PREC_DOUBLE); }).empty()) ++foreign;
    });
    go = true;
    failing.join();
    clean.join();
    EXPECT_EQ(own, 20000);
    EXPECT_EQ(foreign, 0);
}

}  // namespace
