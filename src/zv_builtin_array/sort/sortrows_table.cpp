// sortrows of tables and timetables: one permutation of the table's rows is
// refined variable by variable (each variable's columns sorted by the row
// sorter of its type, straight through the table's row numbers), the runs a
// variable leaves tied queued for the next; the rows are taken once at the end.
#include <complex>
#include <deque>
#include <string>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../index/block.hpp"
#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "sortrows.hpp"
#include "sortrows_kernels.hpp"

namespace zelv::internal {

namespace {

using sorting::key_run;

template <class P>
bool has_variable(const P& t, const std::string& name) {
    for (const std::string& n : t.col_names())
        if (n == name) return true;
    return false;
}

// Numbers go to the shared column parser; any other second argument must be text and is read as
// names. A direction therefore cannot directly follow the table: 'descend' in that place is looked
// up as a variable.
template <class P>
bool tabular_keys(const P& t, bool timetable, const row_inputs& in, std::vector<long>& keys) {
    if (in.size() < 2) return false;
    const int at = in[1]->type();
    if ((at >= ZA_INT8 && at <= ZA_COMPLEX_SINGLE) || at == ZA_SPARSE_DOUBLE || at == ZA_SPARSE_SINGLE)
        return sortrows_column_list(in, keys);
    std::vector<std::string> texts;
    try {
        as_string_vector(texts, in[1], true);
    } catch (const std::exception&) {
        msg::arg_error("表变量下标必须为包含正实整数的数值数组、字符向量、字符串数组或字符向量元胞数组。");
    }
    // 'RowNames' selects the labels only when it stands alone; within a longer list it is looked
    // up like any variable name.
    if (texts.size() == 1 && texts[0] == "RowNames") {
        if (has_variable(t, "RowNames")) msg::arg_error("表变量名称与保留名称 'RowNames' 冲突。");
        if (timetable) msg::arg_error("第 1 个输入为时间表时，不支持此语法。");
        keys.push_back(0);
        return true;
    }
    // The name of the row dimension is tried before the variable names and, unlike 'RowNames',
    // also works for timetables.
    if (texts.size() == 1 && !t.dim_names().empty() && texts[0] == t.dim_names()[0]) {
        keys.push_back(0);
        return true;
    }
    const std::vector<std::string>& names = t.col_names();
    for (const std::string& text : texts) {
        long position = 0;
        while (position < static_cast<long>(names.size()) && names[static_cast<std::size_t>(position)] != text)
            ++position;
        if (position == static_cast<long>(names.size()))
            msg::arg_error("无法识别表变量名称 '%s'。", text.c_str());
        // Keys made from names are positive at this stage, since the direction is applied later,
        // so a plain comparison finds repeats. With variables a and b, the list b, a, b gives keys
        // [2 1].
        bool seen = false;
        for (long k : keys) seen = seen || k == position + 1;
        if (!seen) keys.push_back(position + 1);
    }
    return true;
}

// Finds the matrix behind a variable and hands it to sortrows_refine; datetime and duration go in
// as their stored doubles. Cells must have been converted before, as they end in the error branch.
void refine_variable(const std::shared_ptr<const za_obj>& v, int direction, int method, int placement,
                     std::vector<long>& perm, key_run run, std::deque<key_run>& queue, long variables) {
    const auto go = [&](const auto& m) { sortrows_refine(m, direction, method, placement, perm, run, queue, variables); };
    if (with_dense_type(v->type(), [&](auto tag) { go(v->payload<matrix<typename decltype(tag)::type>>()); })) return;
    switch (v->type()) {
        case ZA_STRING: return go(v->payload<matrix<std::string>>());
        case ZA_DATETIME: return go(v->payload<datetime>().data());
        case ZA_DURATION: return go(v->payload<duration>().data());
        default: msg::arg_error("表中变量必须为矩阵、持续时间数组、日期时间数组、元胞数组、表或时间表。");
    }
}

// The 1-based n x 1 double column serves twice: as the row subscript for taking rows and as the
// second output.
std::shared_ptr<za_obj> index_column(const std::vector<long>& perm) {
    auto* m = new matrix<double>(static_cast<long>(perm.size()), 1);
    for (std::size_t i = 0; i < perm.size(); ++i) m->data()[i] = static_cast<double>(perm[i] + 1);
    return std::make_shared<za_obj>(ZA_DOUBLE, m);
}

// Declared ahead because take_rows and take_tabular_rows call each other for tables nested inside
// tables.
std::shared_ptr<const za_obj> take_rows(const std::shared_ptr<const za_obj>& v, const std::shared_ptr<za_obj>& rows);

template <class P>
std::shared_ptr<const za_obj> take_tabular_rows(const std::shared_ptr<const za_obj>& t,
                                               const std::shared_ptr<za_obj>& rows) {
    const P& source = t->payload<P>();
    // Starting from a full copy carries over whatever is not replaced below; then each column, and
    // the labels if there are any, are put in the new row order.
    auto* copy = new P(source);
    auto value = std::make_shared<za_obj>(t->type(), copy);
    for (long i = 0; i < source.cols(); ++i) copy->set_column(i, take_rows(source.column(i), rows));
    const auto& labels = source.row_names();
    if (!labels.empty()) {
        const double* r = rows->payload<matrix<double>>().data();
        std::remove_cv_t<std::remove_reference_t<decltype(labels)>> taken(labels.size());
        // rows holds 1-based numbers, hence the - 1 into the label list.
        for (std::size_t i = 0; i < labels.size(); ++i) taken[i] = labels[static_cast<std::size_t>(r[i]) - 1];
        // Chosen at compile time, because each branch calls setters of its own tabular type.
        if constexpr (std::is_same_v<P, timetable>) {
            // The same kind of row times keeps its format and zone.
            if (source.is_row_names_datetime())
                copy->set_row_names_by_datetime(taken);
            else
                copy->set_row_names_by_duration(taken);
        } else {
            copy->row_names(taken);
        }
    }
    return value;
}

// v(rows, :, ...), the variable's trailing dimensions kept.
std::shared_ptr<const za_obj> take_rows(const std::shared_ptr<const za_obj>& v, const std::shared_ptr<za_obj>& rows) {
    if (v->type() == ZA_TABLE) return take_tabular_rows<table>(v, rows);
    if (v->type() == ZA_TIMETABLE) return take_tabular_rows<timetable>(v, rows);
    // Builds one subscript per dimension, the row numbers followed by a ':' for each further one.
    // A 4x2x3 variable is taken as v(rows,:,:), so variables that are not keys may have more than
    // two dimensions.
    const std::vector<long> dims = getDimVec(v);
    row_inputs in{v, rows};
    for (std::size_t d = 1; d < dims.size(); ++d) in.push_back(std::make_shared<const za_obj>(':'));
    row_outputs out{std::make_shared<za_obj>()};
    block(in, out);
    return out[0];
}

template <class P>
void sort_tabular(const std::shared_ptr<const za_obj>& t, const std::vector<long>& keys, bool labels_descend,
                  int method, int placement, bool options_default, row_outputs& out) {
    const P& tab = t->payload<P>();
    const long rows = tab.rows();
    std::vector<long> perm(static_cast<std::size_t>(rows));
    for (long r = 0; r < rows; ++r) perm[static_cast<std::size_t>(r)] = r;
    // Returns the table unsorted; perm still counts up from 0 at that point, so the index comes
    // out as 1 to n.
    const auto identity = [&]() {
        if (out.size() > 1) out[1] = index_column(perm);
        out[0] = std::make_shared<za_obj>(*t);
    };
    if (keys.empty()) return identity();
    // Checked here because neither sortrows_order nor sortrows_refine checks the method itself.
    if (method < 0 || method > 2) msg::arg_error("不支持的排序方式。");
    // Key 0 only occurs alone: the number parser refuses zero and the text parser returns right
    // after adding it, so looking at the first key is enough.
    if (keys[0] == 0) {
        const auto& labels = tab.row_names();
        if (labels.empty()) {
            write_io_flush(ZELV_IO_WARNING, msg::text("警告：输入表未包含行名称，将返回未排序的输入。\n"));
            return identity();
        }
        using L = std::remove_cv_t<std::remove_reference_t<decltype(labels[0])>>;
        // The labels are copied into a one-column matrix so that the ordinary row sorter can order
        // them. The direction comes from labels_descend, as key 0 has no sign.
        matrix<L> m(rows, 1);
        for (long r = 0; r < rows; ++r) m.data()[r] = labels[static_cast<std::size_t>(r)];
        const std::vector<long> label_key{labels_descend ? -1 : 1};
        perm = sortrows_order(m, label_key, method, placement);
    } else {
        const long variables = static_cast<long>(keys.size());
        // Starts with all rows under the first key. Each pass sorts one range by one variable and
        // may append smaller ranges for the next; being first in, first out, the queue finishes
        // one variable before the next begins. If the first key leaves positions 1 to 3 tied, {1,
        // 4, 1} follows, and rows outside it do not move again.
        std::deque<key_run> queue{{0, rows, 0}};
        while (!queue.empty()) {
            const key_run run = queue.front();
            queue.pop_front();
            const long key = keys[static_cast<std::size_t>(run.key_pos)];
            // A variable is fetched and checked only when a tied range reaches it, so a later key
            // that is never needed raises no error about its shape or type.
            std::shared_ptr<const za_obj> v = tab.column(std::labs(key) - 1);
            if (getDimVec(v).size() != 2) msg::arg_error("表中变量的维度超过二维。");
            if (v->type() == ZA_CELL) {
                if (!options_default) msg::arg_error("元胞数组仅支持一个输入参数。");
                v = sortrows_cell_to_array(v);
            }
            refine_variable(v, key < 0 ? -1 : 1, method, placement, perm, run, queue, variables);
        }
    }
    auto index = index_column(perm);
    // The data moves only once, after the permutation is final. index is moved into out[1] only
    // afterwards, since taking the rows still reads it.
    auto sorted = take_rows(t, index);
    if (out.size() > 1) out[1] = std::move(index);
    out[0] = std::make_shared<za_obj>(*sorted);
}

}  // namespace

// in[0] must be a table or a timetable, which the caller has checked: anything that is not a table
// is read as a timetable.
bool sortrows_table_keys(const row_inputs& in, std::vector<long>& keys) {
    if (in[0]->type() == ZA_TABLE) return tabular_keys(in[0]->payload<table>(), false, in, keys);
    return tabular_keys(in[0]->payload<timetable>(), true, in, keys);
}

void sortrows_tabular(const std::shared_ptr<const za_obj>& t, const std::vector<long>& keys, bool labels_descend,
                      int comparison_method, int missing_placement, bool options_default, row_outputs& out) {
    if (t->type() == ZA_TABLE)
        return sort_tabular<table>(t, keys, labels_descend, comparison_method, missing_placement, options_default,
                                   out);
    sort_tabular<timetable>(t, keys, labels_descend, comparison_method, missing_placement, options_default, out);
}

}  // namespace zelv::internal
