#pragma once
// Argument checks of the duration constructor: the kind of input, the 'Format' and
// 'InputFormat' options, the conversions of the inputs and the output size.
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>

namespace zelv {

class za_obj;
using duration_args = std::vector<std::shared_ptr<const za_obj>>;

// Number of leading real numeric arguments (type codes 1 to 10).
unsigned long get_continuous_numeric_input(const duration_args& args);

// 0 text input, 2 a duration array, 1, 3 or 4 the number of numeric arguments; fills the two
// option texts.
unsigned long in_args_check(duration_args& args, std::string& format, std::string& input_format);

bool check_name_value_input(const duration_args& args, unsigned long kind, const std::string& format,
                            const std::string& input_format, std::string& message,
                            internal::NameValueParser& parser);

void duration_type_trans(duration_args& args, unsigned long count);
std::vector<long> calc_out_dims(const duration_args& args, unsigned long count);

}  // namespace zelv
