// Dense arrays: storage, shape queries, views, iteration, resizing, block copy and text output.
#include <algorithm>
#include <complex>
#include <memory>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

using namespace zelv;
using dims_t = std::vector<long>;

namespace {

// An array holding 0, 1, 2, ... in storage order.
matrix<double> iota(const dims_t& dims) {
    // Because a value equals its storage position, a test can tell from the number alone which
    // element it got, even through a view or after a move.
    matrix<double> m(dims);
    for (long k = 0; k < m.size(); ++k) m[k] = static_cast<double>(k);
    return m;
}

// Reads through the iterator, which follows offset and strides, so a view gives its elements in
// subscript order and not the raw run of the block.
std::vector<double> walk(const matrix<double>& m) {
    std::vector<double> out;
    for (auto it = m.begin(), e = m.end(); it != e; ++it) out.push_back(*it);
    return out;
}

const char* const k_not_standard = "matrix<T>::conservative_resize() 仅对标准格式有效。";

// Catches runtime_error and the types derived from it. Others, such as bad_alloc, pass through and
// fail the calling test.
template <class F> std::string runtime_message(F f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no exception)";
}

}  // namespace

TEST(Matrix, ConstructionAndNormalisedDims) {
    matrix<double> empty;
    // A default array is 0x0 with strides 1 and 0, and it owns no block.
    EXPECT_EQ(empty.dim_vec(), (dims_t{0, 0}));
    EXPECT_EQ(empty.stride_vec(), (dims_t{1, 0}));
    EXPECT_EQ(empty.data(), nullptr);
    EXPECT_EQ(empty.capacity(), 0);

    matrix<double> m34(3, 4, 0);
    EXPECT_EQ(m34.stride_vec(), (dims_t{1, 3}));
    EXPECT_EQ(m34.capacity(), 12);
    for (long k = 0; k < 12; ++k) EXPECT_EQ(m34[k], 0.0);
    // A negative extent counts as zero, which leaves an empty array without a block. The third
    // argument is not a dimension.
    matrix<double> neg(-2, 5, 7);
    EXPECT_EQ(neg.dim_vec(), (dims_t{0, 5}));
    EXPECT_EQ(neg.data(), nullptr);
    EXPECT_EQ(matrix<double>(4, 1).dim_vec(), (dims_t{4, 1}));

    struct Case { dims_t in; dims_t dims; dims_t strides; long numel; };
    // Missing dims are filled up to two with ones, and trailing ones beyond the second are
    // dropped, while a 1 in the middle stays. A stride is the product of the extents before it:
    // {3, 1, 2} gives 1, 3, 3, and the zero in {2, 0, 4} makes the third stride 0.
    const Case cases[] = {{{}, {1, 1}, {1, 1}, 1},
                          {{5}, {5, 1}, {1, 5}, 5},
                          {{2, 3, 1, 1}, {2, 3}, {1, 2}, 6},
                          {{1, 1, 1}, {1, 1}, {1, 1}, 1},
                          {{3, 1, 2}, {3, 1, 2}, {1, 3, 3}, 6},
                          {{2, -1, 4}, {2, 0, 4}, {1, 2, 0}, 0}};
    for (const auto& c : cases) {
        matrix<float> m(c.in);
        EXPECT_EQ(m.dim_vec(), c.dims);
        EXPECT_EQ(m.stride_vec(), c.strides);
        EXPECT_EQ(m.size(), c.numel);
        EXPECT_EQ(m.data() == nullptr, c.numel == 0);
    }
    EXPECT_EQ(matrix<std::string>(2, 2)[3], "");
    EXPECT_EQ(matrix<za_calendar_duration_elem>(1, 2)[1].seconds, 0.0);
    matrix<std::shared_ptr<za_obj>> cells(1, 2);
    ASSERT_TRUE(cells[0] && cells[1]);
    // Two slots sharing one value would let a write through the first change the second.
    EXPECT_NE(cells[0].get(), cells[1].get());
    EXPECT_EQ(cells[0]->type(), ZA_DOUBLE);
}

TEST(Matrix, OversizedCountsThrowInsteadOfWrapping) {
    EXPECT_THROW(matrix<double>(1L << 40, 1L << 40), std::bad_array_new_length);
    // 2^62 times 4 is 2^64, which wraps to exactly 0 in 64 bits. Without the check the array would
    // pass for an empty one.
    EXPECT_THROW(matrix<double>({1L << 62, 4}), std::bad_array_new_length);
    EXPECT_THROW(matrix<double>(1L << 31, 1L << 31), std::bad_array_new_length);  // bytes beyond 64 bits
    EXPECT_THROW(matrix<std::string>(1L << 31, 1L << 31), std::bad_array_new_length);

    matrix<double> m = iota({2, 2});
    EXPECT_THROW(m.resize({1L << 40, 1L << 40}), std::bad_array_new_length);
    EXPECT_THROW(m.reshape({1L << 40, 1L << 40}), std::bad_array_new_length);
    EXPECT_THROW(m.conservative_resize({1L << 40, 1L << 40}), std::bad_array_new_length);
    // The three refused calls must leave shape and elements as they were, so the count has to be
    // checked before anything is changed.
    EXPECT_EQ(m.dim_vec(), (dims_t{2, 2}));
    EXPECT_EQ(m[3], 3.0);
}

TEST(Matrix, FailedAllocationLeavesArrayIntact) {
    // 2^61 bytes: the zero-filled allocation fails and reports the byte count.
    try {
        // 2^28 by 2^29 elements of 16 bytes are 2^61 bytes. Divided by 2^40 that is 2^21, the
        // 2097152.0 TiB of the message.
        matrix<std::complex<double>> big(1L << 28, 1L << 29);
        ADD_FAILURE();
    } catch (const internal::insufficient_memory& e) {
        EXPECT_NE(std::string(e.what()).find("2097152.0 TiB"), std::string::npos) << e.what();
    }
    matrix<double> m = iota({2, 2});
    const double* before = m.data();
    // 2^58 doubles are 2^61 bytes. The count fits in 64 bits, so it passes the overflow check and
    // fails in the allocation itself. The old block must still be held at that moment.
    EXPECT_THROW(m.resize({1L << 29, 1L << 29}), std::bad_alloc);
    EXPECT_EQ(m.data(), before);
    EXPECT_EQ(m.dim_vec(), (dims_t{2, 2}));
    EXPECT_EQ(m[3], 3.0);
    EXPECT_THROW(m.conservative_resize({1L << 29, 1L << 29}), std::bad_alloc);
    EXPECT_EQ(m.data(), before);
    EXPECT_EQ(m[2], 2.0);
}

