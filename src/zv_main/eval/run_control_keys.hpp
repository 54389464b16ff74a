#pragma once
// Helpers of the run-control query keys.

#include <string>

namespace zelv {

// The value of "Name" in the section "[Version]" of an INI file; empty when the file, section or
// key is missing.
std::string read_version_name(const std::string& ini_path);

}  // namespace zelv
