/*
 * Drives a sparse matrix package through GoogleTest: counted allocation, growable workspace,
 * compressed-column storage, transposition and symmetry classification. Each test declares its own
 * lap_common, whose status words and memory counters are both the state shared by the calls and a
 * large part of what is checked. Small matrices go in as dense column-major arrays through make,
 * come back through dense_of for comparison, and leave through drop. Arrays must be released into
 * the common that counted them before a test compares its counters with zero. Package refusals
 * arrive as std::runtime_error, and error_of turns them into text whose head and tail are matched
 * separately.
 */
#include <gtest/gtest.h>
#include <glog/logging.h>

#include <complex>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "linear_algebra_package/lap_sparse_transpose.hpp"

using namespace zelv::LAP;

namespace {

// The address checker's operator new ends the process on a request it cannot meet instead of
// throwing std::bad_alloc, so checked builds leave the system allocator's refusals out.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_checked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC defines the macro tested first, while Clang answers through __has_feature. The query sits in
// a nested #if because a preprocessor without __has_feature could not parse the call inside the
// #elif.
constexpr bool address_checked = true;
#else
constexpr bool address_checked = false;
#endif
#else
constexpr bool address_checked = false;
#endif


// Tail shared by the size refusals ("the problem size is too large"). It is compared byte for
// byte, so the encoding of this source has to match the package's.
const std::string too_large = "问题规模太大。";

// Keeps a block visible, so that the compiler cannot drop an allocation whose result is unused.
void* volatile sink;

// Runs f, expecting a package error; returns its text.
template <class F> std::string error_of(F&& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        // std::bad_alloc does not derive from std::runtime_error, so a system allocator failure
        // passes through here and fails the test instead of being taken for a package refusal.
        return e.what();
    }
    ADD_FAILURE() << "no error raised";
    return {};
}

// The length test has to come first: the subtraction is unsigned and would wrap for an s shorter
// than tail, and compare would then throw std::out_of_range.
bool ends_with(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Collects the log's messages while alive, with debug records enabled.
class LogCapture : public google::LogSink {
public:
    // The old flag values are saved before the body overwrites them, so the destructor can restore
    // them for whatever test runs next.
    LogCapture() : old_v_(FLAGS_v), old_min_(FLAGS_minloglevel)
    {
        FLAGS_v = 1;
        FLAGS_minloglevel = 0;
        google::AddLogSink(this);
    }
    ~LogCapture() override
    {
        // Unregistering comes first, while mutex_ and lines_ still exist, so that no message can
        // reach a sink that is being torn down.
        google::RemoveLogSink(this);
        FLAGS_v = old_v_;
        FLAGS_minloglevel = old_min_;
    }
    // Called on whichever thread logs, hence the lock. The text is given by pointer and length and
    // belongs to the logger, so it is copied.
    void send(google::LogSeverity, const char*, const char*, int, const google::LogMessageTime&,
              const char* message, size_t length) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.emplace_back(message, length);
    }
    bool holds(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto const& l : lines_)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

private:
    int old_v_;
    int old_min_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// A package matrix built from dense columns (zeros not stored), rows sorted.
template <class R>
lap_sparse<R>* make(lap_common<R>& c, std::uint64_t m, std::uint64_t n, const std::vector<double>& dense,
                    int stype = 0)
{
    std::uint64_t nnz = 0;
    // This count sizes i and x, so it must use the same v != 0 test as the fill loop below; a
    // looser test there would write past the arrays.
    for (double v : dense) nnz += v != 0;
    auto* A = new lap_sparse<R>;
    // The last argument is the xtype: 1 stores one real number per entry, while 2, used further
    // down, stores a real and an imaginary part.
    lap_allocate_sparse(c, *A, m, n, nnz, 1, 1, stype, 1);
    long q = 0;
    for (std::uint64_t j = 0; j < n; ++j) {
        // Column j occupies slots p[j] up to but excluding p[j + 1], which is why p[n] is set
        // after the loop. The 3x3 array {1,0,2, 0,3,0, 4,0,5} gives p = {0,2,3,5}, i = {0,2,1,0,2}
        // and x = {1,2,3,4,5}.
        A->p[j] = q;
        for (std::uint64_t i = 0; i < m; ++i)
            if (double v = dense[i + j * m]; v != 0) {
                A->i[q] = static_cast<long>(i);
                A->x[q++] = static_cast<R>(v);
            }
    }
    A->p[n] = q;
    return A;
}

// For matrices whose struct is on the heap, from make or returned by the package. The arrays go
// back to c before the struct that points to them is deleted; stack structs call lap_free_sparse
// alone.
template <class R> void drop(lap_common<R>& c, lap_sparse<R>* A)
{
    lap_free_sparse(c, *A);
    delete A;
}

// Dense column-major copy of a packed package matrix (real values).
template <class R> std::vector<double> dense_of(const lap_sparse<R>& A)
{
    std::vector<double> d(A.nrow * A.ncol, 0.0);
    // Entries are added rather than assigned, so a position stored twice shows up as a wrong sum
    // instead of hiding behind the last write.
    for (std::uint64_t j = 0; j < A.ncol; ++j)
        for (long q = A.p[j]; q < A.p[j + 1]; ++q) d[A.i[q] + j * A.nrow] += A.x[q];
    return d;
}

}  // namespace