TEST(Matrix, ShapeQueries) {
    matrix<double> e;
    EXPECT_EQ(e.pages(), 1);
    EXPECT_EQ(e.dim(7), 1);
    EXPECT_TRUE(e.is_empty());
    EXPECT_FALSE(e.is_scalar() || e.is_row() || e.is_column() || e.is_vector());
    // head_dim(n) multiplies the first n extents and tail_dim(n) those from index n on. For 0x0,
    // head_dim(1) is 0, while tail_dim(2) is the empty product 1.
    EXPECT_EQ(e.head_dim(1), 0);
    EXPECT_EQ(e.tail_dim(2), 1);
    EXPECT_EQ(e.stride(2), 0);

    matrix<char> m({2, 3, 4, 5});
    struct Case { long got, want; };
    // With dims 2, 3, 4, 5, pages() is the third extent, 4, whereas tail_dim(2) is 4 * 5 = 20.
    // Counts outside the range are limited: head_dim(9) takes the four extents, head_dim(-3) takes
    // none. Past the last dim the extent reads 1 and the stride 0.
    const Case cases[] = {{m.pages(), 4},      {m.tail_dim(2), 20}, {m.head_dim(2), 6},  {m.head_dim(4), 120},
                          {m.head_dim(9), 120}, {m.head_dim(0), 1},  {m.head_dim(-3), 1}, {m.dim(4), 1},
                          {m.stride(4), 0}};
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);

    struct Shape { dims_t dims; bool row, column; };
    // A scalar is both row and column. An empty array is neither, even with one extent of 1, and a
    // third dim above 1 rules out both.
    const Shape shapes[] = {{{1, 1}, true, true}, {{1, 0}, false, false}, {{0, 1}, false, false},
                            {{1, 5}, true, false}, {{5, 1}, false, true}, {{1, 5, 2}, false, false}};
    for (const auto& s : shapes) {
        matrix<bool> b(s.dims);
        EXPECT_EQ(b.is_row(), s.row);
        EXPECT_EQ(b.is_column(), s.column);
        EXPECT_EQ(b.is_vector(), s.row || s.column);
    }
}

TEST(Matrix, ElementAddressing) {
    matrix<double> m = iota({3, 4});
    // Column 2 starts at 2 * 3 = 6, and row 1 makes it 7.
    EXPECT_EQ(m(7), m(1, 2));
    EXPECT_EQ(m(7), m[7]);
    // A third subscript has no effect on a 2-D array, in line with stride 0 past the last dim.
    EXPECT_EQ(&m(1, 2, 9), &m(1, 2));
    matrix<double> big = iota({40});
    // The arguments are rows, columns, offset, column stride and row stride. Linear subscript 4 of
    // this 3x2 view is row 1, column 1, which lies at 2 + 10 = 12.
    matrix<double> v = big.view(3, 2, 0, 10, 2);
    EXPECT_EQ(v(4), 1 * 2 + 1 * 10);
    // Brackets count storage positions from the start of the view and ignore its strides.
    // Parentheses honour them, so the two differ on a strided view.
    EXPECT_EQ(v[4], 4);
    matrix<double> p = iota({2, 2, 3});
    EXPECT_EQ(p(1, 1, 2), 11);
    // 1 + 0 * 2 + 1 * 4 = 5.
    EXPECT_EQ(p.at_unit_stride(1, 0, 1), 5);
}

TEST(Matrix, CopyMoveAndDuplicate) {
    matrix<double> src = iota({4, 3});
    matrix<double> v = src.view(2, 2, 1, 4, 1);
    matrix<double> copy(v);
    // Copying a view copies the whole block of 12 and keeps offset and strides. It does not pack
    // the four visible elements.
    EXPECT_EQ(copy.capacity(), 12);
    EXPECT_EQ(copy.offset(), 1);
    EXPECT_EQ(copy.stride_vec(), v.stride_vec());
    copy(0, 0) = 99;
    EXPECT_EQ(src[1], 1);

    matrix<double> target = iota({3, 4});
    const double* addr = target.data();
    target = src;
    EXPECT_EQ(target.data(), addr);  // its own block of the same count is reused
    matrix<double> shared = target.dup(true);
    EXPECT_EQ(shared.storage_use_count(), 2);
    // While shared holds the old block, target moves to another one and the elements seen through
    // shared stay.
    target = iota({3, 4});
    EXPECT_NE(target.data(), addr);
    EXPECT_EQ(shared[5], 5);

    matrix<double> nob(0, 3);
    matrix<double> nob_copy(nob);
    EXPECT_EQ(nob_copy.dim_vec(), (dims_t{0, 3}));
    EXPECT_EQ(nob_copy.data(), nullptr);

    matrix<double> self = iota({2, 2});
    const double* sp = self.data();
    // Assigning an array to itself, by copy or by move, must not release the block it is about to
    // read.
    self = self;
    self = std::move(self);
    EXPECT_EQ(self.data(), sp);

    matrix<double> moved(std::move(src));
    // A moved-from array is a proper 0x0 array again and can be queried or assigned to.
    EXPECT_EQ(src.dim_vec(), (dims_t{0, 0}));
    EXPECT_EQ(src.data(), nullptr);
    EXPECT_EQ(moved.storage_use_count(), 2);  // moved still shares with v

    // dup(false) gives a block of its own. dup(true), used above, shares the block.
    matrix<double> deep = moved.dup(false);
    deep[0] = -1;
    EXPECT_EQ(moved[0], 0);
}

// One-element blocks keep their element inside the block: zeroed at first, carried over by
// growth, shared by shallow copies, private to deep ones, still in place after a move.
template <class T>
void check_single_element(T value) {
    matrix<T> m(1, 1);
    EXPECT_EQ(m[0], T{});
    m[0] = value;
    matrix<T> shallow = m.dup(true);
    EXPECT_EQ(shallow.data(), m.data());
    matrix<T> deep = m.dup(false);
    deep[0] = T{};
    EXPECT_EQ(m[0], value);
    matrix<T> moved(std::move(m));
    EXPECT_EQ(moved.data(), shallow.data());
    // The sharing copy has to go first, because conservative_resize refuses a block that has
    // another holder.
    shallow = matrix<T>();
    moved.conservative_resize({1, 3});
    EXPECT_EQ(moved[0], value);
    EXPECT_EQ(moved[2], T{});
    deep.conservative_resize({2, 1});
    EXPECT_EQ(deep[0], T{});
    EXPECT_EQ(deep[1], T{});
}

TEST(Matrix, SingleElementBlocks) {
    check_single_element<double>(2.5);
    check_single_element<std::complex<double>>({1.5, -2});
    check_single_element<float>(3.25f);
    check_single_element<signed char>(-7);
    check_single_element<unsigned long>(1UL << 60);
    za_obj scalar(4.0);
    // Copying the enclosing value must still find the element, although it lies inside the block
    // rather than in separate memory.
    za_obj copy(scalar);
    EXPECT_EQ(copy.payload<matrix<double>>().data()[0], 4.0);
}

// Blocks of up to 16 bytes hold their elements inside the block, up to 1 KB right behind it in
// the same allocation, larger ones apart; on every side of those lines an array starts at zero,
// shares with shallow copies, is private to deep ones and to copy-on-write, keeps its elements
// when moved and when grown.
template <class T> void check_small_block(long n, T value) {
    SCOPED_TRACE(n * static_cast<long>(sizeof(T)));
    {
        // Leaves a written block of this size for the next one to be made from.
        matrix<T> dirty(1, n);
        for (long k = 0; k < n; ++k) dirty[k] = value;
    }
    matrix<T> m(1, n);
    for (long k = 0; k < n; ++k) EXPECT_EQ(m[k], T{});
    for (long k = 0; k < n; ++k) m[k] = value;
    matrix<T> shallow = m.dup(true);
    EXPECT_EQ(shallow.data(), m.data());
    matrix<T> deep = m.dup(false);
    EXPECT_NE(deep.data(), m.data());
    deep[n - 1] = T{};
    EXPECT_EQ(m[n - 1], value);
    // One row from the second element on has no gaps, so contiguous() shares the block instead of
    // copying it, and data() is one element further. n must be at least 2 for the view to have an
    // element.
    matrix<T> tail = m.view(1, n - 1, 1, -1, 1).contiguous();
    EXPECT_EQ(tail.data(), m.data() + 1);
    EXPECT_EQ(tail[n - 2], value);
    matrix<T> moved(std::move(m));
    EXPECT_EQ(moved.data(), shallow.data());
    // Both sharing arrays are let go before the growth, which needs a block with a single holder.
    shallow = matrix<T>();
    tail = matrix<T>();
    moved.conservative_resize({1, n + 2});
    for (long k = 0; k < n; ++k) EXPECT_EQ(moved[k], value);
    EXPECT_EQ(moved[n + 1], T{});
    // The count changes from n + 2 to n, so resize starts again from zeros. Keeping the elements
    // is what conservative_resize does.
    moved.resize({n, 1});
    for (long k = 0; k < n; ++k) EXPECT_EQ(moved[k], T{});
}

