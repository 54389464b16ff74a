// Tables and timetables: columns, names and row resizing.

#include "tabular_record.hpp"
#include "za_obj_types.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <libintl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <utility>

namespace zelv {

namespace {

// Ends a call that does not fit the instantiation or the kind of row times. Both instantiations
// compile every method, so one that has a meaning for a single N lands here for the other. Being
// noreturn, it lets branches of value-returning methods end without a return.
[[noreturn]] void wrong_tabular_call()
{
    throw std::runtime_error("对 zelv_core 中 tabular 中的函数调用错误，需要开发者检查代码！");
}

// Counts from one in the name while k counts from zero: k = 0 gives "Var1".
std::string default_column_name(long k)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "Var%ld", k + 1);
    return buf;
}

// Rows of a value as a table column: the first extent of arrays and containers, else 1.
long value_rows(za_obj const& v)
{
    // A value without payload counts as one row, as does a type with neither an array nor a
    // container view.
    if (!v.has_payload()) return 1;
    auto const& ops = internal::payload_ops_of(v.type());
    void* p = v.payload_ptr().get();
    if (ops.as_array) return ops.as_array(p)->rows();
    if (ops.as_container) return ops.as_container(p)->rows();
    return 1;
}

// The ranges depend on the numeric order of the type codes, so a code added inside one of them is
// accepted too. The refusal has to come from here, because resize_value_rows silently leaves alone
// a type it has no way to resize.
bool resizable_column_type(int code)
{
    return (code >= ZA_INT8 && code <= ZA_LOGICAL) || code == ZA_STRUCT || code == ZA_STRING ||
           code == ZA_HANDLE || code == ZA_CELL || (code >= ZA_SPARSE_DOUBLE && code <= ZA_SPARSE_LOGICAL) ||
           code == ZA_TABLE || (code >= ZA_DATETIME && code <= ZA_TIMETABLE) || code == ZA_CATEGORICAL;
}

std::vector<long> with_rows(std::vector<long> dims, long n)
{
    // Only the first extent changes: {3, 4, 2} with n = 5 becomes {5, 4, 2}.
    if (dims.empty()) dims = {n, 1};
    else dims[0] = n;
    return dims;
}

// Resizes a private value's first extent to n, keeping its elements.
void resize_value_rows(za_obj& v, long n)
{
    if (!v.has_payload()) return;
    switch (v.type()) {
    case ZA_CELL: {
        auto& e = v.payload<cell_array>().data();
        e.conservative_resize(with_rows(e.dim_vec(), n));
        return;
    }
    case ZA_STRUCT: {
        auto& s = v.payload<structure>();
        s.conservative_resize(with_rows(s.dim_vec(), n));
        return;
    }
    // A nested table goes through the same checks again and may throw for a column of its own; the
    // outer resize_rows is then still working on copies.
    case ZA_TABLE: v.payload<table>().resize_rows(n); return;
    case ZA_TIMETABLE: v.payload<tabular<0>>().resize_rows(n); return;
    default: break;
    }
    if (auto as_array = internal::payload_ops_of(v.type()).as_array) {
        matrix_base* a = as_array(v.payload_ptr().get());
        a->conservative_resize(with_rows(a->dim_vec(), n));
    }
}

// Adds each name to seen; false when one is there already.
bool all_new(std::set<std::string>& seen, std::vector<std::string> const& names)
{
    // Also catches a name repeated within names itself. After a false result the earlier names
    // remain in seen, so callers pass a local set that they discard.
    for (auto const& n : names)
        if (!seen.insert(n).second) return false;
    return true;
}

}  // namespace

template <int N>
tabular<N>::tabular() : shaped_container({0, 0}), rec_(std::make_unique<internal::tabular_record<N>>())
{
}

