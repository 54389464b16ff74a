#pragma once
// Libraries that only a few builtins use (transfers, archives, audio, workbooks, MAT files, the
// extension interface, event loops, gzip files) are opened when one of them first runs rather
// than at start: their own dependencies are the larger part of the program's start-up otherwise.
namespace zelv::fs {

enum class deferred_library { transfers, archives, audio };

// Opens the library now; throws a runtime_error naming it when it cannot be opened. Called before
// the first use, so that a missing library is an error of the builtin rather than of the process.
void require_library(deferred_library which);

}  // namespace zelv::fs
