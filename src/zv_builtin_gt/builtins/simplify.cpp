// simplify: one edge for each group of parallel edges, self-loops left out or kept. Parallel
// edges stand next to each other in edge order, so the groups are runs of the edge list and the
// new graph's edges come out in order.
#include <algorithm>
#include <cmath>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "model/arguments.hpp"
#include "model/graph_model.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

constexpr const char* k_weight_type = "图形边权重必须为双精度或单精度的实数非稀疏值。";

[[noreturn]] void fail(const char* id) { throw std::invalid_argument(dgettext("zelv_builtin", id)); }

enum class method { first, last, min, max, sum, mean };

bool aggregates(method how) { return how == method::sum || how == method::mean; }

struct options {
    method how = method::first;
    bool keep_self_loops = false;
    // The variable min and max compare; the variables sum and mean merge.
    std::vector<std::string> variables{"Weight"};
};

// A text argument: a char row or a string scalar.
bool text_at(const inputs& in, std::size_t k, std::string& text) {
    if (k >= in.size()) return false;
    const za_obj& v = *in[k];
    if (!v.is_char_vector() && !(v.type() == ZA_STRING && element_count(in[k]) == 1)) return false;
    text = v.as_string();
    return true;
}

// simplify(G [, method] [, flag]), where after a method its 'PickVariable' (first .. max) or
// 'AggregationVariables' (sum, mean) pair may stand before or after the self-loop flag. An
// argument that fits none of these forms is one too many.
options read_options(const inputs& in) {
    static const std::pair<const char*, method> methods[] = {{"first", method::first}, {"last", method::last},
                                                             {"min", method::min},     {"max", method::max},
                                                             {"sum", method::sum},     {"mean", method::mean}};
    options o;
    std::size_t i = 1;
    std::string text;
    bool have_method = false;
    if (text_at(in, i, text))
        for (const auto& [name, how] : methods)
            if (text == name) {
                o.how = how;
                have_method = true;
                ++i;
                break;
            }
    bool have_flag = false, have_pair = false;
    while (i < in.size() && text_at(in, i, text)) {
        if (!have_flag && (text == "omitselfloops" || text == "keepselfloops")) {
            o.keep_self_loops = text == "keepselfloops";
            have_flag = true;
            ++i;
        } else if (have_method && !have_pair && i + 1 < in.size() &&
                   text == (aggregates(o.how) ? "AggregationVariables" : "PickVariable")) {
            if (!is_name_form(*in[i + 1])) fail(k_weight_type);
            o.variables = name_texts(in[i + 1]);
            if (!aggregates(o.how) && o.variables.size() != 1) fail(k_weight_type);
            have_pair = true;
            i += 2;
        } else {
            break;
        }
    }
    if (i < in.size()) count_error("输入参数过多。");
    return o;
}

// The edges' values of a variable for min and max, one number per edge (NaN where an edge
// holds none); a variable that is not numeric with one element per edge is refused.
template <class Graph>
std::vector<double> compared_values(const Graph& g, const std::string& name) {
    const long m = g.edge_count();
    std::vector<double> values(static_cast<std::size_t>(m), std::nan(""));
    if (name == "Weight") {
        for (long k = 0; k < m; ++k) values[static_cast<std::size_t>(k)] = g.edge(k).weight;
        return values;
    }
    const auto at = std::find(g.edge_var_names.begin(), g.edge_var_names.end(), name);
    if (at == g.edge_var_names.end() || name == "EndNodes") fail(k_weight_type);
    for (long k = 0; k < m; ++k) {
        const auto row = g.edge(k).props.find(name);
        if (row == g.edge(k).props.end()) continue;
        if (!is_real_numeric(row->second->type()) || element_count(row->second) != 1) fail(k_weight_type);
        values[static_cast<std::size_t>(k)] = as_doubles(row->second).data()[0];
    }
    return values;
}

// The edge of a run [first, last) that stays.
long pick(method how, long first, long last, const std::vector<double>& values) {
    if (how == method::first) return first;
    if (how == method::last) return last - 1;
    long best = first;
    for (long k = first; k < last; ++k) {
        const double x = values[static_cast<std::size_t>(k)], b = values[static_cast<std::size_t>(best)];
        if (std::isnan(x)) continue;
        if (std::isnan(b) || (how == method::min ? x < b : x > b)) best = k;
    }
    return best;
}

