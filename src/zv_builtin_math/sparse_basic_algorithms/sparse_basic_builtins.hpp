#pragma once
// Sparse builtins over the package's compressed-column matrix: the triangular solves, the
// Dulmage-Mendelsohn decomposition, the sparse identity, elimination trees, orderings, and a few
// eigenvalues or singular values through SLEPc.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

void builtin_splsolve(value_inputs& in, value_outputs& out);
void builtin_spusolve(value_inputs& in, value_outputs& out);
void builtin_dmperm(value_inputs& in, value_outputs& out);
void builtin_speye(value_inputs& in, value_outputs& out);
void builtin_etree(value_inputs& in, value_outputs& out);
void builtin_symbfact(value_inputs& in, value_outputs& out);
void builtin_amd(value_inputs& in, value_outputs& out);
void builtin_colamd(value_inputs& in, value_outputs& out);
void builtin_symamd(value_inputs& in, value_outputs& out);
void builtin_symrcm(value_inputs& in, value_outputs& out);
void builtin_zelv_ichol(value_inputs& in, value_outputs& out);
void builtin_zelv_ilu(value_inputs& in, value_outputs& out);
void builtin_zelv_eig(value_inputs& in, value_outputs& out);
void builtin_zelv_svd(value_inputs& in, value_outputs& out);

}  // namespace zelv::internal