template <int N>
tabular<N>::tabular(long rows, long cols, bool fill)
    : shaped_container({0, 0}), rec_(std::make_unique<internal::tabular_record<N>>())
{
    // Clamped first, since a negative count cast to size_t would ask the vectors below for an
    // enormous size.
    rows = std::max(rows, 0L);
    cols = std::max(cols, 0L);
    auto& r = *rec_;
    dims_ = {rows, cols};
    r.col_names.reserve(static_cast<std::size_t>(cols));
    for (long k = 0; k < cols; ++k) r.col_names.push_back(default_column_name(k));
    // A timetable has one label per row from the start, NaN until times are set; a table may go
    // without row labels.
    if constexpr (N == 0) r.row_labels.assign(static_cast<std::size_t>(rows), std::nan(""));
    r.columns.reserve(static_cast<std::size_t>(cols));
    for (long k = 0; k < cols; ++k) {
        // A null column is a valid state: copying, resizing and copy_on_write_each skip it, and
        // column() hands it out as null.
        if (!fill) {
            r.columns.push_back(nullptr);
            continue;
        }
        za_obj zeros(ZA_DOUBLE, new matrix<double>(rows, 1));  // owns the array from here on
        r.columns.push_back(std::make_shared<za_obj>(std::move(zeros)));
    }
}

template <int N>
tabular<N>::tabular(std::vector<value_ptr> const& values)
    : shaped_container({0, 0}), rec_(std::make_unique<internal::tabular_record<N>>())
{
    if (values.empty()) return;
    auto& r = *rec_;
    // The first value fixes the row count, and a null one counts as zero rows. Later nulls are not
    // compared: row counts 3, null, 3 make a 3 by 3 table, while 3, 2 throws.
    long const rows = values[0] ? value_rows(*values[0]) : 0;
    for (std::size_t k = 1; k < values.size(); ++k)
        if (values[k] && value_rows(*values[k]) != rows)
            throw std::invalid_argument(dgettext("zelv_core", "所有变量的行数需要一致。"));
    long const cols = static_cast<long>(values.size());
    dims_ = {rows, cols};
    for (long k = 0; k < cols; ++k) {
        r.col_names.push_back(default_column_name(k));
        r.columns.push_back(values[k] ? std::make_shared<za_obj>(*values[k]) : nullptr);
    }
    if constexpr (N == 0) r.row_labels.assign(static_cast<std::size_t>(rows), std::nan(""));
}

// Serves construction, when rec_ is still null, as well as assignment. All copying goes into
// locals, and only then are dims_ and rec_ replaced, by steps that cannot throw, so a failed copy
// leaves the target as it was. Each column gets a za_obj of its own, whose payload may stay shared
// until a writer separates it.
template <int N>
void tabular<N>::copy_impl(tabular const& other)
{
    auto rec = std::make_unique<internal::tabular_record<N>>();
    auto const& o = *other.rec_;
    std::vector<long> dims = other.dims_;
    rec->col_names = o.col_names;
    rec->row_labels = o.row_labels;
    rec->dim_names = o.dim_names;
    rec->columns.reserve(o.columns.size());
    for (auto const& c : o.columns) rec->columns.push_back(c ? std::make_shared<za_obj>(*c) : nullptr);
    if constexpr (N == 0) {
        rec->settings = o.settings;
        rec->datetime_flag = o.datetime_flag;
    }
    dims_.swap(dims);
    rec_ = std::move(rec);
}

template <int N>
tabular<N>::tabular(tabular const& other) : shaped_container({0, 0})
{
    copy_impl(other);
}

template <int N>
tabular<N>& tabular<N>::operator=(tabular const& other)
{
    if (this != &other) copy_impl(other);
    return *this;
}

// The move leaves other.rec_ null. Until something is assigned to the source again, methods that
// read the record must not be called on it.
template <int N>
tabular<N>::tabular(tabular&& other) noexcept = default;
template <int N>
tabular<N>& tabular<N>::operator=(tabular&& other) noexcept = default;
template <int N>
tabular<N>::~tabular() = default;


template <int N>
void tabular<N>::copy_on_write_each()
{
    for (auto& c : rec_->columns)
        if (c) c->copy_on_write(true);
}

template <int N>
std::shared_ptr<za_obj const> tabular<N>::column(long i) const
{
    // Null means either an index out of range or a column that holds no value. The lookups by name
    // rely on this, because a missing name arrives here as the index cols().
    return i >= 0 && i < cols() ? rec_->columns[i] : nullptr;
}

template <int N>
std::shared_ptr<za_obj> tabular<N>::column(long i)
{
    return i >= 0 && i < cols() ? rec_->columns[i] : nullptr;
}

template <int N>
std::shared_ptr<za_obj const> tabular<N>::column(std::string const& name) const
{
    return column(column_index(name));
}

template <int N>
std::shared_ptr<za_obj> tabular<N>::column(std::string const& name)
{
    return column(column_index(name));
}

