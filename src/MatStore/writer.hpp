#pragma once
#include <string>

#include "format.hpp"

namespace matstore {

// Writes the variables into path (replaced only once the whole file is written); throws on failure.
// Flushes the interpreter's output before a message on standard error.
void flush_output();

// Whether the cells and structs of a go deeper than kMaxNesting (the writer refuses such values).
bool nested_too_deeply(const zxArray* a);

void writeMatFile(const std::string& path, const MatVariableMap& variables, int level, int threads,
                  const char* note);

}  // namespace matstore