// The counts are the first whose byte size no longer fits in 64 bits: 2^61 entries of 8 bytes and
// 2^62 entries of 4 bytes both make 2^64 bytes.
TEST(LapMemory, OversizedCountsRaiseWithTheirHeaderAndStatus)
{
    lap_common<double> cd;
    lap_common<float> cf;
    const std::string head = "math/modules/linear_algebra_package/src/lap_memory: 44:\n";
    struct Case {
        const char* name;
        std::function<void()> call;
        // Points at the word the call is expected to set: index arrays report in index_memory,
        // double and float values in the common itself.
        std::int32_t* status;
    };
    const Case cases[] = {
        {"index 2^61", [&] { lap_malloc<long>(cd, std::uint64_t(1) << 61); }, &cd.index_memory.status},
        {"double 2^61", [&] { lap_malloc<double>(cd, std::uint64_t(1) << 61); }, &cd.status},
        {"float 2^62", [&] { lap_malloc<float>(cf, std::uint64_t(1) << 62); }, &cf.status},
    };
    for (auto const& k : cases) {
        const std::string text = error_of(k.call);
        EXPECT_EQ(text.rfind(head, 0), 0u) << k.name << ": " << text;
        EXPECT_TRUE(ends_with(text, too_large)) << k.name;
        EXPECT_EQ(*k.status, -4) << k.name;
    }
    // The index allocator's failure leaves the domain's status alone; nothing was counted.
    EXPECT_EQ(cd.status, -4);
    EXPECT_EQ(cd.index_memory.count, 0u);
    EXPECT_EQ(cf.allocation_count, 0u);
    // Float entries below their own limit pass the size test and fail in the system allocator,
    // touching no status word.
    cf.status = 0;
    // 2^61 floats are 2^63 bytes, which still fits the 64-bit size but is more than a system can
    // supply.
    if (!address_checked) {
        EXPECT_THROW(sink = lap_malloc<float>(cf, std::uint64_t(1) << 61), std::bad_alloc);
    }
    EXPECT_EQ(cf.status, 0);
}

