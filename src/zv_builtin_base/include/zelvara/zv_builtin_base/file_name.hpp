#pragma once
// Preparation of a file name given by the user, and matching of partial folder paths.
#include <filesystem>
#include <string>

namespace zelv::internal {

using file_name_adjuster = void (*)(std::filesystem::path&, int&);

// Makes filename absolute, lets adjust complete it, checks its folder and the owner's
// permission; on success filename holds the final path and the result says whether it exists.
bool file_name_check(std::string& filename, file_name_adjuster adjust, bool saving, int& code,
                     bool name_optional);

bool containsPartialPath(const std::filesystem::path& full, const std::filesystem::path& partial,
                         bool if_empty);

}  // namespace zelv::internal
