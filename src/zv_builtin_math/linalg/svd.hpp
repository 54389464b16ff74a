#pragma once
// The singular value core that svd, cond and the page-wise and basis builtins share.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

// mode 0 full, 1 economy, 2 economy only when rows > cols. outputs.size() (1-3) chooses S, U S,
// or U S V; U and V of a's code, S real. vector_form gives S as a column. Codes other than 9-12:
// "数据类型无效。第一个参数必须为双精度或单精度矩阵。". A matrix holding NaN or Inf gives NaN results.
void singular_values(int mode, const za_obj& a, value_outputs& outputs, bool vector_form);

}  // namespace zelv::internal