TEST(LapMemory, SizeLimitFollowsTheCountRoundedToDouble)
{
    // A count just below a limit that rounds up to it is refused; the next one down reaches the
    // system allocator (here a failing one, so nothing is allocated).
    lap_common<double> cd;
    lap_common<float> cf;
    const std::uint64_t one = 1;
    struct Case {
        const char* name;
        std::function<void(std::uint64_t)> call;
        // Just below 2^61 neighbouring doubles are 2^8 apart, so 2^61 - 2^7 lies halfway and ties
        // to even, up to 2^61, while one less rounds down. The spacing doubles with each power of
        // two, which gives the other half steps.
        std::uint64_t limit, half_step;
    };
    const Case cases[] = {
        {"index", [&](std::uint64_t n) { sink = lap_malloc<long>(cd, n); }, one << 61, one << 7},
        {"float", [&](std::uint64_t n) { sink = lap_malloc<float>(cf, n); }, one << 62, one << 8},
        {"char", [&](std::uint64_t n) { sink = lap_malloc<char>(cd, n); }, one << 63, one << 9},
        {"complex", [&](std::uint64_t n) { sink = lap_malloc<std::complex<double>>(cd, n); }, one << 60, one << 6},
    };
    for (auto const& k : cases) {
        EXPECT_TRUE(ends_with(error_of([&] { k.call(k.limit - k.half_step); }), too_large)) << k.name;
        // Set in both commons because the float case allocates from cf and the others from cd. It
        // is cleared again so that the next case starts with its size refusal undisturbed.
        cd.fail_allocation = cf.fail_allocation = 1;
        EXPECT_THROW(k.call(k.limit - k.half_step - 1), std::bad_alloc) << k.name;
        cd.fail_allocation = cf.fail_allocation = 0;
    }
}

// Pointers, complex values, bytes and indices have status words of their own, and a refusal there
// must leave c.status at 0. Plain requests report -4 and zero-filled ones -3, so the code also
// tells which path refused.
TEST(LapMemory, EveryEntryTypeRaisesInItsOwnDomain)
{
    lap_common<double> c;
    const std::string malloc_head = "math/modules/linear_algebra_package/src/lap_memory: 44:\n";
    const std::string calloc_head = "math/modules/linear_algebra_package/src/lap_memory: 79:\n";
    const std::uint64_t two61 = std::uint64_t(1) << 61;
    struct Case {
        const char* name;
        std::function<void()> call;
        const std::string& head;
        std::int32_t* status;
        std::int32_t code;
    };
    const Case cases[] = {
        {"pointer 2^61", [&] { lap_malloc<double*>(c, two61); }, malloc_head, &c.pointer_memory.status, -4},
        {"pointer 2^61-1 rounds up", [&] { lap_malloc<double*>(c, two61 - 1); }, malloc_head, &c.pointer_memory.status, -4},
        {"complex 2^60", [&] { lap_malloc<std::complex<double>>(c, two61 / 2); }, malloc_head, &c.complex_memory.status, -4},
        {"calloc double 2^61-1", [&] { lap_calloc<double>(c, two61 - 1); }, calloc_head, &c.status, -3},
        {"calloc char 2^63-1", [&] { lap_calloc<char>(c, (std::uint64_t(1) << 63) - 1); }, calloc_head, &c.byte_memory.status, -3},
        {"calloc long 2^61-1", [&] { lap_calloc<long>(c, two61 - 1); }, calloc_head, &c.index_memory.status, -3},
    };
    for (auto const& k : cases) {
        // Reset for every case, since the double case writes this very word and its -3 would
        // otherwise fail the check of the next one.
        c.status = 0;
        const std::string text = error_of(k.call);
        EXPECT_EQ(text.rfind(k.head, 0), 0u) << k.name << ": " << text;
        EXPECT_TRUE(ends_with(text, too_large)) << k.name;
        EXPECT_EQ(*k.status, k.code) << k.name;
        if (k.status != &c.status) {
            EXPECT_EQ(c.status, 0) << k.name;
        }
    }
    // Just below the zero-filled limit the package passes the count to the system allocator.
    if (!address_checked) {
        // Unlike the plain allocator's limit this one does not go through a double: 2^61 - 2 would
        // round up to 2^61, yet it is let through, while 2^61 - 1 is refused above.
        EXPECT_THROW(sink = lap_calloc<double>(c, two61 - 2), std::bad_alloc);
    }
    // An empty request still counts as one allocation, so it needs its own release to bring the
    // counter back to zero.
    double* z = lap_calloc<double>(c, 0);
    EXPECT_EQ(c.allocation_count, 1u);
    lap_free<double>(c, z, 0);
    EXPECT_EQ(c.allocation_count, 0u);
}

