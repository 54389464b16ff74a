#pragma once
// The MAT reader: one file, read from start to end into arrays or descriptions.
#include <exception>
#include <string>
#include <vector>

#include "compression.hpp"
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
    // Compressed variables inflated ahead of the one being built, in file order.
    struct Ahead {
        std::uint64_t pos;
        Span body;
        Inflated inner;
        std::exception_ptr error;
    };
    std::vector<Ahead> ahead_;
    std::size_t next_ahead_ = 0;
    void plan_ahead(std::uint64_t pos, std::int64_t subsys);
    // A compressed variable built straight from the file: a real numeric array in stored blocks
    // whose values are stored in the class's own type.
    struct Direct {
        StoredStream stream;
        std::string name;
        std::vector<std::size_t> dims;
        int zxclass = 0;
        std::uint64_t at = 0, bytes = 0;  // the values in the inflated element
    };
    bool direct_plan(Span body, Direct& plan) const;
    bool build_direct(const Direct& plan, MatVariableMap& map);
    Inflated inflated_at(std::uint64_t pos, Span body, std::int64_t subsys);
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
