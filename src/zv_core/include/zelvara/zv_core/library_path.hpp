#pragma once
// Where a library loaded on first use lies: beside the one that loads it.
#include <string>

namespace zelv {

// file in the folder of the shared library that holds anchor (the address of one of its
// functions), by its full path: a dlopen wrapper in the program (as a checked build's) would
// otherwise search the program's run path rather than that library's. file alone when the loader
// cannot tell.
std::string path_beside_library(const void* anchor, const std::string& file);

}  // namespace zelv
