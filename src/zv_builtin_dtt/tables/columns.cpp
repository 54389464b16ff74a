// Column cuts of arrays (array2table, array2timetable) and row cuts of variables (head, tail).
#include "tabular_support.hpp"

#include "calendar/calendar.hpp"

#include <algorithm>
#include <atomic>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>

namespace zelv::internal::tables {

// Callers without an upper limit pass in.size() as max_in, so the second test cannot fire for
// them. Exactly one output slot is required, which lets a builtin that has called this assign
// out[0] without testing the size again.
void check_counts(const inputs& in, const outputs& out, std::size_t min_in, std::size_t max_in) {
    if (in.size() < min_in) msg::core_arg_error("输入参数过少。");
    if (in.size() > max_in) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
}

// Each test guards the one after it: the slot must exist before it is read, the handle must be
// non-null before its type is asked, and the payload must be there before its flag word is read.
// Bit 0 of that word decides the answer.
bool no_output_requested(const outputs& out) {
    return !out.empty() && out[0] && out[0]->type() == ZA_VOID && out[0]->has_payload() &&
           (out[0]->payload<za_void_flag>() & 1) != 0;
}

void require_table(const value& v) {
    if (v->type() != ZA_TABLE) msg::arg_error("输入参数必须为表数组。");
}

namespace {

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Copies the elements of rows [first, first + n) of every row block of src into dst, whose
// first extent is n. Contiguous blocks copy as one run each.
template <class T>
void copy_row_range(const matrix<T>& src, matrix<T>& dst, long first, long n) {
    const long rows = src.rows();
    // Returning here also keeps the division below from seeing zero rows.
    if (n == 0 || rows == 0) return;
    // A strided view is compacted first.
    if (!src.is_contiguous()) return copy_row_range(src.contiguous(), dst, first, n);
    // Elements lie column by column, so each run of rows elements is one block, whatever the
    // number of dimensions. For a 5 x 2 x 3 source with first = 3 and n = 2 there are 30 / 5 = 6
    // blocks; block 1 is read from element 1 * 5 + 3 = 8 and written from element 1 * 2 = 2.
    const long blocks = src.size() / rows;
    const T* in = src.data();
    T* out = dst.data();
    for (long s = 0; s < blocks; ++s) std::copy_n(in + s * rows + first, n, out + s * n);
}

// Works on its own copy of the dims. Empty dims are first made n x 1 so that there is a first
// extent to set; {5, 2, 3} with n = 2 becomes {2, 2, 3}.
std::vector<long> with_first(std::vector<long> dims, long n) {
    if (dims.empty()) dims = {n, 1};
    dims[0] = n;
    return dims;
}

template <class T>
value dense_rows(const za_obj& v, long first, long n) {
    const auto& src = v.payload<matrix<T>>();
    const blocks_for_overwrite overwrite;  // every element is copied below
    auto dst = std::make_unique<matrix<T>>(with_first(src.dim_vec(), n));
    copy_row_range(src, *dst, first, n);
    // The type code comes from v, not from T, so the cut stays the same kind as its source. The
    // new za_obj takes over the released matrix.
    return std::make_shared<za_obj>(static_cast<int>(v.type()), dst.release());
}

// datetime, duration and calendarDuration: the element array cut, the display kept.
template <class P>
value time_rows(const za_obj& v, long first, long n) {
    const P& src = v.payload<P>();
    const blocks_for_overwrite overwrite;  // every element is copied below
    auto dst = std::make_unique<P>(with_first(src.dim_vec(), n));
    copy_row_range(src.data(), dst->data(), first, n);
    // A datetime has a time zone to hand on besides its pattern, and both are read through the
    // display helpers; the other two kinds have just a format.
    if constexpr (std::is_same_v<P, datetime>) {
        dst->set_format(utf8(display_pattern(src)));
        dst->set_timezone(dtt::zone_id(display_zone(src)));
    } else {
        dst->set_format(src.get_format());
    }
    return std::make_shared<za_obj>(static_cast<int>(v.type()), dst.release());
}

value cell_rows(const za_obj& v, long first, long n) {
    const auto& src = v.payload<cell_array>().data();
    auto dst = std::make_unique<cell_array>(with_first(src.dim_vec(), n));
    auto& e = dst->data();
    const long rows = src.rows();
    // Zero rows means zero blocks, which avoids the division. Each element copied below becomes a
    // za_obj of its own, so source and cut do not share element objects.
    const long blocks = rows == 0 ? 0 : src.size() / rows;
    for (long s = 0; s < blocks; ++s)
        for (long i = 0; i < n; ++i) e[s * n + i] = std::make_shared<za_obj>(*src(s * rows + first + i));
    return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), dst.release());
}

