#pragma once
// Shared steps of the serial-date builtins (day numbers, date vectors and texts, the clock
// readings and the calendar arithmetic on them).
#include <memory>
#include <string>
#include <vector>

#include "registration/dtt_entries.hpp"

namespace zelv {
template <class T>
class matrix;
}  // namespace zelv

namespace zelv::internal {

using date_inputs = dtt_inputs;
using date_outputs = dtt_outputs;

// Argument counts with the generic messages.
void check_date_call(const date_inputs& in, const date_outputs& out, std::size_t min_in, std::size_t max_in,
                     std::size_t max_out);

// A new double array of dims placed in the first output; its elements are to be written.
matrix<double>& new_double_output(date_outputs& out, const std::vector<long>& dims, std::size_t slot = 0);

// The elements of a double array in linear order (a strided view is read through its layout).
std::vector<double> doubles_of(const za_obj& value);

// The output type word "datenum" or "datetime" (exactly); true for "datetime". A value that is
// not text gives not_text, another word the output-type message.
bool wants_datetime(const za_obj& word, const char* not_text);

// An unzoned datetime of dims holding the instants, shown with format, placed in the first output.
void unzoned_datetime_output(date_outputs& out, const std::vector<long>& dims, const std::vector<double>& ms,
                             const std::string& format);

bool is_text_input(const za_obj& value);       // char, string or a cell of char vectors
bool is_text_scalar_input(const za_obj& value);  // string scalar, empty char or char row

}  // namespace zelv::internal
