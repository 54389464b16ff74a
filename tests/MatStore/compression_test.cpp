// Compressed variables as the writer makes them (one compressed buffer, stored blocks for data that
// does not shrink, a zlib stream for huge ones) read back bit for bit by our reader and the peer's,
// inflated on one thread or several, and damaged ones refused with the reader's messages.
#include <gtest/gtest.h>
#include <omp.h>
#include <zlib.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "mat_support.hpp"

using namespace mat_test;

namespace {

// Dense kinds: how to reach the elements and their size.
struct Dense {
    // Must be true for an array before data is called on it; the lookups below test in that order.
    bool (*is)(const zxArray*);
    const void* (*data)(const zxArray*);
    // Bytes for one element, with both parts counted for complex kinds: 16 for a complex double.
    std::size_t size;
};
// Searched from the top by dense_bytes and row. A dense class has to be listed here for its values
// to be compared or filled by them.
const Dense dense_kinds[] = {
    {zxIsRealDouble, [](const zxArray* a) -> const void* { return zxGetDoubles(a); }, 8},
    {zxIsComplexDouble, [](const zxArray* a) -> const void* { return zxGetComplexDoubles(a); }, 16},
    {zxIsRealSingle, [](const zxArray* a) -> const void* { return zxGetSingles(a); }, 4},
    {zxIsComplexSingle, [](const zxArray* a) -> const void* { return zxGetComplexSingles(a); }, 8},
    {zxIsInt8, [](const zxArray* a) -> const void* { return zxGetInt8s(a); }, 1},
    {zxIsUInt8, [](const zxArray* a) -> const void* { return zxGetUInt8s(a); }, 1},
    {zxIsInt16, [](const zxArray* a) -> const void* { return zxGetInt16s(a); }, 2},
    {zxIsUInt16, [](const zxArray* a) -> const void* { return zxGetUInt16s(a); }, 2},
    {zxIsInt32, [](const zxArray* a) -> const void* { return zxGetInt32s(a); }, 4},
    {zxIsUInt32, [](const zxArray* a) -> const void* { return zxGetUInt32s(a); }, 4},
    {zxIsInt64, [](const zxArray* a) -> const void* { return zxGetInt64s(a); }, 8},
    {zxIsUInt64, [](const zxArray* a) -> const void* { return zxGetUInt64s(a); }, 8},
    {zxIsChar, [](const zxArray* a) -> const void* { return zxGetChars(a); }, 1},
    {zxIsLogical, [](const zxArray* a) -> const void* { return zxGetLogicals(a); }, 1},
};

// The values of a dense array as bytes (what the peer's reader is compared with).
std::string dense_bytes(const zxArray* a)
{
    // The bytes come out in storage order, column by column, which is why the peer's script asks
    // for order 'F'.
    for (const Dense& k : dense_kinds)
        if (k.is(a)) return {static_cast<const char*>(k.data(a)), zxGetNumberOfElements(a) * k.size};
    return "?";
}

// Type, shape and every byte of a value, nested values included.
std::string bits(const zxArray* a)
{
    // A null handle gets a word of its own, so the recursion through cells and fields needs no
    // test before it descends.
    if (!a) return "null";
    // Type and shape come first because empty values have no bytes to differ in: a 0 x 5 and a 0 x
    // 0 array are told apart by "0x5x" and "0x0x".
    std::string out = zelv::zxTypeString(a) + "[";
    for (std::size_t k = 0; k < zxGetNumberOfDimensions(a); ++k) out += std::to_string(zxGetDimensions(a)[k]) + "x";
    out += "]";
    const std::size_t n = zxGetNumberOfElements(a);
    if (zxIsCell(a)) {
        // The braces mark where one nested value ends, so content cannot shift unnoticed between
        // neighbouring cells.
        for (std::size_t k = 0; k < n; ++k) out += "{" + bits(zxGetCell(a, k)) + "}";
    } else if (zxIsStruct(a)) {
        const std::vector<std::string> fields = zelv::zxGetFieldNames(a);
        // Field names are written once before the elements, so a 0 x 0 struct array still shows
        // its fields and their order.
        for (const std::string& f : fields) out += f + ";";
        for (std::size_t k = 0; k < n; ++k)
            for (const std::string& f : fields) out += "(" + bits(zxGetField(a, k, f.c_str())) + ")";
    } else if (zxIsString(a)) {
        // The closing zero byte separates the texts: "ab", "c" and "a", "bc" give different
        // results.
        for (std::size_t k = 0; k < n; ++k) out += std::string(zxGetString(a, k)) + '\0';
    } else if (zxIsSparse(a)) {
        // The last column offset is the number of stored entries. In sparse_table the offsets are
        // 0, 2, 2, 3, so jc[3] gives 3.
        const std::int64_t cols = zxGetN(a), nnz = zxGetJc(a)[cols];
        // There is one more offset than columns, 8 bytes each: 32 bytes for 3 columns. Comparing
        // the offsets and row indices as well as the values catches an entry that moved to another
        // place.
        out.append(reinterpret_cast<const char*>(zxGetJc(a)), 8 * (cols + 1));
        out.append(reinterpret_cast<const char*>(zxGetIr(a)), 8 * nnz);
        // Values are 1 byte wide for logical, 16 for complex and 8 for real entries, and nnz of
        // them are taken.
        if (zxIsSparseLogical(a)) out.append(reinterpret_cast<const char*>(zxGetSparseLogicals(a)), nnz);
        else if (zxIsSparseComplexDouble(a)) out.append(reinterpret_cast<const char*>(zxGetSparseComplexDoubles(a)), 16 * nnz);
        else out.append(reinterpret_cast<const char*>(zxGetSparseDoubles(a)), 8 * nnz);
    } else {
        out += dense_bytes(a);
    }
    return out;
}

// Copies the pattern unchanged, which gives the tests NaNs with a chosen payload and sign that no
// ordinary literal yields.
double from_bits(std::uint64_t b)
{
    double d;
    std::memcpy(&d, &b, 8);
    return d;
}

// Builds a real 1 x n array and copies v over its elements as raw bytes. T must have the size and
// layout of zxclass's element, because the copy length is taken from T and not from the array.
template <class T> zxArray* row(int zxclass, std::vector<T> v)
{
    zxArray* a = zxCreateNumericMatrix(1, v.size(), zxclass, 0);
    for (const Dense& k : dense_kinds)
        if (k.is(a)) std::memcpy(const_cast<void*>(k.data(a)), v.data(), v.size() * sizeof(T));
    return a;
}
// Meant for integer classes, where min() is the lowest value: int8 gives -128, 0, 1, 127 and uint8
// gives 0, 0, 1, 255.
template <class T> zxArray* extremes(int zxclass)
{
    return row<T>(zxclass, {std::numeric_limits<T>::min(), T(0), T(1), std::numeric_limits<T>::max()});
}

// n values of kind made by f(random source, k) into a new m x (n / m) array.
zxArray* filled(int zxclass, bool complex, std::size_t m, std::size_t n, unsigned seed,
                const std::function<double(std::mt19937_64&, std::size_t)>& f)
{
    // The generator is local and seeded by the caller, so the same arguments build the same array
    // again. Tests rely on this when they make a variable twice.
    std::mt19937_64 g(seed);
    // n must be a multiple of m: the division drops a remainder, while the loops below still write
    // n values.
    zxArray* a = zxCreateNumericMatrix(m, n / m, zxclass, complex ? 1 : 0);
    // A complex array is filled as a run of doubles, real and imaginary part in turn, so f is
    // called twice per element and its k counts parts, not elements.
    const std::size_t parts = complex ? 2 * n : n;
    if (zxIsRealDouble(a) || zxIsComplexDouble(a)) {
        double* p = zxIsComplex(a) ? &zxGetComplexDoubles(a)->real : zxGetDoubles(a);
        for (std::size_t k = 0; k < parts; ++k) p[k] = f(g, k);
    } else if (zxIsInt8(a)) {
        // The other fillable classes are int8 and real single; f's double is narrowed to the
        // element type.
        for (std::size_t k = 0; k < n; ++k) zxGetInt8s(a)[k] = static_cast<std::int8_t>(f(g, k));
    } else if (zxIsRealSingle(a)) {
        for (std::size_t k = 0; k < n; ++k) zxGetSingles(a)[k] = static_cast<float>(f(g, k));
    }
    return a;
}
// Random mantissa bits leave little for the compressor to find, so large arrays of these values
// end up in stored blocks.
double uniform(std::mt19937_64& g, std::size_t) { return std::uniform_real_distribution<double>()(g); }
// Whole numbers from 0 to 100 are just 101 different doubles, so these arrays shrink well although
// they are random.
double percent(std::mt19937_64& g, std::size_t) { return std::round(100 * std::uniform_real_distribution<double>()(g)); }

// Kind 0 makes real entries, 1 complex and 2 logical, all three with the same pattern.
zxArray* sparse_table(int kind)
{
    // rows 4, columns 3: (0,0) (3,0) (2,2)
    zxArray* a = kind == 2 ? zxCreateSparseLogicalMatrix(4, 3, 3) : zxCreateSparse(4, 3, 3, kind);
    // Column c owns the entries from jc[c] up to jc[c + 1]: column 0 has rows 0 and 3, column 1 is
    // empty because both its offsets are 2, and column 2 has row 2.
    const std::int64_t ir[] = {0, 3, 2}, jc[] = {0, 2, 2, 3};
    std::copy(ir, ir + 3, zxGetIr(a));
    std::copy(jc, jc + 4, zxGetJc(a));
    // The values are ones a careless copy would lose: negative zero as imaginary part, and for
    // real entries -1, -2 and -3 times the smallest subnormal double.
    for (int k = 0; k < 3; ++k) {
        if (kind == 2) zxGetSparseLogicals(a)[k] = true;
        else if (kind == 1) zxGetSparseComplexDoubles(a)[k] = {k - 1.5, -0.0};
        else zxGetSparseDoubles(a)[k] = from_bits(0x8000000000000001ull) * (k + 1);
    }
    zxSparseFinalize(a);
    return a;
}

// Puts a struct array, cells two levels deep and an empty matrix into one value. Slot 1 of the top
// cell and one field of each struct element are left unset, so unset members go through the writer
// and reader too.
zxArray* nested()
{
    const char* names[] = {"inner", "x"};
    zxArray* s = zxCreateStructMatrix(1, 2, 2, names);
    zxArray* c = zxCreateCellMatrix(2, 1);
    zxSetCell(c, 0, zxCreateString("deep"));
    zxArray* deeper = zxCreateCellMatrix(1, 1);
    zxSetCell(deeper, 0, row<std::uint16_t>(zxUINT16_CLASS, {7, 65535}));
    zxSetCell(c, 1, deeper);
    zxSetField(s, 0, "inner", c);
    zxSetField(s, 1, "x", zxCreateComplexDoubleScalar(-0.0, 2));
    zxArray* top = zxCreateCellMatrix(1, 3);
    zxSetCell(top, 0, s);
    zxSetCell(top, 2, zxCreateDoubleMatrix(0, 2, 0));
    return top;
}

// A cell of n random scalars, or a struct array of n elements each holding 20 random values.
zxArray* random_cell(std::size_t n)
{
    zxArray* c = zxCreateCellMatrix(1, n);
    // The seed moves with k, so the scalars differ from one another while the whole cell can still
    // be built again identically.
    for (std::size_t k = 0; k < n; ++k) zxSetCell(c, k, filled(zxDOUBLE_CLASS, false, 1, 1, 7 + k, uniform));
    return c;
}
zxArray* random_structs(std::size_t n)
{
    const char* names[] = {"v", "tag"};
    zxArray* s = zxCreateStructMatrix(1, n, 2, names);
    for (std::size_t k = 0; k < n; ++k) {
        // Each element gets its own 20 values, while the tag beside them is the same text
        // throughout.
        zxSetField(s, k, "v", filled(zxDOUBLE_CLASS, false, 1, 20, 99 + k, uniform));
        zxSetField(s, k, "tag", zxCreateString("item"));
    }
    return s;
}

// Holds a maker rather than an array: each call builds a new value, which the caller puts into a
// map that frees it.
struct Variable {
    const char* name;
    std::function<zxArray*()> make;
};

// Every class, empty and complex values, sparse, nested cells and structs, texts; then values
// beyond one sample of the writer, compressible and not, dense and nested.
const std::vector<Variable>& variables()
{
    // Built once, and it holds makers only, so the large arrays take no memory until a test calls
    // make.
    static const std::vector<Variable> table = {
        {"d", [] { return row<double>(zxDOUBLE_CLASS, {1.5, -0.0, INFINITY, -INFINITY, 5e-324, 1e308}); }},
        {"nans", [] { return row<double>(zxDOUBLE_CLASS, {from_bits(0x7FF0000000000001ull), from_bits(0xFFF8000000000000ull)}); }},
        {"sg", [] { return row<float>(zxSINGLE_CLASS, {3.25f, -0.0f, 1e-45f, NAN}); }},
        {"i8", [] { return extremes<std::int8_t>(zxINT8_CLASS); }},
        {"u8", [] { return extremes<std::uint8_t>(zxUINT8_CLASS); }},
        {"i16", [] { return extremes<std::int16_t>(zxINT16_CLASS); }},
        {"u16", [] { return extremes<std::uint16_t>(zxUINT16_CLASS); }},
        {"i32", [] { return extremes<std::int32_t>(zxINT32_CLASS); }},
        {"u32", [] { return extremes<std::uint32_t>(zxUINT32_CLASS); }},
        {"i64", [] { return extremes<std::int64_t>(zxINT64_CLASS); }},
        {"u64", [] { return extremes<std::uint64_t>(zxUINT64_CLASS); }},
        {"one", [] { return zxCreateInt8Scalar(-3); }},
        {"lg", [] { zxArray* a = zxCreateLogicalMatrix(2, 2); zxGetLogicals(a)[3] = true; return a; }},
        {"ch", [] { const char* t[] = {"abc", "xyz"}; return zxCreateCharMatrixFromStrings(2, t); }},
        {"zh", [] { return zxCreateString("中文 text"); }},
        {"cd", [] { return zxCreateComplexDoubleScalar(-0.0, from_bits(0x7FF0000000000002ull)); }},
        {"cs", [] { zxArray* a = zxCreateNumericMatrix(1, 2, zxSINGLE_CLASS, 1); zxGetComplexSingles(a)[1] = {1.5f, -2}; return a; }},
        {"e00", [] { return zxCreateDoubleMatrix(0, 0, 0); }},
        {"e05c", [] { return zxCreateDoubleMatrix(0, 5, 1); }},
        {"e30", [] { return zxCreateNumericMatrix(3, 0, zxINT16_CLASS, 0); }},
        {"ech", [] { return zxCreateString(""); }},
        {"ece", [] { return zxCreateCellMatrix(0, 3); }},
        {"est", [] { const char* f[] = {"a", "b"}; return zxCreateStructMatrix(0, 0, 2, f); }},
        {"snf", [] { return zxCreateStructMatrix(1, 1, 0, nullptr); }},
        {"sp", [] { return sparse_table(0); }},
        {"spc", [] { return sparse_table(1); }},
        {"spl", [] { return sparse_table(2); }},
        {"spe", [] { return zxCreateSparse(3, 0, 0, 0); }},
        {"nest", nested},
        {"str", [] { const char* t[] = {"abc", "中"}; return zxCreateStringMatrixFromStrings(2, 1, t); }},
        {"nd", [] { const std::size_t d[] = {2, 3, 4}; zxArray* a = zxCreateNumericArray(3, d, zxDOUBLE_CLASS, 0);
                    // Sevenths fill most mantissas with digits, so a swapped or shifted element
                    // shows.
                    for (int k = 0; k < 24; ++k) zxGetDoubles(a)[k] = k / 7.0;
                    return a; }},
        {"packs", [] { return filled(zxDOUBLE_CLASS, false, 1000, 200000, 1, percent); }},
        {"rand", [] { return filled(zxDOUBLE_CLASS, false, 200000, 200000, 2, uniform); }},
        {"randc", [] { return filled(zxDOUBLE_CLASS, true, 100000, 100000, 3, uniform); }},
        {"rand8", [] { return filled(zxINT8_CLASS, false, 300000, 300000, 4, [](std::mt19937_64& g, std::size_t) { return double(std::int8_t(g())); }); }},
        {"randsg", [] { return filled(zxSINGLE_CLASS, false, 1, 100001, 5, uniform); }},
        {"rcell", [] { return random_cell(20000); }},
        {"rst", [] { return random_structs(3000); }},
        {"img", [] { return filled(zxINT8_CLASS, false, 400, 400000, 6, [](std::mt19937_64&, std::size_t k) { return double((k % 400 / 16 + k / 6400) % 100); }); }},
    };
    return table;
}

// Frees the variables when the scope ends, also when an ASSERT returns from the test early. A
// handle may sit in one Owning map only, or it would be freed twice; move it by clearing the map
// it came from.
class Owning {
public:
    ~Owning() { MatFreeData(map); }
    MatVariableMap map;
};

// The dense numeric variables of the file, as the peer's reader finds them, against the bytes in
// <file>.<name>.bin beside it.
std::string peer_check(const std::string& path, const std::vector<std::string>& names, const MatVariableMap& ours)
{
    // Grows into the body of a Python list, for example 'd', 'nans'. The names go into the script
    // unescaped, so they must not contain quotes.
    std::string list;
    for (const std::string& n : names) {
        // The expected bytes come from the arrays in memory and not from our reader, which keeps
        // this check independent of it. at throws for a name missing from the map.
        write_bytes(path + "." + n + ".bin", dense_bytes(ours.at(n)));
        list += (list.empty() ? "'" : ", '") + n + "'";
    }
    // Comparing bytes rather than numbers lets NaN payloads and the sign of zero count. The script
    // prints one line per name, in the order of names.
    const std::string script = "import sys, numpy as np, scipy.io as sio\nm = sio.loadmat(sys.argv[1])\n"
                               "for n in [" + list + "]:\n"
                               "    v = m[n]\n"
                               "    same = v.tobytes(order='F') == open(sys.argv[1] + '.' + n + '.bin', 'rb').read()\n"
                               "    print(n, v.shape, 'same' if same else 'differs')\n";
    return peer(script, path);
}

// Builds the text peer_check returns when all is well, in Python's tuple notation: the 1 x 6
// variable d gives "d (1, 6) same". The order of names must be the one given to peer_check.
std::string expected_peer(const std::vector<std::string>& names, const MatVariableMap& ours)
{
    std::string out;
    for (const std::string& n : names) {
        const zxArray* a = ours.at(n);
        std::string shape = "(";
        for (std::size_t k = 0; k < zxGetNumberOfDimensions(a); ++k)
            shape += (k ? ", " : "") + std::to_string(zxGetDimensions(a)[k]);
        out += n + " " + shape + ") same\n";
    }
    return out;
}

// What is wrong with the compressed elements of the file as zlib itself reads them: each must be
// one whole zlib stream (its checksum checked) taking the element's every byte and inflating to
// exactly the array element it announces. Empty when all are sound.
std::string zlib_faults(const std::string& path)
{
    const std::string b = read_bytes(path);
    std::string faults;
    // One output chunk of 1 MiB, used again for each call of inflate; the inflated bytes are
    // counted, not kept.
    std::vector<char> out(1 << 20);
    // Elements start after the 128-byte file header, and a step needs the 8 bytes of type and
    // length to be present.
    for (std::size_t at = 128; at + 8 <= b.size();) {
        std::uint32_t type, len;
        std::memcpy(&type, b.data() + at, 4);
        std::memcpy(&len, b.data() + at + 4, 4);
        const std::string where = "element at " + std::to_string(at) + ": ";
        // Type 15 is a compressed element. Others are skipped with their padding to a multiple of
        // 8: a length of 13 gets 3 bytes, so the step is 24.
        if (type != 15) {
            at += 8 + len + (8 - len % 8) % 8;
            continue;
        }
        z_stream z{};
        inflateInit(&z);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(b.data() + at + 8));
        // Limiting the input to the element's length keeps zlib from running into the next element
        // and hiding a length that is too short.
        z.avail_in = len;
        std::uint64_t total = 0, announced = 0;
        int rc = Z_OK;
        while (rc == Z_OK) {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = static_cast<uInt>(out.size());
            rc = inflate(&z, Z_NO_FLUSH);
            const std::size_t got = out.size() - z.avail_out;
            // The first chunk begins with the inner element's own type and length. The length
            // leaves out those 8 bytes, so they are added to compare with the total.
            if (total == 0 && got >= 8) {
                std::uint32_t inner;
                std::memcpy(&inner, out.data() + 4, 4);
                announced = 8 + std::uint64_t{inner};
            }
            total += got;
            // Going on only after a call that gave output ends the loop on a truncated stream:
            // with no input left and nothing produced, Z_BUF_ERROR stays and is reported below.
            if (rc == Z_BUF_ERROR && got) rc = Z_OK;
        }
        inflateEnd(&z);
        // Z_STREAM_END means the checksum matched too. Left-over input and the size are looked at
        // only then, since they say little about a stream that failed.
        if (rc != Z_STREAM_END) faults += where + "zlib says " + std::to_string(rc) + "\n";
        else if (z.avail_in) faults += where + std::to_string(z.avail_in) + " bytes after the stream\n";
        else if (total != announced) faults += where + "inflates to " + std::to_string(total) + " bytes, announces " + std::to_string(announced) + "\n";
        // No padding follows a compressed element, unlike the other types above.
        at += 8 + len;
    }
    return faults;
}

