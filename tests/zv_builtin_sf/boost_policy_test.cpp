// Boost.Math under the library's policy: domain and pole errors as the library's messages, the
// other errors as Boost.Math raises them.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include <boost/math/special_functions/gamma.hpp>

#include "boost_policy.hpp"

namespace {

// Turns the outcome of f into text that can be compared. Exceptions not derived from runtime_error
// pass through and fail the test.
template <class F> std::string runtime_text(F f) {
    try {
        f();
    } catch (const std::overflow_error&) {
        // overflow_error derives from runtime_error, so its handler has to come first or it would
        // never be reached.
        return "overflow_error";
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

TEST(SfBoostPolicy, DomainAndPoleErrorsAreTheLibrarysMessages) {
    const zelv::sf::boost_policy policy;
    EXPECT_EQ(runtime_text([&] { boost::math::gamma_p_inv(-1.0, 0.5, policy); }), "定义域错误！");
    // A probability must lie in [0, 1], so 1.5 is outside the domain.
    EXPECT_EQ(runtime_text([&] { boost::math::gamma_p_inv(2.0, 1.5, policy); }), "定义域错误！");
    EXPECT_EQ(runtime_text([&] { boost::math::tgamma(0.0, policy); }), "极点错误！");
    EXPECT_EQ(runtime_text([&] { boost::math::tgamma(-3.0, policy); }), "极点错误！");
    // Gamma(200) = 199! is about 4e372, beyond the largest double of about 1.8e308.
    EXPECT_EQ(runtime_text([&] { boost::math::tgamma(200.0, policy); }), "overflow_error");
    EXPECT_NEAR(boost::math::gamma_p_inv(2.0, 0.5, policy), 1.6783469900166608, 1e-14);
}

}  // namespace
