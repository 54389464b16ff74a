// ismembertol: membership within a tolerance. B is sorted once (by rows: in the row
// sorter's order); the elements of B within tolerance of a value form one run of the
// sorted values, and LocB is the run's first element, the smallest value of B within
// tolerance. Elementwise, A is sorted too and one sweep moves the run's two ends; by
// rows, two binary searches find the run of the first column, which bounds the rows that
// are compared column by column.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../message.hpp"
#include "../sort/row_sorter.hpp"
#include "../sort/stable_order.hpp"
#include "../uniquetol/tolerance_options.hpp"
#include "ismember.hpp"

namespace zelv::internal {

const char* const k_ismembertol_help =
    "\n"
    "ismembertol 容差范围内的集合成员。\n"
    "\n"
    "    LIA = ismembertol(A,B) A 的元素与 B 的某个元素相差不超过容差时为 true。A 和 B 必须为单精度\n"
    "        或双精度的实数满矩阵。默认容差 tol 单精度为 1e-6，双精度为 1e-12，\n"
    "        相对于 max(max(abs(A(:))),max(abs(B(:))))（只计有限值）。相等的值总是成员。\n"
    "    LIA = ismembertol(A,B,tol) 指定容差。\n"
    "    [LIA,LocB] = ismembertol(...) 还返回 LocB：容差内 B 的最小元素的索引，不是成员时为 0。\n"
    "\n"
    "    名称-值对组：\n"
    "    'DataScale'         数据的缩放比例，标量，或使用 'ByRows' 时每列一个值；容差为 tol*DataScale。\n"
    "                        Inf 表示忽略该列。\n"
    "    'ByRows'            为 true 时把 A 和 B 的每一行视为一项（默认 false）。\n"
    "    'OutputAllIndices'  为 true 时 LocB 为元胞数组，列出容差内 B 的全部索引（默认 false）。\n"
    "\n"
    "示例：\n"
    "    [LIA,LocB] = ismembertol([1 2 3],[3+1e-13 1])\n"
    "    LIA = ismembertol([1 5;2 7],[1.05 5],0.1,'ByRows',true)\n";

namespace {

using tolerance::option_map;

option_map parse_ismembertol_options(const member_inputs& in) {
    if (!tolerance::is_floating(in[0]->type())) msg::arg_error("第一个参数必须为单精度或双精度类型的实数满矩阵。");
    if (!tolerance::is_floating(in[1]->type())) msg::arg_error("第二个参数必须为单精度或双精度类型的实数满矩阵。");
    option_map options;
    const long count = static_cast<long>(in.size());
    if (count < 3) return options;
    for (long t = is_text_scalar(*in[2]) ? 2 : 3; t < count; t += 2) {
        const za_obj& name = *in[static_cast<std::size_t>(t)];
        if (!is_text_scalar(name)) msg::arg_error("指定了未知选项。");
        const std::string word = tolerance::lowered(name);
        if (tolerance::is_prefix_of(word, "datascale")) {
            if (t + 1 >= count) msg::arg_error("参数 'DataScale' 指定后，下一个参数必须为数值型参数。");
            if (!tolerance::is_floating(in[static_cast<std::size_t>(t + 1)]->type()))
                msg::arg_error("'DataScale' 值必须为单精度或双精度类型的正数标量或向量。");
            options.emplace("DataScale", static_cast<double>(t + 1));
        } else if (tolerance::is_prefix_of(word, "byrows")) {
            if (in[0]->payload<matrix_base>().ndims() > 2 || in[1]->payload<matrix_base>().ndims() > 2)
                msg::arg_error("使用 ByRows 选项时，输入矩阵限定为二维矩阵。");
            tolerance::read_flag(in, t, "ByRows", options);
        } else if (tolerance::is_prefix_of(word, "outputallindices")) {
            tolerance::read_flag(in, t, "OutputAllIndices", options);
        } else {
            msg::arg_error("指定了未知选项，[名称-值]对组只能指定为如下：DataScale, ByRows, OutputAllIndices。");
        }
    }
    return options;
}

// Equal values always match; otherwise the difference must be within the tolerance (a NaN
// difference never is).
inline bool within(double x, double y, double tol) { return x == y || std::fabs(x - y) <= tol; }

// The run [first, last) of sorted values s[0, n) (no NaN) within tol of a.
struct run {
    long first, last;
};
inline run tolerance_run(const double* s, long n, double a, double tol) {
    if (std::isnan(a)) return {0, 0};
    const double* lo = std::partition_point(s, s + n, [&](double b) { return b < a && !within(a, b, tol); });
    const double* hi = std::partition_point(lo, s + n, [&](double b) { return !(b > a && !within(a, b, tol)); });
    return {static_cast<long>(lo - s), static_cast<long>(hi - s)};
}

struct search_outputs {
    bool* lia;
    double* locb;            // LocB, or null
    std::vector<double>* all;  // every matching position per element, or null
};

// The outputs: LIA of dims, then LocB, or with all the lists (filled by the search) as a cell.
class tol_outputs {
public:
    tol_outputs(member_outputs& out, const std::vector<long>& dims, bool output_all, bool b_empty) : out_(out) {
        lia_ = std::make_shared<za_obj>(ZA_LOGICAL, new matrix<bool>(dims));
        auto& l = lia_->payload<matrix<bool>>();
        std::fill(l.data(), l.data() + l.size(), false);
        count_ = l.size();
        // Without elements on either side LocB is a plain double array.
        all_ = out.size() >= 2 && output_all && !b_empty && count_ > 0;
        if (out.size() >= 2 && !all_) {
            locb_ = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(dims));
            auto& m = locb_->payload<matrix<double>>();
            std::fill(m.data(), m.data() + m.size(), 0.0);
        }
        if (all_) {
            lists_.resize(static_cast<std::size_t>(count_));
            cell_ = std::make_shared<za_obj>(ZA_CELL, new cell_array(dims));
        }
    }
    search_outputs targets() {
        return {lia_->payload<matrix<bool>>().data(), locb_ ? locb_->payload<matrix<double>>().data() : nullptr,
                all_ ? lists_.data() : nullptr};
    }
    // Lists ascending, as rows when row is set; [0] for an element without a match.
    void finish(bool row) {
        out_[0] = lia_;
        if (out_.size() < 2) return;
        if (!all_) {
            out_[1] = locb_;
            return;
        }
        auto& cells = cell_->payload<cell_array>().data();
        for (long k = 0; k < count_; ++k) {
            std::vector<double>& v = lists_[static_cast<std::size_t>(k)];
            std::sort(v.begin(), v.end());
            if (v.empty()) v.push_back(0.0);
            const long n = static_cast<long>(v.size());
            auto list = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(row ? 1 : n, row ? n : 1));
            std::copy(v.begin(), v.end(), list->payload<matrix<double>>().data());
            cells.data()[k] = std::move(list);
        }
        out_[1] = cell_;
    }

private:
    member_outputs& out_;
    std::shared_ptr<za_obj> lia_, locb_, cell_;
    std::vector<std::vector<double>> lists_;
    long count_ = 0;
    bool all_ = false;
};

