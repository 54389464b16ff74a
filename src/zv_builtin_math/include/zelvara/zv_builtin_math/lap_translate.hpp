#pragma once
// Messages of the sparse linear-algebra package and the sparse arithmetic, text domain
// "zelv_builtin_lap".

namespace zelv::LAP {

// The translation of a message key, or the key itself without a translation. The first call
// binds the domain to the "locale" folder of the installation root (UTF-8).
const char* lap_translate(const char* id);

}  // namespace zelv::LAP
