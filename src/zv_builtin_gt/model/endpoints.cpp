/*
 * Validates the end nodes of new edges and, for named ends, reduces both arrays to distinct names
 * with a position for each element. A source and target pair goes through check_sizes before any
 * element is read. The numeric checks share check_ids, which only raises largest, so the caller
 * chooses its starting value and can carry it over several arrays.
 */
#include "model/endpoints.hpp"

#include <cmath>
#include <string_view>

#include "model/name_table.hpp"

namespace zelv::graphtheory {

namespace {

// One element pairs with any count: sizes 1 and 4 or 3 and 3 pass, 2 and 3 throw.
void check_sizes(long ns, long nt) {
    if (ns != 1 && nt != 1 && ns != nt)
        throw std::invalid_argument(dgettext("zelv_builtin", "起始节点和目标节点数组大小必须一致或为标量。"));
}

void check_ids(const matrix<double>& ids, long& largest, const char* message) {
    const matrix<double> m = ids.contiguous();
    const double* p = m.data();
    for (long i = 0; i < m.size(); ++i) {
        if (!is_valid_new_node_id(p[i])) throw std::invalid_argument(dgettext("zelv_builtin", message));
        largest = std::max(largest, static_cast<long>(p[i]));
    }
}

}  // namespace

void check_numeric_node_ids(const matrix<double>& ids, long& largest) {
    check_ids(ids, largest, "数值节点 ID 必须为正整数。");
}

void check_numeric_endpoints(const matrix<double>& s, const matrix<double>& t, long& largest) {
    check_sizes(s.size(), t.size());
    check_ids(s, largest, "源节点必须为由正整数节点索引组成的数值数组。");
    check_ids(t, largest, "目标节点必须为由正整数节点索引组成的数值数组。");
}

void collect_endpoint_names(const matrix<std::string>& s, const matrix<std::string>& t, long& count,
                            std::vector<std::string>& names, std::vector<long>* ps, std::vector<long>* pt) {
    const long ns = s.size(), nt = t.size();
    check_sizes(ns, nt);
    const matrix<std::string> a = s.contiguous(), b = t.contiguous();
    const long n = std::max(ns, nt);
    std::vector<std::string_view> found;
    found.reserve(static_cast<std::size_t>(ns + nt));
    name_table seen;
    seen.reserve(static_cast<std::size_t>(std::min(ns + nt, 2 * n)));
    auto text_of = [&](long p) { return found[static_cast<std::size_t>(p)]; };
    auto visit = [&](const std::string& name) {
        // A result equal to found.size() marks a new name, which must be pushed at once so that p
        // is its index in found. The views point into a and b, which live until the names are
        // copied out.
        const long p = seen.insert(name, static_cast<long>(found.size()), text_of);
        if (p == static_cast<long>(found.size())) found.push_back(name);
        return p;
    };
    if (ps) ps->assign(static_cast<std::size_t>(ns), 0);
    if (pt) pt->assign(static_cast<std::size_t>(nt), 0);
    for (long i = 0; i < n; ++i) {
        if (ns > 0 && (ns > 1 || i == 0)) {
            const long p = visit(a.data()[i]);
            if (ps) (*ps)[static_cast<std::size_t>(i)] = p;
        }
        if (nt > 0 && (nt > 1 || i == 0)) {
            const long p = visit(b.data()[i]);
            if (pt) (*pt)[static_cast<std::size_t>(i)] = p;
        }
    }
    // With s = {x, y} and t = {y, z}, found is {x, y, z}, ps is {0, 1}, pt is {1, 2} and count is
    // 3. Positions count from this call's first name, even if names already held others.
    count = static_cast<long>(found.size());
    names.reserve(names.size() + found.size());
    for (std::string_view name : found) names.emplace_back(name);
}

}  // namespace zelv::graphtheory
