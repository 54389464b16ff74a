// uniquetol: distinct values, or rows, within a tolerance. A (single data as
// double) is ordered by the row sorter, A(:) as one column without 'ByRows';
// then one walk opens a cluster at each unassigned anchor and takes into it
// the unassigned rows within tolerance of the anchor on every column. The
// sorted first column bounds every anchor's window, so each walk looks only at
// the rows that could still be within tolerance.
#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <complex>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../message.hpp"
#include "../sort/row_sorter.hpp"
#include "../sort/stable_order.hpp"
#include "../unique/unique.hpp"
#include "tolerance_options.hpp"

namespace zelv::internal {

const char* const k_uniquetol_help =
    "\n"
    "uniquetol 容差内的唯一值。\n"
    "\n"
    "    C = uniquetol(A) 返回 A 中在容差范围内互不相同的值，按升序排列。A 必须为单精度或双精度的实数满矩阵。\n"
    "        默认容差 tol 单精度为 1e-6，双精度为 1e-12；tol 相对于 max(abs(A(:)))（只计有限值）。\n"
    "        值 v 与所在组的起始值 u 满足 abs(u-v) <= tol*max(abs(A(:))) 时归入该组；\n"
    "        组内的值都与起始值比较，而不是与相邻的值比较。\n"
    "    C = uniquetol(A,tol) 指定容差。\n"
    "    C = uniquetol(...,occurrence) occurrence 为 'lowest'（默认）或 'highest'：\n"
    "        'lowest' 从最小值开始分组，每组取最小的值；'highest' 从最大值开始，每组取最大的值。\n"
    "    [C,IA,IC] = uniquetol(...) 还返回 IA 和 IC，使 C = A(IA)，A(:) 与 C(IC) 在容差内相同。\n"
    "\n"
    "    名称-值对组：\n"
    "    'DataScale'         数据的缩放比例，标量，或使用 'ByRows' 时每列一个值；容差为 tol*DataScale。\n"
    "                        Inf 表示忽略该列。默认 max(abs(A(:)))。\n"
    "    'ByRows'            为 true 时把 A 的每一行视为一项（默认 false）。含 NaN 的行各自成组。\n"
    "    'OutputAllIndices'  为 true 时 IA 为元胞数组，每个元素列出一组的全部索引（默认 false）。\n"
    "    'PreserveRange'     为 true 时 C 保留 A 的最小值和最大值（默认 false）。\n"
    "\n"
    "示例：\n"
    "    A = [1 1.5 2;1.01 1.51 2.01;4 6 8];\n"
    "    [C,IA,IC] = uniquetol(A,0.1)\n"
    "    C = uniquetol(A,0.1,'ByRows',true)\n";

namespace {

using inputs = std::vector<std::shared_ptr<const za_obj>>;
using outputs = std::vector<std::shared_ptr<za_obj>>;
using tolerance::option_map;
using tolerance::is_floating;
using tolerance::is_prefix_of;
using tolerance::lowered;
using tolerance::read_flag;

// Checks the type of A and collects the options given after it. Flags are stored as numbers, while
// DataScale is stored as the position of its value. The tol argument is left to column_tolerances.
option_map parse_uniquetol_options(const inputs& in) {
    option_map options;
    if (!is_floating(in[0]->type())) msg::arg_error("第一个参数必须为单精度或双精度类型的实数满矩阵。");
    const long count = static_cast<long>(in.size());
    if (count == 1) return options;
    // The occurrence word can stand second, when tol is omitted, or third, after tol. candidate is
    // the first text argument among those two places.
    long candidate = -1, p = 3;
    if (is_text_scalar(*in[1]))
        candidate = 1;
    else if (count >= 3 && is_text_scalar(*in[2]))
        candidate = 2;
    if (candidate > 0) {
        const std::string word = lowered(*in[static_cast<std::size_t>(candidate)]);
        const bool highest = is_prefix_of(word, "highest");
        options.emplace("highest", highest ? 1.0 : 0.0);
        // Text that is no occurrence word is already an option name, so parsing starts at it.
        // (A,0.1,'high') has candidate 2 and starts at 3; (A,'ByRows',true) has candidate 1 and
        // starts at 1.
        p = highest || is_prefix_of(word, "lowest") ? candidate + 1 : candidate;
    }
    // Names and values alternate, so p stands on a name in each round.
    for (; p < count; p += 2) {
        const za_obj& name = *in[static_cast<std::size_t>(p)];
        if (!is_text_scalar(name)) msg::arg_error("指定了未知选项。");
        const std::string word = lowered(name);
        if (is_prefix_of(word, "datascale")) {
            if (p + 1 >= count) msg::arg_error("参数 'DataScale' 指定后，下一个参数必须为数值型参数。");
            if (!is_floating(in[static_cast<std::size_t>(p + 1)]->type()))
                msg::arg_error("'DataScale' 值必须为单精度或双精度类型的正数标量或向量。");
            // The position is kept because the value may be a vector, which the map of doubles
            // cannot hold. As with the flags, emplace lets the first occurrence win.
            options.emplace("DataScale", static_cast<double>(p + 1));
        } else if (is_prefix_of(word, "byrows")) {
            if (in[0]->payload<matrix_base>().ndims() > 2) msg::arg_error("使用 ByRows 选项时，输入矩阵限定为二维矩阵。");
            read_flag(in, p, "ByRows", options);
        } else if (is_prefix_of(word, "outputallindices")) {
            read_flag(in, p, "OutputAllIndices", options);
        } else if (is_prefix_of(word, "preserverange")) {
            read_flag(in, p, "PreserveRange", options);
        } else {
            msg::arg_error(
                "指定了未知选项，[名称-值]对组只能指定为如下：DataScale, ByRows, OutputAllIndices, PreserveRange。");
        }
    }
    return options;
}

// "Next unassigned index" in one direction, with path halving.
class unassigned_links {
public:
    // A slot linked to itself is unassigned. The two extra slots are never taken, so a search in
    // either direction ends at -1 or n at the latest.
    explicit unassigned_links(long n) : link_(static_cast<std::size_t>(n + 2)) {
        for (long i = 0; i < n + 2; ++i) link_[static_cast<std::size_t>(i)] = i;
    }
    // Slots are i + 1 so that -1 and n are sentinels.
    long find(long i) const {
        // Follows links to the next free index and shortens the path on the way. With n = 3 and
        // indices 0 and 1 taken upwards, find(0) relinks slot 1 from 2 to 3 and returns index 2.
        long s = i + 1;
        while (link_[static_cast<std::size_t>(s)] != s) {
            link_[static_cast<std::size_t>(s)] = link_[static_cast<std::size_t>(link_[static_cast<std::size_t>(s)])];
            s = link_[static_cast<std::size_t>(s)];
        }
        return s - 1;
    }
    // One object must be used with a single step direction, since mixed steps could link two slots
    // to each other and keep find from ending.
    void take(long i, long step) { link_[static_cast<std::size_t>(i + 1)] = i + 1 + step; }

private:
    // Mutable because find shortens paths while being const; the answers it gives do not change.
    mutable std::vector<long> link_;
};

// highest reverses the walk, preserve swaps in one extreme row, and all_indices turns IA into a
// cell array. row_vector matters only without by_rows, where it makes C a row.
struct cluster_flags {
    bool highest, all_indices, preserve, row_vector, by_rows;
};

// Clusters the rows of d (r x c) and writes C, IA and IC.
void uniquetol_clusters(const matrix<double>& d, const std::vector<double>& tol, const cluster_flags& f,
                        outputs& out) {
    // Row indices below are places in sorted order, and order[i] leads back to the row of A. Only
    // the index outputs need that translation, as C is copied from the sorted data.
    const long r = d.rows(), c = d.cols();
    const double* a = d.data();
    std::vector<long> order;
    if (c == 1) {
        order = sorting::stable_order<double, sorting::value_order<double, true>>(a, r);
    } else {
        const std::vector<long> keys = sorting::all_columns_ascending(c);
        sorting::row_sorter<double, sorting::real_row_order<double>>(d, keys, 0).order(order);
    }
    // The sorted rows, so that the walk reads them in order.
    std::vector<double> sorted(static_cast<std::size_t>(r * c));
    for (long k = 0; k < c; ++k)
        for (long i = 0; i < r; ++i)
            sorted[static_cast<std::size_t>(i + k * r)] = a[order[static_cast<std::size_t>(i)] + k * r];
    const auto at = [&](long i, long k) { return sorted[static_cast<std::size_t>(i + k * r)]; };

    // NaN rows are marked up front because the by-rows test in separated would not reject them: t
    // < NaN is false, so a NaN would look like a match.
    std::vector<char> has_nan(static_cast<std::size_t>(r), 0);
    for (long i = 0; i < r; ++i)
        for (long k = 0; k < c && !has_nan[static_cast<std::size_t>(i)]; ++k)
            has_nan[static_cast<std::size_t>(i)] = std::isnan(at(i, k));
    // Equal values (two infinities too) differ by 0. For elements a NaN tolerance keeps every
    // element apart; for rows neither it nor an infinite one separates.
    const bool by_rows = f.by_rows;
    const auto separated = [by_rows](double x, double y, double t) {
        // The equality test comes first because Inf - Inf is NaN, not 0.
        const double diff = x == y ? 0.0 : std::fabs(x - y);
        if (!by_rows) return !(t >= diff);
        return t != std::numeric_limits<double>::infinity() && t < diff;
    };
    // Measures against the anchor, so clusters do not chain: with tolerance 0.1, the values 1,
    // 1.08 and 1.16 give {1, 1.08} and {1.16}.
    const auto within = [&](long x, long anchor) {
        for (long k = 0; k < c; ++k)
            if (separated(at(x, k), at(anchor, k), tol[static_cast<std::size_t>(k)])) return false;
        return true;
    };
    // Beyond the first column's tolerance no later row in the scan can be within tolerance.
    const double t0 = c > 0 ? tol[0] : std::numeric_limits<double>::infinity();
    // An element scan can stop early even with an infinite or NaN tolerance. For rows, such a
    // first-column tolerance separates nothing, so distance in that column says nothing about the
    // rows further on and the scan must continue.
    const bool bounded = c > 0 && (!by_rows || (t0 != std::numeric_limits<double>::infinity() && !std::isnan(t0)));

    std::vector<long> cluster_of(static_cast<std::size_t>(r));
    std::vector<long> anchors, last_taken;
    unassigned_links links(r);
    const long step = f.highest ? -1 : 1;
    // Adds a row to the newest cluster, so anchors and last_taken must have been extended before
    // the first call for that cluster.
    const auto assign = [&](long i) {
        cluster_of[static_cast<std::size_t>(i)] = static_cast<long>(anchors.size()) - 1;
        last_taken.back() = i;
        links.take(i, step);
    };
    // Goes up from the smallest row, or down from the largest for 'highest'. Each row ends up in
    // exactly one cluster: it is either taken by an earlier anchor or becomes an anchor itself.
    for (long s = 0; s < r; ++s) {
        const long anchor = f.highest ? r - 1 - s : s;
        // find returns another index when this row was already taken.
        if (links.find(anchor) != anchor) continue;
        anchors.push_back(anchor);
        last_taken.push_back(anchor);
        assign(anchor);
        // A row with a NaN stays alone in its cluster, so there is nothing to scan for.
        if (has_nan[static_cast<std::size_t>(anchor)]) continue;
        // Jumps over rows taken by earlier anchors and leaves the loop at a sentinel, -1 or r.
        for (long x = links.find(anchor + step); x >= 0 && x < r; x = links.find(x + step)) {
            // Distance in the first column only grows along the scan, so the first row too far
            // away ends it. The break on NaN likewise relies on the sort keeping first-column NaNs
            // together at one end.
            if (std::isnan(at(x, 0)) || (bounded && separated(at(x, 0), at(anchor, 0), t0))) break;
            // A mismatch in a later column skips the row without ending the scan. With tolerance
            // 0.1 per column, the rows [1 5], [1 9], [1.05 5] give one cluster of the first and
            // third row, and the second becomes an anchor later.
            if (!has_nan[static_cast<std::size_t>(x)] && within(x, anchor)) assign(x);
        }
    }

    // Output order: ascending values (creation order, reversed for 'highest').
    const long u = static_cast<long>(anchors.size());
    // With 3 clusters and 'highest', cluster 0 holds the largest values and goes to slot 2.
    const auto slot = [&](long cluster) { return f.highest ? u - 1 - cluster : cluster; };
    std::vector<long> rep(static_cast<std::size_t>(u)), ia_row(static_cast<std::size_t>(u));
    for (long g = 0; g < u; ++g) {
        rep[static_cast<std::size_t>(slot(g))] = anchors[static_cast<std::size_t>(g)];
        ia_row[static_cast<std::size_t>(slot(g))] = anchors[static_cast<std::size_t>(g)];
    }
    // The extreme end of the walk (its last cluster, the last row taken) keeps the smallest
    // ('highest') or the largest ('lowest') row.
    if (f.preserve && u > 0) {
        const long j = f.highest ? 0 : u - 1;
        rep[static_cast<std::size_t>(j)] = last_taken.back();
        ia_row[static_cast<std::size_t>(j)] = last_taken.back();
    }

    // Elements form a single column, so the 1 x u shape holds all of C.
    const bool as_row = !f.by_rows && f.row_vector;
    auto cv = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(as_row ? 1 : u, as_row ? u : c));
    double* cd = cv->payload<matrix<double>>().data();
    if (as_row) {
        for (long j = 0; j < u; ++j) cd[j] = at(rep[static_cast<std::size_t>(j)], 0);
    } else {
        for (long k = 0; k < c; ++k)
            for (long j = 0; j < u; ++j) cd[j + k * u] = at(rep[static_cast<std::size_t>(j)], k);
    }
    out[0] = std::move(cv);
    if (out.size() >= 2) {
        // The lists cover whole clusters, so they do not depend on which row represents a cluster
        // in C.
        if (f.all_indices) {
            std::vector<std::vector<double>> members(static_cast<std::size_t>(u));
            for (long i = 0; i < r; ++i)
                members[static_cast<std::size_t>(slot(cluster_of[static_cast<std::size_t>(i)]))].push_back(
                    static_cast<double>(order[static_cast<std::size_t>(i)] + 1));
            auto cell = std::make_shared<za_obj>(ZA_CELL, new cell_array(u, 1));
            for (long j = 0; j < u; ++j) {
                std::vector<double>& m = members[static_cast<std::size_t>(j)];
                // Members were gathered in value order, not position order: 1.05 at position 1 and
                // 1 at position 2 in one cluster arrive as 2, 1 and must become 1, 2.
                std::sort(m.begin(), m.end());
                auto column = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(static_cast<long>(m.size()), 1));
                std::copy(m.begin(), m.end(), column->payload<matrix<double>>().data());
                cell->payload<cell_array>().data().data()[j] = std::move(column);
            }
            out[1] = std::move(cell);
        } else {
            // IA is a column even when C is a row.
            auto ia = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(u, 1));
            double* iad = ia->payload<matrix<double>>().data();
            for (long j = 0; j < u; ++j)
                iad[j] = static_cast<double>(order[static_cast<std::size_t>(ia_row[static_cast<std::size_t>(j)])] + 1);
            out[1] = std::move(ia);
        }
    }
    if (out.size() >= 3) {
        auto ic = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(r, 1));
        double* icd = ic->payload<matrix<double>>().data();
        // Written through order, so entry p of IC belongs to row p of A, or to element p of A(:),
        // and holds the one-based place of its cluster in C.
        for (long i = 0; i < r; ++i)
            icd[order[static_cast<std::size_t>(i)]] =
                static_cast<double>(slot(cluster_of[static_cast<std::size_t>(i)]) + 1);
        out[2] = std::move(ic);
    }
}

}  // namespace