value struct_rows(const za_obj& v, long first, long n) {
    const auto& src = v.payload<structure>();
    auto dst = std::make_unique<structure>(with_first(src.dim_vec(), n));
    const long rows = src.rows();
    for (const auto& name : src.fieldnames()) {
        const auto* from = src.get_field_table(name);
        // The field is created before any row is copied, so a cut of zero rows still has the field
        // names of the source.
        auto* to = dst->create_field_table(name);
        const long blocks = rows == 0 ? 0 : from->size() / rows;
        for (long s = 0; s < blocks; ++s)
            for (long i = 0; i < n; ++i) (*to)[s * n + i] = std::make_shared<za_obj>(*(*from)(s * rows + first + i));
    }
    return std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), dst.release());
}

template <class T>
value sparse_rows(const za_obj& v, long first, long n) {
    const auto& src = v.payload<sparse_matrix<T>>();
    const long rows = src.rows(), cols = src.cols();
    std::vector<triplet<T>> entries;
    // An estimate that assumes evenly spread nonzeros: 10 of 100 rows with 500 nonzeros reserve 50
    // entries. A wrong guess costs a reallocation at most; the test on rows avoids dividing by
    // zero.
    if (rows > 0) entries.reserve(static_cast<std::size_t>(n * src.nnz() / rows));
    const long* jc = src.jc();
    const long* jce = src.jce();
    const long* ir = src.ir();
    const T* pr = src.pr();
    // Column j occupies positions jc[j] up to jce[j]. Each stored entry is tested against the row
    // window and its row is shifted to start at 0: with first = 3 and n = 2, rows 3 and 4 become 0
    // and 1. A triplet is value, column, row, in that order.
    for (long j = 0; j < cols; ++j)
        for (long p = jc[j]; p < jce[j]; ++p)
            if (ir[p] >= first && ir[p] < first + n) entries.push_back({pr[p], j, ir[p] - first});
    auto dst = std::make_unique<sparse_matrix<T>>(entries, n, cols);
    return std::make_shared<za_obj>(static_cast<int>(v.type()), dst.release());
}

// Elements of column j of a as an m x 1 array of the same kind.
template <class T>
value dense_column(const za_obj& a, long j) {
    const auto& src = a.payload<matrix<T>>();
    const long m = src.rows();
    const blocks_for_overwrite overwrite;  // every element is copied below
    auto dst = std::make_unique<matrix<T>>(m, 1);
    T* out = dst->data();
    // With a row stride of 1 the column is one unbroken run that starts j column strides into the
    // data, even if the view skips elements between columns. Any other stride is read element by
    // element.
    if (src.row_stride() == 1) {
        std::copy_n(src.data() + j * src.col_stride(), m, out);
    } else {
        for (long i = 0; i < m; ++i) out[i] = src(i, j);
    }
    return std::make_shared<za_obj>(static_cast<int>(a.type()), dst.release());
}

template <class T>
value sparse_column(const za_obj& a, long j) {
    const auto& src = a.payload<sparse_matrix<T>>();
    // The column's slice of the index and value arrays is passed on as it lies, since its row
    // numbers do not change. With jc[j] = 7 and jce[j] = 10, k is 3 and the single new column runs
    // from 0 to 3.
    const long start = src.jc()[j], k = src.jce()[j] - start;
    const long starts[2] = {0, k};
    auto dst = std::make_unique<sparse_matrix<T>>(src.rows(), 1, k, src.ir() + start, starts, src.pr() + start);
    return std::make_shared<za_obj>(static_cast<int>(a.type()), dst.release());
}

}  // namespace

// Gives one value per column, each with the type of a. A type that none of the branches takes
// gives an empty vector, and so does an array without columns, so a caller that must tell the two
// apart has to look at the type itself.
std::vector<value> split_columns(const za_obj& a) {
    std::vector<value> out;
    const int code = a.type();
    if (code == ZA_CELL) {
        const auto& src = a.payload<cell_array>().data();
        const long m = src.rows(), n = src.cols();
        out.reserve(static_cast<std::size_t>(n));
        for (long j = 0; j < n; ++j) {
            auto c = std::make_unique<cell_array>(m, 1);
            for (long i = 0; i < m; ++i) c->data()[i] = std::make_shared<za_obj>(*src(i, j));
            out.push_back(std::make_shared<za_obj>(static_cast<int>(ZA_CELL), c.release()));
        }
        return out;
    }
    if (code == ZA_STRUCT) {
        const auto& src = a.payload<structure>();
        const long m = src.rows(), n = src.cols();
        out.reserve(static_cast<std::size_t>(n));
        for (long j = 0; j < n; ++j) {
            // Each column becomes an m x 1 struct array with the full set of fields, so the pieces
            // keep the same field names in the same order.
            auto s = std::make_unique<structure>(m, 1);
            for (const auto& name : src.fieldnames()) {
                const auto* from = src.get_field_table(name);
                auto* to = s->create_field_table(name);
                for (long i = 0; i < m; ++i) (*to)[i] = std::make_shared<za_obj>(*(*from)(i, j));
            }
            out.push_back(std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s.release()));
        }
        return out;
    }
    const bool dense = with_dense_element(code, [&]<class T>() {
        const long n = a.payload<matrix<T>>().cols();
        out.reserve(static_cast<std::size_t>(n));
        for (long j = 0; j < n; ++j) out.push_back(dense_column<T>(a, j));
    });
    // The sparse visitor is tried when the dense one reports that it did not know the code; its
    // own answer is not needed, as out then simply stays empty.
    if (!dense)
        with_sparse_element(code, [&]<class T>() {
            const long n = a.payload<sparse_matrix<T>>().cols();
            out.reserve(static_cast<std::size_t>(n));
            for (long j = 0; j < n; ++j) out.push_back(sparse_column<T>(a, j));
        });
    return out;
}