TEST(Matrix, SmallBlocks) {
    // The lengths stand on both sides of the two limits: 16 and 17 bytes, 1024 and 1025 bytes. The
    // other types below reach the same limits with wider elements, as 128 and 129 doubles do with
    // 1024 and 1032 bytes.
    for (long n : {2L, 9L, 15L, 16L, 17L, 23L, 24L, 25L, 40L, 1024L, 1025L}) check_small_block<char>(n, 'x');
    for (long n : {2L, 3L, 4L, 128L, 129L}) check_small_block<double>(n, -0.5);
    for (long n : {2L, 3L, 4L}) check_small_block<std::complex<float>>(n, {1.5f, -2});
    for (long n : {8L, 9L, 12L, 13L}) check_small_block<short>(n, -3);
    // A shared short text is copied before a write, and the copy is the writer's alone.
    za_obj a("abcdefghi", 1, 9);
    za_obj b(a);
    // Before this call a and b may read the same characters. After it b writes to its own, so a
    // keeps its first letter.
    b.copy_on_write();
    b.payload<matrix<char>>()[0] = 'z';
    EXPECT_EQ(a.payload<matrix<char>>()[0], 'a');
    EXPECT_EQ(b.as_string(), "zbcdefghi");
}

// Strides of two dims are kept in the array, more apart; rows and columns share one shape vector
// per size, other shapes have their own. Every way an array changes between these (resize,
// reshape, growth, copy, move, assignment) must leave the dims and strides of the new shape and
// the elements at their subscripts.
TEST(Matrix, ShapesAndStridesFollowEveryShapeChange) {
    struct shape_change {
        dims_t from, to;
        dims_t strides;
    };
    // The strides listed are those of the target shape after trailing ones are dropped, so {2, 2,
    // 2, 1} has three of them.
    const shape_change cases[] = {
        {{2, 3}, {2, 3, 4}, {1, 2, 6}},
        {{2, 3, 4}, {4, 6}, {1, 4}},
        {{2, 3, 4, 5}, {3, 2, 2, 10}, {1, 3, 6, 12}},
        {{5, 1}, {1, 5}, {1, 1}},
        {{2, 2, 2}, {2, 2, 2, 1}, {1, 2, 4}},
        {{1, 5}, {3, 3}, {1, 3}},
        {{3, 3}, {1, 9}, {1, 1}},
        {{1, 600}, {600, 1}, {1, 600}},
        {{600, 1}, {1, 5}, {1, 1}},
        {{0, 3}, {4, 0}, {1, 4}},
        {{20, 30}, {30, 20}, {1, 30}},
        {{15, 15}, {16, 15}, {1, 16}},
        {{17, 3}, {2, 2}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.from) + " -> " + testing::PrintToString(c.to));
        matrix<double> grown = iota(c.from);
        grown.conservative_resize(c.to);
        EXPECT_EQ(grown.stride_vec(), c.strides);
        // The given dims are longer than the strides only for {2, 2, 2, 1}. Normalised, that shape
        // equals the one the array started from, so c.from is the right expectation there.
        EXPECT_EQ(grown.dim_vec(), c.to.size() > c.strides.size() ? c.from : c.to);

        matrix<double> sized = iota(c.from);
        sized.resize(c.to);
        EXPECT_EQ(sized.stride_vec(), c.strides);
        EXPECT_TRUE(sized.is_contiguous());

        matrix<double> a = iota(c.from), b = iota(c.to);
        const long n = a.size();
        // reshape keeps the elements in storage order, so the comparison with a fresh iota makes
        // sense only where both shapes hold the same count, such as 2x3x4 and 4x6 with 24.
        if (n == b.size()) {
            a.reshape(c.to);
            EXPECT_EQ(a.stride_vec(), c.strides);
            EXPECT_EQ(walk(a), walk(b));
        }
        matrix<double> copy(b);
        EXPECT_EQ(copy.stride_vec(), c.strides);
        matrix<double> target = iota(c.from);
        target = copy;
        EXPECT_EQ(target.stride_vec(), c.strides);
        EXPECT_EQ(walk(target), walk(b));
        // Going back to the first shape also tests the opposite change, for instance from three
        // dims down to two and up again.
        target = iota(c.from);
        EXPECT_EQ(target.stride_vec(), iota(c.from).stride_vec());
        matrix<double> moved(std::move(copy));
        EXPECT_EQ(moved.stride_vec(), c.strides);
        EXPECT_EQ(copy.stride_vec(), (dims_t{1, 0}));
        moved = std::move(target);
        EXPECT_EQ(walk(moved), walk(iota(c.from)));
        // Asks for the strides one at a time as well, since stride(k) and stride_vec() must agree
        // after a move.
        for (long k = 0; k < moved.ndims(); ++k) EXPECT_EQ(moved.stride(k), iota(c.from).stride(k));
        // A sharing copy keeps its shape when the original changes its own.
        const dims_t shape = b.dim_vec();
        const matrix<double> shallow = b.dup(true);
        b.resize(c.from);
        EXPECT_EQ(shallow.dim_vec(), shape);
    }
    // A 3-d view keeps the strides it was given.
    matrix<double> m = iota({4, 6});
    // The elements lie at 1 + 2i + 4j + 12k. Page 0 gives 1, 3, 5, 7 and page 1 gives 13, 15, 17,
    // 19, within the 24 of the block.
    matrix<double> v = m.view({2, 2, 2}, {2, 4, 12}, 1);
    EXPECT_EQ(v.stride_vec(), (dims_t{2, 4, 12}));
    EXPECT_EQ(walk(v), (std::vector<double>{1, 3, 5, 7, 13, 15, 17, 19}));
    EXPECT_EQ(walk(v.contiguous()), walk(v));
}

TEST(Matrix, BlocksForOverwriteLeaveHandlesNull) {
    // Unlike the ordinary constructor, for_overwrite puts no value into the slots. The caller has
    // to fill the handles before anyone reads a value through them.
    auto cells = matrix<std::shared_ptr<za_obj>>::for_overwrite({2, 3, 1});
    EXPECT_EQ(cells.dim_vec(), (dims_t{2, 3}));
    for (long k = 0; k < cells.size(); ++k) EXPECT_EQ(cells[k], nullptr);
    auto none = matrix<double>::for_overwrite({0, 4});
    EXPECT_EQ(none.dim_vec(), (dims_t{0, 4}));
    EXPECT_EQ(none.data(), nullptr);
    auto big = matrix<double>::for_overwrite({3, 5});
    EXPECT_EQ(big.size(), 15);
    EXPECT_TRUE(big.is_standard_format());
}

