// The library's exported entries.
#include <cstdio>
#include <filesystem>

#include "reader.hpp"
#include "writer.hpp"

namespace {

void ensure_readable(const std::string& path)
{
    // With an error_code, status reports failure through its result instead of throwing.
    // Directories and special files pass here and are left to reader.open().
    std::error_code ec;
    const auto st = std::filesystem::status(path, ec);
    if (st.type() == std::filesystem::file_type::not_found || st.type() == std::filesystem::file_type::none)
        throw std::invalid_argument("File does not exist: " + path);
    // On failure file_size returns the largest value, not 0, so such a file goes on to the reader.
    if (std::filesystem::is_regular_file(st) && std::filesystem::file_size(path, ec) == 0)
        throw std::invalid_argument("File is empty: " + path);
}

void read_file(const char* path, bool values, MatVariableMap& map, std::vector<MatIOContainer>& desc)
{
    if (!path) throw std::invalid_argument("Filename cannot be null");
    ensure_readable(path);
    matstore::MatReader reader(path, values);
    if (!reader.open()) throw std::runtime_error(std::string("Failed to open MAT file: ") + path);
    try {
        reader.readAll(map, desc);
    } catch (...) {
        // The map holds raw pointers that its destructor does not destroy, so the arrays read
        // before the failure are released here.
        MatFreeData(map);
        throw;
    }
}

}  // namespace

std::vector<MatIOContainer> MatReadDesc(const char* path)
{
    MatVariableMap map;
    std::vector<MatIOContainer> desc;
    read_file(path, false, map, desc);
    return desc;
}

MatVariableMap MatReadData(const char* path)
{
    MatVariableMap map;
    std::vector<MatIOContainer> desc;
    read_file(path, true, map, desc);
    return map;
}

int MatWriteWithOptions(const char* path, const MatVariableMap& variables, int level, int threads, const char* note)
{
    // A null path throws to the caller, outside the try; standard exceptions while writing become
    // -1 plus a message.
    if (!path) throw std::invalid_argument("Filename cannot be null");
    try {
        matstore::writeMatFile(path, variables, level, threads, note);
    } catch (const std::exception& e) {
        matstore::flush_output();
        std::fprintf(stderr, "Error writing MAT file: %s\n", e.what());
        return -1;
    }
    return 0;
}

int MatWrite(const char* path, const MatVariableMap& variables, bool compress)
{
    return MatWriteWithOptions(path, variables, compress ? 3 : 0, 0, nullptr);
}

std::string MatNestingFailure(const MatVariableMap& variables)
{
    // The map is unordered, so with several offenders the one named is whichever iteration meets
    // first.
    for (const auto& [name, a] : variables)
        if (a && matstore::nested_too_deeply(a)) return matstore::nesting_message(name);
    return {};
}

void MatFreeData(MatVariableMap& variables)
{
    for (auto& [name, a] : variables)
        if (a) zxDestroyArray(a);
    // Clearing drops the destroyed pointers, so a second call finds nothing to destroy twice.
    variables.clear();
}