// A's values are visited in ascending order, so both ends of the run only move forwards.
void search_elements(const matrix<double>& a, const matrix<double>& b, double tol, search_outputs r) {
    using ascending = sorting::value_order<double, true>;
    const long nb = b.size();
    const std::vector<long> order = sorting::stable_order<double, ascending>(b.data(), nb);
    std::vector<double> s;
    s.reserve(static_cast<std::size_t>(nb));
    for (long p : order) {
        if (std::isnan(b.data()[p])) break;
        s.push_back(b.data()[p]);
    }
    const long n = static_cast<long>(s.size());
    long lo = 0, hi = 0;
    for (long k : sorting::stable_order<double, ascending>(a.data(), a.size())) {
        const double x = a.data()[k];
        if (std::isnan(x)) break;
        while (lo < n && s[static_cast<std::size_t>(lo)] < x && !within(x, s[static_cast<std::size_t>(lo)], tol)) ++lo;
        hi = std::max(hi, lo);
        while (hi < n && !(s[static_cast<std::size_t>(hi)] > x && !within(x, s[static_cast<std::size_t>(hi)], tol))) ++hi;
        if (lo == hi) continue;
        r.lia[k] = true;
        if (r.locb) r.locb[k] = static_cast<double>(order[static_cast<std::size_t>(lo)] + 1);
        if (r.all)
            for (long i = lo; i < hi; ++i) r.all[k].push_back(static_cast<double>(order[static_cast<std::size_t>(i)] + 1));
    }
}

