// synchronize and retime: timetables put onto one vector of target times, each variable filled
// from exact matches or from its neighbouring rows.
#include "../calendar/calendar.hpp"
#include "../registration/dtt_entries.hpp"
#include "../registration/dtt_tables.hpp"
#include "../tables/tabular_support.hpp"
#include "sync_aggregate.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <iterator>
#include <limits>
#include <map>
#include <numeric>
#include <set>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/table.hpp>

namespace zelv::internal {

namespace {

using value = std::shared_ptr<const za_obj>;
// Also marks "no time seen yet" while named_targets looks for the least and greatest time.
constexpr double k_nan = std::numeric_limits<double>::quiet_NaN();
// The codes are positions in synchronize_methods, which is indexed with them for messages, so both
// must change together. Codes 9 to 18 are the aggregations of aggregate_code. default_method
// carries over exact matches only and leaves the rest missing, just as fill_missing does.
enum method_code : unsigned long { fill_missing = 0, fill_constant = 1, previous = 2, next = 3, nearest = 4,
                                   first_interp = 5, last_interp = 8, default_method = 19 };

// The placeholder takes the method name.
const char* const k_unsorted_input = "使用 '%s' 进行同步时，输入时间表必须包含已排序(递增或递减)的行时间。";
// Where the targets come from, and with it what basis means: an index into k_basis_words for
// named, into k_step_words for step, and unused for the other two.
enum class basis_kind { named, step, regular, given };
const char* const k_regular_needs_step = "当 NEWTIMESTEP 为 'regular' 时，必须提供时间步或采样率。";
const char* const k_bad_rate = "采样率必须是以 Hz 为单位指定的正数值标量。";
const char* const k_bad_target = "用于同步的目标时间向量必须已按递增或递减顺序排序，且不能包含缺失时间。";

// Tells whether v is text and stores it in s. A value whose conversion throws counts as not being
// text and leaves s unchanged, so the caller can answer with its own message.
bool text_of(const value& v, std::string& s) {
    if (v->type() != ZA_CHAR && v->type() != ZA_STRING) return false;
    try {
        s = v->as_string();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The method names as strings for the prefix match, built once on first use. The index of a match
// is the method code, so the order of synchronize_methods is kept.
const std::vector<std::string>& method_words() {
    static const std::vector<std::string> words(synchronize_methods.begin(), synchronize_methods.end());
    return words;
}

// A match's index becomes basis, and named_targets tests for 1 to 4 by number; 0, the union, is
// what is left over. Reordering the words would change their meaning.
const std::vector<std::string> k_basis_words{"union", "intersection", "commonrange", "first", "last"};
// In the order of the step codes that step_targets expects, 0 for yearly to 7 for secondly.
const std::vector<std::string> k_step_words{"yearly", "quarterly", "monthly", "weekly",
                                            "daily",  "hourly",    "minutely", "secondly"};

// Row times increasing or equal, none missing.
bool rows_in_order(const std::vector<double>& t) {
    // An empty list counts as ordered; the test also guards the read of p[0] below.
    if (t.empty()) return true;
    // Branch-free, so that the compiler can compare several pairs at once; a NaN fails.
    const double* p = t.data();
    // With a single row there is no pair to compare, so this is the test that finds it missing.
    bool ok = p[0] == p[0];
    for (std::size_t i = 1; i < t.size(); ++i) ok &= p[i - 1] <= p[i];
    return ok;
}

// Sorted (increasing or decreasing) without missing times; strict refuses equal neighbours.
bool ordered(const std::vector<double>& t, bool strict) {
    // Stays 0 until the first two unequal neighbours fix the direction, so leading repeats such as
    // 5, 5, 3 are accepted as decreasing when strict is off.
    int dir = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (std::isnan(t[i])) return false;
        if (i == 0) continue;
        const double d = t[i] - t[i - 1];
        if (d == 0) {
            if (strict) return false;
            continue;
        }
        const int s = d > 0 ? 1 : -1;
        if (dir != 0 && s != dir) return false;
        dir = s;
    }
    return true;
}

// Increasing times, missing times last.
constexpr auto time_before = [](double a, double b) { return std::isnan(b) ? !std::isnan(a) : a < b; };

// The sorted test avoids the sort for lists already in order. Missing times compare equal to each
// other under time_before, which keeps the ordering valid for the sort.
void sort_times(std::vector<double>& t) {
    if (!std::is_sorted(t.begin(), t.end(), time_before)) std::stable_sort(t.begin(), t.end(), time_before);
}

// Every row time of the timetables, sorted increasing with missing times last and repeats
// removed (each missing time kept); inputs already in order (in_order[k]: the rows of tts[k]
// are) are merged as they are.
std::vector<double> union_of_times(const std::vector<const tabular<0>*>& tts, const std::vector<char>& in_order) {
    // all holds the union so far; each timetable is merged with it into merged and the two are
    // swapped, so their storage is reused. sorted is a private copy for inputs that need sorting,
    // as the row times themselves must not change.
    std::vector<double> all, merged, sorted;
    for (std::size_t k = 0; k < tts.size(); ++k) {
        const std::vector<double>* t = &tts[k]->row_names();
        // A false flag also covers rows that are in order but end in missing times, so the order
        // is tested again before a copy is made.
        if (!in_order[k] && !std::is_sorted(t->begin(), t->end(), time_before)) {
            sorted = *t;
            std::stable_sort(sorted.begin(), sorted.end(), time_before);
            t = &sorted;
        }
        merged.clear();
        merged.reserve(all.size() + t->size());
        // A time equal to the last one kept is a repeat; a missing time equals none.
        const auto keep = [&](double x) {
            if (merged.empty() || merged.back() != x) merged.push_back(x);
        };
        const double *a = all.data(), *a_end = a + all.size(), *b = t->data(), *b_end = b + t->size();
        while (a != a_end && b != b_end) keep(time_before(*b, *a) ? *b++ : *a++);
        for (; a != a_end; ++a) keep(*a);
        for (; b != b_end; ++b) keep(*b);
        all.swap(merged);
    }
    return all;
}

std::vector<double> named_targets(const std::vector<const tabular<0>*>& tts, const std::vector<char>& in_order,
                                  unsigned long basis) {
    // The times of the first or last timetable are taken in their own order, increasing or
    // decreasing. The strict test runs second so that repeats get their own message.
    if (basis == 3 || basis == 4) {
        const std::vector<double>& t = (basis == 3 ? tts.front() : tts.back())->row_names();
        if (!ordered(t, false)) msg::arg_error(k_bad_target);
        if (!ordered(t, true)) msg::arg_error("用于同步的目标时间向量必须包含唯一的时间。");
        return t;
    }
    if (basis == 1) {
        // The first timetable's times, repeats included, that every other timetable has.
        std::vector<double> keep = tts.front()->row_names();
        // Stops early once no time is left. With a single timetable the loop does not run, so its
        // missing times stay and sort_times puts them last.
        for (std::size_t k = 1; k < tts.size() && !keep.empty(); ++k) {
            std::vector<double> other = tts[k]->row_names();
            // Missing times must go before the sort: plain < gives no valid order when NaN is
            // present, and the binary search relies on that order.
            std::erase_if(other, [](double x) { return std::isnan(x); });
            std::sort(other.begin(), other.end());
            // Each time is tested on its own, so {1, 2, 2} against {2, 3} keeps both 2s. This is
            // why targets can hold repeats, which targets_in_order looks for later.
            std::erase_if(keep, [&](double x) {
                return std::isnan(x) || !std::binary_search(other.begin(), other.end(), x);
            });
        }
        sort_times(keep);
        return keep;
    }
    if (basis == 2) {
        // The common range runs from the latest of the first times to the earliest of the last
        // ones. Timetables covering 1 to 5 and 3 to 8 keep the times from 3 to 5; if they do not
        // overlap, lo exceeds hi and nothing is kept.
        double lo = -std::numeric_limits<double>::infinity(), hi = std::numeric_limits<double>::infinity();
        for (const auto* tt : tts) {
            double a = k_nan, b = k_nan;
            for (double x : tt->row_names()) {
                if (std::isnan(x)) continue;
                if (std::isnan(a) || x < a) a = x;
                if (std::isnan(b) || x > b) b = x;
            }
            // A timetable without a single time has no range, so there is no common one either.
            if (std::isnan(a)) return {};
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        }
        std::vector<double> keep;
        // Missing times fail both comparisons and drop out here.
        for (double x : union_of_times(tts, in_order))
            if (x >= lo && x <= hi) keep.push_back(x);
        return keep;
    }
    return union_of_times(tts, in_order);
}

// How the rows of one timetable meet the targets, shared by its variables. The pointers are
// borrowed from builtin_synchronize, whose vectors must outlive the mapping. map and order are
// filled by map_rows, and only when in_order is false, so fill_variable must test that flag before
// using them.
struct row_mapping {
    std::vector<long> map;            // target row of each input row, -1 when none equals it
    std::vector<long> order;          // input rows with a time, by increasing time, ties in input order
    const std::vector<double>* row_times = nullptr;
    const std::vector<double>* targets = nullptr;
    const std::vector<long>* by_time = nullptr;  // target rows by increasing time, missing last
    bool targets_in_order = false;  // by_time is 0, 1, 2, ... and no target is repeated
    bool rows_in_order = false;     // row times increasing or equal, none missing
    // Rows (none without a time) and targets both in time order already: map and order are
    // left empty and each variable is carried over in one walk.
    bool in_order = false;
};

// Targets whose order by time is their own (by_time empty: known to be), none repeated (a
// repeat takes no row of its own: each row goes to its first equal target).
bool targets_in_order(const std::vector<double>& targets, const std::vector<long>& by_time) {
    // An empty by_time skips this loop: the caller leaves it empty when the targets are known to
    // come out increasing.
    for (std::size_t k = 0; k < by_time.size(); ++k)
        if (by_time[k] != static_cast<long>(k)) return false;
    // Repeats are neighbours once the order holds, so comparing pairs is enough. Missing times are
    // unequal to each other and do not count as repeats.
    for (std::size_t k = 1; k < targets.size(); ++k)
        if (targets[k] == targets[k - 1]) return false;
    return true;
}


// Target rows by increasing time (ties in order, missing times last).
std::vector<long> targets_by_time(const std::vector<double>& targets) {
    // Increasing and strictly decreasing targets are recognised by a scan and need no sort;
    // by_time then counts up or down.
    const long n = static_cast<long>(targets.size());
    std::vector<long> by_time(targets.size());
    if (std::is_sorted(targets.begin(), targets.end(), time_before)) {
        std::iota(by_time.begin(), by_time.end(), 0L);
    } else if (std::is_sorted(targets.rbegin(), targets.rend(), time_before) &&
               std::adjacent_find(targets.begin(), targets.end()) == targets.end()) {
        // Targets {30, 20, 10} give {2, 1, 0}. Decreasing targets with repeats do not come here,
        // because reversing would turn the ties round: {20, 20, 10} needs {2, 0, 1}, which the
        // stable sort below gives.
        for (long k = 0; k < n; ++k) by_time[k] = n - 1 - k;
    } else {
        std::iota(by_time.begin(), by_time.end(), 0L);
        std::stable_sort(by_time.begin(), by_time.end(),
                         [&](long a, long b) { return time_before(targets[a], targets[b]); });
    }
    return by_time;
}

// The rows of one timetable by time, each matched to its first equal target by one merge.
void map_rows(const std::vector<double>& t, row_mapping& m) {
    // targets and by_time must be set in m beforehand, along with both order flags.
    const std::vector<double>& targets = *m.targets;
    const std::vector<long>& by_time = *m.by_time;
    // When both sides are in order the function ends here, and the cost of building map and order
    // is saved; fill_in_order then works from the times alone.
    m.in_order = m.targets_in_order && m.rows_in_order;
    if (m.in_order) return;
    m.map.assign(t.size(), -1);
    m.order.reserve(t.size());
    // Rows without a time are left out of order and keep -1 in map, so they match no target and
    // are no neighbour either. It also lets the comparison below use plain <.
    for (std::size_t i = 0; i < t.size(); ++i)
        if (!std::isnan(t[i])) m.order.push_back(static_cast<long>(i));
    const auto by_row_time = [&](long a, long b) { return t[a] < t[b]; };
    // Decreasing rows are sorted here; the stable sort leaves equal times in input order, on which
    // the choice between repeated rows depends.
    if (!std::is_sorted(m.order.begin(), m.order.end(), by_row_time))
        std::stable_sort(m.order.begin(), m.order.end(), by_row_time);
    // p only moves forward, since rows and targets are both visited by increasing time. It stays
    // put after a match, so the next equal row finds the same target: rows {1, 2, 2} with targets
    // {2, 3} give map {-1, 0, 0}.
    std::size_t p = 0;
    for (long i : m.order) {
        while (p < by_time.size() && time_before(targets[by_time[p]], t[i])) ++p;
        if (p < by_time.size() && targets[by_time[p]] == t[i]) m.map[i] = by_time[p];
    }
}

// The row the neighbour rule of method takes for time t: before is the last row up to t holding
// a value, next_one the first from t on (-1 where there is none); time_of gives a row's time.
template <class TimeOf>
long pick_neighbour(unsigned long method, double t, long before, long next_one, TimeOf time_of) {
    // previous and next look to one side only, so a target before the first valued row or after
    // the last one may get -1, and the caller then leaves its entry as it is.
    if (method == previous) return before;
    if (method == next) return next_one;
    // nearest beyond either end takes the one side there is; with neither, the result is -1.
    if (before < 0 || next_one < 0) return before < 0 ? next_one : before;
    // A tie goes to the later row: for time 5 between rows at 3 and 7, 2 >= 2 picks the row at 7.
    return t - time_of(before) >= time_of(next_one) - t ? next_one : before;
}

// fill_variable for rows and targets in time order, in one walk: rows [lo, up) hold the
// target's time; the first of them gives its value (the last with previous and next), and
// the neighbour rule applies where none does or its value is missing.
template <class T>
void fill_in_order(T* r, const row_mapping& m, const T* v, long n_src, unsigned long method) {
    // Needs in_order: lo, up, before and after only move forward, which makes the walk linear but
    // is right only while both times increase. r must already hold the fill value, as entries
    // without a result are not written.
    const double* rt = m.row_times->data();
    const double* targets = m.targets->data();
    const long count = static_cast<long>(m.targets->size());
    const long no = static_cast<long>(m.row_times->size());
    const bool last_wins = method == previous || method == next;
    const bool neighbours = last_wins || method == nearest;
    // The bound comes first so that rows beyond the variable's data are not read.
    const auto valued = [&](long k) { return k < n_src && !sync::is_nan(v[k]); };
    long lo = 0, up = 0, before = -1, after = 0;
    if (method == previous) {
        // The last valued row up to t; an exact row without a value counts only when there is none.
        for (long j = 0; j < count; ++j) {
            const double t = targets[j];
            // Missing targets come last in this order, so the remaining entries keep their fill.
            if (std::isnan(t)) break;
            // Takes in the rows up to t, counting all of them in up but remembering only the last
            // one with a value. With values 4, missing at times 1, 2, a target at 2 gets 4.
            for (; up < no && rt[up] <= t; ++up)
                if (valued(up)) before = up;
            if (before >= 0) r[j] = v[before];
            else if (up > 0 && rt[up - 1] == t && up - 1 < n_src) r[j] = v[up - 1];
        }
        return;
    }
    for (long j = 0; j < count; ++j) {
        const double t = targets[j];
        if (std::isnan(t)) break;
        while (lo < no && rt[lo] < t) ++lo;
        // Unlike lo, this also passes the rows at t, so [lo, up) is the group at the target's time
        // and before may lie inside it.
        for (; up < no && rt[up] <= t; ++up)
            if (valued(up)) before = up;
        // For repeated times next takes the last row of the group that the variable has data for,
        // the other methods here the first. previous has returned above.
        const long hit = last_wins ? std::min(up, n_src) - 1 : lo;
        if (up > lo && hit >= lo && hit < n_src) {
            r[j] = v[hit];
            // An exact row with a missing value does not settle the entry; it goes on to the
            // neighbour rule, or stays missing where the method has none.
            if (!sync::is_nan(r[j])) continue;
        }
        if (!neighbours) continue;
        // after must not fall behind lo, or a row before t could be taken as the next one. It
        // starts at lo and not at up, so a valued row at t itself can still be chosen.
        after = std::max(after, lo);
        while (after < no && !valued(after)) ++after;
        const long pick = pick_neighbour(method, t, before, after < no ? after : -1, [&](long k) { return rt[k]; });
        if (pick >= 0) r[j] = v[pick];
    }
}

// One variable carried onto the targets: exact matches, then the neighbour rule of the method.
template <class T>
value fill_variable(const value& var, const row_mapping& m, unsigned long method, const value& constant) {
    // Starts from a column filled with the missing value or the constant, then overwrites what the
    // rows supply. The result has one row per target and the type of var.
    const matrix<T>& src = var->payload<matrix<T>>();
    const long count = static_cast<long>(m.targets->size());
    T start = sync::missing<T>();
    // constant is set only with fill_constant; with the other methods it is null and start stays
    // the missing value of T.
    if (constant) {
        if constexpr (std::is_same_v<T, std::string>) {
            start = constant->as_string();
        } else if constexpr (std::is_same_v<T, std::complex<double>> || std::is_same_v<T, std::complex<float>>) {
            start = T(static_cast<typename T::value_type>(constant->as_double()), 0);
        } else if constexpr (std::is_floating_point_v<T>) {
            start = static_cast<T>(constant->as_double());
        } else {
            // For the remaining types the constant is rounded, halves away from zero, and held to
            // the range of T: for an 8-bit signed integer 2.5 becomes 3 and 300 becomes 127, while
            // NaN becomes 0. The limits are tested before the cast because converting a double
            // outside the range is undefined.
            const double d = std::round(constant->as_double());
            const double lo = static_cast<double>(std::numeric_limits<T>::lowest());
            const double hi = static_cast<double>(std::numeric_limits<T>::max());
            start = std::isnan(d) ? T{} : d <= lo ? std::numeric_limits<T>::lowest()
                                       : d >= hi ? std::numeric_limits<T>::max() : static_cast<T>(d);
        }
    }
    matrix<T>* out;
    {
        // The braces end this object's life right after the one allocation it is meant for.
        const blocks_for_overwrite overwrite;  // every element is filled next
        out = new matrix<T>(count, 1, 0);
    }
    auto result = std::make_shared<za_obj>(var->type(), out);
    T* r = out->data();
    // Must come before either path below: both write only the entries for which they find a value.
    std::fill(r, r + count, start);
    if (m.in_order) {
        fill_in_order(r, m, src.data(), static_cast<long>(src.size()), method);
        return result;
    }
    // have[p] tells an entry filled by an exact row from one that still holds start, which the
    // value alone cannot show.
    std::vector<char> have(count, 0);
    const bool last_wins = method == previous || method == next;
    const long rows = static_cast<long>(m.map.size());
    // Rows are visited in input order, so for two rows at one target's time with values 5 and 7,
    // previous and next end with 7 and the other methods keep 5. The second bound stops at the end
    // of the variable's data.
    for (long i = 0; i < rows && i < static_cast<long>(src.size()); ++i) {
        const long p = m.map[i];
        if (p < 0 || (have[p] && !last_wins)) continue;
        r[p] = src.data()[i];
        have[p] = 1;
    }
    // The other methods are done after exact matches; only these three look at neighbours.
    if (method != previous && method != next && method != nearest) return result;
    // Positions in the rows by time: lo is the first at t or later, up the first after t;
    // before is the last row up to t holding a value, after the first from lo on holding one.
    const std::vector<long>& ord = m.order;
    const double* rt = m.row_times->data();
    const T* v = src.data();
    const long no = static_cast<long>(ord.size()), n_src = static_cast<long>(src.size());
    // k is a position in ord, not a row number; ord turns it into the row whose value is tested.
    // lo, up, before and after are positions of the same kind.
    const auto valued = [&](long k) { return ord[k] < n_src && !sync::is_nan(v[ord[k]]); };
    long lo = 0, up = 0, before = -1, after = 0;
    // Targets are visited by increasing time so that the positions only move forward, while j
    // keeps each result at the target's own place, also when the targets decrease.
    for (long j : *m.by_time) {
        const double t = (*m.targets)[j];
        if (std::isnan(t)) break;
        while (lo < no && rt[ord[lo]] < t) ++lo;
        for (; up < no && rt[ord[up]] <= t; ++up)
            if (valued(up)) before = up;
        // This test stands after lo and up have moved, so before is up to date for later targets
        // even when this one is already settled.
        if (have[j] && !sync::is_nan(r[j])) continue;
        after = std::max(after, lo);
        while (after < no && !valued(after)) ++after;
        const long pick =
            pick_neighbour(method, t, before, after < no ? after : -1, [&](long k) { return rt[ord[k]]; });
        // With no valued neighbour the entry keeps what it has, the start value or the missing
        // value of its exact row.
        if (pick >= 0) r[j] = v[ord[pick]];
    }
    return result;
}

// Picks the element type of the variable and runs fill_variable for it. Logical variables are kept
// out of the dense dispatch and so end at the error, like other types that are neither dense nor
// string.
value sync_variable(const value& var, const row_mapping& m, unsigned long method, const value& constant) {
    value result;
    const int code = var->type();
    bool done = false;
    if (code != ZA_LOGICAL)
        done = tables::with_dense_element(code, [&]<class T>() { result = fill_variable<T>(var, m, method, constant); });
    if (!done && code == ZA_STRING) {
        result = fill_variable<std::string>(var, m, method, constant);
        done = true;
    }
    if (!done) msg::run_error("尚不支持同步包含 '%s' 类型数据的时间表。", type_str(code));
    return result;
}

// Result row of every row for an aggregation; with one target only the rows on it.
sync::bin_map aggregate_bins(const tabular<0>& tt, const sync::row_scan& scan, const std::vector<double>& targets,
                             bool right_edge, bool drop_edge) {
    // Bins need two targets to lie between, so time_bins is used only from two on. With one target
    // the rows at exactly its time go to result row 0, and with none every row keeps -1.
    const std::vector<double>& t = tt.row_names();
    if (targets.size() >= 2) return sync::time_bins(t, scan, targets, right_edge, drop_edge);
    sync::bin_map bins;
    bins.of_row.assign(t.size(), -1);
    for (std::size_t i = 0; i < t.size(); ++i)
        if (!targets.empty() && t[i] == targets[0]) bins.of_row[i] = 0;
    return bins;
}

// Makes the variable names of all inputs distinct. A name that occurs more than once is numbered
// at each occurrence, the first included: a, b, a becomes a_1, b, a_2.
void make_unique_names(std::vector<std::string>& names) {
    std::map<std::string, long> count;
    for (const auto& n : names) ++count[n];
    std::set<std::string> taken, inputs(names.begin(), names.end());
    for (auto& [n, c] : count) {
        // Marking repeated names as taken up front is what makes their first occurrence get a
        // number too. The count is then reset to serve as the last suffix used for that name.
        if (c > 1) taken.insert(n);
        c = 0;
    }
    for (auto& q : names) {
        // A candidate must also differ from every input name, so a, a, a_1 gives a_2, a_3, a_1:
        // the given a_1 keeps its name because c == q is let through.
        std::string c = q;
        while (taken.count(c) || (inputs.count(c) && c != q)) c = q + "_" + std::to_string(++count[q]);
        taken.insert(c);
        q = c;
    }
}

}  // namespace

// Runs in three stages: read the arguments, build the target times, then carry or reduce each
// variable onto them. builtin_retime ends here too, with one timetable.
void builtin_synchronize(dtt_inputs& in, dtt_outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (in[0]->type() != ZA_TIMETABLE) msg::arg_error("数据输入必须为时间表。");
    std::vector<const tabular<0>*> tts;
    const tabular<0>* first_datetime = nullptr;
    bool seen_duration = false;
    std::size_t n = 0;
    // The leading timetables are the data; n ends at the first other argument, where the choice of
    // targets begins.
    for (; n < in.size() && in[n]->type() == ZA_TIMETABLE; ++n) {
        const auto& tt = in[n]->payload<tabular<0>>();
        if (tt.is_row_names_datetime()) {
            // Comparing with the first datetime timetable is enough for all of them to agree on
            // having a zone or not. Two different known zones may be mixed.
            if (first_datetime &&
                dtt::is_unknown(display_zone(*first_datetime)) != dtt::is_unknown(display_zone(tt)))
                msg::arg_error("不能将具有时区的日期时间数组与没有时区的日期时间数组进行合并或比较。");
            if (seen_duration) msg::arg_error("所有输入时间表都必须包含相同数据类型的行时间。");
            if (!first_datetime) first_datetime = &tt;
        } else {
            if (first_datetime) msg::arg_error("所有输入时间表都必须包含相同数据类型的行时间。");
            seen_duration = true;
        }
        // Borrowed from in, which has to stay unchanged until the result is built.
        tts.push_back(&tt);
    }
    // With no further arguments the targets are the union of the row times and the default method
    // is used.
    unsigned long basis = 0;
    basis_kind kind = basis_kind::named;
    value time_step;
    double sample_rate = 0;
    unsigned long method = default_method;
    value constant;
    bool right_edge = false;
    std::size_t p = n;
    if (n < in.size()) {
        std::string word;
        unsigned long idx = 0;
        if (text_of(in[n], word)) {
            // The matches write to different variables on purpose: this one to idx, leaving basis
            // alone, the next two to basis, as their index is the code used later.
            if (strings_input_match_prefix(word, {"regular"}, idx, false))
                kind = basis_kind::regular;
            else if (strings_input_match_prefix(word, k_basis_words, basis, false))
                kind = basis_kind::named;
            else if (strings_input_match_prefix(word, k_step_words, basis, false))
                kind = basis_kind::step;
            else
                msg::arg_error("'%s' 不是用于同步的目标时间向量的有效设定。", word.c_str());
        } else {
            if (in[n]->type() != ZA_DATETIME && in[n]->type() != ZA_DURATION)
                msg::arg_error("用于同步的目标时间向量必须为日期时间或持续时间向量，或者使用字符串或字符向量指定。");
            if (!is_vector(in[n])) msg::arg_error("用于同步的目标时间必须为向量。");
            kind = basis_kind::given;
        }
        p = n + 1;
        if (p >= in.size() && kind == basis_kind::regular) msg::arg_error(k_regular_needs_step);
        if (p < in.size()) {
            if (!text_of(in[p], word) || word.empty())
                msg::arg_error("参数名称无效。参数名称必须为非空字符串或字符向量。");
            // The method is optional. If the word is not one, p stays where it is and the same
            // word is read again below as a parameter name.
            if (strings_input_match_prefix(word, method_words(), idx, false)) {
                method = idx;
                ++p;
                if (method >= first_interp && method <= last_interp)
                    msg::arg_error("暂未实现 '%s' 插值方法。", std::string(synchronize_methods[method]).c_str());
            }
        }
        // 'regular' takes its step or rate right here, as the first name and value after the
        // method; the loop below accepts neither.
        if (kind == basis_kind::regular) {
            if (p >= in.size()) msg::arg_error(k_regular_needs_step);
            if (!text_of(in[p], word) || word.empty())
                msg::arg_error("参数名称无效。参数名称必须为非空字符串或字符向量。");
            if (p + 1 >= in.size()) msg::arg_error("参数的数目不正确。");
            const value& v = in[p + 1];
            if (strings_input_match_prefix(word, {"timestep"}, idx, false)) {
                if (v->type() != ZA_DURATION && v->type() != ZA_CALENDAR_DURATION)
                    msg::arg_error("时间步必须为标量持续时间或 calendarDuration。请使用 SECONDS、MINUTES、HOURS、DAYS 或 YEARS 将数值转换为持续时间，或者使用 CALDAYS、CALWEEKS、CALMONTHS、CALQUARTERS 或 CALYEARS 将数值转换为 calendarDuration。");
                // regular_targets reads only the first element, so anything but a scalar must be
                // stopped here.
                if (!is_scalar(v)) msg::arg_error("时间步必须为标量持续时间或 calendarDuration。");
                time_step = v;
            } else if (strings_input_match_prefix(word, {"samplerate"}, idx, false)) {
                try {
                    sample_rate = v->as_double();
                } catch (const std::exception&) {
                    msg::arg_error(k_bad_rate);
                }
                // Zero passes this test; regular_targets answers it with a single missing time.
                if (sample_rate < 0) msg::arg_error(k_bad_rate);
            } else {
                msg::arg_error("参数名称无效。");
            }
            p += 2;
        }
        for (; p < in.size(); p += 2) {
            if (!text_of(in[p], word) || word.empty())
                msg::arg_error("参数名称无效。参数名称必须为非空字符串或字符向量。");
            unsigned long opt = 0;
            // The order of these words gives opt its meaning. Codes 3 and 4 are invalid names
            // unless the basis is 'regular', and there the next test refuses them because one of
            // the two has already been given.
            if (!strings_input_match_prefix(word, {"constant", "endvalues", "includededge", "samplerate", "timestep"}, opt,
                                            false) ||
                (opt > 2 && kind != basis_kind::regular))
                msg::arg_error("参数名称无效。");
            if (opt > 2) msg::arg_error("时间步或采样率只能指定其中一个。");
            if (p + 1 >= in.size()) msg::arg_error("参数的数目不正确。");
            if (opt == 1) msg::arg_error("暂不支持指定 'EndValues' 使用插值方法进行外插的方法。");
            if (opt == 2) {
                std::string side;
                unsigned long which = 0;
                if (!text_of(in[p + 1], side) || !strings_input_match_prefix(side, {"left", "right"}, which, false))
                    msg::arg_error("'IncludedEdge' 的值必须为 'left' 或 'right'。");
                right_edge = which == 1;
            }
            // With another method a 'Constant' pair is passed over and its value is not checked.
            // If the pair is repeated, the last one counts.
            if (opt == 0 && method == fill_constant) {
                const int c = in[p + 1]->type();
                const bool numeric = (c >= ZA_INT8 && c <= ZA_COMPLEX_SINGLE) || c == ZA_CHAR || c == ZA_LOGICAL;
                if (!(numeric || c == ZA_STRING) || !is_scalar(in[p + 1])) msg::arg_error("填充常量必须为标量。");
                constant = in[p + 1];
            }
        }
    }
    // Filling with a constant needs a value, so zero is used when none was given.
    if (method == fill_constant && !constant) constant = std::make_shared<za_obj>(0.0);

    // Which inputs have their rows in time order, for the fill walks and the named targets.
    std::vector<char> rows_sorted(tts.size(), 0);
    // Aggregations work from scans and bins and need these flags only for the named targets, so
    // the pass over the rows is saved otherwise.
    if (!(method >= sync::agg_sum && method <= sync::agg_last) || kind == basis_kind::named)
        for (std::size_t k = 0; k < tts.size(); ++k) rows_sorted[k] = rows_in_order(tts[k]->row_names());
    std::vector<double> targets;
    sync::time_span span;
    std::vector<sync::row_scan> scans;
    // The scans serve two ends: the overall span for steps and regular grids, and the binning of
    // aggregations, which reads scans[k] for each timetable.
    if ((method >= sync::agg_sum && method <= sync::agg_last) || kind == basis_kind::regular ||
        kind == basis_kind::step)
        for (const auto* tt : tts) scans.push_back(sync::scan_rows(tt->row_names()));
    // Calendar steps follow the zone of the first timetable. A null zone marks durations and
    // selects fixed lengths.
    const icu::TimeZone* zone = tts.front()->is_row_names_datetime() ? &display_zone(*tts.front()) : nullptr;
    if (kind == basis_kind::regular || kind == basis_kind::step) {
        for (const auto& sc : scans) {
            // A timetable without any time has no first and last to contribute; if none has a
            // time, span.set stays false and the grid is empty.
            if (!sc.any) continue;
            span.first = span.set ? std::min(span.first, sc.first) : sc.first;
            span.last = span.set ? std::max(span.last, sc.last) : sc.last;
            span.set = true;
        }
    }
    if (kind == basis_kind::step) {
        targets = sync::step_targets(basis, span, zone);
    } else if (kind == basis_kind::regular) {
        targets = sync::regular_targets(span, time_step.get(), sample_rate, zone);
    } else if (kind == basis_kind::given) {
        const value& tv = in[n];
        if ((tv->type() == ZA_DATETIME) != tts.front()->is_row_names_datetime())
            msg::arg_error("所有输入时间表都必须包含与目标时间向量相同数据类型的行时间。");
        const matrix<double>& d = tv->type() == ZA_DATETIME ? tv->payload<datetime>().data() : tv->payload<duration>().data();
        targets.assign(d.data(), d.data() + d.size());
        // Given targets may increase or decrease but not repeat. Aggregations refuse the
        // decreasing ones further down.
        if (!ordered(targets, true)) msg::arg_error(k_bad_target);
    } else {
        targets = named_targets(tts, rows_sorted, basis);
    }
    const std::string method_name(synchronize_methods[method]);
    const bool aggregating = method >= sync::agg_sum && method <= sync::agg_last;
    // These methods depend on which row comes before or after another, so unsorted rows are
    // refused. Equal times are allowed, and the flag already computed saves a second test.
    const bool needs_order = method == previous || method == next || method == nearest ||
                             method == sync::agg_first || method == sync::agg_last;
    for (std::size_t k = 0; k < tts.size(); ++k) {
        if (aggregating) sync::check_aggregate_types(*in[k], method, method_name);
        if (needs_order && !rows_sorted[k] && !ordered(tts[k]->row_names(), false)) msg::arg_error(k_unsorted_input, method_name.c_str());
    }
    // The first pair shows the direction, since targets that can decrease were already checked to
    // run one way without repeats.
    if (aggregating && targets.size() >= 2 && targets[0] > targets[1])
        msg::arg_error("使用 '%s' 进行同步时，目标时间向量必须按递增顺序进行排序。", method_name.c_str());
    // A grid point past the data closes the last bin (first, with the right edge) and is dropped.
    long out_rows = static_cast<long>(targets.size());
    bool drop_edge = false;
    if (aggregating && span.set && targets.size() >= 2) {
        drop_edge = right_edge ? span.first > targets.front() : targets.back() > span.last;
        if (drop_edge) --out_rows;
    }

    // Named bases, steps and grids come out increasing.
    // Their order by time is made only when an input needs it.
    std::vector<long> by_time;
    // Given vectors and the times of the first or last timetable keep their own direction, so only
    // for those must the order be worked out.
    const bool increasing =
        !aggregating && kind != basis_kind::given && !(kind == basis_kind::named && (basis == 3 || basis == 4));
    if (!aggregating && !increasing) by_time = targets_by_time(targets);
    // An increasing list can still hold repeats, from an intersection for example, and then the
    // one-walk fill is not used.
    const bool in_order = !aggregating && targets_in_order(targets, by_time);
    std::vector<value> columns;
    std::vector<std::string> names;
    for (std::size_t k = 0; k < tts.size(); ++k) {
        const tabular<0>* tt = tts[k];
        row_mapping m;
        m.row_times = &tt->row_names();
        m.targets = &targets;
        m.by_time = &by_time;
        m.targets_in_order = in_order;
        m.rows_in_order = rows_sorted[k] != 0;
        // An empty by_time means that the targets increase, so counting up is their order. It must
        // be written out before map_rows takes its general path, and stays for the timetables that
        // follow.
        if (!aggregating && !(in_order && m.rows_in_order) && by_time.empty()) {
            by_time.resize(targets.size());
            std::iota(by_time.begin(), by_time.end(), 0L);
        }
        sync::bin_map bins;
        // One set of bins or one mapping per timetable serves all its variables, as they share the
        // row times.
        if (aggregating) bins = aggregate_bins(*tt, scans[k], targets, right_edge, drop_edge);
        else map_rows(tt->row_names(), m);
        for (const auto& name : tt->col_names()) {
            columns.push_back(aggregating ? sync::aggregate_variable(tt->column(name), bins, out_rows, method, method_name)
                                          : sync_variable(tt->column(name), m, method, constant));
            names.push_back(name);
        }
    }
    // Only now may the closing edge go: the bins needed it as a target. What is left matches the
    // out_rows entries of each column.
    if (drop_edge) targets.erase(right_edge ? targets.begin() : targets.end() - 1);
    // Names are made distinct across all inputs together, in the order in which the columns were
    // collected.
    make_unique_names(names);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_TIMETABLE), new tabular<0>(columns));
    auto& rt = result->payload<tabular<0>>();
    rt.col_names(names);
    // The first timetable gives the result its kind of row times, its zone and its display format.
    const tabular<0>& lead = *tts.front();
    if (!columns.empty() || targets.empty()) {
        if (lead.is_row_names_datetime()) {
            rt.set_row_names_by_datetime(targets);
            rt.set_timezone(dtt::zone_id(display_zone(lead)));
        } else {
            rt.set_row_names_by_duration(targets);
        }
    }
    std::string format;
    display_pattern(lead).toUTF8String(format);
    rt.set_format(format);
    out[0] = result;
}

// synchronize for a single timetable, without the bases that combine the times of several.
void builtin_retime(dtt_inputs& in, dtt_outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    std::string word;
    unsigned long idx = 0;
    // Only the words from union to last are refused here; steps, 'regular', time vectors and any
    // faulty input are left to builtin_synchronize and its messages.
    if (text_of(in[1], word) && !word.empty() && strings_input_match_prefix(word, k_basis_words, idx, false))
        msg::arg_error("用于重新定时的目标时间向量必须为日期时间或持续时间向量，或者为指定时间步的字符串或字符向量。");
    builtin_synchronize(in, out);
}

}  // namespace zelv::internal
