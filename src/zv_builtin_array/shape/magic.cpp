// magic: odd, doubly even and singly even constructions.
#include <stdexcept>
#include <utility>

#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "element_kinds.hpp"
#include "shape_builtins.hpp"

namespace zelv::internal {

// Builds an n-by-n magic square for n of 3 or more, with one construction each for odd n,
// multiples of 4 and the remaining even n. builtin_magic validates n, allocates and clears the
// matrix, and lets the chosen helper fill it in place.
const char* const k_magic_help =
    "\n"
    "magic 创建幻方矩阵。\n"
    "\n"
    "    M = magic(n) 返回由 1 到 n^2 的整数构成的 n×n 矩阵，其每行、每列和两条对角线上的\n"
    "    元素之和都相等。n 必须是大于或等于 3 的整数。\n"
    "\n"
    "示例：\n"
    "    magic(4)\n";

namespace {

long wrap_index(long v, long n) { return ((v % n) + n) % n; }

// Starts in the middle of the top row and moves up and left with wraparound, or one row down if
// that cell is taken. Zero marks a free cell, so the matrix must arrive cleared. For n = 3 the
// rows are 6 1 8, 7 5 3 and 2 9 4.
void magic_odd(matrix<double>& m, long n) {
    long r = 0, c = (n - 1) / 2;
    m(r, c) = 1;
    for (long v = 2; v <= n * n; ++v) {
        const long ur = wrap_index(r - 1, n), uc = wrap_index(c - 1, n);
        if (m(ur, uc) == 0) {
            r = ur;
            c = uc;
        } else {
            r = wrap_index(r + 1, n);
        }
        m(r, c) = static_cast<double>(v);
    }
}

void magic_doubly_even(matrix<double>& m, long n) {
    for (long r = 0; r < n; ++r)
        for (long c = 0; c < n; ++c) m(r, c) = static_cast<double>(r * n + c + 1);
    // Numbers run row by row; then the middle half of the columns is flipped vertically and the
    // middle half of the rows horizontally. For n = 4 the first row becomes 1 14 15 4, with sum
    // 34.
    for (long c = n / 4; c < 3 * n / 4; ++c)
        for (long r = 0; r < n / 2; ++r) std::swap(m(r, c), m(n - 1 - r, c));
    for (long r = n / 4; r < 3 * n / 4; ++r)
        for (long c = 0; c < n / 2; ++c) std::swap(m(r, c), m(r, n - 1 - c));
}

void magic_singly_even(matrix<double>& mat, long n) {
    const long m = n / 2, k = (n - 2) / 4;
    // Odd square of order m in the top-left quadrant: up and right, down after every m numbers.
    long r = 0, c = (m - 1) / 2;
    mat(r, c) = 1;
    for (long v = 2; v <= m * m; ++v) {
        if ((v - 1) % m != 0) {
            r = wrap_index(r - 1, m);
            c = wrap_index(c + 1, m);
        } else {
            // No wrap is needed: of the m runs of m numbers, only the last one ends in row m - 1.
            r = r + 1;
        }
        mat(r, c) = static_cast<double>(v);
    }
    const double mm = static_cast<double>(m * m);
    for (long i = 0; i < m; ++i)
        for (long j = 0; j < m; ++j) {
            const double a = mat(i, j);
            mat(i, j + m) = a + 2 * mm;
            mat(i + m, j) = a + 3 * mm;
            mat(i + m, j + m) = a + mm;
        }
    // The columns already add up, but the rows don't. For n = 6 the top rows sum to 84 and the
    // bottom ones to 138; one swap per row moves 27 and makes both 111.
    for (long i = 0; i < m; ++i) {
        const long first = i == k ? k : 0;
        for (long j = first; j < first + k; ++j) std::swap(mat(i, j), mat(i + m, j));
    }
    // For n = 10 the left swaps raise a top row from 380 to 530, and swapping column 7 takes off
    // 25 to reach 505.
    if (m >= 5)
        for (long i = 0; i < m; ++i)
            for (long j = m + 2; j <= m + k; ++j) std::swap(mat(i, j), mat(i + m, j));
}

}  // namespace

void builtin_magic(shape_inputs& in, shape_outputs& out) {
    if (in.size() != 1 || out.size() != 1) msg::arg_error("输入参数或输出参数数目不对");
    long n = 0;
    try {
        n = in[0]->as_int();
    } catch (const std::invalid_argument&) {
        msg::arg_error("矩阵的阶数应指定为大于或等于 3 的整数");
    }
    if (n <= 2) throw std::runtime_error(msg::text("矩阵的阶数应指定为大于或等于 3 的整数"));
    shape::checked_multiply(n, n);
    auto* m = new matrix<double>(n, n);
    auto result = std::make_shared<za_obj>(ZA_DOUBLE, m);
    double* p = m->data();
    for (long i = 0, e = n * n; i < e; ++i) p[i] = 0;
    if (n % 4 == 0)
        magic_doubly_even(*m, n);
    else if (n % 2 == 0)
        magic_singly_even(*m, n);
    else
        magic_odd(*m, n);
    out[0] = std::move(result);
}

}  // namespace zelv::internal
