// The launcher's choice of how the team's idle threads wait: a short spin only where the team
// finds its processors free.
#include <gtest/gtest.h>

#include "idle_wait.hpp"

namespace {

using zelvara_launcher::team_finds_free_processors;
using zelvara_launcher::team_size;

// The first number in the setting counts, so "8,2" gives 8, and a request above the processor
// count is cut down to it: "32" on 15 gives 15. An unset, empty, zero, negative or non-numeric
// setting falls back to all processors.
TEST(IdleWait, TeamSizeFromTheThreadCountSetting) {
    struct row {
        const char* wanted;
        long processors, team;
    } rows[] = {
        {nullptr, 15, 15}, {"4", 15, 4},  {"8,2", 15, 8},  {"1", 15, 1},    {"15", 15, 15},
        {"32", 15, 15},    {"0", 15, 15}, {"-3", 15, 15},  {"many", 15, 15}, {"", 15, 15},
    };
    for (const row& r : rows)
        EXPECT_EQ(team_size(r.wanted, r.processors), r.team) << (r.wanted ? r.wanted : "(unset)");
}

// The rows fit load + team <= processors + 1: on 15 processors, 12.0 + 4 = 16 still spins, while
// 12.5 + 4 = 16.5 does not.
TEST(IdleWait, SpinsOnlyWhereTheTeamFindsItsProcessorsFree) {
    struct row {
        double load;
        long processors, team;
        bool spin;
    } rows[] = {
        {0.0, 15, 15, true},  {0.9, 15, 15, true},  {1.0, 15, 15, true},  {1.3, 15, 15, false},
        {40.0, 15, 15, false}, {12.0, 15, 4, true},  {12.5, 15, 4, false}, {14.0, 15, 1, true},
        {15.5, 15, 1, false}, {0.0, 1, 1, true},    {1.2, 1, 1, false},
    };
    for (const row& r : rows)
        EXPECT_EQ(team_finds_free_processors(r.load, r.processors, r.team), r.spin)
            << "load " << r.load << ", " << r.processors << " processors, team of " << r.team;
}

}  // namespace
