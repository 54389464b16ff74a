// The five entries of the MAT-file library: bytes written, round trips through our reader and
// the peer's, the reader's refusals and crafted broken files.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <type_traits>

#include "mat_support.hpp"

using namespace mat_test;

namespace {

// A text that shows an array's type, shape and every value, nested arrays included.
std::string describe(const zxArray* a)
{
    // A map lookup of a missing name yields a null pointer, so a lost variable shows up as a text
    // mismatch instead of a crash.
    if (!a) return "null";
    std::ostringstream out;
    out << zelv::zxTypeString(a) << "[";
    for (std::size_t k = 0; k < zxGetNumberOfDimensions(a); ++k) out << (k ? "x" : "") << zxGetDimensions(a)[k];
    out << "]";
    const std::size_t n = zxGetNumberOfElements(a);
    if (zxIsCell(a)) {
        // Recursion gives nested values their own type and shape; k runs in column order, so two
        // cells with the same contents but another layout print differently.
        for (std::size_t k = 0; k < n; ++k) out << " {" << describe(zxGetCell(a, k)) << "}";
    } else if (zxIsStruct(a)) {
        for (std::size_t k = 0; k < n; ++k)
            for (const std::string& f : zelv::zxGetFieldNames(a)) out << " " << f << "=" << describe(zxGetField(a, k, f.c_str()));
    } else if (zxIsChar(a)) {
        // The length comes from the element count, so the text needs no terminator and an embedded
        // zero byte would not cut it short.
        out << " '" << std::string(zxGetChars(a), n) << "'";
    } else if (zxIsSparse(a)) {
        const std::int64_t cols = zxGetN(a);
        // The last column start is the number of stored entries. The loop stops there, not at the
        // allocated capacity, so unused slots never enter the text.
        for (std::int64_t k = 0; k < zxGetJc(a)[cols]; ++k) {
            out << " " << zxGetIr(a)[k] << ":";
            if (zxIsSparseLogical(a)) out << zxGetSparseLogicals(a)[k];
            else if (zxIsSparseComplexDouble(a)) out << zxGetSparseComplexDoubles(a)[k].real << "," << zxGetSparseComplexDoubles(a)[k].imag;
            else out << zxGetSparseDoubles(a)[k];
        }
        // The column starts are printed too, because row indices and values alone would not tell
        // entries of different columns apart.
        for (std::int64_t c = 0; c <= cols; ++c) out << " c" << zxGetJc(a)[c];
    } else {
        for (std::size_t k = 0; k < n; ++k) {
            out << " ";
            // The last branch prints "?" for any class not listed here, so two different arrays of
            // such a class would compare equal. A new class in the table needs its own branch.
            if (zxIsLogical(a)) out << zxGetLogicals(a)[k];
            else if (zxIsInt16(a)) out << zxGetInt16s(a)[k];
            else if (zxIsUInt64(a)) out << zxGetUInt64s(a)[k];
            else if (zxIsComplexSingle(a)) out << zxGetComplexSingles(a)[k].real << "," << zxGetComplexSingles(a)[k].imag;
            else if (zxIsRealDouble(a)) out << zxGetDoubles(a)[k];
            else out << "?";
        }
    }
    return out.str();
}

zxArray* int16_2x3()
{
    zxArray* a = zxCreateNumericMatrix(2, 3, zxINT16_CLASS, 0);
    // The values run from -2500 to 2500 in storage order, so a lost sign, a swapped byte or a
    // transposed matrix changes the result.
    for (int k = 0; k < 6; ++k) zxGetInt16s(a)[k] = static_cast<std::int16_t>(k * 1000 - 2500);
    return a;
}

zxArray* sparse_of(bool logical)
{
    // [1 0; 0 0; 0 2] as rows 3, cols 2.
    zxArray* a = logical ? zxCreateSparseLogicalMatrix(3, 2, 2) : zxCreateSparse(3, 2, 2, 1);
    // One row index per stored entry: the first entry is in row 0, the second in row 2, counted
    // from zero.
    zxGetIr(a)[0] = 0, zxGetIr(a)[1] = 2;
    // Column c owns the entries from Jc[c] up to Jc[c + 1]: entry 0 is in column 0 and entry 1 in
    // column 1. The final 2 is the total.
    zxGetJc(a)[0] = 0, zxGetJc(a)[1] = 1, zxGetJc(a)[2] = 2;
    // In the complex case the second value has a zero real part, so its imaginary part must
    // survive on its own.
    if (logical) zxGetSparseLogicals(a)[0] = zxGetSparseLogicals(a)[1] = true;
    else zxGetSparseComplexDoubles(a)[0] = {1, 2}, zxGetSparseComplexDoubles(a)[1] = {0, -3};
    // Comes last, once indices, column starts and values are all filled in.
    zxSparseFinalize(a);
    return a;
}

zxArray* struct_2x1()
{
    const char* names[] = {"a", "bb"};
    zxArray* s = zxCreateStructMatrix(2, 1, 2, names);
    // The two elements hold different types in the same field, so a reader or writer that mixes up
    // element order and field order is noticed.
    zxSetField(s, 0, "a", zxCreateDoubleScalar(1));
    zxSetField(s, 0, "bb", zxCreateString("x"));
    zxSetField(s, 1, "a", zxCreateLogicalScalar(true));
    zxSetField(s, 1, "bb", zxCreateDoubleMatrix(0, 0, 0));
    return s;
}

zxArray* nested_cell()
{
    // The inner cell is filled first and then handed to the outer one; only the outer pointer is
    // returned, so the caller has one array to release.
    zxArray* inner = zxCreateCellMatrix(1, 2);
    zxSetCell(inner, 0, zxCreateString("deep"));
    zxSetCell(inner, 1, zxCreateDoubleScalar(-0.5));
    zxArray* c = zxCreateCellMatrix(2, 1);
    zxSetCell(c, 0, inner);
    zxSetCell(c, 1, zxCreateDoubleScalar(7));
    return c;
}

// One row of the round-trip table: a variable name, a way to build its array and the text expected
// from the peer script.
struct Variable {
    const char* name;
    // Builds a new array on each call, which the caller must release. Being a plain function
    // pointer, it accepts only lambdas without captures.
    zxArray* (*make)();
    const char* peer;  // what the peer's reader shows of it
};

// The peer texts are Python's own formatting and must match it to the character. The largest
// 64-bit value is there because a double cannot hold it exactly. For the struct the peer lists
// field names only, so its field values are checked through describe alone.
const Variable table[] = {
    {"i16", int16_2x3, "int16 (2, 3) [-2500, -1500, -500, 500, 1500, 2500]"},
    {"u64", [] { return zxCreateUInt64Scalar(std::numeric_limits<std::uint64_t>::max()); }, "uint64 (1, 1) [18446744073709551615]"},
    {"cs", [] { return zxCreateComplexSingleScalar(1.5f, -2); }, "complex64 (1, 1) [(1.5-2j)]"},
    {"lg", [] { zxArray* a = zxCreateLogicalMatrix(1, 3); zxGetLogicals(a)[1] = true; return a; }, "uint8 (1, 3) [0, 1, 0]"},
    {"sl", [] { return sparse_of(true); }, "sparse (3, 2) [[1, 0], [0, 0], [0, 1]]"},
    {"sc", [] { return sparse_of(false); }, "sparse (3, 2) [[(1+2j), 0j], [0j, 0j], [0j, -3j]]"},
    {"st", struct_2x1, "struct (2, 1) ['a', 'bb']"},
    {"ce", nested_cell, "cell (2, 1) [\"cell (1, 2) ['<U4 (1,) deep', 'float64 (1, 1) [-0.5]']\", 'float64 (1, 1) [7.0]']"},
    {"e05", [] { return zxCreateDoubleMatrix(0, 5, 0); }, "float64 (0, 5) []"},
};

// Prints one line per variable, sorted by name, leaving out the reader's own entries that start
// with two underscores. Values are flattened in column order to match the storage order of our
// arrays.
const char* peer_script = R"(import sys, scipy.io as sio, numpy as np
def show(v):
    if hasattr(v, 'toarray'): return 'sparse %s %s' % (v.shape, v.toarray().tolist())
    if v.dtype.names: return 'struct %s %s' % (v.shape, list(v.dtype.names))
    if v.dtype == object: return 'cell %s %s' % (v.shape, [show(x) for x in v.flatten(order='F')])
    if v.dtype.kind == 'U': return '%s %s %s' % (v.dtype.str, v.shape, ''.join(v.flatten()))
    return '%s %s %s' % (v.dtype, v.shape, v.flatten(order='F').tolist())
m = sio.loadmat(sys.argv[1])
for k in sorted(m):
    if not k.startswith('__'): print(k, show(m[k]))
)";