// Reads path with the team at threads.
MatVariableMap read_with(const std::string& path, int threads)
{
    // The thread count is a setting that outlives this call, so the old value is put back for the
    // tests that follow.
    const int saved = omp_get_max_threads();
    omp_set_num_threads(threads);
    // A destructor does the restoring because MatReadData may throw, as read_failure expects for
    // damaged files.
    struct restore {
        int n;
        ~restore() { omp_set_num_threads(n); }
    } r{saved};
    return MatReadData(path.c_str());
}

// Gives the exception's text, or "no error" when the file was read, so a damaged file that is
// accepted fails the comparison instead of passing silently.
std::string read_failure(const std::string& path, int threads)
{
    try {
        MatVariableMap m = read_with(path, threads);
        // An unexpected success still returns arrays, which have to be freed here.
        MatFreeData(m);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(MatCompression, EveryKindReadsBackBitForBit)
{
    Owning vars;
    // The originals are built once and written in all eight passes, four levels by two thread
    // counts, so each file is compared with the same values.
    for (const Variable& v : variables()) vars.map[v.name] = v.make();
    for (int level : {0, 1, 3, 9})
        for (int threads : {0, 3}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", writer threads " + std::to_string(threads));
            Scratch s;
            const std::string path = s.file("all.mat");
            // Keeps what is printed during the write out of the test's own output; the captured
            // text is dropped.
            testing::internal::CaptureStdout();
            ASSERT_EQ(MatWriteWithOptions(path.c_str(), vars.map, level, threads, nullptr), 0);
            testing::internal::GetCapturedStdout();
            Owning back;
            back.map = MatReadData(path.c_str());
            // The count catches variables too many in the file; the loop over the names then
            // compares their contents.
            ASSERT_EQ(back.map.size(), vars.map.size());
            for (const Variable& v : variables()) EXPECT_EQ(bits(back.map[v.name]), bits(vars.map[v.name])) << v.name;
            EXPECT_EQ(zlib_faults(path), "");
            // The peer is asked for one combination only. The names are dense numeric variables
            // because dense_bytes has to supply the bytes.
            if (level == 3 && threads == 0) {
                const std::vector<std::string> numeric = {"d", "nans", "sg", "i64", "u64", "cd", "cs", "packs", "rand", "randc", "rand8", "randsg", "img"};
                EXPECT_EQ(peer_check(path, numeric, vars.map), expected_peer(numeric, vars.map));
            }
        }
}

TEST(MatCompression, ValuesThatDoNotShrinkAreStoredInTheCompressedElement)
{
    // stored tells whether the writer is expected to fall back to stored blocks for this variable.
    struct Case {
        const char* name;
        bool stored;
    };
    // rcell holds random numbers yet is expected to compress: each is a 1 x 1 array with its own
    // description, and those repeat 20000 times.
    const Case cases[] = {{"packs", false}, {"rand", true}, {"randc", true}, {"rand8", true}, {"rcell", false}, {"img", false}, {"d", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch s;
        Owning vars;
        for (const Variable& v : variables())
            if (v.name == std::string(c.name)) vars.map[v.name] = v.make();
        ASSERT_EQ(MatWrite(s.file("one.mat").c_str(), vars.map, true), 0);
        const std::string b = read_bytes(s.file("one.mat"));
        // With a single variable the offsets are fixed: type at 128, length at 132, the two zlib
        // header bytes at 136 and the first deflate byte at 138.
        std::uint32_t type, len;
        std::memcpy(&type, b.data() + 128, 4);
        std::memcpy(&len, b.data() + 132, 4);
        // Still one compressed element with the level's zlib header (level 3), the file ending with it.
        EXPECT_EQ(type, 15u);
        // The length in the tag has to reach exactly to the end of the file, with nothing after
        // the one element.
        EXPECT_EQ(128 + 8 + len, b.size());
        EXPECT_EQ(b.substr(136, 2), "\x78\x5E");
        // A stored stream starts with a stored block, its first byte 0 or 1.
        EXPECT_EQ((b[138] & 0x06) == 0 && static_cast<unsigned char>(b[138]) <= 1, c.stored) << int(b[138]);
        Owning back;
        back.map = MatReadData(s.file("one.mat").c_str());
        EXPECT_EQ(bits(back.map[c.name]), bits(vars.map[c.name]));
    }
}

TEST(MatCompression, HugeVariablesAreStreamed)
{
    // Beyond the largest element compressed as one buffer: compressible and not.
    Scratch s;
    Owning vars;
    // 9000000 doubles are 72000000 bytes. This one repeats after 1000 values and shrinks; the next
    // has the same size and does not.
    vars.map["huge"] = filled(zxDOUBLE_CLASS, false, 9000000, 9000000, 11, [](std::mt19937_64&, std::size_t k) { return double(k % 1000); });
    vars.map["hugerand"] = filled(zxDOUBLE_CLASS, false, 9000000, 9000000, 12, uniform);
    vars.map["small"] = zxCreateDoubleScalar(4);
    const std::string path = s.file("huge.mat");
    ASSERT_EQ(MatWrite(path.c_str(), vars.map, true), 0);
    // The random values are stored (a little over their 72 MB), the others compressed.
    const std::uint64_t size = std::filesystem::file_size(path);
    // Above 72 MB the random values cannot have shrunk; below 90 MB the repeating ones must have,
    // since both stored would take about 144 MB.
    EXPECT_GT(size, 72000000u);
    EXPECT_LT(size, 72000000u + 72000000u / 4);
    Owning back;
    back.map = MatReadData(path.c_str());
    for (const char* n : {"huge", "hugerand", "small"}) EXPECT_EQ(bits(back.map[n]), bits(vars.map[n])) << n;
    EXPECT_EQ(peer_check(path, {"huge", "hugerand"}, vars.map), expected_peer({"huge", "hugerand"}, vars.map));
    EXPECT_EQ(zlib_faults(path), "");
}

TEST(MatCompression, StoredBlocksWrittenManyAtOnceKeepTheStream)
{
    // Values that do not shrink, around the 64 blocks of 65535 bytes written to the file at once
    // (524280 doubles), whole or nested, each alone in a file and all of them in one file written
    // on one thread, where every variable's length is filled in after its blocks.
    const std::size_t batch = 64 * 65535 / 8;
    // The sizes lie close to a batch or well past it: under ends 72 bytes short, over is one
    // double more, and several has 7 * 262140 + 7 = 1834987 values, about three and a half
    // batches. bytes adds 5 to a full batch, so its length is not a multiple of 8.
    struct Case {
        const char* name;
        std::function<zxArray*()> make;
    } cases[] = {
        {"under", [=] { return filled(zxDOUBLE_CLASS, false, 1, batch - 9, 31, uniform); }},
        {"at", [=] { return filled(zxDOUBLE_CLASS, false, batch, batch, 32, uniform); }},
        {"over", [=] { return filled(zxDOUBLE_CLASS, false, 1, batch + 1, 33, uniform); }},
        {"several", [=] { return filled(zxDOUBLE_CLASS, false, 7, 7 * (batch / 2) + 7, 34, uniform); }},
        {"complex", [=] { return filled(zxDOUBLE_CLASS, true, 1, batch + 3, 35, uniform); }},
        {"bytes", [=] { return filled(zxINT8_CLASS, false, 1, 8 * batch + 5, 36, [](std::mt19937_64& g, std::size_t) { return double(std::int8_t(g())); }); }},
        {"field", [=] {
             const char* f[] = {"a", "b"};
             zxArray* st = zxCreateStructMatrix(1, 1, 2, f);
             // The text before the values moves them to another offset in the stream than in the
             // plain arrays.
             zxSetField(st, 0, "a", zxCreateString("head"));
             zxSetField(st, 0, "b", filled(zxDOUBLE_CLASS, false, 1, 3 * batch, 37, uniform));
             return st;
         }},
    };
    Scratch s;
    Owning all;
    std::vector<std::string> numeric;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owning one;
        // Made twice because both maps free what they hold; the fixed seeds make the two arrays
        // equal.
        one.map[c.name] = c.make();
        all.map[c.name] = c.make();
        // The struct is left out of the peer's comparison, as dense_bytes has no entry for it.
        if (std::string(c.name) != "field") numeric.push_back(c.name);
        const std::string path = s.file(std::string(c.name) + ".mat");
        ASSERT_EQ(MatWrite(path.c_str(), one.map, true), 0);
        const std::string b = read_bytes(path);
        std::uint32_t len;
        // The length at 132 must cover the whole rest of the file, so a length not updated after
        // the last batch shows here.
        std::memcpy(&len, b.data() + 132, 4);
        EXPECT_EQ(128 + 8 + len, b.size());
        // Bit 0 of the first deflate byte marks the last block and bits 1 and 2 give the block
        // type, 0 for stored. A stored block at the start is therefore 0, or 1 if it is also the
        // last.
        EXPECT_TRUE((b[138] & 0x06) == 0 && static_cast<unsigned char>(b[138]) <= 1) << "not stored";
        EXPECT_EQ(zlib_faults(path), "");
        Owning back;
        back.map = MatReadData(path.c_str());
        EXPECT_EQ(bits(back.map[c.name]), bits(one.map[c.name]));
    }
    // A tiny and a well compressed variable join the stored ones, so the shared file mixes both
    // ways of writing and a wrong length would misplace what follows.
    all.map["small"] = zxCreateDoubleScalar(4);
    all.map["packs"] = filled(zxDOUBLE_CLASS, false, 1000, 200000, 1, percent);
    const std::string path = s.file("all.mat");
    testing::internal::CaptureStdout();
    ASSERT_EQ(MatWriteWithOptions(path.c_str(), all.map, 3, 0, nullptr), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(zlib_faults(path), "");
    Owning back;
    back.map = MatReadData(path.c_str());
    ASSERT_EQ(back.map.size(), all.map.size());
    for (const auto& [name, a] : all.map) EXPECT_EQ(bits(back.map[name]), bits(a)) << name;
    EXPECT_EQ(peer_check(path, numeric, all.map), expected_peer(numeric, all.map));
}

TEST(MatCompression, HugeObjectDataIsStreamed)
{
    // Object data of more than the largest buffer compressed at once (a text of 34e6 characters
    // is 68 MB there), compressible and not.
    // Random characters from U+0800 to U+D7FF: two bytes each there that hardly shrink.
    auto random = [] {
        // The seed is fixed, so the text is the same in each run.
        std::mt19937_64 g(5);
        std::string text;
        // Each character takes three bytes in UTF-8, about 102 MB for the text, reserved at once
        // to avoid repeated growth.
        text.reserve(3 * 34000000);
        for (int k = 0; k < 34000000; ++k) {
            // Stopping below U+D800 keeps out the surrogates, which are not valid characters, and
            // from U+0800 upwards the three-byte form below is the right one.
            const unsigned c = 0x800 + static_cast<unsigned>(g() % (0xD800 - 0x800));
            // Splits the code point into 4, 6 and 6 bits: U+0800 becomes E0 A0 80.
            text += static_cast<char>(0xE0 | c >> 12);
            text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
        return text;
    };
    struct Case {
        const char* what;
        std::function<std::string()> text;
        bool stored;
    } cases[] = {{"random characters", random, true},
                 {"a repeated word", [] { return std::string(34000000, 'w').replace(0, 4, "word"); }, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = c.text();
        Scratch s;
        Owning vars;
        // The text is passed as a C string, so it must contain no zero byte; neither case produces
        // one.
        vars.map["t"] = zxCreateStringScalar(text.c_str());
        const std::string path = s.file("t.mat");
        ASSERT_EQ(MatWrite(path.c_str(), vars.map, true), 0);
        // 34000000 characters of two bytes are 68000000 bytes: the random text has to exceed that
        // and the repeated one has to stay at or below it.
        EXPECT_EQ(std::filesystem::file_size(path) > 68000000u, c.stored);
        Owning back;
        back.map = MatReadData(path.c_str());
        ASSERT_TRUE(back.map.count("t"));
        // EXPECT_TRUE on the comparison keeps a failure from printing two texts of many megabytes.
        EXPECT_TRUE(zxGetString(back.map["t"], 0) == text);
        EXPECT_EQ(zlib_faults(path), "");
        // The peer lists the string object under 'None' instead of t, so this shows that it can
        // read the file through, not that it sees the text.
        EXPECT_EQ(peer("import sys, scipy.io as sio\nprint(sorted(sio.loadmat(sys.argv[1])))\n", path),
                  "['None', '__function_workspace__', '__globals__', '__header__', '__version__']\n");
    }
}

TEST(MatCompression, ParallelInflationGivesTheSerialWorkspace)
{
    // Compressed variables one after another (some beyond what is inflated ahead in one go),
    // stored ones and an uncompressed one between them.
    Scratch s;
    Owning vars;
    for (const Variable& v : variables()) vars.map[v.name] = v.make();
    // Four arrays of 24 MB each. The pattern is shifted by k, so one variable delivered in place
    // of another is noticed.
    for (int k = 0; k < 4; ++k)
        vars.map["big" + std::to_string(k)] = filled(zxDOUBLE_CLASS, false, 3000000, 3000000, 20 + k,
                                                      [k](std::mt19937_64&, std::size_t i) { return double((i + k) % 97); });
    const std::string path = s.file("many.mat");
    ASSERT_EQ(MatWrite(path.c_str(), vars.map, true), 0);
    // An uncompressed variable and a compressed one appended after the rest.
    Owning extra, more;
    extra.map["tail"] = filled(zxDOUBLE_CLASS, false, 5, 5, 1, uniform);
    more.map["tail2"] = filled(zxDOUBLE_CLASS, false, 100000, 100000, 2, percent);
    ASSERT_EQ(MatWrite(s.file("plain.mat").c_str(), extra.map, false), 0);
    ASSERT_EQ(MatWrite(s.file("more.mat").c_str(), more.map, true), 0);
    // Appending works by dropping the 128-byte file header of the added files and joining their
    // elements to the first file.
    write_bytes(path, read_bytes(path) + read_bytes(s.file("plain.mat")).substr(128) + read_bytes(s.file("more.mat")).substr(128));
    for (Owning* o : {&extra, &more}) {
        // The arrays move to vars, which frees them from now on; clearing the old map is what
        // prevents a second release.
        vars.map.insert(o->map.begin(), o->map.end());
        o->map.clear();
    }

    Owning one, four;
    // The same file is read with one thread and with four, and both results are compared with the
    // originals rather than just with each other.
    one.map = read_with(path, 1);
    four.map = read_with(path, 4);
    ASSERT_EQ(one.map.size(), vars.map.size());
    ASSERT_EQ(four.map.size(), vars.map.size());
    for (const auto& [name, a] : vars.map) {
        EXPECT_EQ(bits(one.map[name]), bits(a)) << name;
        EXPECT_EQ(bits(four.map[name]), bits(a)) << name;
    }
    const int saved = omp_get_max_threads();
    omp_set_num_threads(4);
    // The description reader is checked in the same way: four threads and one must list the same
    // variables in the same order.
    const std::vector<MatIOContainer> d4 = MatReadDesc(path.c_str());
    omp_set_num_threads(1);
    const std::vector<MatIOContainer> d1 = MatReadDesc(path.c_str());
    // Put back before the assertions, since a failing ASSERT returns from the test at once.
    omp_set_num_threads(saved);
    ASSERT_EQ(d1.size(), d4.size());
    for (std::size_t k = 0; k < d1.size(); ++k) {
        EXPECT_EQ(d1[k].name, d4[k].name);
        EXPECT_EQ(d1[k].dims, d4[k].dims);
        EXPECT_EQ(d1[k].classCode, d4[k].classCode);
    }
}

TEST(MatCompression, DamagedElementsGiveTheReadersErrors)
{
    Scratch s;
    // One stored variable and one compressed one, each alone in a file.
    auto file_of = [&](const char* name) {
        Owning vars;
        for (const Variable& v : variables())
            if (v.name == std::string(name)) vars.map[v.name] = v.make();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return the bytes.
        EXPECT_EQ(MatWrite(s.file("v.mat").c_str(), vars.map, true), 0);
        return read_bytes(s.file("v.mat"));
    };
    const std::string stored = file_of("rand"), packed = file_of("packs");
    // The stream starts after the 128-byte file header and the 8-byte tag. Two bytes of zlib
    // header, five of block header and 65535 of data follow, so the second stored block's header
    // starts at 65678.
    const std::size_t stream = 136, block2 = stream + 2 + 5 + 65535;
    auto flip = [](std::string b, std::size_t at) {
        // An exclusive or with a nonzero value changes the byte whatever it was, so the damage is
        // certain.
        b[at] = static_cast<char>(b[at] ^ 0x5A);
        return b;
    };
    // Keeps the first keep bytes of the stream and writes that number into the tag. The element
    // then still matches the file's length, and the stream alone is incomplete.
    auto cut = [](std::string b, std::size_t keep) {
        const std::uint32_t len = static_cast<std::uint32_t>(keep);
        std::memcpy(b.data() + 132, &len, 4);
        return b.substr(0, 136 + keep);
    };
    // The message depends on where reading fails: a broken zlib header stops it before the array's
    // description is known, the other damage counts as an error in the data.
    const std::string data = "Failed to decompress variable data", head = "Failed to decompress variable header";
    // The offsets follow the layout above: stream + 7 is the first inflated byte of a stored
    // variable, block2 + 1 lies in the second block's length, which must agree with its
    // complement, and the file's last byte belongs to the checksum.
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"stored: a value changed", flip(stored, stored.size() / 2), data},
        {"stored: the array head changed", flip(stored, stream + 7 + 20), data},
        {"stored: the checksum changed", flip(stored, stored.size() - 1), data},
        {"stored: a block length changed", flip(stored, block2 + 1), data},
        {"stored: cut", cut(stored, (stored.size() - 136) / 2), data},
        {"stored: the zlib header changed", flip(stored, stream), head},
        {"compressed: a byte changed", flip(packed, packed.size() / 2), data},
        {"compressed: cut", cut(packed, (packed.size() - 136) / 2), data},
        {"compressed: the zlib header changed", flip(packed, stream), head},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = s.file("broken.mat");
        write_bytes(path, c.bytes);
        // First alone in the file, with nothing else to inflate.
        EXPECT_EQ(read_failure(path, 1), c.message);
        // Among other compressed variables, inflated together with them.
        write_bytes(path, packed + stored.substr(128) + c.bytes.substr(128) + packed.substr(128));
        // The damaged element is now third of four, with sound ones on both sides. The message
        // must be the same whether four threads or one inflate them.
        EXPECT_EQ(read_failure(path, 4), c.message);
        EXPECT_EQ(read_failure(path, 1), c.message);
    }
}