// count follows blocks and in_use follows bytes. Ten longs are 80 bytes, the shrink to four leaves
// 32, and growing to six makes 48. The peak stays at 80, even if old and new block are held
// together while growing, as 32 + 48 is again 80.
TEST(LapMemory, CountersFollowAllocationsResizesAndReleases)
{
    lap_common<double> c;
    long* a = lap_malloc<long>(c, 0);
    EXPECT_EQ(c.index_memory.count, 1u);
    EXPECT_EQ(c.index_memory.in_use, 0u);
    std::uint64_t size = 0;
    // size is passed by reference and updated by the call, so each later resize and the final
    // release work from the block's current length.
    a = lap_realloc(c, a, 10, size);  // grow from an empty block copies nothing
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(c.index_memory.in_use, 80u);
    EXPECT_EQ(c.index_memory.count, 1u);
    for (int k = 0; k < 10; ++k) a[k] = k;
    long* b = lap_realloc(c, a, 4, size);  // shrink keeps the array
    EXPECT_EQ(b, a);
    EXPECT_EQ(c.index_memory.in_use, 32u);
    // Growing after the shrink preserves four values, so the check below stops at index 3 although
    // the block now has six slots.
    b = lap_realloc(c, b, 6, size);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(b[k], k);
    EXPECT_EQ(c.index_memory.peak, 80u);
    // The release is told the current length, here 6, because that is what gets taken off in_use;
    // a stale 10 would not bring it back to zero.
    lap_free<long>(c, b, size);
    EXPECT_EQ(c.index_memory.in_use, 0u);
    EXPECT_EQ(c.index_memory.count, 0u);
    EXPECT_EQ(c.memory_in_use, 0u);  // value counters untouched by index arrays
}

TEST(LapMemory, ResizeToTheSameSizeKeepsTheArrayAndLogsIt)
{
    lap_common<double> c;
    std::uint64_t size = 5;
    double* a = lap_malloc<double>(c, 5);
    // Created after the first allocation and alive across the resize, so the captured lines
    // include what the resize logs at debug level.
    LogCapture log;
    double* b = lap_realloc(c, a, 5, size);
    google::FlushLogFiles(google::GLOG_INFO);
    EXPECT_EQ(a, b);
    EXPECT_EQ(size, 5u);
    EXPECT_TRUE(log.holds("size unchanged, nothing to do: old size  5\tnew size 5"));
    lap_free<double>(c, b, 5);
}

TEST(LapMemory, ResizeBeyondTheLimitRaisesTooLarge)
{
    lap_common<float> c;
    std::uint64_t size = 1;
    float* a = lap_malloc<float>(c, 1);
    // 2^62 - 1 floats would still fit a 64-bit byte count, yet the resize already refuses them,
    // with the -3 that the zero-filled allocator uses too.
    const std::string text = error_of([&] { lap_realloc(c, a, (std::uint64_t(1) << 62) - 1, size); });
    EXPECT_EQ(text.rfind("math/modules/linear_algebra_package/src/lap_memory: 114:\n", 0), 0u) << text;
    EXPECT_EQ(c.status, -3);
    // A refused resize must leave both the length and the old block as they were, because the
    // caller still owns the block and frees it with this size.
    EXPECT_EQ(size, 1u);
    lap_free<float>(c, a, 1);
}

