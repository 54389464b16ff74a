#pragma once
// printf-style message routines of the file library.
#include <cstddef>
#include <string>

namespace zelv::fs {

// vsnprintf semantics: at most size - 1 bytes and a NUL; returns the length the whole text needs.
int formatBuffer(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// A template with one %s placeholder filled with one text.
std::string formatText(const char* format, const char* text);

}  // namespace zelv::fs
