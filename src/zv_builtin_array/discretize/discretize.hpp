#pragma once
// discretize: the steps that the numeric, datetime and duration paths share.
#include <memory>
#include <string>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using disc_inputs = std::vector<std::shared_ptr<const za_obj>>;
using disc_outputs = std::vector<std::shared_ptr<za_obj>>;

void builtin_discretize(disc_inputs& in, disc_outputs& out);
extern const char* const k_discretize_help;

// Largest bin count accepted anywhere.
constexpr long k_max_bin_count = 2147483647;

// What the trailing arguments say.
struct discretize_options {
    std::shared_ptr<const za_obj> values;  // bin values, or null
    std::vector<std::string> names;
    bool categorical = false;
    bool left_inclusive = true;
};

// 1-based bin of a finite x, NaN outside the edges.
double bin_index_of(const std::vector<double>& edges, bool left_inclusive, double x);
// Equal-width edges with rounded values; count <= 0 picks the count. Empty when the range is unusable.
std::vector<double> pick_bin_edges(long count, double xmin, double xmax, double width);
// Bin values, 'categorical' with names and 'IncludedEdge' from in[2] on (in has 3+ elements).
void read_discretize_options(const disc_inputs& in, discretize_options& opt);
void check_bin_values(const std::shared_ptr<const za_obj>& values, long bins);
// A dense value equal to what full gives; the value itself when it is not sparse.
std::shared_ptr<const za_obj> to_full(const std::shared_ptr<const za_obj>& value);
// -1 when value is no sparse scalar; throws when it is one but no finite whole real number.
long sparse_scalar_bin_count(const std::shared_ptr<const za_obj>& value);
// A bin count from a real scalar, or -1 when it is none (fractions, NaN, Inf, complex...).
long read_bin_count(const std::shared_ptr<const za_obj>& value);
// Unit words: 0 second, 1 minute, 2 hour, 3 day, 4 year, 5 week, 6 month, 7 quarter, 8 decade, 9 century.
int match_time_unit(const std::string& word, bool datetime_data);
// A string scalar, or a char array that is empty or one row.
bool is_text_argument(const za_obj& value);

// Bins of elements (NaN and infinite ones get NaN).
std::vector<double> bins_of_elements(const double* x, long n, const std::vector<double>& edges, bool left_inclusive);
// Smallest and largest finite element; false when there is none.
bool finite_range(const double* x, long n, double& lo, double& hi);

// The first output: bin numbers, values chosen by them, or a categorical of the bins.
void store_discretize_result(disc_outputs& out, const std::vector<double>& bins, const std::vector<long>& dims,
                             const discretize_options& opt, int value_kinds);
// Time bin values that a path takes besides the numeric, logical, string and sparse ones.
enum : int { datetime_values = 1, duration_values = 2, calendar_values = 4 };
void store_bin_numbers(disc_outputs& out, const std::vector<double>& bins, const std::vector<long>& dims);
void store_edge_row(disc_outputs& out, const std::vector<double>& edges);

// Labels "[a, b)" ... "[y, z]" (or the right-inclusive mirror) of numbers or given texts; a
// single left-inclusive bin is closed on the right only with close_single.
void make_interval_labels(const std::vector<double>& edges, bool left_inclusive, std::vector<std::string>& names);
void make_text_interval_labels(const std::vector<std::string>& texts, bool left_inclusive, bool close_single,
                               std::vector<std::string>& names);

void discretize_datetime(disc_inputs& in, disc_outputs& out);
void discretize_duration(disc_inputs& in, disc_outputs& out);

// Bin-count edges on fixed-length or calendar units: the offset of the first edge below mid, in units.
double first_edge_offset(double span, long count, double width);

}  // namespace zelv::internal
