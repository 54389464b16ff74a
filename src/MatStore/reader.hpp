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
    // Object variables wait for the subsystem data at the end of the file.
    bool object_reference(Span data, std::size_t off, const std::string& name, const std::string& klass);
    void resolve_objects(Span subsystem, MatVariableMap& map);
    // Where an object sits: an element of a cell (empty field) or a field of a struct element.
    struct Step {
        std::int64_t index;
        std::string field;
    };
    struct Pending {
        std::string name;  // the top-level variable
        std::vector<Step> path;  // empty for the variable itself
        std::string className;
        std::uint32_t id;
    };
    std::vector<Pending> pending_;
    void place(const Pending& p, zxArray* a, MatVariableMap& map);
    std::string top_name_;
    std::vector<Step> steps_;

    std::string path_;
    bool values_;
    // The whole file, mapped read-only.
    const char* map_ = nullptr;
    std::uint64_t size_ = 0;
};

}  // namespace matstore
