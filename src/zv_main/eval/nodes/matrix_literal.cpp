// Bracket literals: the children in order, concatenated by the builtins vertcat and horzcat.

#include "eval/nodes/evaluator.hpp"

#include <zelvara/zv_ast_base/numval.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <algorithm>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace zelv {

namespace {

// A decimal number literal, perhaps negated: its double value, read without making a value.
bool literal_double(const std::shared_ptr<ast>& element, double& x) {
    std::shared_ptr<ast> n = element;
    const bool negate = n && n->kind == node_negative && n->children.size() == 1;
    if (negate) n = n->children[0];
    if (!n || n->kind != node_number || !is_exactly<numval>(*n)) return false;
    auto literal = std::static_pointer_cast<numval>(n);
    if (!literal->value_cache) {
        std::string error;
        if (is_error(*number_literal_value(literal, error))) return false;
    }
    const numval::cache* c = literal->value_cache.get();
    if (!c || !is_exactly<numval::cache_t<double>>(*c)) return false;
    x = static_cast<const numval::cache_t<double>*>(c)->value;
    if (negate) x = -x;
    return true;
}

// A 1-by-n double row whose elements `fill` writes; null when `fill` refuses.
template <class Fill>
value_ptr double_row(std::size_t n, Fill fill) {
    auto* row = new matrix<double>(1, static_cast<long>(n));
    auto value = std::make_shared<za_obj>(ZA_DOUBLE, row);
    return fill(row->data()) ? value : nullptr;
}

// The run that is a row's only element, or null.
const number_row* only_run(const std::shared_ptr<ast>& row) {
    if (!row || row->kind != node_horz_list || row->children.size() != 1) return nullptr;
    const auto& run = row->children[0];
    return run && run->kind == node_number_row ? static_cast<const number_row*>(run.get()) : nullptr;
}

// Runs of whole rows, each `rows` high and all of one width, stacked into one double matrix.
value_ptr stacked_runs(const std::vector<const number_row*>& runs) {
    std::size_t m = 0;
    const std::size_t n = runs.front()->values.size() / runs.front()->rows;
    for (const number_row* r : runs) {
        if (r->values.empty() || r->values.size() != n * r->rows) return nullptr;
        m += r->rows;
    }
    auto* a = new matrix<double>(static_cast<long>(m), static_cast<long>(n));
    auto value = std::make_shared<za_obj>(ZA_DOUBLE, a);
    double* d = a->data();
    std::size_t i = 0;  // the matrix row of the run's first row
    for (const number_row* r : runs) {
        const double* v = r->values.data();
        for (std::size_t k = 0; k < r->rows; ++k, ++i, v += n)
            for (std::size_t j = 0; j < n; ++j) d[j * m + i] = v[j];
    }
    return value;
}

// A row of decimal numbers alone is built at once, as horzcat of the scalars would build it,
// without a value per element: long literals stay linear with a small constant.
value_ptr numeric_row(const std::shared_ptr<ast>& node) {
    const auto& items = node->children;
    if (const number_row* run = only_run(node)) {
        if (run->values.size() < 2) return nullptr;
        return stacked_runs({run});
    }
    double first = 0;
    if (items.size() < 2 || !literal_double(items[0], first)) return nullptr;
    return double_row(items.size(), [&](double* d) {
        d[0] = first;
        for (std::size_t k = 1; k < items.size(); ++k)
            if (!literal_double(items[k], d[k])) return false;
        return true;
    });
}

// Rows that are each runs of decimal numbers alone, all of one width, are built into the matrix at
// once, without a value per row.
value_ptr numeric_rows(const std::shared_ptr<ast>& node) {
    std::vector<const number_row*> runs;
    runs.reserve(node->children.size());
    for (const auto& row : node->children) {
        const number_row* run = only_run(row);
        if (!run) return nullptr;
        runs.push_back(run);
    }
    if (runs.size() < 2) return nullptr;
    return stacked_runs(runs);
}

value_ptr eval_concat_list(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const char* builtin) {
    value_ptr result;
    if (!node || node->children.empty()) {
        result = std::make_shared<za_obj>(ZA_DOUBLE, static_cast<const void*>(nullptr));
    } else if (node->kind == node_horz_list && (result = numeric_row(node))) {
        // built above
    } else if (node->kind == node_vert_list && (result = numeric_rows(node))) {
        // built above
    } else {
        input_values in;
        if (value_ptr error = child_values_error(s, frame, node, in, 0)) return error;
        output_values out{make_void_value()};
        try {
            invoke_builtin_by_name(builtin, in, out);
        } catch (const std::exception& e) {
            return report_error(frame, node, zelv::internal::error_text(e));
        }
        result = out[0];
    }
    return result;
}

}  // namespace

value_ptr eval_horz_list(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    return eval_concat_list(s, frame, node, "horzcat");
}

value_ptr eval_vert_list(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    return eval_concat_list(s, frame, node, "vertcat");
}

}  // namespace zelv
