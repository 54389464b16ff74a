#pragma once
#include <string>

#include "format.hpp"

namespace matstore {

// Writes the variables into path (replaced only once the whole file is written); throws on failure.
void writeMatFile(const std::string& path, const MatVariableMap& variables, int level, int threads,
                  const char* note);

}  // namespace matstore
