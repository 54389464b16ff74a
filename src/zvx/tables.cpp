// Tables and timetables: one family of templates over the two payloads, the row names of tables
// and the row times of timetables on top.
#include "handle_access.hpp"

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/table.hpp>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>

using namespace zelv;
using namespace zelv::zvx;

namespace {

template <class P> constexpr int code_for = std::is_same_v<P, table> ? ZA_TABLE : ZA_TIMETABLE;

template <class P> P* tab_of(const zxArray* t) { return payload_if<P>(t, code_for<P>); }
template <class P> P* private_tab(zxArray* t) { return private_payload<P>(t, code_for<P>); }

// Rows of a value as a variable: the first extent of arrays and containers, else 1.
long value_rows(const zxArray* v)
{
    const std::vector<long>* d = dims_of(*obj(v));
    return d && !d->empty() ? (*d)[0] : 1;
}

// A value fits a table when its row count is the table's: any other would let later table code
// read past the variable's end.
template <class P> bool fits(const P& t, const zxArray* v) { return v && value_rows(v) == t.rows(); }

template <class P> zxArray* column_ro(const zxArray* t, std::int64_t k)
{
    P* p = tab_of<P>(t);
    return p ? handle(const_cast<za_obj*>(p->column(static_cast<long>(k)).get())) : nullptr;
}

// The variable gets a handle of its own first, so RW writes through it reach no other value.
template <class P> zxArray* column_rw(zxArray* t, std::int64_t k)
{
    P* p = private_tab<P>(t);
    if (!p || k < 0 || k >= p->cols()) return nullptr;
    std::shared_ptr<za_obj> c = p->column(static_cast<long>(k));
    if (!c) return nullptr;
    if (c.use_count() > 2) {
        p->set_column(static_cast<long>(k), *c);
        c = p->column(static_cast<long>(k));
    }
    return handle(c.get());
}

template <class P> long index_of(const zxArray* t, const char* name)
{
    const P* p = tab_of<P>(t);
    return p ? p->column_index(name) : -1;
}

template <class P> void set_column(zxArray* t, long k, const zxArray* v)
{
    P* p = private_tab<P>(t);
    if (p && fits(*p, v)) p->set_column(k, *obj(v));
}

template <class P> void insert_column(zxArray* t, long pos, int mode, const char* name, const zxArray* v)
{
    P* p = private_tab<P>(t);
    if (!p || !fits(*p, v)) return;
    p->insert_column(name, *obj(v), pos, mode == 1 ? P::after : P::before);
}

template <class P> void remove_column(zxArray* t, long k)
{
    if (P* p = private_tab<P>(t)) p->remove_column(k);
}

template <class P> void rename_column(zxArray* t, long k, const char* name)
{
    if (P* p = private_tab<P>(t)) p->rename_column(k, name);
}

template <class P> const char* column_name(const zxArray* t, std::int64_t k)
{
    const P* p = tab_of<P>(t);
    return p && k >= 0 && k < p->cols() ? p->column_name(static_cast<long>(k)).c_str() : nullptr;
}

template <class P> bool is_column(const zxArray* t, const char* name)
{
    const P* p = tab_of<P>(t);
    return p && p->has_column(name);
}

template <class P> void set_column_names(zxArray* t, const char** names)
{
    P* p = private_tab<P>(t);
    if (p) p->col_names(std::vector<std::string>(names, names + p->cols()));
}

template <class P> void resize_rows(zxArray* t, std::int64_t n)
{
    P* p = private_tab<P>(t);
    if (!p) return;
    try {
        p->resize_rows(static_cast<long>(n));
    } catch (const std::runtime_error&) {
        // A variable of a type without rows: the table keeps its size.
    }
}

template <class P> const char* dimension_name(const zxArray* t, int k)
{
    const P* p = tab_of<P>(t);
    return p && (k == 0 || k == 1) ? p->dim_names()[static_cast<std::size_t>(k)].c_str() : nullptr;
}

template <class P> void set_dimension_name(zxArray* t, int k, const char* name)
{
    P* p = private_tab<P>(t);
    if (!p || (k != 0 && k != 1)) return;
    std::vector<std::string> names = p->dim_names();
    names[static_cast<std::size_t>(k)] = name;
    p->dim_names(names);
}

template <class P> zxArray* create(std::int64_t m, std::int64_t n, bool fill)
{
    return adopt(code_for<P>, new P(static_cast<long>(m), static_cast<long>(n), fill));
}

template <class P> zxArray* create_from_columns(std::int64_t n, const zxArray* const* cols)
{
    if (n <= 0) return adopt(code_for<P>, new P());
    std::vector<typename P::value_ptr> values;
    for (std::int64_t k = 0; k < n; ++k) {
        if (!cols[k] || value_rows(cols[k]) != value_rows(cols[0])) return nullptr;
        // A holder that shares the caller's value without owning it: the table copies it.
        values.emplace_back(std::shared_ptr<const za_obj>(), obj(cols[k]));
    }
    return adopt(code_for<P>, new P(values));
}

std::string utf8(const icu::UnicodeString& s)
{
    std::string out;
    s.toUTF8String(out);
    return out;
}

}  // namespace