// A lone value handle lives inside its block, up to 64 behind it, more apart: on every side each slot
// starts as its own empty double, a copy gets its own handles, growth carries the handles over,
// and the last array to let a value go frees it.
TEST(Matrix, SmallValueBlocks) {
    // 1 and 2 stand on either side of the first limit, 64 and 65 on either side of the second.
    for (long n : {1L, 2L, 64L, 65L}) {
        SCOPED_TRACE(n);
        matrix<std::shared_ptr<za_obj>> cells(1, n);
        for (long k = 0; k < n; ++k) {
            ASSERT_NE(cells[k], nullptr);
            EXPECT_EQ(cells[k]->type(), ZA_DOUBLE);
            for (long j = 0; j < k; ++j) EXPECT_NE(cells[k].get(), cells[j].get());
        }
        auto text = std::make_shared<za_obj>("abc", 1L, 3L);
        // The weak pointer watches without holding, and the handle is moved into the cell. The
        // array is then its sole owner, so expired() tells exactly when the value is freed.
        std::weak_ptr<za_obj> watch = text;
        cells[n - 1] = std::move(text);
        matrix<std::shared_ptr<za_obj>> copy(cells);
        EXPECT_NE(copy[n - 1].get(), cells[n - 1].get());
        EXPECT_EQ(copy[n - 1]->as_string(), "abc");
        cells.conservative_resize({1, n + 2});
        // Growth moves the handle itself. A new handle to an equal value would fail here.
        EXPECT_EQ(cells[n - 1].get(), watch.lock().get());
        EXPECT_EQ(cells[n + 1]->type(), ZA_DOUBLE);
        matrix<std::shared_ptr<za_obj>> shared = cells.dup(true);
        cells = matrix<std::shared_ptr<za_obj>>();
        // The first array has let go, but shared still holds the block. copy does not count,
        // because it has handles of its own.
        EXPECT_FALSE(watch.expired());
        shared = matrix<std::shared_ptr<za_obj>>();
        EXPECT_TRUE(watch.expired());
        auto blank = matrix<std::shared_ptr<za_obj>>::for_overwrite({1, n});
        for (long k = 0; k < n; ++k) EXPECT_EQ(blank[k], nullptr);
    }
}

TEST(Matrix, ValueElementCopiesGetOwnHandles) {
    matrix<std::shared_ptr<za_obj>> a(1, 2);
    matrix<std::shared_ptr<za_obj>> b(a);
    EXPECT_NE(a[0].get(), b[0].get());
    // A copied element gets a new handle whose payload is still the same as the original's. The
    // payload becomes private later, through copy-on-write.
    EXPECT_EQ(a[0]->payload_ptr(), b[0]->payload_ptr());
    matrix<std::shared_ptr<za_obj>> v = a.view(1, 2, 0, 1, 1);
    matrix<std::shared_ptr<za_obj>> c = v.contiguous();
    // The view covers both elements without gaps, so contiguous() shares the block and with it the
    // handles, in contrast to the copy above.
    EXPECT_EQ(c[1].get(), a[1].get());
}