// A missing name gives the number of columns, one past the last index: 3 in a table of three. The
// methods taking an index treat that as out of range and need no separate test.
template <int N>
long tabular<N>::column_index(std::string const& name) const
{
    auto const& n = rec_->col_names;
    return static_cast<long>(std::find(n.begin(), n.end(), name) - n.begin());
}

template <int N>
std::string const& tabular<N>::column_name(long i) const
{
    // Lets an invalid index return a reference that stays valid after the call.
    static std::string const none;
    return i >= 0 && i < cols() ? rec_->col_names[i] : none;
}

// Dimension names count as taken too, so true does not promise that column(name) finds anything.
// Inserting and renaming use this to keep the two groups of names apart.
template <int N>
bool tabular<N>::has_column(std::string const& name) const
{
    auto const& d = rec_->dim_names;
    return std::find(d.begin(), d.end(), name) != d.end() || column_index(name) < cols();
}

template <int N>
void tabular<N>::set_column(long i, za_obj const& value)
{
    if (i < 0 || i >= cols()) return;
    // Installs a new handle, so a pointer obtained earlier from column(i) keeps the old value. The
    // row count is not compared here: the caller must pass a value with rows() rows.
    rec_->columns[i] = std::make_shared<za_obj>(value);
}

template <int N>
void tabular<N>::set_column(long i, value_ptr const& value)
{
    // A null value is ignored; it does not empty the column.
    if (value) set_column(i, *value);
}

template <int N>
void tabular<N>::set_column(std::string const& name, za_obj const& value)
{
    set_column(column_index(name), value);
}

template <int N>
void tabular<N>::set_column(std::string const& name, value_ptr const& value)
{
    set_column(column_index(name), value);
}

template <int N>
void tabular<N>::insert_column(std::string const& name, za_obj const& value, long i, InsertMode mode)
{
    auto& r = *rec_;
    long const c = cols();
    long p = 0;
    if (c > 0) {
        // The index is clamped to an existing column before the mode applies. With three columns,
        // i = 9 and after give j = 2 and p = 3, the end; i = -1 without after gives p = 0.
        long const j = i >= c ? c - 1 : std::max(i, 0L);
        p = mode == after ? j + 1 : j;
    }
    // Unique among the column names, and never a dimension name either.
    std::string candidate = name;
    // The suffix is put on the original name each time: with "a" and "a_1" taken, the result is
    // "a_2", not "a_1_1".
    for (long k = 1; has_column(candidate); ++k) candidate = name + "_" + std::to_string(k);
    // The copy and the extra room are obtained before either vector changes. The two inserts then
    // only move elements, so columns, names and dims_[1] cannot end up with different counts.
    auto handle = std::make_shared<za_obj>(value);
    r.columns.reserve(r.columns.size() + 1);
    r.col_names.reserve(r.col_names.size() + 1);
    r.columns.insert(r.columns.begin() + p, std::move(handle));
    r.col_names.insert(r.col_names.begin() + p, std::move(candidate));
    ++dims_[1];
}

template <int N>
void tabular<N>::insert_column(std::string const& name, value_ptr const& value, long i, InsertMode mode)
{
    if (value) insert_column(name, *value, i, mode);
}

template <int N>
void tabular<N>::insert_column(std::string const& name, za_obj const& value, std::string const& anchor,
                               InsertMode mode)
{
    // An anchor that is not found gives cols(), which is clamped to the last column: after then
    // appends, and before places the new column just ahead of the last.
    insert_column(name, value, column_index(anchor), mode);
}

template <int N>
void tabular<N>::insert_column(std::string const& name, value_ptr const& value, std::string const& anchor,
                               InsertMode mode)
{
    if (value) insert_column(name, *value, column_index(anchor), mode);
}

template <int N>
void tabular<N>::append_column(std::string const& name, za_obj const& value)
{
    // In a table without columns the index is -1, and insert_column uses position 0.
    insert_column(name, value, cols() - 1, after);
}

template <int N>
void tabular<N>::append_column(std::string const& name, value_ptr const& value)
{
    if (value) append_column(name, *value);
}

template <int N>
void tabular<N>::remove_column(long i)
{
    // Rows and their labels stay, even when the last column goes.
    if (i < 0 || i >= cols()) return;
    auto& r = *rec_;
    r.columns.erase(r.columns.begin() + i);
    r.col_names.erase(r.col_names.begin() + i);
    --dims_[1];
}

