#pragma once
// MAT files (Level 5 layout, optional per-variable zlib compression) read into and written
// from extension-interface arrays.
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <zelvara/zvx/zvx.hpp>

using MatVariableMap = std::unordered_map<std::string, __zxArray*>;

// Cells, structs and objects nested deeper than this are neither written nor read.
constexpr int MatMaxNesting = 200;
// Longest variable name the files hold; the writer cuts longer names to it.
constexpr std::size_t MatMaxNameLength = 63;

class MatIOException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Data that breaks the format's rules.
class MatIOFormatException : public MatIOException {
public:
    using MatIOException::MatIOException;
};

// One variable as described by the reader (or prepared for writing).
struct MatIOContainer {
    std::string name;
    std::uint32_t dataType = 0;
    std::uint32_t imagDataType = 9;
    std::int32_t classCode = 0;
    std::uint32_t rows = 0;
    std::int32_t columns = 0;
    std::vector<std::uint64_t> dims;
    bool isComplex = false;
    bool isValid = false;
    std::vector<std::string> fieldNames;
    std::uint64_t nzmax = 0;
    std::string className;
    bool isLogical = false;
    bool isSparse = false;
    // Element buffer of the stored-number conversion (array new; the caller releases it).
    char* data = nullptr;
};

std::vector<MatIOContainer> MatReadDesc(const char* path);
MatVariableMap MatReadData(const char* path);
// 0 on success, -1 when the file could not be written (the reason goes to standard error).
int MatWrite(const char* path, const MatVariableMap& variables, bool compress);
int MatWriteWithOptions(const char* path, const MatVariableMap& variables, int level, int threads,
                        const char* note);
void MatFreeData(MatVariableMap& variables);
// The refusal of the first variable whose cells and structs nest deeper than MatMaxNesting, which
// the writer would refuse; empty when there is none.
std::string MatNestingFailure(const MatVariableMap& variables);

// Stored-number conversion, exposed for the library's own tests.
template <class T> std::vector<T> convertStoredData(const std::vector<char>& bytes, std::uint32_t type);
template <class T>
MatIOContainer makeNumericVariable(const std::vector<char>& re, const std::vector<char>& im, std::uint32_t reType,
                                   std::uint32_t imType);

// Classes named in the object metadata of a file.
struct McosClassInfo {
    std::string name;
    bool grouped = false;  // objects in the grouped block (datetime, duration, calendarDuration)
};

// What the object metadata (segment 0 of the subsystem data) says about the file's objects.
struct McosMetadata {
    bool blockValid[5] = {};  // blocks 1 to 5
    std::vector<McosClassInfo> classInfos;
    std::vector<std::uint32_t> indicatorWords;
    std::vector<std::array<std::uint32_t, 4>> independentRecords;
    std::uint32_t independentCount = 0;
    std::vector<std::uint32_t> validIndependentIds;
    std::vector<std::string> independentClassNames;
    std::vector<std::array<std::uint32_t, 6>> registryRecords;
    std::array<std::uint32_t, 4> groupedHeader{};
    std::vector<std::array<std::uint32_t, 4>> groupHeaders, groupMembers, groupedRecords;
    std::uint32_t groupedCount = 0;
    std::uint64_t reservedHeader = 0;
    std::vector<std::array<std::uint32_t, 2>> reservedPairs;
};

// Parses the metadata cell (its n bytes after the cell's tag); never throws, never reads past n.
// A cell it cannot read leaves into unchanged.
void parseMetadataSegment(const char* payload, std::size_t n, McosMetadata& into);
// Parses the metadata itself (b bytes) given its eight block offsets.
McosMetadata parseMcosMetadata(const char* data, std::uint32_t b, const std::uint32_t (&offsets)[8]);