// Cuts the first or last n rows of a variable and recurses through cut_table_rows for a table held
// inside a table. n must lie between 0 and the row count: it is not checked here, and the row
// copies rely on it. who goes into the error message.
value cut_rows(const value& v, long n, bool last, const char* who) {
    const int code = v->type();
    // The first test is a range over type codes, so it depends on the order in which the codes are
    // numbered. Refusing other kinds up front matters because the fall-through at the end would
    // hand back a null value for them.
    const bool supported = (code >= ZA_INT8 && code <= ZA_LOGICAL) || code == ZA_STRING || code == ZA_CELL ||
                           code == ZA_STRUCT || is_sparse(code) || code == ZA_TABLE ||
                           is_time_code(code);
    if (!supported) msg::arg_error(who, type_str(code));
    const long rows = code == ZA_TABLE ? v->payload<table>().rows() : getDimVec(v)[0];
    // For the last 3 of 10 rows the cut starts at row 7.
    const long first = last ? rows - n : 0;
    value out;
    switch (code) {
        case ZA_DATETIME: return time_rows<datetime>(*v, first, n);
        case ZA_DURATION: return time_rows<duration>(*v, first, n);
        case ZA_CALENDAR_DURATION: return time_rows<calendar_duration>(*v, first, n);
        case ZA_CELL: return cell_rows(*v, first, n);
        case ZA_STRUCT: return struct_rows(*v, first, n);
        case ZA_TABLE: return cut_table_rows(v->payload<table>(), n, last, who);
        default: break;
    }
    if (with_dense_element(code, [&]<class T>() { out = dense_rows<T>(*v, first, n); })) return out;
    with_sparse_element(code, [&]<class T>() { out = sparse_rows<T>(*v, first, n); });
    return out;
}

// Each variable is cut by cut_rows with the same n and last, which keeps the variables equally
// tall. The names are put on afterwards, because the new table is built from bare columns.
std::shared_ptr<za_obj> cut_table_rows(const table& t, long n, bool last, const char* who) {
    const long w = t.cols();
    std::unique_ptr<table> result;
    if (w > 0) {
        std::vector<value> columns;
        columns.reserve(static_cast<std::size_t>(w));
        for (long i = 0; i < w; ++i) columns.push_back(cut_rows(t.column(i), n, last, who));
        result = std::make_unique<table>(columns);
    } else {
        // Without variables there is no column to take the height from, so the row count is given
        // explicitly.
        result = std::make_unique<table>(n, 0, false);
    }
    result->col_names(t.col_names());
    result->dim_names(t.dim_names());
    const auto& names = t.row_names();
    if (!names.empty()) {
        // An empty list means the table has no row names. Otherwise the names are cut with the
        // same window as the rows: the last 2 of 5 names start at end - 2, which is index 3.
        const auto begin = last ? names.end() - n : names.begin();
        result->row_names(std::vector<std::string>(begin, begin + n));
    }
    return std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), result.release());
}

namespace {

BuiltinFunction cached(const char* name, std::atomic<BuiltinFunction>& slot) {
    // The acquire load pairs with the release store below. Two threads may both find the slot
    // empty and both look the name up; they then store the result of the same lookup, so no lock
    // is needed.
    BuiltinFunction f = slot.load(std::memory_order_acquire);
    if (f) return f;
    f = lookup_builtin_function(name);
    slot.store(f, std::memory_order_release);
    return f;
}

}  // namespace

BuiltinFunction horzcat_builtin() {
    // The slot belongs to this one name. cached does not compare the name with what the slot
    // holds, so sharing a slot between builtins would return the wrong function.
    static std::atomic<BuiltinFunction> slot{nullptr};
    return cached("horzcat", slot);
}

BuiltinFunction vertcat_builtin() {
    static std::atomic<BuiltinFunction> slot{nullptr};
    return cached("vertcat", slot);
}

BuiltinFunction mat2cell_builtin() {
    static std::atomic<BuiltinFunction> slot{nullptr};
    return cached("mat2cell", slot);
}

}  // namespace zelv::internal::tables
