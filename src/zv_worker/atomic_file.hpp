#pragma once

#include <string>

namespace zelv::internal {

// Writes text to the file path names (its symbolic links followed) through a temporary file
// renamed over it; the old file stays whole on any failure (full disk, write error). False when
// nothing was replaced.
bool replace_file_atomically(const std::string& path, const std::string& text);

}  // namespace zelv::internal