// Releases the arrays of a map when the scope ends, also when an ASSERT leaves the test early.
// Each array may belong to only one Owning: a copy would hold the same pointers and free them a
// second time.
class Owning {
public:
    ~Owning() { MatFreeData(map); }
    MatVariableMap map;
};

}  // namespace

TEST(MatWrite, ScalarFileLayout)
{
    Scratch s;
    Owning vars;
    vars.map["x"] = zxCreateDoubleScalar(5);
    ASSERT_EQ(MatWrite(s.file("x.mat").c_str(), vars.map, false), 0);
    const std::string bytes = read_bytes(s.file("x.mat"));
    // 128 bytes of header, then an 8-byte matrix tag, 16 for flags, 16 for dimensions, 8 for the
    // one-letter name packed with its tag, and 16 for the tagged double: 128 + 64 = 192.
    ASSERT_EQ(bytes.size(), 192u);
    // The version word 0x0100 in little-endian order, then the endian mark "IM". The explicit
    // length is needed because the first byte is zero.
    EXPECT_EQ(bytes.substr(124, 4), std::string("\x00\x01\x49\x4D", 4));
    // Searching backwards from position 0 only matches at the very start, so this is a prefix test
    // that leaves the creation time unchecked.
    EXPECT_EQ(bytes.rfind("VEZADO 5.0 MAT-file, Platform: PCWIN64, Created on: ", 0), 0u);
    // These eight bytes give the place of the subsystem data; they stay zero when no string
    // variable is written.
    EXPECT_EQ(bytes.substr(116, 8), std::string(8, '\0'));
    EXPECT_EQ(peer(peer_script, s.file("x.mat")), "x float64 (1, 1) [5.0]\n");

    Owning none;
    ASSERT_EQ(MatWrite(s.file("none.mat").c_str(), none.map, true), 0);
    // An empty map is not an error: the result is a bare header.
    EXPECT_EQ(read_bytes(s.file("none.mat")).size(), 128u);
    // A null path throws, unlike the other write failures in these tests, which return -1 and
    // report on stderr.
    EXPECT_THROW(MatWrite(nullptr, none.map, false), std::invalid_argument);
}