TEST(LapWorkspace, FreshGrowLockedAndUnlocked)
{
    lap_common<double> c;
    // Sizes of zero are raised to one, and row_heads has one slot more than there are rows: (0, 0)
    // gives 1 and 2, and (10, 10) gives 10 and 11.
    EXPECT_EQ(lap_ensure_work(c, 0, 0), 1);
    EXPECT_EQ(c.row_flags.size(), 1u);
    EXPECT_EQ(c.row_heads.size(), 2u);
    EXPECT_EQ(c.int_work.size(), 1u);
    ASSERT_EQ(c.value_work.size(), 1u);
    EXPECT_EQ(c.value_work[0], 0.0);
    // Flags start one below the mark, -1 against 0, so a fresh workspace has no row whose flag
    // equals the mark.
    EXPECT_EQ(c.row_flags[0], -1);
    EXPECT_EQ(c.mark, 0);

    // While locked, a request that needs growth returns 0 and sets status -4 instead of raising.
    // The three cases grow the row part, the integer part and both, and neither array may change.
    c.work_locked = 1;
    const struct {
        std::uint64_t rows, ints;
    } grows[] = {{10, 0}, {0, 10}, {10, 10}};
    for (auto g : grows) {
        EXPECT_EQ(lap_ensure_work(c, g.rows, g.ints), 0);
        EXPECT_EQ(c.status, -4);
        EXPECT_EQ(c.row_flags.size(), 1u);
        EXPECT_EQ(c.int_work.size(), 1u);
    }
    EXPECT_EQ(lap_ensure_work(c, 1, 1), 1);  // no growth needed: passes while locked
    // The successful call also clears the -4 left by the refusals, so status describes the latest
    // call.
    EXPECT_EQ(c.status, 0);
    c.work_locked = 0;
    EXPECT_EQ(lap_ensure_work(c, 10, 10), 1);
    EXPECT_EQ(c.row_flags.size(), 10u);
    EXPECT_EQ(c.row_heads.size(), 11u);
    EXPECT_EQ(c.int_work.size(), 10u);
    lap_free_workspace(c);
    EXPECT_EQ(c.index_memory.in_use, 0u);
    EXPECT_EQ(c.memory_in_use, 0u);
}

TEST(LapSparse, AllocationChecks)
{
    lap_common<double> c;
    lap_sparse<double> A;
    // Asks for no entries and for unsorted columns, but gets one slot and sorted = 1, since a
    // single row cannot be out of order.
    lap_allocate_sparse(c, A, 1, 3, 0, 0, 1, 0, 1);
    EXPECT_EQ(A.nzmax, 1u);
    EXPECT_EQ(A.sorted, 1);
    lap_free_sparse(c, A);
    EXPECT_TRUE(ends_with(error_of([&] { lap_allocate_sparse(c, A, 3, 4, 1, 1, 1, 1, 1); }),
                          "非对称矩形矩阵的 stype 非零无效。"));
    EXPECT_TRUE(ends_with(error_of([&] { lap_allocate_sparse(c, A, 3, 3, 1, 1, 1, 0, 4); }), "xtype 无效。"));
    EXPECT_EQ(c.status, -4);
    // Neither refused call may leave an index array behind, and the first matrix has been released
    // already.
    EXPECT_EQ(c.index_memory.count, 0u);
}

TEST(LapSparse, ValueWithFreeSlotsConvertsLikeItsCompactCopy)
{
    // 3x3 with entries (0,0)=1 (2,0)=2 (1,1)=3 (0,2)=4 (2,2)=5
    std::vector<zelv::triplet<double>> t = {{1, 0, 0}, {2, 0, 2}, {3, 1, 1}, {4, 2, 0}, {5, 2, 2}};
    // The triplets read value, column, row: {2, 0, 2} is the 2 at row 2 of column 0.
    zelv::sparse_matrix<double> compact(t, 3, 3);
    zelv::sparse_matrix<double> spread(compact);
    spread.reserve(std::vector<long>{3, 2, 4});  // free slots after every column
    // Confirms the gap: column 1 has to start beyond the end of column 0. Without it both inputs
    // would be compact and the comparison would prove nothing.
    ASSERT_GT(spread.jc()[1], spread.jce()[0]);
    lap_common<double> c;
    auto* a = lap_from_value(c, compact);
    auto* b = lap_from_value(c, spread);
    // Room is taken for the five entries, not for the free slots that reserve added.
    EXPECT_EQ(b->nzmax, 5u);
    EXPECT_EQ(b->sorted, 1);
    EXPECT_EQ(std::vector<long>(a->p, a->p + 4), std::vector<long>(b->p, b->p + 4));
    EXPECT_EQ(std::vector<long>(a->i, a->i + 5), std::vector<long>(b->i, b->i + 5));
    EXPECT_EQ(std::vector<double>(a->x, a->x + 5), std::vector<double>(b->x, b->x + 5));
    EXPECT_EQ(std::vector<double>(b->x, b->x + 5), (std::vector<double>{1, 2, 3, 4, 5}));
    drop(c, a);
    drop(c, b);
}

