#pragma once
// Table arguments: variable selectors, insertion places, name checks, the 'VariableNames',
// 'RowNames' and 'DimensionNames' options, unique new names, and timetable row times.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>

namespace zelv {
class za_obj;
class table;
template <int N>
class tabular;
}  // namespace zelv

namespace zelv::internal {

// base, or base + "_k" with the first k = 1, 2, ... not in used.
std::string generate_newName(const std::unordered_set<std::string>& used, const std::string& base);

// prefix followed by n ("Var3", "Row5"), then with "_1", "_2", ... appended while taken says
// the name is in use.
std::string default_table_name(const char* prefix, long n, const std::function<bool(const std::string&)>& taken);
// The default name of a variable that lands at 1-based position n of t: unique against its
// variable and dimension names.
std::string default_variable_name(const table& t, long n);

// 0-based insertion place named by a variable name, a number or a one-true logical mask.
long parse_location(const std::shared_ptr<const za_obj>& location, const table& t);

// Positions of the variables of the table (timetable) args[0] that args[1] selects.
std::vector<long> parse_vars(const std::vector<std::shared_ptr<const za_obj>>& args);
std::vector<long> parse_timetable_vars(const std::vector<std::shared_ptr<const za_obj>>& args);

void RowNamesValid(const std::vector<std::string>& names);
void DimensionNamesValid(const std::vector<std::string>& dimension_names,
                         const std::vector<std::string>& variable_names);
void VariableNamesValid(const std::vector<std::string>& names, bool timetable);
// After the variable and dimension names asked for (null when not asked for) went to t's setters:
// sets a list that a setter kept back because it met the other, old list, and refuses a list
// that still meets the other with "重复的维度或变量名称: '%s'".
template <int N>
void settle_table_names(tabular<N>& t, const std::vector<std::string>* variable_names,
                        const std::vector<std::string>* dimension_names);

void parse_table_name(const std::vector<std::shared_ptr<const za_obj>>& args, table* t, unsigned long start,
                      bool char_vector_names_only);

// Explicit row times (a datetime or duration vector), or regular ones from the parsed
// 'StartTime', 'TimeStep' and 'SampleRate' options.
void timetable_set_rowTime(const std::shared_ptr<const za_obj>& row_times, const NameValueParser& parser,
                           NameValueParser::result_map& options, tabular<0>* timetable);

}  // namespace zelv::internal
