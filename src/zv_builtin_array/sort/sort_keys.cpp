// The sort kernels that every element type shares through its keys.
#include "sort_keys.hpp"

#include <algorithm>

namespace zelv::internal::sorting {

void sort_key_items(key_item* first, std::size_t n) {
    std::stable_sort(first, first + n, [](const key_item& a, const key_item& b) { return a.key < b.key; });
}

void sort_key_pair_items(key_pair_item* first, std::size_t n) {
    std::stable_sort(first, first + n, [](const key_pair_item& a, const key_pair_item& b) {
        return a.key < b.key || (a.key == b.key && a.key2 < b.key2);
    });
}

// Equal plain keys are equal elements: an unstable sort gives the stable result.
void sort_plain_keys(std::uint8_t* first, std::size_t n) { std::sort(first, first + n); }
void sort_plain_keys(std::uint16_t* first, std::size_t n) { std::sort(first, first + n); }
void sort_plain_keys(std::uint32_t* first, std::size_t n) { std::sort(first, first + n); }
void sort_plain_keys(std::uint64_t* first, std::size_t n) { std::sort(first, first + n); }

namespace {
template <class T>
void sort_numbers_in(T* first, std::size_t n, bool ascend) {
    if (ascend)
        std::sort(first, first + n);
    else
        std::sort(first, first + n, [](T a, T b) { return b < a; });
}
}  // namespace

void sort_numbers(double* first, std::size_t n, bool ascend) { sort_numbers_in(first, n, ascend); }
void sort_numbers(float* first, std::size_t n, bool ascend) { sort_numbers_in(first, n, ascend); }

}  // namespace zelv::internal::sorting