TEST(LapTranspose, BadPermutationSubsetOrRoomRaiseBeforeWriting)
{
    lap_common<double> c;
    auto* A = make(c, 3, 3, {1, 0, 2, 0, 3, 0, 4, 0, 5});
    // Both permutations have the right length but fail to cover rows 0 to 2: dup names row 1
    // twice, past names row 3. In fbad, 3 is one beyond the last column.
    const long dup[] = {0, 1, 1};
    const long past[] = {0, 1, 3};
    const long fbad[] = {0, 3};
    struct Case {
        const char* name;
        const long* perm;
        const long* fset;
        std::uint64_t fsize;
        // A has five entries, so 5 is exactly enough room for the transpose and 4 is one too few.
        std::uint64_t nzmax;
        const char* message;
    };
    const Case cases[] = {
        {"repeated perm", dup, nullptr, 0, 5, "置换无效。"},
        {"perm past end", past, nullptr, 0, 5, "置换无效。"},
        {"fset = ncol", nullptr, fbad, 2, 5, "fset 无效。"},
        {"F too small", nullptr, nullptr, 0, 4, "F 太小。"},
    };
    for (auto const& k : cases) {
        lap_sparse<double> F;
        lap_allocate_sparse(c, F, 3, 3, k.nzmax, 1, 1, 0, 1);
        for (std::uint64_t q = 0; q < F.nzmax; ++q) {
            // -7 is neither a row index nor a value of A, so a slot written before the refusal
            // would be noticed.
            F.i[q] = -7;
            F.x[q] = -7;
        }
        const std::string text = error_of([&] { lap_transpose_kernel(c, A, 1, k.perm, k.fset, k.fsize, &F); });
        EXPECT_TRUE(ends_with(text, k.message)) << k.name << ": " << text;
        EXPECT_EQ(text.rfind("math/modules/linear_algebra_package/src/lap_sparse_transpose: ", 0), 0u) << k.name;
        EXPECT_EQ(c.status, -4) << k.name;
        for (std::uint64_t q = 0; q < F.nzmax; ++q) {
            EXPECT_EQ(F.i[q], -7) << k.name;
            EXPECT_EQ(F.x[q], -7) << k.name;
        }
        // The column pointers were not filled here, so this relies on the allocation leaving them
        // at zero and shows that the kernel had not started on them.
        for (std::uint64_t j = 0; j <= 3; ++j) EXPECT_EQ(F.p[j], 0) << k.name;
        lap_free_sparse(c, F);
    }
    // The driver with a repeated permutation entry.
    EXPECT_TRUE(ends_with(error_of([&] { lap_transpose(c, A, 1, dup, nullptr, 0); }), "置换无效。"));
    drop(c, A);
    // The transposes leave their workspace in c, and it has to go before the counters can reach
    // zero. The zeros then also show that the driver released its half-built result.
    lap_free_workspace(c);
    EXPECT_EQ(c.index_memory.count, 0u);
    EXPECT_EQ(c.allocation_count, 0u);
}

