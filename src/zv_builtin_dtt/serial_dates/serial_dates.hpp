#pragma once
// The serial-date builtins: day numbers, date vectors and texts, the clock readings and the
// calendar arithmetic on them.
#include <memory>
#include <string>
#include <vector>

namespace zelv {
class za_obj;
template <class T>
class matrix;
}  // namespace zelv

namespace zelv::internal {

using date_inputs = std::vector<std::shared_ptr<const za_obj>>;
using date_outputs = std::vector<std::shared_ptr<za_obj>>;

#define ZV_SERIAL_DATE_BUILTINS(X)                                                                                 \
    X(addtodate) X(eomday) X(datenum) X(datevec) X(datestr) X(date) X(clock) X(eomdate) X(calendar) X(now) X(today) \
        X(time) X(etime) X(nweekdate) X(lweekdate) X(weekday) X(weeknum) X(m2xdate) X(x2mdate) X(months)
#define ZV_DECLARE_SERIAL_DATE_BUILTIN(name) void builtin_##name(date_inputs& in, date_outputs& out);
ZV_SERIAL_DATE_BUILTINS(ZV_DECLARE_SERIAL_DATE_BUILTIN)
#undef ZV_DECLARE_SERIAL_DATE_BUILTIN

// Argument counts with the generic messages.
void check_date_call(const date_inputs& in, const date_outputs& out, std::size_t min_in, std::size_t max_in,
                     std::size_t max_out);

// A new double array of dims placed in the first output; its elements are to be written.
matrix<double>& new_double_output(date_outputs& out, const std::vector<long>& dims, std::size_t slot = 0);

// The elements of a double array in linear order (a strided view is read through its layout).
std::vector<double> doubles_of(const za_obj& value);

bool is_text_input(const za_obj& value);       // char, string or a cell of char vectors
bool is_text_scalar_input(const za_obj& value);  // string scalar, empty char or char row

}  // namespace zelv::internal
