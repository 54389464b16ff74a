#pragma once
// How the idle threads of the OpenMP team wait, as the launcher chooses it when the program starts.
#include <cstdlib>

namespace zelvara_launcher {

// The team's size: the first number of OMP_NUM_THREADS (a list names a size for each nesting
// level) when it is a smaller positive count than the processors, else the processors.
inline long team_size(const char* wanted, long processors) {
    if (!wanted) return processors;
    char* end = nullptr;
    const long n = std::strtol(wanted, &end, 10);
    return end != wanted && n > 0 && n < processors ? n : processors;
}

// Whether a team of that size finds processors free: the last minute's load average and the team
// make at most one thread more than the processors.
inline bool team_finds_free_processors(double load, long processors, long team) {
    return load + static_cast<double>(team) <= static_cast<double>(processors) + 1;
}

}  // namespace zelvara_launcher