// Prepares the data, the flags and the tolerances for uniquetol_clusters. Clustering is done in
// double for both input types.
void builtin_uniquetol(inputs& in, outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 8) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 3) msg::core_arg_error("输出参数过多。");
    option_map options = parse_uniquetol_options(in);
    const matrix_base& shape = in[0]->payload<matrix_base>();
    cluster_flags f{};
    // Taken from the input itself, because d is reshaped to a column below and no longer shows the
    // original shape.
    f.row_vector = shape.ndims() == 2 && shape.rows() == 1 && shape.cols() >= 1;
    // Options that were not given read as 0, which makes 'lowest' the default and leaves the other
    // flags off.
    const double by_rows = options["ByRows"];
    f.by_rows = by_rows != 0;
    f.highest = options["highest"] != 0;
    f.preserve = options["PreserveRange"] != 0;
    f.all_indices = options["OutputAllIndices"] != 0;
    const bool single = in[0]->type() == ZA_SINGLE;
    const std::shared_ptr<const za_obj> data = single ? matrix_numeric_cast<ZA_DOUBLE>(in[0]) : in[0];
    matrix<double> d = data->payload<matrix<double>>().contiguous();
    // Must precede column_tolerances, which returns one tolerance per column of d; elements then
    // get exactly one.
    if (!f.by_rows) d.reshape(d.size(), 1);
    // The default scale spans all of A even for rows: with a largest magnitude of 8 and tol 0.1,
    // each column gets 0.8.
    const std::vector<double> tol = tolerance::column_tolerances(in, 1, d.cols(), tolerance::max_abs_scale(d.data(), d.size()),
                                                                 options, single);
    uniquetol_clusters(d, tol, f, out);
    // Only C returns to the input's type; IA and IC hold indices and stay double.
    if (single) out[0] = matrix_numeric_cast<ZA_SINGLE>(out[0]);
}

}  // namespace zelv::internal