// Room reserved in a value table keeps the carried handles; every way of bringing the room into
// an array gives each slot there a value of its own.
TEST(Matrix, ReservedValueRoomBecomesValues) {
    using cells_t = matrix<std::shared_ptr<za_obj>>;
    struct Case {
        const char* what;
        void (*grow)(cells_t&);
        dims_t dims;
        bool keeps;  // the three first handles stay at the first three places
    };
    // The reserved room is 8. Resizing to 2x4, 8x1 or 1x8 uses all of it, 1x6 a part of it, and
    // 1x10 goes beyond it, so slots are taken from inside the room as well as from a new block.
    const Case cases[] = {
        {"resize onto the block", [](cells_t& m) { m.resize({2, 4}); }, {2, 4}, false},
        {"resize to a column", [](cells_t& m) { m.resize({8, 1}); }, {8, 1}, false},
        {"copy, then reshape", [](cells_t& m) { cells_t c(m); m = std::move(c); m.reshape({1, 8}); }, {1, 8}, false},
        {"conservative resize", [](cells_t& m) { m.conservative_resize({1, 10}); }, {1, 10}, true},
        {"conservative resize 2-d", [](cells_t& m) { m.conservative_resize(1, 6); }, {1, 6}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cells_t m(1, 3);
        std::vector<za_obj*> kept;
        for (long k = 0; k < 3; ++k) {
            // The values 1 to 3 tell the first handles apart from the empty doubles that new slots
            // receive. kept holds raw pointers so that it does not add to the use counts.
            m[k] = std::make_shared<za_obj>(static_cast<double>(k + 1));
            kept.push_back(m[k].get());
        }
        m.reserve(8);
        ASSERT_EQ(m.capacity(), 8);
        EXPECT_EQ(m.dim_vec(), (dims_t{1, 3}));
        for (long k = 0; k < 3; ++k) {
            EXPECT_EQ(m[k].get(), kept[k]);
            // One owner shows that reserve moved the handles and left no second reference behind
            // in an old block.
            EXPECT_EQ(m[k].use_count(), 1);
        }
        c.grow(m);
        ASSERT_EQ(m.dim_vec(), c.dims);
        for (long k = 0; k < m.size(); ++k) {
            ASSERT_NE(m[k], nullptr) << k;
            // Where a case does not keep the handles, the first three slots need only be non-null
            // and distinct. Slots from the fourth on must be empty doubles in either case.
            if (c.keeps && k < 3) {
                EXPECT_EQ(m[k].get(), kept[k]) << k;
            } else if (k >= 3) {
                EXPECT_EQ(m[k]->type(), ZA_DOUBLE) << k;
                EXPECT_TRUE(m[k]->payload<matrix<double>>().is_empty()) << k;
            }
            for (long j = 0; j < k; ++j) EXPECT_NE(m[k].get(), m[j].get()) << k << " " << j;
        }
    }
}

TEST(Matrix, ViewsAndContiguity) {
    matrix<double> m = iota({3, 4});
    EXPECT_TRUE(m.is_contiguous());
    // The last two whole columns start at 6. An offset does not break contiguity, and -1 as the
    // column stride means the row count of the view.
    matrix<double> last2 = m.view(3, 2, 6, -1, 1);
    EXPECT_TRUE(last2.is_contiguous());
    EXPECT_EQ(last2.offset(), 6);
    EXPECT_EQ(last2[0], 6);
    // Two of three rows: the column stride stays 3 while the view has 2 rows, so gaps remain
    // between columns.
    matrix<double> rows2 = m.view(2, 4, 0, 3, 1);
    EXPECT_EQ(rows2.stride_vec(), (dims_t{1, 3}));
    EXPECT_FALSE(rows2.is_contiguous());

    EXPECT_TRUE(matrix<double>().is_contiguous());
    // Contiguity is judged by the strides, even where a single column would never use the second
    // one.
    EXPECT_FALSE(m.view({3, 1}, {1, 7}, 0).is_contiguous());

    EXPECT_EQ(runtime_message([&] { m.view({5}, {1}, 0); }),
              "view() 输入格式错误，新的维度和间隔长度必须相同且在 2 以上。");
    // The diagonal is itself not contiguous, but the malformed dims are reported first.
    EXPECT_EQ(runtime_message([&] { m.diag().view({5}, {1}, 0); }),
              "view() 输入格式错误，新的维度和间隔长度必须相同且在 2 以上。");
    EXPECT_EQ(runtime_message([&] { m.diag().diag(); }), "矩阵存储格式不连续，不能调用 view()。请先调用 .contiguous()。");

    matrix<double> v2 = last2.view(3, 1, 3, -1, 1);
    // Offsets add up: last2 starts at 6, and this view starts 3 further on.
    EXPECT_EQ(v2.offset(), 9);
    // m, last2, rows2 and v2 hold the block. The temporary views of the checks above are gone.
    EXPECT_EQ(v2.storage_use_count(), 4);

    matrix<double> d = iota({2, 3}).diag();
    EXPECT_EQ(d.dim_vec(), (dims_t{2, 1}));
    // The step along the diagonal is the row count plus one, 3 for two rows. The temporary array
    // is gone by now, and the view keeps its block alive.
    EXPECT_EQ(d.stride_vec(), (dims_t{3, 0}));
    EXPECT_EQ(walk(d), (std::vector<double>{0, 3}));
    // With three dims the diagonal of the first page is taken.
    EXPECT_EQ(walk(iota({2, 2, 3}).diag()), (std::vector<double>{0, 3}));
    EXPECT_FALSE(iota({1, 1}).diag().is_contiguous());

    // An array that is contiguous already is shared and not copied, so the write below reaches m.
    matrix<double> shared = m.contiguous();
    shared[0] = 42;
    EXPECT_EQ(m[0], 42);
    matrix<double> sq = iota({2, 2});
    matrix<double> dc = sq.diag().contiguous();
    EXPECT_EQ(walk(dc), (std::vector<double>{0, 3}));
    EXPECT_TRUE(dc.is_contiguous());
    // A strided view is packed into a new block, which has one holder and no tie to sq.
    EXPECT_EQ(dc.storage_use_count(), 1);
}

TEST(Matrix, Iteration) {
    matrix<double> m = iota({4, 3});
    EXPECT_EQ(walk(m.view(2, 3, 0, 4, 1)), (std::vector<double>{0, 1, 4, 5, 8, 9}));

    matrix<double> p = iota({2, 2, 3});
    struct Case { dims_t dims; dims_t from; long d; dims_t to; bool at_end; };
    // The step raises the given subscript and leaves the lower ones alone. When it passes its
    // extent it returns to 0 and carries: {1, 2, 0} along dim 1 becomes {1, 0, 1}. Running past
    // the last dim gives the end position, with zeros and the extent in last place.
    const Case cases[] = {{{2, 2, 3}, {1, 0, 0}, 2, {1, 0, 1}, false},
                          {{2, 2, 3}, {1, 1, 2}, 2, {0, 0, 3}, true},
                          {{2, 3, 2}, {1, 2, 0}, 1, {1, 0, 1}, false}};
    for (const auto& c : cases) {
        matrix<double> a = iota(c.dims);
        auto it = a.begin();
        while (it.index() != c.from) ++it;
        it.advance_along_dim(c.d);
        EXPECT_EQ(it.index(), c.to);
        EXPECT_EQ(it == a.end(), c.at_end);
        // iota: an element's value is its storage position, which the pointer must track.
        if (!c.at_end) {
            EXPECT_EQ(*it, c.to[0] * a.stride(0) + c.to[1] * a.stride(1) + c.to[2] * a.stride(2));
        }
    }

    auto it = p.begin();
    auto old = it++;
    EXPECT_EQ(old.index(), (dims_t{0, 0, 0}));
    EXPECT_EQ(it.index(), (dims_t{1, 0, 0}));
    auto last = p.begin();
    // Twelve elements: eleven steps lead to the last one, the twelfth to end().
    for (int i = 0; i < 11; ++i) ++last;
    EXPECT_NE(last, p.end());
    ++last;
    EXPECT_EQ(last, p.end());

    matrix<double> e(0, 3);
    EXPECT_EQ(e.begin(), e.end());
    // The end position of an empty array is its own begin, so a loop over it does not run. The
    // index shows the extents 0 and 3.
    EXPECT_EQ(e.begin().index(), (dims_t{0, 3}));
    // Two separate arrays: the comparison looks at the position and not at the block behind it.
    EXPECT_EQ(iota({2, 2}).begin(), iota({2, 2}).begin());
}

TEST(Matrix, ResizeReshapeClear) {
    matrix<double> m = iota({2, 3});
    m.resize(-3, 4);
    EXPECT_EQ(m.dim_vec(), (dims_t{0, 4}));
    EXPECT_EQ(m.data(), nullptr);
    EXPECT_EQ(m.capacity(), 0);
    // An empty list of dims means 1x1, as in the constructor.
    m.resize(dims_t{});
    EXPECT_EQ(m.dim_vec(), (dims_t{1, 1}));
    struct Case { dims_t in, dims; };
    const Case cases[] = {{{5}, {5, 1}}, {{2, 3, 1, 1}, {2, 3}}, {{2, 1, 3}, {2, 1, 3}}, {{1, 1, 1}, {1, 1}}};
    for (const auto& c : cases) {
        m.resize(c.in);
        EXPECT_EQ(m.dim_vec(), c.dims);
    }

    matrix<double> a = iota({2, 3});
    const double* p = a.data();
    // The count stays at 6 and nobody else holds the block, so it is reused with its elements: (2,
    // 1) reads position 2 + 3 = 5.
    a.resize({3, 2});
    EXPECT_EQ(a.data(), p);
    EXPECT_EQ(a(2, 1), 5);
    a.resize({3, 3});
    EXPECT_NE(a.data(), p);
    EXPECT_EQ(a[8], 0);

    matrix<double> b = iota({2, 3});
    matrix<double> holder = b.dup(true);
    // Same count again, but the block is shared. The array takes a new one that starts at zero,
    // and the other holder keeps its elements.
    b.resize({3, 2});
    EXPECT_EQ(b[5], 0);
    EXPECT_EQ(holder[5], 5);

    matrix<double> off;
    {
        matrix<double> base = iota({2, 3});
        // base ends with this block, which leaves the view as the only holder.
        off = base.view(2, 2, 2, -1, 1);
    }
    off.resize({3, 2});  // sole holder of the 6-element block: reused from its first element
    EXPECT_EQ(off.offset(), 0);
    EXPECT_EQ(off[0], 0);

    matrix<double> f = iota({2, 2});
    // With a fill value the whole array is set, the elements that were there before included.
    f.resize({2, 3}, 7.0);
    for (long k = 0; k < 6; ++k) EXPECT_EQ(f[k], 7);
    f.resize({0, 3}, 1.0);
    EXPECT_TRUE(f.is_empty());
    matrix<double> selfill = iota({2, 2});
    // The fill must be read before the old block is released or overwritten, or the new elements
    // would get whatever stands there.
    selfill.resize({3, 3}, selfill[3]);  // a fill taken from the array itself
    EXPECT_EQ(selfill[8], 3);

    auto fill = std::make_shared<za_obj>(2.0);
    matrix<std::shared_ptr<za_obj>> cells;
    cells.resize({2, 2}, fill);
    EXPECT_NE(cells[0].get(), cells[1].get());
    // The slots have handles of their own but share the payload of the fill, so filling a large
    // cell does not copy the value many times.
    EXPECT_EQ(cells[0]->payload_ptr(), fill->payload_ptr());

    matrix<double> r = iota({2, 3});
    const double* rp = r.data();
    r.reshape({3, 2});
    EXPECT_EQ(r.data(), rp);
    EXPECT_EQ(r(0, 1), 3);
    // Reshaping to no elements keeps the block of 6, unlike resize, which lets it go. The array
    // can therefore be reshaped back.
    r.reshape(-1, 4);
    EXPECT_EQ(r.dim_vec(), (dims_t{0, 4}));
    EXPECT_EQ(r.capacity(), 6);
    r.reshape(r.dim_vec());
    // More elements than the block holds would read past it.
    EXPECT_THROW(r.reshape({4, 2}), std::runtime_error);

    matrix<double> c = iota({2, 3});
    c.compress_dims();
    EXPECT_EQ(c.dim_vec(), (dims_t{2, 3}));
    matrix<double> sq = iota({4, 4});
    // Offset 5 with column stride 4 covers positions 5, 6, 9 and 10. clear() must touch these four
    // and nothing between them.
    matrix<double> inner = sq.view(2, 2, 5, 4, 1);
    inner.clear();
    EXPECT_EQ(walk(sq), (std::vector<double>{0, 1, 2, 3, 4, 0, 0, 7, 8, 0, 0, 11, 12, 13, 14, 15}));
    matrix<std::string> s(1, 2);
    s[0] = "x";
    s.clear();
    EXPECT_EQ(s[0], "");
    matrix<double>().clear();
}

// reshape(rows, cols) against reshape({rows, cols}): shapes of an array's own (rows, columns
// beyond the shared ones, 2-D and 3-D) and shared ones, either way; no other array of the old
// or new shape may see its shape change.
TEST(Matrix, TwoDimReshapeMatchesTheGeneralOne) {
    struct Case { dims_t from; long rows, cols; };
    const Case cases[] = {
        {{1, 600}, 600, 1},  {{1, 600}, 1, 599}, {{1, 600}, 20, 30}, {{20, 30}, 30, 20}, {{20, 30}, 2, 3},
        {{3, 4}, 0, 600},    {{3, 4}, 4, 3},     {{3, 4}, 1, 12},    {{2, 3, 2}, 3, 4},   {{2, 3, 2}, 1, 7},
        {{2, 3, 2}, 0, 900}, {{700, 1}, -1, 5},  {{17, 17}, 17, 17}, {{1, 1}, 1, 1},      {{1, 1}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.from) + " -> " + std::to_string(c.rows) + "x" + std::to_string(c.cols));
        matrix<double> general = iota(c.from), two = iota(c.from), other_from = iota(c.from);
        // Made before the reshape, so it already has the target shape when the other two arrays
        // change to it. Negative extents are raised to 0 here as reshape does.
        matrix<double> other_to = iota({std::max(c.rows, 0L), std::max(c.cols, 0L)});
        const dims_t to_dims = other_to.dim_vec();
        const double* p = two.data();
        general.reshape({c.rows, c.cols});
        two.reshape(c.rows, c.cols);
        EXPECT_EQ(two.dim_vec(), general.dim_vec());
        EXPECT_EQ(two.stride_vec(), general.stride_vec());
        EXPECT_EQ(two.size(), general.size());
        // Reshaping does not move the elements.
        EXPECT_EQ(two.data(), p);
        EXPECT_EQ(walk(two), walk(general));
        EXPECT_EQ(other_from.dim_vec(), c.from);
        EXPECT_EQ(other_to.dim_vec(), to_dims);
        // A new array of the old shape must still get the right dims, which would fail if the
        // reshape had written into a shared shape vector.
        EXPECT_EQ(iota(c.from).dim_vec(), c.from);
        // Back again, and the copy taken in between keeps the shape it had.
        matrix<double> copy(two);
        // The two-argument form cannot restore three dims, so those arrays go back to one row
        // holding all elements. It also works from 0x600 or 1x7, since the block kept its full
        // capacity.
        two.reshape(c.from.size() == 2 ? c.from[0] : 1, c.from.size() == 2 ? c.from[1] : other_from.size());
        EXPECT_EQ(copy.dim_vec(), general.dim_vec());
        EXPECT_EQ(two.size(), other_from.size());
    }
    // More elements than the block holds: refused, the array unchanged.
    matrix<double> r = iota({1, 600});
    // 2 * 301 is 602, two more than the block holds.
    EXPECT_THROW(r.reshape(2, 301), std::runtime_error);
    EXPECT_EQ(r.dim_vec(), (dims_t{1, 600}));
    EXPECT_EQ(r.stride_vec(), (dims_t{1, 1}));
    // The product does not fit in 64 bits. This is noticed before the comparison with the
    // capacity, so the exception differs from the one above.
    EXPECT_THROW(r.reshape(1L << 40, 1L << 40), std::bad_array_new_length);
    EXPECT_EQ(r.dim_vec(), (dims_t{1, 600}));
    matrix<double> none;
    // Without a block even a single element is refused, while a shape with no elements is
    // accepted.
    EXPECT_THROW(none.reshape(1, 1), std::runtime_error);
    none.reshape(0, 3);
    EXPECT_EQ(none.dim_vec(), (dims_t{0, 3}));
}

