#pragma once
// libzv_web holds the documentation server and the update client with the HTTP library and its
// TLS stack; it is loaded when one of their keys is first used.

namespace zelv::internal {

// The library, loaded now if it is not yet; null when it cannot be loaded.
void* web_library();
// The library when this process has it loaded already (linked or loaded earlier), else null.
void* loaded_web_library();

}  // namespace zelv::internal