TEST(LapTranspose, PermutedSubsetEqualsReference)
{
    // 4x5 with a few entries in every column.
    const std::uint64_t m = 4, n = 5;
    const std::vector<double> d = {1, 0, 2, 0, 0, 3, 0, 4, 5, 6, 0, 0, 0, 0, 7, 8, 9, 0, 10, 11};
    lap_common<double> c;
    auto* A = make(c, m, n, d);
    const long perm[] = {2, 0, 3, 1};
    struct Case {
        const char* name;
        const long* perm;
        std::vector<long> fset;
        // Entries of F follow the order of the listed columns, so a decreasing list gives
        // descending rows and sorted = 0.
        int sorted;
    };
    const Case cases[] = {
        {"all columns", nullptr, {}, 1},
        {"perm only", perm, {}, 1},
        {"increasing subset", perm, {0, 2, 4}, 1},
        {"decreasing subset", perm, {4, 3, 1}, 0},
        {"empty subset", perm, {}, 1},
    };
    for (auto const& k : cases) {
        const bool subset = k.fset.size() || std::string(k.name) == "empty subset";
        // A null fset means all columns, so an empty subset needs a non-null pointer with length
        // 0. perm serves as that address and none of its entries count.
        const long* fs = subset ? (k.fset.empty() ? perm : k.fset.data()) : nullptr;
        auto* F = lap_transpose(c, A, 1, k.perm, fs, k.fset.size());
        ASSERT_NE(F, nullptr);
        // F keeps a row for every column of A; columns left out of the subset become empty rows.
        EXPECT_EQ(F->nrow, n);
        EXPECT_EQ(F->ncol, m);
        EXPECT_EQ(F->sorted, k.sorted) << k.name;
        // Reference: F(j, k) = A(perm[k], j) for the listed columns j, rows ascending.
        std::vector<double> want(n * m, 0.0);
        std::vector<long> cols = k.fset;
        if (!subset)
            for (long j = 0; j < static_cast<long>(n); ++j) cols.push_back(j);
        for (std::uint64_t kk = 0; kk < m; ++kk) {
            // For perm = {2,0,3,1}, column 0 of F is row 2 of A, {2,0,0,7,10}; with the subset
            // {0,2,4} the 7 from column 3 drops out and {2,0,0,0,10} remains.
            const long r = k.perm ? k.perm[kk] : static_cast<long>(kk);
            for (long j : cols) want[j + kk * n] = d[r + j * m];
        }
        EXPECT_EQ(dense_of(*F), want) << k.name;
        for (std::uint64_t kk = 0; kk < m; ++kk)
            for (long q = F->p[kk] + 1; q < F->p[kk + 1] && k.sorted; ++q) EXPECT_LT(F->i[q - 1], F->i[q]) << k.name;
        drop(c, F);
    }
    drop(c, A);
}

TEST(LapTranspose, SymmetricConjugateFlipsTheTriangle)
{
    // Upper-stored Hermitian 2x2: [2+1i, 3+4i; ., 5-2i] (diagonal imaginary parts kept on purpose).
    lap_common<double> c;
    lap_sparse<double> A;
    // xtype 2 keeps real and imaginary parts side by side, so three entries take six doubles in x.
    // stype 1 marks the upper triangle as the stored one.
    lap_allocate_sparse(c, A, 2, 2, 3, 1, 1, 1, 2);
    const long p[] = {0, 1, 3}, i[] = {0, 0, 1};
    const double x[] = {2, 1, 3, 4, 5, -2};
    std::copy(p, p + 3, A.p);
    std::copy(i, i + 3, A.i);
    std::copy(x, x + 6, A.x);
    const long ident[] = {0, 1};
    struct Case {
        const char* name;
        const long* perm;
        std::vector<double> x;  // lower-stored result, column by column
    };
    // Without a permutation each entry is conjugated, so the diagonal 2+1i becomes 2-1i. With one,
    // even the identity, the diagonal stays as stored and the 3+4i that changes triangle becomes
    // 3-4i.
    const Case cases[] = {
        {"no perm", nullptr, {2, -1, 3, -4, 5, 2}},
        {"identity perm", ident, {2, 1, 3, -4, 5, -2}},
    };
    for (auto const& k : cases) {
        // The argument 2 asks for the conjugate transpose, where the other tests pass 1 for real
        // values.
        auto* F = lap_transpose(c, &A, 2, k.perm, nullptr, 0);
        EXPECT_EQ(F->stype, -1);
        EXPECT_EQ(std::vector<long>(F->p, F->p + 3), (std::vector<long>{0, 2, 3})) << k.name;
        EXPECT_EQ(std::vector<long>(F->i, F->i + 3), (std::vector<long>{0, 1, 1})) << k.name;
        EXPECT_EQ(std::vector<double>(F->x, F->x + 6), k.x) << k.name;
        drop(c, F);
    }
    lap_free_sparse(c, A);
}

