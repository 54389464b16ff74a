/*
 * Defines out of line the throws behind Boost.Math's user error hooks, ignoring both text
 * arguments.
 */
#include "boost_policy.hpp"

#include <stdexcept>

#include "sf_text.hpp"

namespace zelv::sf {

void throw_domain_error(const char*, const char*) { throw std::runtime_error(sf_text("定义域错误！")); }

void throw_pole_error(const char*, const char*) { throw std::runtime_error(sf_text("极点错误！")); }

}  // namespace zelv::sf