#define ZX_TABULAR_FAMILY(Name, P)                                                                          \
    zxArray* zxGet##Name##ColumnRO(const zxArray* t, std::int64_t k) { return column_ro<P>(t, k); }        \
    zxArray* zxGet##Name##ColumnRW(zxArray* t, std::int64_t k) { return column_rw<P>(t, k); }              \
    zxArray* zxGet##Name##ColumnByNameRO(const zxArray* t, const char* name)                               \
    {                                                                                                       \
        return column_ro<P>(t, index_of<P>(t, name));                                                       \
    }                                                                                                       \
    zxArray* zxGet##Name##ColumnByNameRW(zxArray* t, const char* name)                                     \
    {                                                                                                       \
        return column_rw<P>(t, index_of<P>(t, name));                                                       \
    }                                                                                                       \
    void zxSet##Name##Column(zxArray* t, std::int64_t k, const zxArray* v) { set_column<P>(t, k, v); }     \
    void zxSet##Name##ColumnByName(zxArray* t, const char* name, const zxArray* v)                         \
    {                                                                                                       \
        set_column<P>(t, index_of<P>(t, name), v);                                                          \
    }                                                                                                       \
    void zxInsert##Name##Column(zxArray* t, std::int64_t pos, int mode, const char* name, const zxArray* v) \
    {                                                                                                       \
        insert_column<P>(t, static_cast<long>(pos), mode, name, v);                                         \
    }                                                                                                       \
    void zxInsert##Name##ColumnByName(zxArray* t, const char* ref, int mode, const char* name,              \
                                      const zxArray* v)                                                     \
    {                                                                                                       \
        insert_column<P>(t, index_of<P>(t, ref), mode, name, v);                                            \
    }                                                                                                       \
    void zxAppend##Name##Column(zxArray* t, const char* name, const zxArray* v)                            \
    {                                                                                                       \
        const P* p = tab_of<P>(t);                                                                          \
        if (p) insert_column<P>(t, p->cols() - 1, 1, name, v);                                              \
    }                                                                                                       \
    void zxRemove##Name##Column(zxArray* t, std::int64_t k) { remove_column<P>(t, static_cast<long>(k)); } \
    void zxRemove##Name##ColumnByName(zxArray* t, const char* name)                                        \
    {                                                                                                       \
        remove_column<P>(t, index_of<P>(t, name));                                                          \
    }                                                                                                       \
    void zxRename##Name##Column(zxArray* t, std::int64_t k, const char* name)                              \
    {                                                                                                       \
        rename_column<P>(t, static_cast<long>(k), name);                                                    \
    }                                                                                                       \
    void zxRename##Name##ColumnByName(zxArray* t, const char* oldName, const char* newName)                \
    {                                                                                                       \
        rename_column<P>(t, index_of<P>(t, oldName), newName);                                              \
    }                                                                                                       \
    const char* zxGet##Name##ColumnName(const zxArray* t, std::int64_t k) { return column_name<P>(t, k); } \
    bool zxIs##Name##Column(const zxArray* t, const char* name) { return is_column<P>(t, name); }          \
    void zxSet##Name##ColumnNames(zxArray* t, const char** names) { set_column_names<P>(t, names); }       \
    void zxResize##Name##Rows(zxArray* t, std::int64_t n) { resize_rows<P>(t, n); }                        \
    const char* zxGet##Name##DimensionName(const zxArray* t, int k) { return dimension_name<P>(t, k); }    \
    void zxSet##Name##DimensionName(zxArray* t, int k, const char* name) { set_dimension_name<P>(t, k, name); } \
    zxArray* zxCreate##Name(std::int64_t m, std::int64_t n) { return create<P>(m, n, true); }              \
    zxArray* zxCreateNull##Name(std::int64_t m, std::int64_t n) { return create<P>(m, n, false); }         \
    zxArray* zxCreate##Name##FromColumns(std::int64_t n, const zxArray* const* cols)                       \
    {                                                                                                       \
        return create_from_columns<P>(n, cols);                                                             \
    }

