// The sort kernels that every element type shares through its keys.
#include "sort_keys.hpp"

#include <algorithm>

namespace zelv::internal::sorting {

// The tag is deliberately left out of the comparison: it only travels along. By magnitude, -3 and
// 3 share a key and stay in input order, whereas comparing tags would put the one without the sign
// bit first.
void sort_key_items(key_item* first, std::size_t n) {
    std::stable_sort(first, first + n, [](const key_item& a, const key_item& b) { return a.key < b.key; });
}

void sort_key_pair_items(key_pair_item* first, std::size_t n) {
    // key2 decides only when the first keys are equal; full ties keep input order through the
    // stable sort.
    std::stable_sort(first, first + n, [](const key_pair_item& a, const key_pair_item& b) {
        return a.key < b.key || (a.key == b.key && a.key2 < b.key2);
    });
}

namespace {
// Ties are equal values, or -0 and +0, which the floating-point path puts back in input order:
// an unstable sort gives the stable result.
template <class T, class Before>
void sort_with(T* first, std::size_t n, bool ascend, Before before) {
    if (ascend)
        std::sort(first, first + n, before);
    else
        std::sort(first, first + n, [&](T a, T b) { return before(b, a); });
}
template <class T>
void sort_numbers_in(T* first, std::size_t n, bool ascend) {
    // With a NaN in the range this is no strict weak ordering and std::sort would be undefined, so
    // floating-point callers must take NaNs out first.
    sort_with(first, n, ascend, [](T a, T b) { return a < b; });
}
}  // namespace

void sort_numbers(signed char* first, std::size_t n, bool ascend) { sort_numbers_in(first, n, ascend); }
void sort_numbers(short* first, std::size_t n, bool ascend) { sort_numbers_in(first, n, ascend); }
void sort_numbers(int* first, std::size_t n, bool ascend) { sort_numbers_in(first, n, ascend); }
void sort_numbers(long* first, std::size_t n, bool ascend) { sort_numbers_in(first, n, ascend); }
void sort_numbers(unsigned char* first, std::size_t n, bool ascend) { sort_numbers_in(first, n, ascend); }
void sort_numbers(unsigned short* first, std::size_t n, bool ascend) { sort_numbers_in(first, n, ascend); }
void sort_numbers(unsigned int* first, std::size_t n, bool ascend) { sort_numbers_in(first, n, ascend); }
void sort_numbers(unsigned long* first, std::size_t n, bool ascend) { sort_numbers_in(first, n, ascend); }
void sort_numbers(bool* first, std::size_t n, bool ascend) { sort_numbers_in(first, n, ascend); }
void sort_numbers(double* first, std::size_t n, bool ascend) { sort_numbers_in(first, n, ascend); }
void sort_numbers(float* first, std::size_t n, bool ascend) { sort_numbers_in(first, n, ascend); }
// Whether plain char is signed depends on the platform, so the casts fix the order: byte 0xE9
// counts as -23 and sorts before 'A' (65) everywhere.
void sort_numbers(char* first, std::size_t n, bool ascend) {
    sort_with(first, n, ascend, [](char a, char b) { return static_cast<signed char>(a) < static_cast<signed char>(b); });
}

}  // namespace zelv::internal::sorting