TEST(MatWrite, RoundTripsThroughBothReaders)
{
    // Level 0 stores the variables uncompressed and level 3 compresses them, so both forms of each
    // variable pass through both readers.
    for (int level : {0, 3}) {
        SCOPED_TRACE(level);
        Scratch s;
        Owning vars;
        std::string expected_peer;
        for (const Variable& v : table) vars.map[v.name] = v.make();
        std::vector<std::string> names;
        for (const Variable& v : table) names.push_back(v.name);
        ASSERT_EQ(MatWriteWithOptions(s.file("t.mat").c_str(), vars.map, level, 0, "note"), 0);
        const std::string bytes = read_bytes(s.file("t.mat"));
        // The fixed text before the date is 52 characters and the date takes 24, so the note
        // begins at 76. The search is limited to the 116 bytes of header text.
        EXPECT_EQ(bytes.substr(0, 116).find(": note"), 76u);

        MatVariableMap back = MatReadData(s.file("t.mat").c_str());
        Owning owner;
        // The map copy shares its pointers with back, but only owner frees them. The hand-over
        // comes before the ASSERT so that a size mismatch does not leak the arrays.
        owner.map = back;
        ASSERT_EQ(back.size(), std::size(table));
        for (const Variable& v : table) EXPECT_EQ(describe(back[v.name]), describe(vars.map[v.name])) << v.name;

        std::vector<const Variable*> sorted;
        for (const Variable& v : table) sorted.push_back(&v);
        // Follows the name order of Python's sorted. One side is made a std::string because
        // comparing two char pointers would compare addresses.
        std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return std::string(a->name) < b->name; });
        for (const Variable* v : sorted) expected_peer += std::string(v->name) + " " + v->peer + "\n";
        EXPECT_EQ(peer(peer_script, s.file("t.mat")), expected_peer);
    }
}

TEST(MatWrite, EveryCompressedVariableUsesTheLevel)
{
    Scratch s;
    Owning vars;
    // Three variables, so that a level applied only to the first one would be caught.
    for (const char* name : {"a", "b", "c"}) vars.map[name] = zxCreateDoubleMatrix(50, 50, 0);
    ASSERT_EQ(MatWriteWithOptions(s.file("z.mat").c_str(), vars.map, 9, 0, nullptr), 0);
    const std::string bytes = read_bytes(s.file("z.mat"));
    std::size_t pos = 128, seen = 0;
    // Walks the top-level elements from the end of the header; each begins with a 4-byte type and
    // a 4-byte length.
    while (pos + 8 <= bytes.size()) {
        std::uint32_t type, len;
        std::memcpy(&type, bytes.data() + pos, 4);
        std::memcpy(&len, bytes.data() + pos + 4, 4);
        ASSERT_EQ(type, 15u);
        // zlib header: the level group 3 (levels 7 to 9) in the top bits of the second byte.
        EXPECT_EQ(static_cast<unsigned char>(bytes[pos + 9]) >> 6, 3) << "variable " << seen;
        // Compressed elements are not padded to 8 bytes, so the next tag follows directly.
        // Rounding the length up here would lose the chain.
        pos += 8 + len;
        ++seen;
    }
    EXPECT_EQ(seen, 3u);
}

