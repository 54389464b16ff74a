#pragma once
// Whether a file may be handed to the dynamic loader by path.
#include <string>

namespace zelv {

// Empty when the file at path is a shared object of this machine whose program header table
// and segments all lie within the file, or when it cannot be read (the loader then says why);
// otherwise the reason, worded as the loader's errors are ("path: ..."). The loader maps
// segments without looking at the file's length, and a truncated file faults it on first touch.
std::string unloadable_file_reason(const std::string& path);

}  // namespace zelv