TEST(Matrix, ClearedCellElementsStayValues) {
    matrix<std::shared_ptr<za_obj>> cells(2, 2);
    // A second owner of the first value. It shows that clear() puts new handles into the slots and
    // does not empty the values they pointed to.
    auto kept = cells[0];
    *kept = za_obj(5.0);
    cells.clear();
    for (long k = 0; k < 4; ++k) {
        ASSERT_TRUE(cells[k]);
        EXPECT_EQ(cells[k]->type(), ZA_DOUBLE);
        EXPECT_TRUE(cells[k]->payload<matrix<double>>().is_empty());
    }
    EXPECT_EQ(kept->as_double(), 5.0);  // the old handle itself is untouched
    matrix<std::shared_ptr<za_obj>> copy(cells);
    matrix<std::shared_ptr<za_obj>> target(2, 2);
    target.blt(0, 0, cells);
    // Copying and block copying read the values behind the handles, so a cleared slot must hold an
    // empty double and not null.
    EXPECT_TRUE(copy[3] && target[3]);
}

TEST(Matrix, ConservativeResize) {
    matrix<double> m = iota({2, 3});
    m.conservative_resize({3, 4});
    EXPECT_EQ(m.dim_vec(), (dims_t{3, 4}));
    for (long i = 0; i < 3; ++i)
        for (long j = 0; j < 4; ++j) EXPECT_EQ(m(i, j), (i < 2 && j < 3) ? i + 2 * j : 0) << i << "," << j;

    matrix<double> s = iota({2, 3});
    // Kept elements follow their subscripts: row 0 of the first two columns held 0 and 2.
    s.conservative_resize({1, 2});
    EXPECT_EQ(walk(s), (std::vector<double>{0, 2}));

    matrix<double> same = iota({2, 3});
    const double* p = same.data();
    // Asking for the dims the array already has leaves the block in place.
    same.conservative_resize(same.dim_vec());
    EXPECT_EQ(same.data(), p);
    // The extra 1 makes the request differ from the stored dims, so a new block is made although
    // the shape comes out the same.
    same.conservative_resize({2, 3, 1});
    EXPECT_NE(same.data(), p);
    EXPECT_EQ(same.dim_vec(), (dims_t{2, 3}));
    EXPECT_EQ(same[5], 5);

    matrix<double> e;
    // With no old element to keep, the single new one takes the fill value.
    e.conservative_resize(dims_t{}, 4.0);
    EXPECT_EQ(walk(e), (std::vector<double>{4}));
    matrix<double> col = iota({2, 1});
    col.conservative_resize({5});
    EXPECT_EQ(walk(col), (std::vector<double>{0, 1, 0, 0, 0}));

    matrix<double> neg = iota({2, 2});
    const double* np = neg.data();
    // A negative extent leaves the array as it is. resize and reshape treat it as zero.
    neg.conservative_resize({-1, 3});
    neg.conservative_resize(-1, 3);
    EXPECT_EQ(neg.data(), np);
    EXPECT_EQ(neg.dim_vec(), (dims_t{2, 2}));

    matrix<double> cube = iota({2, 2, 2});
    cube.conservative_resize({3, 3, 3});
    for (long k = 0; k < 3; ++k)
        for (long j = 0; j < 3; ++j)
            for (long i = 0; i < 3; ++i)
                EXPECT_EQ(cube(i, j, k), (i < 2 && j < 2 && k < 2) ? i + 2 * j + 4 * k : 0);

    matrix<double> flat = iota({2, 3, 4});
    // From three dims to two the first page is kept, 0 to 5, and the two new columns are zero.
    flat.conservative_resize(2, 5);
    EXPECT_EQ(walk(flat), (std::vector<double>{0, 1, 2, 3, 4, 5, 0, 0, 0, 0}));

    matrix<double> filled = iota({2, 2});
    filled[0] = 0;
    // The fill refers to an element of the array being resized, so it has to outlive the old
    // block. The new third row gets 3 in both columns: 0, 1, 3 and 2, 3, 3.
    filled.conservative_resize({3, 2}, filled[3]);
    EXPECT_EQ(walk(filled), (std::vector<double>{0, 1, 3, 2, 3, 3}));

    matrix<double> zero = iota({2, 2});
    // Shrinking to no elements lets the block go.
    zero.conservative_resize({0, 5});
    EXPECT_EQ(zero.data(), nullptr);
    EXPECT_EQ(zero.capacity(), 0);
    EXPECT_EQ(zero.dim_vec(), (dims_t{0, 5}));

    matrix<za_calendar_duration_elem> cd(1, 1);
    cd[0].days = 3;
    cd.conservative_resize({1, 3});
    EXPECT_EQ(cd[0].days, 3);
    EXPECT_EQ(cd[2].days, 0);

    matrix<std::string> strs(2, 3);
    for (long k = 0; k < 6; ++k) strs[k] = std::string(1, static_cast<char>('a' + k));
    strs.conservative_resize({3, 2});
    // Position 3 of the old 2x3 array is row 1, column 1, which held "d".
    EXPECT_EQ(strs(1, 1), "d");
    EXPECT_EQ(strs(2, 0), "");

    matrix<std::shared_ptr<za_obj>> cells({2, 3, 4});
    auto first = cells[0];
    cells.conservative_resize(2, 5);
    // The handle is carried over and not copied, so first still refers to the value in the array.
    EXPECT_EQ(cells[0].get(), first.get());
    EXPECT_NE(cells(0, 3).get(), cells(0, 4).get());
    cells.conservative_resize({3, 5});
    EXPECT_EQ(cells[0].get(), first.get());
    for (long j = 0; j < 5; ++j) ASSERT_TRUE(cells(2, j));
    EXPECT_NE(cells(2, 0).get(), cells(2, 1).get());
    EXPECT_EQ(cells(2, 0)->type(), ZA_DOUBLE);
}

