#pragma once
// The MAT reader: one file, read from start to end into arrays or descriptions.
#include <string>
#include <vector>

#include "format.hpp"

namespace matstore {

class MatReader {
public:
    // values: build arrays; otherwise describe the variables only.
    MatReader(const std::string& path, bool values);
    ~MatReader();
    MatReader(const MatReader&) = delete;
    MatReader& operator=(const MatReader&) = delete;
    bool open();
    void readAll(MatVariableMap& map, std::vector<MatIOContainer>& desc);

private:
    void top(Span data, MatVariableMap& map, std::vector<MatIOContainer>& desc);
    // One miMATRIX element's data; null when the variable is skipped or only described.
    zxArray* parse(Span data, int depth, MatIOContainer& d);
    zxArray* numeric(Span rest, std::uint64_t n, bool complex, MatIOContainer& d);
    zxArray* chars(Span rest, std::uint64_t n, MatIOContainer& d);
    zxArray* sparse(Span rest, bool complex, std::uint64_t nzmax, MatIOContainer& d);
    zxArray* cell(Span rest, std::uint64_t n, int depth, MatIOContainer& d);
    zxArray* structure(Span rest, std::uint64_t n, int depth, MatIOContainer& d, bool object);
    zxArray* nested(Span rest, std::size_t& off, int depth, const char* context);

    void release_pages(Span s);

    std::string path_;
    bool values_;
    // The whole file, mapped read-only.
    const char* map_ = nullptr;
    std::uint64_t size_ = 0;
};

}  // namespace matstore
