#pragma once
// Values whose release does nothing but give memory back.

namespace zelv {

class za_obj;

// Whether v's going has no effect beyond giving its memory back: numbers, texts, logicals,
// strings and sparse arrays, and cells and structs holding only such values (every element of
// their blocks, seen or not). Anything else, or nesting deeper than depth, may run code as it
// goes. Reads v only.
bool goes_without_effect(const za_obj& v, int depth);

}  // namespace zelv