template <int N>
void tabular<N>::remove_column(std::string const& name)
{
    // The name becomes an index before anything is erased, so it may be a reference to the stored
    // name itself.
    remove_column(column_index(name));
}

template <int N>
void tabular<N>::rename_column(long i, std::string const& new_name)
{
    // A taken name is refused silently, and that includes the column's own current name.
    if (i < 0 || i >= cols() || has_column(new_name)) return;
    rec_->col_names[i] = new_name;
}

template <int N>
void tabular<N>::rename_column(std::string const& old_name, std::string const& new_name)
{
    rename_column(column_index(old_name), new_name);
}

template <int N> std::vector<std::string> const& tabular<N>::col_names() const { return rec_->col_names; }
template <int N> std::vector<std::string> const& tabular<N>::dim_names() const { return rec_->dim_names; }

template <int N>
std::vector<typename tabular<N>::label_type> const& tabular<N>::row_names() const
{
    return rec_->row_labels;
}

template <int N>
void tabular<N>::col_names(std::vector<std::string> const& names)
{
    if (static_cast<long>(names.size()) != cols()) return;
    // The set starts with the dimension names but not the old column names. Columns "a" and "b"
    // can therefore be swapped by passing {"b", "a"}, which two rename_column calls could not do
    // directly.
    std::set<std::string> seen(rec_->dim_names.begin(), rec_->dim_names.end());
    if (!all_new(seen, names)) return;
    rec_->col_names = names;
}

template <int N>
void tabular<N>::dim_names(std::vector<std::string> const& names)
{
    if (names.size() != 2) return;
    // The mirror of the check in col_names: the old dimension names are left out and may be
    // reused.
    std::set<std::string> seen(rec_->col_names.begin(), rec_->col_names.end());
    if (!all_new(seen, names)) return;
    rec_->dim_names = names;
}

template <int N>
void tabular<N>::row_names(std::vector<label_type> const& names)
{
    if constexpr (N == 0) {
        wrong_tabular_call();
    } else {
        // An empty list removes the row names whatever the row count; any other list must have one
        // distinct name per row.
        if (names.empty()) {
            rec_->row_labels.clear();
            return;
        }
        if (static_cast<long>(names.size()) != rows()) return;
        std::set<std::string> seen;
        if (!all_new(seen, names)) return;
        rec_->row_labels = names;
    }
}

template <int N>
void tabular<N>::rename_row(long i, label_type const& label) const
{
    auto& labels = rec_->row_labels;
    if (i < 0 || i >= static_cast<long>(labels.size())) return;
    // Row names of a table must differ, while rows of a timetable may share a time.
    if constexpr (N == 1) {
        if (std::find(labels.begin(), labels.end(), label) != labels.end()) return;
    }
    labels[i] = label;
}

template <int N>
std::string tabular<N>::display_string(long i) const
{
    if constexpr (N == 0) {
        return internal::timetable_display_string(*rec_, i);
    } else {
        return i >= 0 && i < static_cast<long>(rec_->row_labels.size()) ? rec_->row_labels[i] : std::string{};
    }
}

template <int N>
void tabular<N>::resize_rows(long n)
{
    n = std::max(n, 0L);
    if (n == rows()) return;
    auto& r = *rec_;
    for (std::size_t k = 0; k < r.columns.size(); ++k) {
        // All columns are checked before the first copy is made, so an unsupported type costs no
        // work.
        if (!r.columns[k] || resizable_column_type(r.columns[k]->type())) continue;
        char const* fmt = dgettext("zelv_core", "无法变更列 %zu 的大小 - 数据类型不支持。");
        // The first call measures and the second writes, its terminator falling on the string's
        // own. A translated text must keep the %zu conversion, which matches the size_t argument.
        int const len = std::snprintf(nullptr, 0, fmt, k + 1);
        std::string msg(static_cast<std::size_t>(std::max(len, 0)), '\0');
        std::snprintf(msg.data(), msg.size() + 1, fmt, k + 1);
        throw std::runtime_error(msg);
    }
    // Every column is resized on a private copy first; the table changes only when all of
    // them succeeded, so a failure leaves it as it was.
    std::vector<za_obj> staged;
    staged.reserve(r.columns.size());
    for (auto const& c : r.columns) {
        // Null columns get no staged entry, so the loop at the end must skip the same ones to stay
        // in step.
        if (!c) continue;
        za_obj v(*c);
        // The copied za_obj may still share its payload with the column; without this the resize
        // would reach the live table's data.
        v.copy_on_write(false);
        resize_value_rows(v, n);
        staged.push_back(std::move(v));
    }
    auto labels = r.row_labels;
    // A table without row names stays without them; otherwise added rows get NaN in a timetable
    // and an empty name in a table.
    if (!labels.empty()) {
        if constexpr (N == 0) labels.resize(static_cast<std::size_t>(n), std::nan(""));
        else labels.resize(static_cast<std::size_t>(n));
    }
    r.row_labels.swap(labels);
    dims_[0] = n;
    auto s = staged.begin();
    // Writes into the existing za_obj, unlike set_column, so pointers obtained earlier from
    // column() see the resized value.
    for (auto& c : r.columns)
        if (c) *c = std::move(*s++);
}

