/*
 * Runs snippets that store by index into variables not yet defined, each in its own session, and
 * prints the captured streams without asserting anything.
 */
#include "eval_test_support.hpp"
#include <gtest/gtest.h>
#include <iostream>
TEST(Explore, Print) {
    const char* texts[] = {"v(1) = 3; v", "for k = 1:2, w(k) = k; end, w", "n = 1; u(n) = 4; u", "for k = 0x01s8:2, y(k) = k; end, y", "k = 0x01s8; z(1) = k; z"};
    for (auto t : texts) {
        zv_eval_test::session s;
        auto r = s.run(t);
        std::cout << "=== " << t << "\n[out]" << r.out << "[err]" << r.err << "[warn]" << r.warnings << "[stop]" << r.stopped << "\n";
    }
}