extern "C" {

ZX_TABULAR_FAMILY(Table, table)
ZX_TABULAR_FAMILY(TimeTable, timetable)

const char* zxGetTableRowName(const zxArray* t, std::int64_t i)
{
    const table* p = tab_of<table>(t);
    if (!p || i < 0 || i >= static_cast<std::int64_t>(p->row_names().size())) return nullptr;
    return p->row_names()[static_cast<std::size_t>(i)].c_str();
}

void zxRenameTableRow(zxArray* t, std::int64_t i, const char* name)
{
    if (table* p = private_tab<table>(t)) p->rename_row(static_cast<long>(i), name);
}

void zxSetTableRowNames(zxArray* t, const char** names)
{
    table* p = private_tab<table>(t);
    if (!p) return;
    if (!names) p->row_names(std::vector<std::string>());
    else p->row_names(std::vector<std::string>(names, names + p->rows()));
}

bool zxIsTimeTableRowTimeDatetime(const zxArray* t)
{
    const timetable* p = tab_of<timetable>(t);
    return p && p->is_row_names_datetime();
}

bool zxIsTimeTableRowTimeDuration(const zxArray* t)
{
    const timetable* p = tab_of<timetable>(t);
    return p && p->is_row_names_duration();
}

void zxSetTimeTableRowTimesByDatetime(zxArray* t, const double* times)
{
    timetable* p = private_tab<timetable>(t);
    if (p && times) p->set_row_names_by_datetime(std::vector<double>(times, times + p->rows()));
}

void zxSetTimeTableRowTimesByDuration(zxArray* t, const double* times)
{
    timetable* p = private_tab<timetable>(t);
    if (p && times) p->set_row_names_by_duration(std::vector<double>(times, times + p->rows()));
}

void zxRenameTimeTableRow(zxArray* t, std::int64_t i, double time)
{
    if (timetable* p = private_tab<timetable>(t)) p->rename_row(static_cast<long>(i), time);
}

std::int64_t zxGetTimeTableRowTimeString(const zxArray* t, std::int64_t i, char* buf, std::int64_t len)
{
    const timetable* p = tab_of<timetable>(t);
    if (!p) return -1;
    if (i < 0 || i >= p->rows()) return -2;
    return copy_text(p->display_string(static_cast<long>(i)), buf, len);
}

std::int64_t zxGetTimeTableFormat(const zxArray* t, char* buf, std::int64_t len)
{
    const timetable* p = tab_of<timetable>(t);
    return p ? copy_text(utf8(display_pattern(*p)), buf, len) : -1;
}

int zxSetTimeTableFormat(zxArray* t, const char* format)
{
    timetable* p = private_tab<timetable>(t);
    return p && p->set_format(format) ? 0 : 1;
}

std::int64_t zxGetTimeTableTimeZone(const zxArray* t, char* buf, std::int64_t len)
{
    const timetable* p = tab_of<timetable>(t);
    if (!p) return -1;
    if (!p->is_row_names_datetime()) return -2;
    icu::UnicodeString name;
    display_zone(*p).getDisplayName(name);
    return copy_text(utf8(name), buf, len);
}

int zxSetTimeTableTimeZone(zxArray* t, const char* zone)
{
    timetable* p = private_tab<timetable>(t);
    if (!p) return 1;
    if (!p->is_row_names_datetime()) return -2;
    p->set_timezone(zone);
    return 0;
}

}  // extern "C"
