#pragma once
// The policy under which the library calls Boost.Math: its domain and pole errors reach the user
// as the library's own translated messages; every other error keeps Boost.Math's default action.
#include <boost/math/policies/policy.hpp>

namespace zelv::sf {

// std::runtime_error with "定义域错误！" and "极点错误！", translated when thrown.
[[noreturn]] void throw_domain_error(const char* function, const char* message);
[[noreturn]] void throw_pole_error(const char* function, const char* message);

using boost_policy = boost::math::policies::policy<boost::math::policies::domain_error<boost::math::policies::user_error>,
                                                   boost::math::policies::pole_error<boost::math::policies::user_error>>;

}  // namespace zelv::sf

namespace boost::math::policies {

// The user error actions that boost_policy selects; the failing function, message and value
// are not shown.
template <class T> T user_domain_error(const char* function, const char* message, const T&) {
    zelv::sf::throw_domain_error(function, message);
}

template <class T> T user_pole_error(const char* function, const char* message, const T&) {
    zelv::sf::throw_pole_error(function, message);
}

}  // namespace boost::math::policies
