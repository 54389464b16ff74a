// groupcounts: rows counted per combination of grouping-variable categories.
#include "table_apply.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/table_args.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>

namespace zelv::internal::tables {

namespace {

// One grouping variable: its sorted categories (none for logical) and a code per row.
struct grouping {
    int kind = ZA_LOGICAL;
    std::vector<std::string> categories;
    std::vector<long> codes;
    // A text variable has no categories only when the table has no rows, and it then counts as 2.
    // The result is therefore at least 1, so the place values built from it stay nonzero and the
    // division and modulo that decode a key cannot divide by zero.
    long count() const { return kind == ZA_LOGICAL || categories.empty() ? 2 : static_cast<long>(categories.size()); }
};

// Codes are the sort position of each row's text, so ascending codes mean ascending texts. For
// rows b, a, b the first pass gives codes 0, 1, 0 with seen = {b, a}; sorting gives order = {1,
// 0}, rank = {1, 0}, and the final codes are 1, 0, 1 with categories {a, b}.
grouping make_grouping(const value& v) {
    grouping g;
    g.kind = v->type();
    const long h = getDimVec(v)[0];
    g.codes.resize(static_cast<std::size_t>(h));
    if (g.kind == ZA_LOGICAL) {
        // The contiguous form is needed because data()[r] below addresses storage directly, which
        // matches row r only when the elements lie next to each other.
        const matrix<bool> m = v->payload<matrix<bool>>().contiguous();
        for (long r = 0; r < h; ++r) g.codes[static_cast<std::size_t>(r)] = m.data()[r] ? 1 : 0;
        return g;
    }
    // Texts numbered in order of first sight, then renumbered by sorted position.
    std::unordered_map<std::string, long> first_seen;
    std::vector<std::string> seen;
    auto text_at = [&](long r) -> std::string {
        if (g.kind == ZA_STRING) return v->payload<matrix<std::string>>()(r);
        return v->payload<cell_array>().data()(r)->as_string();
    };
    for (long r = 0; r < h; ++r) {
        // The next free number is offered with each text but stored only when the text is new; a
        // known text keeps its earlier number. seen grows in the same step, so seen[number] is the
        // text that holds that number.
        auto [it, fresh] = first_seen.try_emplace(text_at(r), static_cast<long>(seen.size()));
        if (fresh) seen.push_back(it->first);
        g.codes[static_cast<std::size_t>(r)] = it->second;
    }
    std::vector<long> order(seen.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<long>(k);
    // Sorts numbers instead of the texts themselves, because the old numbers are still needed to
    // translate the codes already written.
    std::sort(order.begin(), order.end(), [&](long a, long b) { return seen[a] < seen[b]; });
    std::vector<long> rank(seen.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        // rank is the inverse of order: order leads from sorted position to old number, rank from
        // old number to sorted position.
        rank[static_cast<std::size_t>(order[k])] = static_cast<long>(k);
        g.categories.push_back(seen[static_cast<std::size_t>(order[k])]);
    }
    for (long& c : g.codes) c = rank[static_cast<std::size_t>(c)];
    return g;
}

// The column of one grouping variable for groups of the given category numbers.
value labels(const grouping& g, const std::vector<long>& numbers) {
    const long n = static_cast<long>(numbers.size());
    if (g.kind == ZA_LOGICAL) {
        auto m = std::make_unique<matrix<bool>>(n, 1);
        for (long i = 0; i < n; ++i) m->data()[i] = (numbers[static_cast<std::size_t>(i)] & 1) != 0;
        return std::make_shared<za_obj>(static_cast<int>(ZA_LOGICAL), m.release());
    }
    if (g.kind == ZA_STRING) {
        std::vector<std::string> texts;
        texts.reserve(numbers.size());
        for (long c : numbers) texts.push_back(g.categories[static_cast<std::size_t>(c)]);
        return std::make_shared<za_obj>(texts, n, 1L);
    }
    auto c = std::make_unique<cell_array>(n, 1);
    for (long i = 0; i < n; ++i)
        c->data()[i] = std::make_shared<za_obj>(g.categories[static_cast<std::size_t>(numbers[static_cast<std::size_t>(i)])].c_str(), ZA_CHAR);
    return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), c.release());
}

}  // namespace