template <int N>
bool tabular<N>::is_row_names_datetime() const
{
    // A flag of 1 means the row labels are date-times, 0 that they are durations.
    if constexpr (N == 1) wrong_tabular_call();
    else return rec_->datetime_flag == 1;
}

template <int N>
bool tabular<N>::is_row_names_duration() const
{
    if constexpr (N == 1) wrong_tabular_call();
    else return rec_->datetime_flag == 0;
}

template <int N>
void tabular<N>::set_row_names_by_datetime(std::vector<label_type> const& times)
{
    if constexpr (N == 1) {
        wrong_tabular_call();
    } else {
        auto& r = *rec_;
        if (static_cast<long>(times.size()) != rows()) return;
        // The settings are reset only on the change from durations; a timetable that already holds
        // date-times keeps its format and zone. The labels are copied before the reset, so a
        // failed copy changes nothing.
        if (r.datetime_flag == 0) {
            std::vector<label_type> labels = times;
            calendar().reset_row_times(*r.settings);
            r.row_labels = std::move(labels);
            r.datetime_flag = 1;
        } else {
            r.row_labels = times;
        }
    }
}

template <int N>
void tabular<N>::set_row_names_by_duration(std::vector<label_type> const& times)
{
    if constexpr (N == 1) {
        wrong_tabular_call();
    } else {
        auto& r = *rec_;
        if (static_cast<long>(times.size()) != rows()) return;
        r.row_labels = times;
        // Only the change from date-times sets the pattern; a format chosen for existing durations
        // survives new values.
        if (r.datetime_flag == 1) {
            r.datetime_flag = 0;
            calendar().set_row_time_pattern(*r.settings, "hh:mm:ss");
        }
    }
}

template <int N>
time_settings const& tabular<N>::row_time_settings() const
{
    if constexpr (N == 1) wrong_tabular_call();
    else return *rec_->settings;
}

template <int N>
bool tabular<N>::set_format(std::string const& text)
{
    if constexpr (N == 1) wrong_tabular_call();
    else return internal::timetable_set_format(*rec_, text);
}

template <int N>
bool tabular<N>::set_timezone(std::string const& zone_id)
{
    if constexpr (N == 1) {
        wrong_tabular_call();
    } else {
        // Durations have no time zone, so asking for one is treated as a wrong call.
        if (rec_->datetime_flag != 1) wrong_tabular_call();
        // An id that is not known gives the unknown zone, offset 0.
        calendar().set_row_time_zone(*rec_->settings, zone_id);
        // True says that the call was carried out, not that the id was known.
        return true;
    }
}

template <int N>
bool tabular<N>::set_timezone()
{
    if constexpr (N == 1) {
        wrong_tabular_call();
    } else {
        if (rec_->datetime_flag != 1) wrong_tabular_call();
        calendar().set_default_zone(*rec_->settings);
        return true;
    }
}

// Returns the same object as row_time_settings, but only while the rows hold date-times.
template <int N>
time_settings const& tabular<N>::row_time_zone_settings() const
{
    if constexpr (N == 1) {
        wrong_tabular_call();
    } else {
        if (rec_->datetime_flag != 1) wrong_tabular_call();
        return *rec_->settings;
    }
}

// The method bodies are in this source file, so other sources link against these two
// instantiations: 0 is the timetable with numeric labels, 1 the table with text labels.
template class tabular<0>;
template class tabular<1>;

}  // namespace zelv
