// Preallocated variables of the 'Size' / 'VariableTypes' form.
#include "tabular_support.hpp"

#include <limits>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>

namespace zelv::internal::tables {

namespace {

// Creates tables and timetables of a requested size whose columns hold the initial value of their
// type. build_sized checks the size and the number of type names, then asks make_typed_variable
// for one column per name, which picks the maker from typed_rows. The makers do not check the row
// count they receive, so the size checks have to run first.
template <class T>
value zeros(long n) {
    return std::make_shared<za_obj>(static_cast<int>(matrix_elem_traits<T>::code), new matrix<T>(n, 1));
}

// T must be a floating type: for an integer type quiet_NaN() yields 0 and the column would hold
// zeros.
template <class T>
value nans(long n) {
    auto m = std::make_unique<matrix<T>>(n, 1);
    std::fill_n(m->data(), n, std::numeric_limits<T>::quiet_NaN());
    return std::make_shared<za_obj>(static_cast<int>(matrix_elem_traits<T>::code), m.release());
}

// Hands the raw pointer p to the new object. Nothing compares code with P, so each caller must
// pair them correctly.
template <class P>
value payload_of(int code, P* p) {
    return std::make_shared<za_obj>(code, p);
}

value cellstr(long n) {
    auto c = std::make_unique<cell_array>(n, 1);
    // Each cell gets a 0 x 0 char object of its own, so no two cells share one.
    for (long i = 0; i < n; ++i) c->data()[i] = std::make_shared<za_obj>(static_cast<int>(ZA_CHAR), new matrix<char>(0, 0));
    return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), c.release());
}

// make is a plain function pointer, so lambdas placed in the table must not capture anything.
struct typed_row {
    const char* name;
    value (*make)(long);
};

// Tried in order; the first equal name wins.
const typed_row typed_rows[] = {
    {"double", zeros<double>},
    {"single", zeros<float>},
    {"doublenan", nans<double>},
    {"doubleNaN", nans<double>},
    {"singlenan", nans<float>},
    {"singleNaN", nans<float>},
    {"int8", zeros<signed char>},
    {"int16", zeros<short>},
    {"int32", zeros<int>},
    {"int64", zeros<long>},
    {"uint8", zeros<unsigned char>},
    {"uint16", zeros<unsigned short>},
    {"uint32", zeros<unsigned int>},
    {"uint64", zeros<unsigned long>},
    {"logical", zeros<bool>},
    {"datetime", [](long n) { return payload_of(ZA_DATETIME, new datetime(n, 1)); }},
    {"duration", [](long n) { return payload_of(ZA_DURATION, new duration(n, 1)); }},
    {"calendarDuration", [](long n) { return payload_of(ZA_CALENDAR_DURATION, new calendar_duration(n, 1)); }},
    {"string", zeros<std::string>},
    {"cellstr", cellstr},
    {"cell", [](long n) { return payload_of(ZA_CELL, new cell_array(n, 1)); }},
    {"struct", [](long n) { return payload_of(ZA_STRUCT, new structure(n, 1)); }},
    {"table", [](long n) { return payload_of(ZA_TABLE, new table(n, 0, false)); }},
    {"timetable", [](long n) { return payload_of(ZA_TIMETABLE, new tabular<0>(n, 0, false)); }},
};

const char* const k_size_message = "大小必须为一个二元素向量，其中包含指定行数和变量数的非负整数值。";

template <class Tab>
void build_sized(const value& size, const std::vector<std::string>& types, outputs& out, int code) {
    za_obj ints;
    try {
        ints = size->as_int_mat();
    } catch (const std::exception&) {
        msg::arg_error(k_size_message);
    }
    const auto& m = ints.payload<matrix<int>>();
    // Only the element count is tested, so a row and a column of two both pass; the first element
    // is the number of rows, the second the number of variables.
    if (m.size() != 2) msg::arg_error(k_size_message);
    const long rows = m(0), count = m(1);
    if (rows < 0 || count < 0) msg::arg_error(k_size_message);
    if (static_cast<long>(types.size()) != count) msg::arg_error("变量类型的数目必须与大小中指定的变量数目匹配。");
    std::unique_ptr<Tab> result;
    // The column constructor is given no row count, so without columns the height has to be passed
    // explicitly: a size of [5 0] gives 5 rows and no variables.
    if (count == 0) {
        result = std::make_unique<Tab>(rows, 0, false);
    } else {
        std::vector<value> columns;
        columns.reserve(static_cast<std::size_t>(count));
        for (const auto& t : types) columns.push_back(make_typed_variable(t, rows));
        result = std::make_unique<Tab>(columns);
    }
    out[0] = std::make_shared<za_obj>(code, result.release());
}

}  // namespace

// Names must match whole and in case, so 'Double' is refused. No return follows the error call,
// which therefore must not return.
value make_typed_variable(const std::string& type, long rows) {
    for (const auto& row : typed_rows)
        if (type == row.name) return row.make(rows);
    msg::arg_error("无法创建类型为 %s 的变量。", type.c_str());
}

void build_sized_table(const value& size, const std::vector<std::string>& types, outputs& out) {
    build_sized<table>(size, types, out, ZA_TABLE);
}

void build_sized_timetable(const value& size, const std::vector<std::string>& types, outputs& out) {
    build_sized<tabular<0>>(size, types, out, ZA_TIMETABLE);
}

}  // namespace zelv::internal::tables