// Every kept element at its old subscripts, every new one zero, for shapes whose leading dims stay whole.
TEST(Matrix, ConservativeResizeKeepsSubscripts) {
    struct Case { dims_t from, to; };
    const Case cases[] = {{{2, 3}, {2, 5}}, {{2, 2, 2}, {2, 2, 3}}, {{2, 3, 2}, {2, 4, 2}}, {{2, 3, 2}, {2, 2, 3}},
                          {{3, 2, 2}, {2, 2, 2}}, {{2, 2}, {2, 2, 2}}, {{2, 2, 3}, {2, 2}}};
    for (const auto& c : cases) {
        matrix<double> m = iota(c.from);
        m.conservative_resize(c.to);
        const matrix<double> old = iota(c.from);
        // Walks the new array and works out from the subscripts where each element lay in the old
        // one. A subscript beyond an old extent means a new element, which must be zero. Dims the
        // old array lacks read as extent 1 and stride 0, so for 2x2 growing to 2x2x2 the whole
        // second page counts as new.
        for (auto it = m.begin(), e = m.end(); it != e; ++it) {
            const auto& ix = it.index();
            bool inside = true;
            long pos = 0;
            for (std::size_t k = 0; k < ix.size(); ++k) {
                if (ix[k] >= old.dim(static_cast<long>(k))) inside = false;
                pos += ix[k] * old.stride(static_cast<long>(k));
            }
            EXPECT_EQ(*it, inside ? static_cast<double>(pos) : 0.0);
        }
    }
    matrix<double> rows2 = iota({2, 3});
    rows2.conservative_resize(2L, 5L);
    EXPECT_EQ(walk(rows2), (std::vector<double>{0, 1, 2, 3, 4, 5, 0, 0, 0, 0}));
}

TEST(Matrix, ConservativeResizeNeedsStandardFormat) {
    matrix<double> m = iota({4, 4});
    // Three ways to miss the standard format: an offset of 4, a column stride wider than the rows,
    // and a second holder. All four arrays share one block, so even m itself is refused.
    matrix<double> at_offset = m.view(2, 2, 4, -1, 1);
    matrix<double> strided = m.view(2, 2, 0, 4, 1);
    matrix<double> shared = m.dup(true);
    for (matrix<double>* a : {&at_offset, &strided, &shared, &m}) {
        const dims_t before = a->dim_vec();
        EXPECT_EQ(runtime_message([&] { a->conservative_resize({5, 5}); }), k_not_standard);
        EXPECT_EQ(runtime_message([&] { a->conservative_resize(5L, 5L); }), k_not_standard);
        // The refusal must come before any change to the dims.
        EXPECT_EQ(a->dim_vec(), before);
    }
}