// The merged row of a variable over a run: the sum or the mean, as double, of the rows the
// run's edges hold (null when none holds one).
template <class Graph>
value merged_row(const Graph& g, const std::string& name, long first, long last, method how) {
    std::vector<double> total;
    std::vector<long> dims;
    long count = 0;
    for (long k = first; k < last; ++k) {
        const auto row = g.edge(k).props.find(name);
        if (row == g.edge(k).props.end()) continue;
        const matrix<double> x = as_doubles(row->second);
        if (count == 0) {
            total.assign(x.data(), x.data() + x.size());
            dims = internal::getDimVec(row->second);
        } else {
            if (static_cast<std::size_t>(x.size()) != total.size()) fail(k_weight_type);
            for (std::size_t i = 0; i < total.size(); ++i) total[i] += x.data()[i];
        }
        ++count;
    }
    if (count == 0) return nullptr;
    if (how == method::mean)
        for (double& t : total) t /= static_cast<double>(count);
    auto out = std::make_unique<matrix<double>>(dims);
    std::copy(total.begin(), total.end(), out->data());
    return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), out.release());
}

std::shared_ptr<za_obj> column(const std::vector<double>& values) {
    auto m = std::make_unique<matrix<double>>(static_cast<long>(values.size()), 1);
    std::copy(values.begin(), values.end(), m->data());
    return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), m.release());
}

template <class Graph>
void simplify_graph(const Graph& g, const options& o, outputs& out) {
    const long m = g.edge_count();
    auto h = new_graph<Graph>();
    h->copy_schema(g);
    std::vector<std::string> merged;
    bool merge_weight = false;
    if (aggregates(o.how)) {
        // EndNodes, Weight and the merged variables stay, in the graph's order, as double.
        for (const std::string& name : o.variables) {
            if (name == "Weight") {
                merge_weight = true;
                continue;
            }
            if (name == "EndNodes" ||
                std::find(g.edge_var_names.begin(), g.edge_var_names.end(), name) == g.edge_var_names.end())
                fail(k_weight_type);
            for (long k = 0; k < m; ++k) {
                const auto row = g.edge(k).props.find(name);
                if (row != g.edge(k).props.end() && !is_real_numeric(row->second->type()) && row->second->type() != ZA_LOGICAL)
                    fail(k_weight_type);
            }
        }
        h->edge_var_names.clear();
        h->edge_var_types.clear();
        for (std::size_t v = 0; v < g.edge_var_names.size(); ++v) {
            const std::string& name = g.edge_var_names[v];
            const bool keep = name == "EndNodes" || name == "Weight" ||
                              std::find(o.variables.begin(), o.variables.end(), name) != o.variables.end();
            if (!keep) continue;
            if (name != "EndNodes" && name != "Weight") merged.push_back(name);
            h->edge_var_names.push_back(name);
            h->edge_var_types.push_back(name == "EndNodes" || name == "Weight" ? g.edge_var_types[v] : ZA_DOUBLE);
        }
        h->set_weighted(g.is_weighted() && merge_weight);
    }
    std::vector<double> values;
    if (o.how == method::min || o.how == method::max) values = compared_values(g, o.variables[0]);
    h->copy_nodes(g);

    // The runs of equal ends that stay, as [first, last).
    std::vector<std::pair<long, long>> runs;
    std::vector<double> eind(static_cast<std::size_t>(m), 0.0);
    for (long k = 0; k < m;) {
        long last = k + 1;
        while (last < m && g.edge_source(last) == g.edge_source(k) && g.edge_target(last) == g.edge_target(k)) ++last;
        if (o.keep_self_loops || g.edge_source(k) != g.edge_target(k)) {
            runs.emplace_back(k, last);
            for (long e = k; e < last; ++e) eind[static_cast<std::size_t>(e)] = static_cast<double>(runs.size());
        }
        k = last;
    }
    std::size_t r = 0;
    h->append_edges(runs.size(), [&](EdgeProperties& p) -> std::pair<long, long> {
        const auto [first, last] = runs[r++];
        if (aggregates(o.how)) {
            double w = 0;
            for (long e = first; e < last; ++e) w += g.edge(e).weight;
            if (o.how == method::mean) w /= static_cast<double>(last - first);
            p.weight = h->is_weighted() ? w : 1.0;
            for (const std::string& name : merged)
                if (value row = merged_row(g, name, first, last, o.how)) p.props[name] = std::move(row);
        } else {
            const edge_view kept = g.edge(pick(o.how, first, last, values));
            p.weight = kept.weight;
            p.props = kept.props;
        }
        return {g.edge_source(first), g.edge_target(first)};
    });
    if (out.size() >= 2) out[1] = column(eind);
    if (out.size() >= 3) {
        std::vector<double> counts(runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) counts[i] = static_cast<double>(runs[i].second - runs[i].first);
        out[2] = column(counts);
    }
    out[0] = graph_value(std::move(h));
}

}  // namespace

void builtin_simplify(inputs& in, outputs& out) {
    check_counts(in, out, 1, 6, 1, 3);
    visit_graph(in[0], "只支持输入 Graph 对象。", [&](const auto& g) { simplify_graph(g, read_options(in), out); });
}

}  // namespace zelv::graphtheory