TEST(MatWrite, FailedWriteKeepsTheOldFile)
{
    Scratch s;
    const std::string path = s.file("keep.mat");
    write_bytes(path, "old contents");
    Owning vars;
    vars.map["x"] = zxCreateDoubleScalar(1);
    testing::internal::CaptureStderr();
    // 12 is outside the accepted range of 0 to 9. The call must fail without touching the file
    // already at that path.
    EXPECT_EQ(MatWriteWithOptions(path.c_str(), vars.map, 12, 0, nullptr), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error writing MAT file: Deflate level must be between 0 and 9\n");
    EXPECT_EQ(read_bytes(path), "old contents");

    // The empty name joins a valid variable in the same map; one bad entry fails the whole write.
    vars.map[""] = zxCreateDoubleScalar(2);
    testing::internal::CaptureStderr();
    EXPECT_EQ(MatWrite(path.c_str(), vars.map, true), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error writing MAT file: Root Array can't have an empty name\n");
    EXPECT_EQ(read_bytes(path), "old contents");
    // The old file must be the only entry in the scratch directory after both failed writes.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.dir), {}), 1) << "a temporary file stayed behind";

    // A full device: the write fails instead of leaving a cut file.
    if (std::filesystem::exists("/dev/full")) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(MatWrite("/dev/full", vars.map, false), -1);
        testing::internal::GetCapturedStderr();
    }
}

TEST(MatRead, DescribesWithoutArrays)
{
    Scratch s;
    Owning vars;
    // A complex matrix, so that the description has a stored type to report for the imaginary part
    // as well.
    vars.map["z"] = zxCreateDoubleMatrix(2, 3, 1);
    ASSERT_EQ(MatWrite(s.file("z.mat").c_str(), vars.map, true), 0);
    const std::vector<MatIOContainer> d = MatReadDesc(s.file("z.mat").c_str());
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].name, "z");
    // Class 6 is double in the MAT format, and stored type 9 below is the 64-bit float.
    EXPECT_EQ(d[0].classCode, 6);
    EXPECT_EQ(d[0].dims, (std::vector<std::uint64_t>{2, 3}));
    EXPECT_TRUE(d[0].isComplex);
    EXPECT_EQ(d[0].dataType, 9u);
    EXPECT_EQ(d[0].imagDataType, 9u);
}

TEST(MatRead, RefusesBrokenFiles)
{
    Scratch s;
    // Valid building blocks: most cases replace or damage one of them, so that the refusal comes
    // from that single defect.
    const std::string good_flags = flags(6), d11 = dims({1, 1}), name = element(1, "v");
    const std::string value = element(9, std::string(8, '\0'));
    const std::string compressed = deflate_bytes(matrix(good_flags + d11 + name + value));
    // The defects contradict something the file itself says. Three dimensions of 0xFFFFFFFF
    // multiply to about 2^96, beyond 64 bits; 1000 by 1000 doubles are claimed with 8 bytes of
    // data; row 7 is named in a matrix of 2 rows; column starts go 0, 1, 0. In the cut stream the
    // length field matches the shortened data, so only decompression can notice.
    struct Case {
        const char* what;
        std::string bytes;
        // The expected beginning of the message. An empty text accepts any message but then
        // demands a MatIOFormatException.
        const char* message;
    } cases[] = {
        {"empty", "", "File is empty: "},
        {"v7.3", header(0x0200) + matrix(good_flags), "Warning: VEZADO v7.3 (HDF5) MAT-files are currently not supported. "},
        {"flags of 12 bytes", header() + matrix(element(6, std::string(12, '\0')) + d11 + name + value), "数组标志大小异常"},
        {"cut zlib stream", header() + u32(15) + u32(compressed.size() - 6) + compressed.substr(0, compressed.size() - 6),
         "Failed to decompress variable data"},
        {"dimension product overflow", header() + matrix(good_flags + dims({0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}) + name + value), ""},
        {"dimensions beyond the data", header() + matrix(good_flags + dims({1000, 1000}) + name + value), ""},
        {"byte count beyond the file", header() + u32(14) + u32(0x7FFFFFF0) + good_flags, ""},
        {"subelement beyond its element", header() + matrix(good_flags + u32(5) + u32(4000) + u32(1)), ""},
        {"sparse row out of range", header() + matrix(flags(5, 0, 1) + dims({2, 1}) + name + element(5, u32(7)) +
                                                     element(5, u32(0) + u32(1)) + element(9, std::string(8, '\0'))), ""},
        {"sparse columns decreasing", header() + matrix(flags(5, 0, 1) + dims({2, 2}) + name + element(5, u32(0)) +
                                                       element(5, u32(0) + u32(1) + u32(0)) + element(9, std::string(8, '\0'))), ""},
        {"field name length 0", header() + matrix(flags(2) + d11 + name + u32(5 | 4 << 16) + u32(0) + element(1, "abcd")), ""},
        {"huge cell count", header() + matrix(flags(1) + dims({0x7FFFFFFF, 0x7FFFFFFF}) + name), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = s.file("broken.mat");
        write_bytes(path, c.bytes);
        try {
            // Reaching the next lines means the broken file was accepted, so the result is
            // released and the case fails.
            MatVariableMap m = MatReadData(path.c_str());
            MatFreeData(m);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            const std::string msg = e.what();
            if (*c.message) EXPECT_EQ(msg.substr(0, std::strlen(c.message)), c.message);
            else EXPECT_NE(dynamic_cast<const MatIOFormatException*>(&e), nullptr) << msg;
        }
    }
    EXPECT_THROW(MatReadData(s.file("missing.mat").c_str()), std::invalid_argument);
    // The throw itself is proved just above; this second call only looks at the message.
    try {
        MatReadData(s.file("missing.mat").c_str());
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "File does not exist: " + s.file("missing.mat"));
    }
}