TEST(Matrix, BlockCopy) {
    struct Case { long row, col; std::vector<double> want; };
    // The source is placed with its corner at the given subscripts, and what sticks out of the 3x3
    // target is cut off. At (1, 1) it lands on positions 4, 5, 7 and 8. At (2, 2) one element
    // fits, and at (3, 0) none.
    const Case cases[] = {
        {1, 1, {-1, -1, -1, -1, 0, 1, -1, 2, 3}},
        {2, 2, {-1, -1, -1, -1, -1, -1, -1, -1, 0}},
        {3, 0, {-1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        matrix<double> t({3, 3});
        for (long k = 0; k < 9; ++k) t[k] = -1;
        t.blt(c.row, c.col, iota({2, 2}));
        EXPECT_EQ(walk(t), c.want);
    }
    matrix<double> three({1, 1, 3});
    three.blt(0, 0, iota({1, 1, 2}));
    // As many pages are copied as both arrays have. The third page of the target keeps its zero.
    EXPECT_EQ(walk(three), (std::vector<double>{0, 1, 0}));
    matrix<double> two(1, 1);
    two.blt(0, 0, iota({1, 1, 3}));
    // The target has a single page, so the other two pages of the source are dropped.
    EXPECT_EQ(walk(two), (std::vector<double>{0}));

    matrix<double> sq = iota({2, 2});
    // For plain elements both source and target must be contiguous. Either refusal comes before a
    // write, as the last check on sq shows.
    EXPECT_EQ(runtime_message([&] { sq.blt(0, 0, sq.diag()); }), "同类 blt 时假定存储连续。请先调用 .contiguous()。");
    matrix<double> d = sq.diag();
    EXPECT_EQ(runtime_message([&] { d.blt(0, 0, iota({1, 1})); }), "同类 blt 时假定存储连续。请先调用 .contiguous()。");
    EXPECT_EQ(walk(sq), (std::vector<double>{0, 1, 2, 3}));
}

TEST(Matrix, BlockCopyOfValuesReplacesHandles) {
    matrix<std::shared_ptr<za_obj>> target(2, 2);
    // A second holder of the handle about to be replaced. Writing into the old value instead of
    // exchanging the handle would change it here too.
    auto shared_elsewhere = target[0];
    matrix<std::shared_ptr<za_obj>> src(1, 1);
    *src[0] = za_obj(8.0);
    target.blt(0, 0, src);
    // The old handle, which another value may hold, is left as it was.
    EXPECT_TRUE(shared_elsewhere->payload<matrix<double>>().is_empty());
    EXPECT_NE(target[0].get(), shared_elsewhere.get());
    EXPECT_NE(target[0].get(), src[0].get());
    EXPECT_EQ(target[0]->as_double(), 8.0);
    // Strided operands are fine for value elements.
    matrix<std::shared_ptr<za_obj>> d = target.diag();
    // The diagonal shares the block of target, so its second element is target(1, 1).
    d.blt(1, 0, src);
    EXPECT_EQ(target(1, 1)->as_double(), 8.0);
}

TEST(Matrix, UnsharedContiguousAndCommaInitializer) {
    matrix<double> m(2, 2);
    EXPECT_TRUE(m.is_unshared_contiguous());
    EXPECT_TRUE(matrix<double>().is_unshared_contiguous());
    {
        matrix<double> v = m.view(2, 2, 0, -1, 1);
        // The view covers the whole array and is contiguous, but while it exists the block has two
        // holders.
        EXPECT_FALSE(m.is_unshared_contiguous());
    }
    EXPECT_TRUE(m.is_unshared_contiguous());
    matrix<double> big(4, 1);
    EXPECT_FALSE(big.view(2, 1, 2, -1, 1).is_unshared_contiguous());
    // The comma list fills in storage order, down the first column and then down the second.
    m << 1, 2, 3, 4;
    EXPECT_EQ(m(0, 0), 1);
    EXPECT_EQ(m(1, 0), 2);
    EXPECT_EQ(m(0, 1), 3);
    EXPECT_EQ(m(1, 1), 4);
}

TEST(Matrix, TextOutput) {
    auto text = [](const auto& m) {
        std::ostringstream os;
        os << m;
        return os.str();
    };
    EXPECT_EQ(text(matrix<double>()), "(空矩阵)\n");
    EXPECT_EQ(text(matrix<double>({2, 0, 4})), "(空矩阵)\n");
    matrix<double> five(1, 1);
    five[0] = 5;
    // A tab follows every element, the last of a row included.
    EXPECT_EQ(text(five), "5\t\n");
    matrix<int> m(2, 3);
    // Given by columns: 1, 4 is the first column, so the printed rows read 1 2 3 and 4 5 6.
    m << 1, 4, 2, 5, 3, 6;
    EXPECT_EQ(text(m), "1\t2\t3\t\n4\t5\t6\t\n");
    matrix<unsigned char> hij(1, 3);
    // unsigned char elements are printed as characters and not as numbers: 72 is H.
    hij << 72, 73, 74;
    EXPECT_EQ(text(hij), "H\tI\tJ\t\n");
    matrix<bool> tf(1, 2);
    tf << true, false;
    EXPECT_EQ(text(tf), "1\t0\t\n");
    matrix<std::complex<double>> z(1, 1);
    z[0] = {1, 2};
    EXPECT_EQ(text(z), "(1,2)\t\n");
    EXPECT_EQ(text(iota({1, 1, 2})), "(:, :, 1) = \n0\t\n(:, :, 2) = \n1\t\n");
    const std::string four = text(iota({1, 1, 3, 2}));
    // Dims from the third on are counted through as one page number. The fourth of the 3 * 2 pages
    // holds the value 3.
    EXPECT_NE(four.find("(:, :, 4) = \n3\t\n"), std::string::npos);
    matrix<double> storage = iota({8});
    // Column stride 1 and row stride 3 make the first row positions 0 and 1 and the second 3 and
    // 4, so the output has to follow the strides.
    EXPECT_EQ(text(storage.view(2, 2, 0, 1, 3)), "0\t1\t\n3\t4\t\n");
}

// Every shared shape holds its own dims and is one vector for all who ask, also when several
// threads ask for it first at the same moment; arrays of those shapes leave them in place.
TEST(Matrix, SharedShapesHoldTheirDims) {
    struct range {
        long rows_from, rows_to, cols_from, cols_to;
    };
    // The upper bounds are exclusive. The ranges overlap, so small shapes such as 1x1 are asked
    // for more than once and must give the same vector each time.
    const range shared[] = {
        {0, 2, 0, internal::k_shared_extent},
        {0, internal::k_shared_extent, 0, 2},
        {0, internal::k_shared_side, 0, internal::k_shared_side},
    };
    using table = std::vector<const dims_t*>;
    auto ask_all = [&](bool backwards) {
        table seen;
        for (const range& r : shared)
            for (long i = r.rows_from; i < r.rows_to; ++i)
                for (long j = r.cols_from; j < r.cols_to; ++j) {
                    // Mirrors the subscript within its range: with rows from 0 up to 2, row 0
                    // becomes 1 and row 1 becomes 0.
                    const long rows = backwards ? r.rows_to - 1 - i + r.rows_from : i;
                    const long cols = backwards ? r.cols_to - 1 - j + r.cols_from : j;
                    seen.push_back(internal::shared_shape(rows, cols));
                }
        if (backwards) {
            // Back in the forward order of each range.
            std::size_t at = 0;
            for (const range& r : shared) {
                const std::size_t n = static_cast<std::size_t>((r.rows_to - r.rows_from) * (r.cols_to - r.cols_from));
                // Both loops were mirrored, so the entries of a range stand in exactly reversed
                // order and one reversal restores them. Reversing the whole table at once would
                // swap the ranges too.
                std::reverse(seen.begin() + static_cast<std::ptrdiff_t>(at),
                             seen.begin() + static_cast<std::ptrdiff_t>(at + n));
                at += n;
            }
        }
        return seen;
    };
    // Sized before the threads start. Each thread writes to its own table, so the vector needs no
    // lock and does not move.
    std::vector<table> seen(4);
    std::vector<std::thread> askers;
    // Odd threads ask backwards, so the threads meet the shapes in different orders and any of
    // them may be the first to ask for a given one.
    for (std::size_t t = 0; t < seen.size(); ++t)
        askers.emplace_back([&, t] { seen[t] = ask_all(t % 2 == 1); });
    // The tables may be read only after the threads have finished.
    for (std::thread& t : askers) t.join();
    // The tables hold addresses, so equality means the same vectors and not merely equal dims.
    for (std::size_t t = 1; t < seen.size(); ++t) EXPECT_EQ(seen[t], seen[0]) << "thread " << t;

    std::size_t at = 0;
    for (const range& r : shared)
        for (long i = r.rows_from; i < r.rows_to; ++i)
            for (long j = r.cols_from; j < r.cols_to; ++j, ++at) {
                // at runs in the same order in which ask_all collected the addresses, so the entry
                // belongs to the shape i x j.
                const dims_t* shape = seen[0][at];
                ASSERT_NE(shape, nullptr) << i << "x" << j;
                EXPECT_EQ(*shape, (dims_t{i, j})) << i << "x" << j;
                EXPECT_EQ(internal::shared_shape(dims_t{i, j}), shape) << i << "x" << j;
                {
                    matrix<double> m(dims_t{i, j});
                    // Leaving the shape and coming back would show a resize that wrote new dims
                    // into the shared vector instead of giving it up.
                    m.resize(dims_t{i + 20, j + 20});
                    m.resize(dims_t{i, j});
                }
                EXPECT_EQ(*shape, (dims_t{i, j})) << i << "x" << j << " after an array of it";
            }

    // Shapes just outside the ranges, with an extent equal to an exclusive bound, then a negative
    // extent and a third dim. They have no shared vector, so the answer is null.
    const dims_t apart[] = {{2, internal::k_shared_side}, {internal::k_shared_side, 2},
                            {0, internal::k_shared_extent}, {internal::k_shared_extent, 1},
                            {-1, 3}, {1, 2, 3}};
    for (const dims_t& dims : apart) EXPECT_EQ(internal::shared_shape(dims), nullptr) << dims.size();
}
