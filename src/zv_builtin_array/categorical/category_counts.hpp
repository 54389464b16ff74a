#pragma once
// Counting the elements of each category along one dimension of a categorical array, shared out
// among the threads of one parallel region. Indices are zero-based: the code of element
// (k, j, i) (k < inner, j < length, i < outer) lies at i * input_stride + j * inner + k, the
// count of category c for (k, i) at i * result_stride + (c - 1) * inner + k.
namespace zelv::internal {

struct category_count_work {
    long result_stride = 0;  // categories * inner
    long input_stride = 0;   // length * inner
    long inner = 0;          // product of the dimensions before DIM
    long length = 0;         // extent along DIM
    long outer = 0;          // product of the dimensions after DIM
    long categories = 0;
    double* result = nullptr;       // zero-filled
    const long* codes = nullptr;    // 0 undefined, c (1 <= c <= categories) the c-th category
    // Two zeroed blocks of categories * inner (rounded up to cache lines) per thread: the counts
    // of the first and the last outer index of a thread's share when its neighbours share that
    // outer index too.
    double* partial = nullptr;
};

// Doubles of partial counts needed for that many threads.
long category_partial_size(const category_count_work& w, int threads);

// Body of the region: thread t of threads counts its share of the (i, j) pairs, numbered
// i * length + j, the first (pairs mod threads) threads one pair more. Outer indices it covers
// whole are counted into the result, the others into its partial blocks.
void count_categories_thread(const category_count_work& w, int t, int threads);

// After the region: adds every thread's partial counts into the result.
void merge_category_partials(const category_count_work& w, int threads);

// Counts with that many threads (0: the runtime's default, one thread for 1000 elements or
// fewer); allocates the partial blocks itself.
void count_categories(category_count_work w, int threads = 0);

}  // namespace zelv::internal
