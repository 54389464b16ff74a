#pragma once
// Entries of the class and shape queries and the elementwise value tests.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
class object_meta;
}

namespace zelv::internal {

using pred_inputs = std::vector<std::shared_ptr<const za_obj>>;
using pred_outputs = std::vector<std::shared_ptr<za_obj>>;

// The class metadata of an object, a handle object or a class-name text; null for any other
// value. A named class that cannot be found is reported.
std::shared_ptr<object_meta> classdef_meta(const std::shared_ptr<const za_obj>& v);

void builtin_class(pred_inputs& in, pred_outputs& out);
void builtin_isa(pred_inputs& in, pred_outputs& out);
void builtin_ismethod(pred_inputs& in, pred_outputs& out);
void builtin_isprop(pred_inputs& in, pred_outputs& out);
void builtin_methods(pred_inputs& in, pred_outputs& out);
void builtin_properties(pred_inputs& in, pred_outputs& out);
void builtin_superclasses(pred_inputs& in, pred_outputs& out);
void builtin_iscell(pred_inputs& in, pred_outputs& out);
void builtin_iscellstr(pred_inputs& in, pred_outputs& out);
void builtin_ischar(pred_inputs& in, pred_outputs& out);
void builtin_isfloat(pred_inputs& in, pred_outputs& out);
void builtin_isinteger(pred_inputs& in, pred_outputs& out);
void builtin_islogical(pred_inputs& in, pred_outputs& out);
void builtin_isnumeric(pred_inputs& in, pred_outputs& out);
void builtin_isobject(pred_inputs& in, pred_outputs& out);
void builtin_isreal(pred_inputs& in, pred_outputs& out);
void builtin_issparse(pred_inputs& in, pred_outputs& out);
void builtin_isstruct(pred_inputs& in, pred_outputs& out);

void builtin_allfinite(pred_inputs& in, pred_outputs& out);
void builtin_isempty(pred_inputs& in, pred_outputs& out);
void builtin_isscalar(pred_inputs& in, pred_outputs& out);
void builtin_ismatrix(pred_inputs& in, pred_outputs& out);
void builtin_isrow(pred_inputs& in, pred_outputs& out);
void builtin_iscolumn(pred_inputs& in, pred_outputs& out);
void builtin_isvector(pred_inputs& in, pred_outputs& out);

void builtin_logical(pred_inputs& in, pred_outputs& out);
void builtin_isnan(pred_inputs& in, pred_outputs& out);
void builtin_isinf(pred_inputs& in, pred_outputs& out);
void builtin_isfinite(pred_inputs& in, pred_outputs& out);

// Argument counts of the one-value queries: exactly `inputs` inputs and one output slot.
void check_query_counts(const pred_inputs& in, const pred_outputs& out, std::size_t inputs);

}  // namespace zelv::internal