TEST(MatRead, DeepNestingIsRefused)
{
    Scratch s;
    // Each level: a 1x1 cell holding the next level; the heads are laid out front to back.
    const std::string leaf = matrix(flags(6) + dims({0, 0}) + element(1, "") + element(9, ""));
    const int levels = 100000;
    // Tag, flags, dimensions and empty name of one cell: 48 bytes per level.
    const std::size_t head = 8 + 16 + 16 + 8;
    std::string inner;
    // Heads are appended in one pass into reserved space. Wrapping from the inside out would copy
    // the growing string at each of the 100000 levels.
    inner.reserve(levels * head + leaf.size());
    for (int k = 0; k < levels; ++k) {
        // Everything that follows this head: the remaining heads and the leaf. For the last level
        // this is the leaf alone.
        const std::size_t below = (levels - k - 1) * head + leaf.size();
        // The length field leaves out its own 8-byte tag, hence head - 8. The closing pair of
        // words is a name element of length 0, which is why the message shows ''.
        inner += u32(14) + u32(static_cast<std::uint32_t>(head - 8 + below)) + flags(1) + dims({1, 1}) + u32(1) + u32(0);
    }
    inner += leaf;
    write_bytes(s.file("deep.mat"), header() + inner);
    try {
        MatVariableMap m = MatReadData(s.file("deep.mat").c_str());
        MatFreeData(m);
        ADD_FAILURE() << "no error";
    } catch (const MatIOException& e) {
        // One line however deep the file goes, not one prefix per level.
        EXPECT_EQ(std::string(e.what()), "嵌套层数过多：变量 '' 中的元胞和结构体嵌套超过 200 层。");
    }
}

