// isempty, isscalar, ismatrix, isrow, iscolumn and isvector.
#include <algorithm>
#include <stdexcept>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "predicate_builtins.hpp"

namespace zelv::internal {

namespace {

// Values whose payload has dims: arrays of every element type and the containers.
bool has_dims(int t) {
    switch (t) {
        case ZA_FUNCTION_HANDLE:
        case ZA_CONTROL:
        case ZA_EXTERN:
        case ZA_VOID:
        case ZA_VARIABLE_LIST:
        case ZA_TIMERANGE: return false;
        default: return (t >= ZA_INT8 && t <= ZA_CLASS) || t == ZA_CELL || (t >= ZA_SPARSE_DOUBLE && t <= ZA_CATEGORICAL);
    }
}

// The dims of a value with dims; an empty vector when it has none that can be read.
std::vector<long> dims_of(const std::shared_ptr<const za_obj>& v) {
    try {
        return getDimVec(v);
    } catch (const std::exception&) {
        return {};
    }
}

// The dims a dense array, cell or struct holds, read in place; the others' copied into `kept`.
const std::vector<long>& dims_in(const std::shared_ptr<const za_obj>& v, std::vector<long>& kept) {
    if (const std::vector<long>* held = held_dim_vec(*v)) return *held;
    kept = dims_of(v);
    return kept;
}

void answer(pred_outputs& out, bool b) { out[0] = std::make_shared<za_obj>(b); }

// The dims that isrow, iscolumn and isvector read.
std::vector<long> vector_dims(const std::shared_ptr<const za_obj>& v) {
    const int t = v->type();
    if (t == ZA_FUNCTION_HANDLE || t == ZA_TIMERANGE) return {1, 1};
    if (!has_dims(t)) msg::arg_error("不支持该数据结构。");
    try {
        return getDimVec(v);
    } catch (const std::exception&) {
        msg::arg_error("不支持该数据结构。");
    }
}

bool ones_from(const std::vector<long>& d, std::size_t first) {
    return std::all_of(d.begin() + static_cast<long>(std::min(first, d.size())), d.end(), [](long x) { return x == 1; });
}

}  // namespace

void builtin_isempty(pred_inputs& in, pred_outputs& out) {
    check_query_counts(in, out, 1);
    const int t = in[0]->type();
    if (t == ZA_FUNCTION_HANDLE) return answer(out, false);
    if (!has_dims(t)) msg::arg_error("不支持这种类型的输入。");
    std::vector<long> kept;
    const std::vector<long>& d = dims_in(in[0], kept);
    answer(out, std::any_of(d.begin(), d.end(), [](long x) { return x == 0; }));
}

void builtin_isscalar(pred_inputs& in, pred_outputs& out) {
    check_query_counts(in, out, 1);
    const int t = in[0]->type();
    if (t == ZA_FUNCTION_HANDLE || t == ZA_EXTERN) return answer(out, true);
    if (!has_dims(t)) return answer(out, false);
    std::vector<long> kept;
    answer(out, ones_from(dims_in(in[0], kept), 0));
}

void builtin_ismatrix(pred_inputs& in, pred_outputs& out) {
    check_query_counts(in, out, 1);
    const int t = in[0]->type();
    if (t == ZA_FUNCTION_HANDLE) return answer(out, true);
    if (!has_dims(t)) return answer(out, false);
    answer(out, dims_of(in[0]).size() == 2);
}

void builtin_isrow(pred_inputs& in, pred_outputs& out) {
    check_query_counts(in, out, 1);
    const std::vector<long> d = vector_dims(in[0]);
    answer(out, !d.empty() && d[0] == 1 && ones_from(d, 2));
}

void builtin_iscolumn(pred_inputs& in, pred_outputs& out) {
    check_query_counts(in, out, 1);
    const std::vector<long> d = vector_dims(in[0]);
    answer(out, !d.empty() && ones_from(d, 1));
}

void builtin_isvector(pred_inputs& in, pred_outputs& out) {
    check_query_counts(in, out, 1);
    const std::vector<long> d = vector_dims(in[0]);
    if (d.empty()) return answer(out, false);
    answer(out, ones_from(d, 1) || (d[0] == 1 && ones_from(d, 2)));
}

}  // namespace zelv::internal
