#pragma once
// Builtins that build sparse matrices and count or list stored entries, with their help texts.
#include <memory>
#include <vector>

#include "../index/subscript_state.hpp"

namespace zelv::internal {

void builtin_sparse(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out);
void builtin_nnz(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out);
void builtin_nonzeros(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out);
void builtin_getNNZcounts(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out);
void builtin_constrImpliedBoundaries(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out);
void builtin_spalloc(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out);
void builtin_spones(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out);

// Indexed reference, assignment and deletion of a sparse target (or of an undefined target that
// receives a sparse value), called by block.
void sparse_block(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out, bool reference);

extern const char* const k_sparse_help;
extern const char* const k_nnz_help;
extern const char* const k_nonzeros_help;
extern const char* const k_getNNZcounts_help;
extern const char* const k_constrImpliedBoundaries_help;
extern const char* const k_spalloc_help;
extern const char* const k_spones_help;

}  // namespace zelv::internal