TEST(MatWrite, DeepNestingIsRefusedAtTheReadersLimit)
{
    Scratch s;
    // levels containers, cells and one-field structs taking turns, around a scalar.
    auto chain = [](int levels) {
        // The scalar is not counted as a level; only the containers around it are.
        zxArray* a = zxCreateDoubleScalar(1);
        const char* field[] = {"a"};
        for (int k = 0; k < levels; ++k) {
            // Even steps wrap in a cell and odd ones in a struct, so chain(2) is a struct holding
            // a cell holding the scalar. Both kinds must count towards the same limit.
            zxArray* outer = k % 2 ? zxCreateStructMatrix(1, 1, 1, field) : zxCreateCellMatrix(1, 1);
            if (k % 2) zxSetField(outer, 0, "a", a);
            else zxSetCell(outer, 0, a);
            a = outer;
        }
        return a;
    };
    Owning vars;
    // Exactly at the limit, which must still be written and read back; one level more is refused
    // below.
    vars.map["fits"] = chain(MatMaxNesting);
    EXPECT_EQ(MatNestingFailure(vars.map), "");
    ASSERT_EQ(MatWrite(s.file("fits.mat").c_str(), vars.map, true), 0);
    {
        // The inner scope frees the arrays read back before the deeper chain is built.
        Owning back;
        back.map = MatReadData(s.file("fits.mat").c_str());
        EXPECT_EQ(back.map.size(), 1u);
    }
    // The map still holds the acceptable variable, so the message has to name the one that is too
    // deep.
    vars.map["deep"] = chain(MatMaxNesting + 1);
    EXPECT_EQ(MatNestingFailure(vars.map), "嵌套层数过多：变量 'deep' 中的元胞和结构体嵌套超过 200 层。");
    testing::internal::CaptureStderr();
    EXPECT_EQ(MatWrite(s.file("deep.mat").c_str(), vars.map, false), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error writing MAT file: 嵌套层数过多：变量 'deep' 中的元胞和结构体嵌套超过 200 层。\n");
    // The refusal must leave no file at all, not even one with the variable that fits.
    EXPECT_FALSE(std::filesystem::exists(s.file("deep.mat")));
}

TEST(MatText, NonAsciiBothWays)
{
    Scratch s;
    Owning vars;
    vars.map["t"] = zxCreateString("中文");
    vars.map["a"] = zxCreateString("plain");
    ASSERT_EQ(MatWrite(s.file("ours.mat").c_str(), vars.map, false), 0);
    // The peer counts two characters for the Chinese text, whereas our arrays hold it as six UTF-8
    // bytes.
    EXPECT_EQ(peer(peer_script, s.file("ours.mat")), "a <U5 (1,) plain\nt <U2 (1,) 中文\n");

    // Here the peer writes the file, and the list of two strings becomes a character matrix with
    // two rows.
    peer("import sys, scipy.io as sio\nsio.savemat(sys.argv[1], {'t': '中文', 'm': ['ab', 'cd']})\n", s.file("theirs.mat"));
    MatVariableMap back = MatReadData(s.file("theirs.mat").c_str());
    Owning owner;
    owner.map = back;
    EXPECT_EQ(describe(back["t"]), "char[1x6] '中文'");
    // Rows "ab" and "cd" read down the columns give a, c, b, d.
    EXPECT_EQ(describe(back["m"]), "char[2x2] 'acbd'");
}

TEST(MatConvert, StoredNumbersTable)
{
    // Lays the values out as raw bytes, as they would stand in a file. All arguments of one call
    // must have the same type, since they form one braced list.
    auto bytes = [](auto... v) {
        std::vector<char> out;
        out.reserve(sizeof...(v) * sizeof(std::common_type_t<decltype(v)...>));
        for (auto x : {v...}) {
            const char* p = reinterpret_cast<const char*>(&x);
            out.insert(out.end(), p, p + sizeof x);
        }
        return out;
    };
    // Fractions are cut towards zero, not rounded: 3.7 gives 3 and -3.7 gives -3.
    EXPECT_EQ(convertStoredData<std::int32_t>(bytes(3.7, -3.7), 9), (std::vector<std::int32_t>{3, -3}));
    EXPECT_EQ(convertStoredData<std::uint8_t>(bytes(2.5), 9), (std::vector<std::uint8_t>{2}));
    // Integers that do not fit wrap around instead of being clamped: 300 - 256 = 44.
    EXPECT_EQ(convertStoredData<std::int8_t>(bytes(std::uint16_t{300}), 4), (std::vector<std::int8_t>{44}));
    // The source is signed, so -1 is sign-extended and becomes the largest unsigned value.
    EXPECT_EQ(convertStoredData<std::uint64_t>(bytes(std::int8_t{-1}), 1),
              (std::vector<std::uint64_t>{std::numeric_limits<std::uint64_t>::max()}));
    // Type 16 is UTF-8, taken byte by byte as signed numbers and not decoded: 0xC3 is 195 - 256 =
    // -61 and 0xA9 is 169 - 256 = -87.
    EXPECT_EQ(convertStoredData<double>(std::vector<char>{'\x41', '\xC3', '\xA9'}, 16), (std::vector<double>{65, -61, -87}));
    // Only whole elements count: 7 bytes hold three 16-bit numbers and the odd byte is dropped.
    // Four bytes hold no double at all, so the next result is empty.
    EXPECT_EQ(convertStoredData<std::int16_t>(std::vector<char>(7), 3).size(), 3u);
    EXPECT_TRUE(convertStoredData<double>(std::vector<char>(4), 9).empty());
    // Type codes that cannot be converted to numbers must throw, even though the byte count would
    // suit a double.
    for (std::uint32_t bad : {0u, 8u, 10u, 11u, 14u, 15u, 18u, 255u})
        EXPECT_THROW(convertStoredData<double>(std::vector<char>(8), bad), MatIOException) << bad;

    // Real parts 1, 2 and imaginary parts 3, 4 are interleaved into the pairs (1, 3) and (2, 4).
    MatIOContainer c = makeNumericVariable<std::int16_t>(bytes(std::int16_t{1}, std::int16_t{2}),
                                                         bytes(std::int16_t{3}, std::int16_t{4}), 3, 3);
    std::int16_t pairs[4];
    std::memcpy(pairs, c.data, 8);
    // The data buffer belongs to the caller, who must release it with delete[].
    delete[] c.data;
    EXPECT_EQ(std::vector<std::int16_t>(pairs, pairs + 4), (std::vector<std::int16_t>{1, 3, 2, 4}));
    // One real part against two imaginary parts cannot be paired, so this is refused.
    EXPECT_THROW(makeNumericVariable<double>(bytes(1.0), bytes(1.0, 2.0), 9, 9), MatIOException);
    // With no bytes to convert, type 18 does not raise the error it causes above, and the buffer
    // is still a real pointer that has to be released.
    MatIOContainer e = makeNumericVariable<double>({}, {}, 9, 18);
    EXPECT_NE(e.data, nullptr);
    delete[] e.data;
}

TEST(MatWrite, WorkerThreadsWriteTheSameFile)
{
    Scratch s;
    Owning vars;
    for (const Variable& v : table) vars.map[v.name] = v.make();
    vars.map["f"] = zxCreateDoubleMatrix(300, 300, 0);
    ASSERT_EQ(MatWriteWithOptions(s.file("one.mat").c_str(), vars.map, 3, 0, nullptr), 0);
    // The call with four workers prints a line per matrix. The checks search the captured text, so
    // they do not depend on the order of the lines.
    testing::internal::CaptureStdout();
    ASSERT_EQ(MatWriteWithOptions(s.file("four.mat").c_str(), vars.map, 3, 4, nullptr), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Writing matrix: f, type: double, is sparse: 0\n"), std::string::npos);
    EXPECT_NE(out.find("Writing matrix: sl, type: sparse, is sparse: 1\n"), std::string::npos);
    // Same level, same input, same order: everything after the header text agrees.
    EXPECT_EQ(read_bytes(s.file("one.mat")).substr(116), read_bytes(s.file("four.mat")).substr(116));
}

TEST(MatWrite, DimensionsBeyondTheFormatSkipTheVariable)
{
    Scratch s;
    Owning vars;
    // Three billion rows exceed 2147483647, the largest signed 32-bit dimension. The array is
    // sparse because its memory grows with columns and entries, not with rows.
    vars.map["wide"] = zxCreateSparse(3000000000LL, 2, 1, 0);
    vars.map["x"] = zxCreateDoubleScalar(1);
    // Reported on the interpreter's output (none here); the rest of the file is written.
    ASSERT_EQ(MatWriteWithOptions(s.file("w.mat").c_str(), vars.map, 0, 0, nullptr), 0);
    MatVariableMap back = MatReadData(s.file("w.mat").c_str());
    Owning owner;
    owner.map = back;
    // The call reported success, yet only the variable that fits the format is in the file.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(describe(back["x"]), "double[1x1] 1");
}

namespace {

std::uint32_t word_at(const std::string& b, std::size_t at)
{
    std::uint32_t v;
    // Copied rather than cast, since the position need not be aligned. The caller must make sure
    // that four bytes remain from there.
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// Reads the object data of every string variable out of the subsystem data, texts joined by '|'.
const char* string_peer = R"(import sys, io, numpy as np, scipy.io as sio
import importlib
MatFile5Reader = importlib.import_module(sio.loadmat.__module__ + "5").MatFile5Reader
m = sio.loadmat(sys.argv[1])
print(sorted(k for k in m if not k.startswith('__')), m['None']['s2'].item().decode())
ws = m['__function_workspace__'].ravel().tobytes()
r = MatFile5Reader(io.BytesIO(b' ' * 116 + b'\0' * 8 + b'\x00\x01IM' + ws[8:]))
r.initialize_read(); r.mat_stream.seek(128)
h, nxt = r.read_var_header()
cells = r.read_var_array(h, process=False)['MCOS'][0, 0].item()[3].ravel()
w = cells[2].ravel(); n = int(w[1]); c = int(np.prod(w[2:2 + n])); u = w[2 + n + c:].tobytes(); o = 0
t = []
for l in w[2 + n:2 + n + c]: t.append(u[o:o + 2 * int(l)].decode('utf-16le')); o += 2 * int(l)
print(len(cells), [int(x) for x in w[2:2 + n]], '|'.join(t))
)";

}  // namespace

TEST(MatWrite, StringVariablesGoToTheSubsystemData)
{
    Scratch s;
    Owning one;
    one.map["s"] = zxCreateStringScalar("abc");
    ASSERT_EQ(MatWrite(s.file("s.mat").c_str(), one.map, false), 0);
    const std::string b = read_bytes(s.file("s.mat"));
    std::uint64_t at;
    // Header bytes 116 to 123 hold the file position of the subsystem data.
    std::memcpy(&at, b.data() + 116, 8);
    // Checked first, because the following reads use this position without a bounds check of their
    // own.
    ASSERT_LT(at + 8, b.size());
    // The subsystem data is the last element, the closing section counted in.
    EXPECT_EQ(word_at(b, at), 14u);
    EXPECT_EQ(at + 8 + word_at(b, at + 4), b.size());
    // The metadata is found by its first two words, 4 and 2, searching from the subsystem data
    // onwards.
    const std::size_t meta = b.find(std::string("\x04\0\0\0\x02\0\0\0", 8), at);
    ASSERT_NE(meta, std::string::npos);
    const std::uint32_t offsets[] = {56, 88, 112, 160, 168, 184, 0, 0};
    // The eight offsets follow those two words and count from the start of the metadata. The
    // sixth, 184, is where the segments end and the cells begin.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(word_at(b, meta + 8 + 4 * k), offsets[k]) << k;
    // The object cell of "abc" follows segment 0 and the empty cell.
    const std::size_t cell = meta + 184 + 8;
    EXPECT_EQ(word_at(b, cell), 14u);
    EXPECT_EQ(word_at(b, cell + 4) + 8, 104u);
    // Skipping the matrix tag and the flags tag, 8 bytes each, leads to the flags word; class 15
    // is an unsigned 64-bit array.
    EXPECT_EQ(word_at(b, cell + 16), 15u);

    Owning plain;
    plain.map["x"] = zxCreateDoubleScalar(1);
    ASSERT_EQ(MatWrite(s.file("x.mat").c_str(), plain.map, true), 0);
    EXPECT_EQ(read_bytes(s.file("x.mat")).substr(116, 8), std::string(8, '\0'));
}

TEST(MatWrite, StringTextsReachTheOutsideReader)
{
    struct Case {
        const char* label;
        // Must hold exactly two texts, because the test builds a 2 by 1 string array from them.
        std::vector<const char*> texts;
        bool compressed;
        int threads;
        const char* expected;
    };
    // The emoji lies outside the basic plane and takes two UTF-16 units, so a length counted in
    // characters would cut the peer's slice short. The empty second text leaves a bare '|' at the
    // end.
    const Case cases[] = {
        {"two rows", {"abc", "中文"}, false, 0, "[2, 1] abc|中文"},
        {"compressed", {"abc", "中文"}, true, 0, "[2, 1] abc|中文"},
        {"worker threads", {"abc", "中文"}, true, 2, "[2, 1] abc|中文"},
        {"outside the basic plane", {"\xF0\x9F\x98\x80x", ""}, true, 0, "[2, 1] \xF0\x9F\x98\x80x|"},
    };
    for (const Case& c : cases) {
        Scratch s;
        Owning vars;
        vars.map["s"] = zxCreateStringMatrixFromStrings(2, 1, const_cast<const char**>(c.texts.data()));
        vars.map["x"] = zxCreateDoubleScalar(2);
        const std::string path = s.file("s.mat");
        ASSERT_EQ(MatWriteWithOptions(path.c_str(), vars.map, c.compressed ? 3 : 0, c.threads, nullptr), 0);
        // The peer files the string variable under the name 'None' with the class name "string".
        // The next line shows the number of cells, the dimensions and the joined texts.
        EXPECT_EQ(peer(string_peer, path), std::string("['None', 'x'] string\n6 ") + c.expected + "\n") << c.label;
    }
}

TEST(MatRead, StringObjectsByTheirIds)
{
    Scratch s;
    Owning vars;
    const char* rows[] = {"abc", "中文"};
    vars.map["p"] = zxCreateStringMatrixFromStrings(2, 1, rows);
    vars.map["q"] = zxCreateStringScalar("\xF0\x9F\x98\x80z");
    ASSERT_EQ(MatWrite(s.file("good.mat").c_str(), vars.map, false), 0);
    const std::string good = read_bytes(s.file("good.mat"));
    std::uint64_t at;
    std::memcpy(&at, good.data() + 116, 8);
    const std::size_t meta = good.find(std::string("\x04\0\0\0\x02\0\0\0", 8), at);
    ASSERT_NE(meta, std::string::npos);
    // The word at meta + 28 is the sixth offset, where the cells begin. Adding 8 passes the empty
    // cell, and 56 passes tag, flags, dimensions, name and data tag of the object cell.
    const std::size_t words = meta + word_at(good, meta + 28) + 8 + 56;  // the first object cell's words
    const std::size_t magic = good.find(std::string("\0\0\0\xDD", 4), 128);
    // The marker has to lie before the subsystem data, that is, in a variable's own element.
    ASSERT_LT(magic, at);
    // The first object and the first reference belong to whichever variable was written first.
    const auto place = [&](char n) { return good.find(std::string("\x01\0\x01\0", 4) + n, 128); };
    const bool pFirst = place('p') < place('q');
    // The damage strikes the variable written first; the other one must come through each case
    // unharmed.
    const std::string hit = pFirst ? "p" : "q", kept = pFirst ? "q" : "p";
    const std::map<std::string, std::pair<std::size_t, const char*>> texts = {
        {"p", {2, "中文"}}, {"q", {1, "\xF0\x9F\x98\x80z"}}};

    struct Case {
        const char* label;
        // The byte position that gets overwritten; 0 means the file is left as it is.
        std::size_t where;
        std::uint32_t value;
        bool warned;
    };
    // The object's 64-bit words are a marker, the number of dimensions, the dimensions and then
    // the text lengths. With two dimensions the first length is word 4, hence words + 8 * 4.
    const Case cases[] = {
        {"intact", 0, 0, false},
        {"other marker", words, 2, true},
        {"eleven dims", words + 8, 11, true},
        {"zero dims", words + 8, 0, true},
        {"text past its area", words + 8 * 4, 1000, true},
        {"other magic word", magic, 0xDE000000u, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string bytes = good;
        // Replaces four bytes, the low half of a 64-bit word in the object cases; each case starts
        // again from the good bytes.
        if (c.where) std::memcpy(bytes.data() + c.where, &c.value, 4);
        write_bytes(s.file("c.mat"), bytes);
        testing::internal::CaptureStderr();
        Owning back;
        back.map = MatReadData(s.file("c.mat").c_str());
        const std::string err = testing::internal::GetCapturedStderr();
        // The other variable keeps its own object whatever became of the first.
        const auto check = [&](const std::string& name) {
            const zxArray* a = back.map[name];
            EXPECT_EQ(zxGetNumberOfElements(a), texts.at(name).first) << name;
            // Compares the last text of the array: index 1 for p and index 0 for q.
            EXPECT_STREQ(zxGetString(a, static_cast<std::int64_t>(texts.at(name).first - 1)), texts.at(name).second);
        };
        ASSERT_TRUE(back.map.count(kept));
        check(kept);
        const bool intact = c.where == 0;
        // A damaged variable is left out of the map altogether, not returned empty or half filled.
        ASSERT_EQ(back.map.count(hit), intact ? 1u : 0u);
        if (intact) check(hit);
        // The quoted name must appear in the warning exactly when one is due. With another magic
        // word the variable goes missing without being named.
        EXPECT_EQ(err.find("'" + hit + "'") != std::string::npos, c.warned) << err;
    }
}