TEST(LapTranspose, LockedWorkspaceGivesNullWithStatus)
{
    lap_common<double> c;
    auto* A = make(c, 3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    // Sizes the workspace for one row, so the 3x3 transpose has to grow it and runs into the lock.
    ASSERT_EQ(lap_ensure_work(c, 1, 1), 1);
    c.work_locked = 1;
    EXPECT_EQ(lap_transpose(c, A, 1, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(c.status, -4);
    c.work_locked = 0;
    auto* F = lap_transpose(c, A, 1, nullptr, nullptr, 0);
    ASSERT_NE(F, nullptr);
    drop(c, F);
    drop(c, A);
}

TEST(LapSymmetry, Classes)
{
    lap_common<double> c;
    struct Case {
        const char* name;
        std::uint64_t n;
        std::vector<double> d;
        // Both results come from option 0. With all four result pointers, a square matrix lacking
        // a full positive diagonal ends as 2; with null pointers the test goes on and can tell
        // symmetric from skew.
        int option0_all, option1;
    };
    // In the second column 1 is not square, 2 unsymmetric, 3 symmetric, 5 skew-symmetric and 6
    // symmetric with a positive diagonal.
    const Case cases[] = {
        {"spd", 2, {4, 1, 1, 3}, 6, 6},
        {"zero diagonal", 2, {0, 1, 1, 3}, 2, 3},
        {"missing diagonal", 2, {4, 1, 1, 0}, 2, 3},
        {"negative diagonal", 2, {-4, 1, 1, 3}, 2, 3},
        {"unsymmetric", 2, {4, 1, 2, 3}, 2, 2},
        {"upper only", 2, {4, 0, 1, 3}, 2, 2},
        {"skew", 2, {0, 1, -1, 0}, 2, 5},
        {"empty", 0, {}, 6, 6},
        {"rectangular", 0, {}, 1, 1},
    };
    for (auto const& k : cases) {
        const bool rect = std::string(k.name) == "rectangular";
        auto* A = rect ? make(c, 2, 3, {1, 0, 0, 1, 0, 0}) : make(c, k.n, k.n, k.d);
        long xm = -1, pm = -1, off = -1, nd = -1;
        EXPECT_EQ(lap_symmetry(c, A, 0, &xm, &pm, &off, &nd), k.option0_all) << k.name;
        EXPECT_EQ(lap_symmetry(c, A, 0, nullptr, nullptr, nullptr, nullptr), k.option1) << k.name;
        drop(c, A);
    }
    // A matrix of stored zeros: symmetric wins over skew.
    lap_sparse<double> Z;
    // Filled by hand because make would leave the zeros out and yield a matrix without entries.
    lap_allocate_sparse(c, Z, 2, 2, 4, 1, 1, 0, 1);
    const long p[] = {0, 2, 4}, i[] = {0, 1, 0, 1};
    std::copy(p, p + 3, Z.p);
    std::copy(i, i + 4, Z.i);
    std::fill(Z.x, Z.x + 4, 0.0);
    // Zero equals its own negative, so both tests hold for every pair; the diagonal is not
    // positive, which gives 3 and not 6.
    EXPECT_EQ(lap_symmetry(c, &Z, 0, nullptr, nullptr, nullptr, nullptr), 3);
    lap_free_sparse(c, Z);
    // Complex 0x0 is Hermitian with a positive diagonal.
    lap_sparse<double> E;
    lap_allocate_sparse(c, E, 0, 0, 0, 1, 1, 0, 2);
    long xm, pm, off, nd;
    EXPECT_EQ(lap_symmetry(c, &E, 0, &xm, &pm, &off, &nd), 7);
    lap_free_sparse(c, E);
}

TEST(LapSymmetry, FullScanStatistics)
{
    lap_common<float> c;
    // [2 1 0; 1 3 5; 0 6 4]: one matched pair, one mismatched.
    auto* A = make(c, 3, 3, {2, 1, 0, 1, 3, 6, 0, 5, 4});
    long xm = 0, pm = 0, off = 0, nd = 0;
    EXPECT_EQ(lap_symmetry(c, A, 2, &xm, &pm, &off, &nd), 2);
    // Off-diagonal entries are counted singly: the pair 1/1 gives two matches in value, and 5/6
    // adds two that match in position alone, so xm is 2 and pm is 4 out of off = 4. Stopping at
    // the mismatch would leave these counts short.
    EXPECT_EQ(xm, 2);
    EXPECT_EQ(pm, 4);
    EXPECT_EQ(off, 4);
    EXPECT_EQ(nd, 3);
    drop(c, A);
}