// Each row's category codes are packed into one integer key, equal keys are counted, and the keys
// are unpacked again into one label column per grouping variable, followed by the count and the
// percentage. The first grouping variable weighs most in the key, so groups come out sorted by it,
// then by the second, and so on.
void builtin_groupcounts(inputs& in, outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (in[0]->type() != ZA_TABLE) msg::arg_error("输入变量必须是表数组。");
    // The table and the variable choice make two inputs and options come in pairs, so an odd total
    // means a name without its value.
    if (in.size() % 2 != 0) msg::arg_error("参数的数目不正确，参数名称后必须跟相应的值。");
    NameValueParser parser;
    parser.add_logical_option("IncludeEmptyGroups", false);
    const auto r = parser.parse(in, 2);
    const bool all_groups = std::get<bool>(r.at("IncludeEmptyGroups"));
    const table& t = in[0]->payload<table>();
    const long h = t.rows();
    std::vector<long> vars;
    std::unordered_set<long> seen;
    for (long j : parse_vars({in[0], in[1]})) {
        // A variable chosen twice is grouped once, at its first place in the list, since a repeat
        // would split no group further and would give two columns the same name.
        if (!seen.insert(j).second) continue;
        const value v = t.column(j);
        const int code = v->type();
        if (code != ZA_STRING && code != ZA_LOGICAL && !(code == ZA_CELL && v->is_cell_of_char_vector()))
            msg::arg_error("组变量目前只支持逻辑变量、字符串数组和字符向量元胞数组。");
        if (!is_column(v)) msg::arg_error("组变量必须是 m x 1 的列向量。");
        vars.push_back(j);
    }
    std::vector<grouping> groups;
    for (long j : vars) groups.push_back(make_grouping(t.column(j)));
    const std::size_t k = groups.size();
    std::vector<long> place(k, 1);
    // Place values of a mixed-radix number, filled from the last variable backwards. With category
    // counts 2 and 3, place is {3, 1} and total is 6, so codes (1, 2) give key 1 * 3 + 2 * 1 = 5.
    // Without grouping variables total is 1 and every row has key 0.
    for (std::size_t g = k; g-- > 1;) place[g - 1] = place[g] * groups[g].count();
    const long total = k ? place[0] * groups[0].count() : 1;

    std::vector<long> keys(static_cast<std::size_t>(h), 0);
    for (std::size_t g = 0; g < k; ++g)
        for (long i = 0; i < h; ++i) keys[static_cast<std::size_t>(i)] += groups[g].codes[static_cast<std::size_t>(i)] * place[g];
    // Group keys with their counts, in ascending key order.
    std::vector<long> group_keys, counts;
    // A tally with one slot per possible key needs no sorting, but is used only while its size
    // stays in proportion to the rows: 10 rows allow up to 1064 keys. Beyond that the keys are
    // sorted and runs of equal keys are counted. Both ways leave group_keys ascending and counts
    // parallel to it.
    if (total <= 4 * h + 1024) {
        std::vector<long> tally(static_cast<std::size_t>(total), 0);
        for (long key : keys) ++tally[static_cast<std::size_t>(key)];
        for (long key = 0; key < total; ++key)
            if (tally[static_cast<std::size_t>(key)] || all_groups) {
                group_keys.push_back(key);
                counts.push_back(tally[static_cast<std::size_t>(key)]);
            }
    } else {
        // Sorting breaks the link between keys[i] and row i, so keys must not be read by row after
        // this point.
        std::sort(keys.begin(), keys.end());
        for (std::size_t i = 0; i < keys.size();) {
            std::size_t e = i;
            while (e < keys.size() && keys[e] == keys[i]) ++e;
            group_keys.push_back(keys[i]);
            counts.push_back(static_cast<long>(e - i));
            i = e;
        }
        // Spreads the counts found over all possible keys, with zero for combinations that do not
        // occur, so the result matches what the tally branch gives.
        if (all_groups) {
            std::vector<long> full(static_cast<std::size_t>(total), 0);
            for (std::size_t i = 0; i < group_keys.size(); ++i) full[static_cast<std::size_t>(group_keys[i])] = counts[i];
            counts = std::move(full);
            group_keys.resize(static_cast<std::size_t>(total));
            for (long key = 0; key < total; ++key) group_keys[static_cast<std::size_t>(key)] = key;
        }
    }
    // A text variable without texts has no category to show: no rows.
    if (all_groups && h == 0)
        for (const auto& g : groups)
            if (g.kind != ZA_LOGICAL) group_keys.clear(), counts.clear();
    const long n = static_cast<long>(group_keys.size());
    std::vector<value> columns;
    std::vector<std::string> names;
    for (std::size_t g = 0; g < k; ++g) {
        std::vector<long> numbers(group_keys.size());
        // Undoes the packing: with place {3, 1} and counts {2, 3}, key 5 gives 5 / 3 % 2 = 1 for
        // the first variable and 5 / 1 % 3 = 2 for the second.
        for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = group_keys[i] / place[g] % groups[g].count();
        columns.push_back(labels(groups[g], numbers));
        names.push_back(t.column_name(vars[g]));
    }
    std::vector<double> count_col(static_cast<std::size_t>(n)), percent(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        count_col[static_cast<std::size_t>(i)] = static_cast<double>(counts[static_cast<std::size_t>(i)]);
        // The share is taken of all table rows, so 3 rows of 12 give 25. A table without rows can
        // still list empty groups of logical variables, and the test on h gives them 0 instead of
        // dividing zero by zero.
        percent[static_cast<std::size_t>(i)] = h ? count_col[static_cast<std::size_t>(i)] / static_cast<double>(h) * 100.0 : 0.0;
    }
    columns.push_back(std::make_shared<za_obj>(count_col.data(), n, 1L));
    columns.push_back(std::make_shared<za_obj>(percent.data(), n, 1L));
    names.push_back("GroupCount");
    names.push_back("Percent");
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), new table(columns));
    result->payload<table>().col_names(names);
    out[0] = std::move(result);
}

}  // namespace zelv::internal::tables