void search_rows(const matrix<double>& a, const matrix<double>& b, const std::vector<double>& tol,
                 search_outputs r) {
    const long ra = a.rows(), rb = b.rows(), c = a.cols();
    std::vector<long> order;
    sorting::row_sorter<double, sorting::real_row_order<double>>(b, sorting::all_columns_ascending(c), 0).order(order);
    constexpr double inf = std::numeric_limits<double>::infinity();
    // A column with an infinite tolerance is left out; any other separates two rows where
    // their values differ by more than it, or by NaN.
    const auto separated = [&](double x, double y, long j) {
        const double t = tol[static_cast<std::size_t>(j)];
        return t != inf && !within(x, y, t);
    };
    std::vector<double> first;
    long n = rb;
    const bool bounded = c > 0 && tol[0] != inf;
    if (bounded) {
        for (long p : order) {
            if (std::isnan(b(p, 0))) break;
            first.push_back(b(p, 0));
        }
        n = static_cast<long>(first.size());
    }
    for (long i = 0; i < ra; ++i) {
        const run w = bounded ? tolerance_run(first.data(), n, a(i, 0), tol[0]) : run{0, rb};
        for (long m = w.first; m < w.last; ++m) {
            const long p = order[static_cast<std::size_t>(m)];
            bool match = true;
            for (long j = 0; j < c && match; ++j) match = !separated(a(i, j), b(p, j), j);
            if (!match) continue;
            if (!r.lia[i] && r.locb) r.locb[i] = static_cast<double>(p + 1);
            r.lia[i] = true;
            if (!r.all) break;
            r.all[i].push_back(static_cast<double>(p + 1));
        }
    }
}

}  // namespace

void builtin_ismembertol(member_inputs& in, member_outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in.size() > 9) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    member_inputs args(in);
    option_map options = parse_ismembertol_options(args);
    const bool by_rows = options["ByRows"] != 0;
    const bool output_all = options["OutputAllIndices"] != 0;
    const matrix_base& shape = args[0]->payload<matrix_base>();
    const bool is_row = shape.ndims() == 2 && shape.rows() == 1 && shape.cols() >= 1;
    const bool single = args[0]->type() == ZA_SINGLE || args[1]->type() == ZA_SINGLE;
    if (single)
        for (std::size_t k = 0; k < 2; ++k) args[k] = matrix_numeric_cast<ZA_DOUBLE>(args[k]);
    const matrix<double> a = args[0]->payload<matrix<double>>().contiguous();
    const matrix<double> b = args[1]->payload<matrix<double>>().contiguous();
    const double scale =
        std::max(tolerance::max_abs_scale(a.data(), a.size()), tolerance::max_abs_scale(b.data(), b.size()));
    const std::vector<double> tol =
        tolerance::column_tolerances(args, 2, std::max(a.cols(), 1L), scale, options, single);
    if (by_rows && a.cols() != b.cols()) msg::arg_error("输入 A 和 B 必须具有相同的列数。");

    const std::vector<long> dims = by_rows ? std::vector<long>{a.rows(), 1} : a.dim_vec();
    tol_outputs results(out, dims, output_all, b.size() == 0);
    if (a.size() > 0 && b.size() > 0) {
        if (by_rows)
            search_rows(a, b, tol, results.targets());
        else
            search_elements(a, b, tol[0], results.targets());
    }
    results.finish(is_row && !by_rows);
}

}  // namespace zelv::internal
