// Object values in MAT files: datetime, duration and calendarDuration arrays built through the
// extension interface, objects inside cells and structs, the object metadata parser, and files
// whose subsystem data is damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "mat_support.hpp"

using namespace mat_test;

namespace {

class Owning {
public:
    ~Owning() { MatFreeData(map); }
    MatVariableMap map;
};

std::uint32_t word_at(const std::string& b, std::size_t at)
{
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

double double_at(const std::string& b, std::size_t at)
{
    double v;
    std::memcpy(&v, b.data() + at, 8);
    return v;
}

// The cells of the object container of an uncompressed file: offset and whole size of each.
struct Cell {
    std::size_t at, size;
};
std::vector<Cell> container_cells(const std::string& b)
{
    std::uint64_t sub;
    std::memcpy(&sub, b.data() + 116, 8);
    std::vector<Cell> out;
    if (!sub) return out;
    const std::size_t head = sub + 200;  // the cell array inside the FileWrapper__ object
    const std::size_t end = head + 8 + word_at(b, head + 4);
    for (std::size_t at = head + 48; at < end;) {
        out.push_back({at, 8 + word_at(b, at + 4)});
        at += out.back().size;
    }
    return out;
}

zxArray* datetime_1x3()
{
    zxArray* a = zxCreateDatetimeMatrix(1, 3);
    const double v[3] = {1577934245000.0, 1578020645000.5, std::nan("")};
    std::memcpy(zxGetDatetimesRW(a), v, sizeof v);
    zxSetTimeZone(a, "Asia/Tokyo");
    return a;
}

zxArray* duration_2x2x2()
{
    const std::int64_t d[3] = {2, 2, 2};
    zxArray* a = zxCreateDurationArray(3, d);
    for (int k = 0; k < 8; ++k) zxGetDurationsRW(a)[k] = (k - 3) * 3600000.25;
    return a;
}

zxArray* caldur_parts()
{
    zxArray* a = zxCreateCalendarDurationMatrix(1, 1);
    za_calendar_duration_elem& e = zxGetCalendarDurationsRW(a)[0];
    e.years = 1, e.quarters = 2, e.months = 3, e.weeks = 1, e.days = 2, e.seconds = 0.25;
    return a;
}

std::string zone_of(const zxArray* a)
{
    char buf[64] = {};
    zxGetTimeZone(a, buf, sizeof buf);
    return buf;
}

// Reads the object cells of the subsystem data: per object cell its kind and values.
const char* object_peer = R"(import sys, io, numpy as np, scipy.io as sio
import importlib
MatFile5Reader = importlib.import_module(sio.loadmat.__module__ + "5").MatFile5Reader
m = sio.loadmat(sys.argv[1])
print(sorted(k for k in m if not k.startswith('__')))
ws = m['__function_workspace__'].ravel().tobytes()
r = MatFile5Reader(io.BytesIO(b' ' * 116 + b'\0' * 8 + b'\x00\x01IM' + ws[8:]))
r.initialize_read(); r.mat_stream.seek(128)
h, nxt = r.read_var_header()
cells = r.read_var_array(h, process=False)['MCOS'][0, 0].item()[3].ravel()
for v in cells[2:-3]:
    if v.dtype.names: print('struct', [(f, v[f][0, 0].shape, v[f][0, 0].ravel(order='F').tolist()) for f in v.dtype.names])
    elif v.dtype == np.uint64:
        w = v.ravel(); n = int(w[1]); c = int(np.prod(w[2:2 + n])); u = w[2 + n + c:].tobytes(); o = 0; t = []
        for l in w[2 + n:2 + n + c]: t.append(u[o:o + 2 * int(l)].decode('utf-16le')); o += 2 * int(l)
        print('string', '|'.join(t))
    else: print(v.dtype, v.shape, v.ravel(order='F').tolist())
)";

}  // namespace

TEST(MatObjects, DatetimeAndDurationRoundTripExactly)
{
    for (int level : {0, 3}) {
        SCOPED_TRACE(level);
        Scratch s;
        Owning vars;
        vars.map["d"] = datetime_1x3();
        vars.map["u"] = duration_2x2x2();
        const owned plain(zxCreateDatetimeScalar(0));
        const std::string zone = zone_of(vars.map["d"]);
        ASSERT_NE(zone, zone_of(plain.get()));
        const std::string path = s.file("t.mat");
        ASSERT_EQ(MatWriteWithOptions(path.c_str(), vars.map, level, 0, nullptr), 0);
        // Saving leaves the caller's zone alone.
        EXPECT_EQ(zone_of(vars.map["d"]), zone);
        Owning back;
        back.map = MatReadData(path.c_str());
        ASSERT_EQ(back.map.size(), 2u);
        for (const char* name : {"d", "u"}) {
            const zxArray* a = vars.map[name];
            const zxArray* b = back.map[name];
            ASSERT_TRUE(b) << name;
            EXPECT_EQ(zxGetClassID(b), zxGetClassID(a)) << name;
            ASSERT_EQ(zxGetNumberOfDimensions(b), zxGetNumberOfDimensions(a)) << name;
            for (std::size_t k = 0; k < zxGetNumberOfDimensions(a); ++k) EXPECT_EQ(zxGetDimensions(b)[k], zxGetDimensions(a)[k]);
            const double* x = zxGetClassID(a) == zxDATETIME_CLASS ? zxGetDatetimesRO(a) : zxGetDurationsRO(a);
            const double* y = zxGetClassID(b) == zxDATETIME_CLASS ? zxGetDatetimesRO(b) : zxGetDurationsRO(b);
            EXPECT_EQ(std::memcmp(x, y, 8 * zxGetNumberOfElements(a)), 0) << name;
        }
        if (level == 0) {
            // The value cells: the 1x3 datetime takes 80 bytes, the 2x2x2 duration four dimension words.
            const std::string b = read_bytes(path);
            const std::vector<Cell> cells = container_cells(b);
            ASSERT_EQ(cells.size(), 7u);
            const Cell& dt = cells[2].size == 80 ? cells[2] : cells[3];
            const Cell& du = cells[2].size == 80 ? cells[3] : cells[2];
            EXPECT_EQ(dt.size, 80u);
            EXPECT_EQ(word_at(b, dt.at + 16), 6u);
            EXPECT_EQ(word_at(b, dt.at + 36), 3u);
            EXPECT_EQ(word_at(b, dt.at + 48), 9u);
            EXPECT_EQ(word_at(b, dt.at + 52), 24u);
            EXPECT_EQ(word_at(b, du.at + 28), 12u);
            EXPECT_EQ(word_at(b, du.at + 44), 0u);
            EXPECT_EQ(du.size, 8 + 16 + 24 + 8 + 8 + 64u);
            // The templates, then the class defaults: the empty struct, datetime's and duration's.
            EXPECT_EQ(cells[4].size, 368u);
            EXPECT_EQ(cells[5].size, 64u);
            EXPECT_EQ(cells[6].size, 48 + 64 + 184 + 208u);
        }
    }
}

TEST(MatObjects, CalendarDurationIsStoredAsMonthsDaysAndMillis)
{
    Scratch s;
    Owning vars;
    vars.map["c"] = caldur_parts();
    const std::string path = s.file("c.mat");
    ASSERT_EQ(MatWrite(path.c_str(), vars.map, false), 0);
    const std::string b = read_bytes(path);
    const std::vector<Cell> cells = container_cells(b);
    ASSERT_EQ(cells.size(), 6u);
    const Cell& c = cells[2];
    EXPECT_EQ(cells[5].size, 48 + 64 + 400u);
    // A 1x1 struct of three 1x1 doubles of 64 bytes each after the 88-byte head.
    ASSERT_EQ(c.size, 88u + 3 * 64);
    EXPECT_EQ(b.substr(c.at + 64, 24), std::string("months\0days\0\0\0millis\0\0\0\0", 24));
    EXPECT_EQ(double_at(b, c.at + 88 + 56), 21);
    EXPECT_EQ(double_at(b, c.at + 152 + 56), 9);
    EXPECT_EQ(double_at(b, c.at + 216 + 56), 250);
    EXPECT_EQ(peer(object_peer, path), "['None']\nstruct [('months', (1, 1), [21.0]), ('days', (1, 1), [9.0]), "
                                       "('millis', (1, 1), [250.0])]\n");
    Owning back;
    back.map = MatReadData(path.c_str());
    ASSERT_TRUE(back.map["c"]);
    ASSERT_EQ(zxGetClassID(back.map["c"]), zxCALENDARDURATION_CLASS);
    const za_calendar_duration_elem e = zxGetCalendarDurationsRO(back.map["c"])[0];
    // 21 months and 9 days come back as their largest parts; the fraction of a second stays.
    EXPECT_EQ(12 * e.years + 3 * e.quarters + e.months, 21);
    EXPECT_EQ(7 * e.weeks + e.days, 9);
    EXPECT_EQ(e.hours * 3600 + e.minutes * 60 + e.seconds, 0.25);
}

TEST(MatObjects, ObjectsInsideCellsAndStructs)
{
    // A cell {1, "x", 1x3 datetime} and a struct whose field holds a duration: the order inside
    // one variable fixes the object order, string before datetime.
    zxArray* c = zxCreateCellMatrix(1, 3);
    zxSetCell(c, 0, zxCreateDoubleScalar(1));
    zxSetCell(c, 1, zxCreateStringScalar("x"));
    zxSetCell(c, 2, datetime_1x3());
    const char* fields[] = {"a", "b"};
    zxArray* st = zxCreateStructMatrix(1, 2, 2, fields);
    zxSetField(st, 0, "a", duration_2x2x2());
    zxSetField(st, 1, "b", zxCreateStringScalar("in a struct"));
    for (int level : {0, 3}) {
        SCOPED_TRACE(level);
        Scratch s;
        Owning vars;
        vars.map["c"] = zxDuplicateArray(c);
        const std::string path = s.file("n.mat");
        ASSERT_EQ(MatWriteWithOptions(path.c_str(), vars.map, level, 0, nullptr), 0);
        if (level == 0) {
            const std::string b = read_bytes(path);
            std::uint64_t sub;
            std::memcpy(&sub, b.data() + 116, 8);
            const std::uint32_t offsets[] = {72, 120, 144, 216, 240, 264, 0, 0};
            for (int k = 0; k < 8; ++k) EXPECT_EQ(word_at(b, sub + 304 + 8 + 4 * k), offsets[k]) << k;
            EXPECT_EQ(b.substr(sub + 304 + 40, 32), std::string("any\0string\0data\0datetime\0fmt\0tz\0", 32));
        }
        EXPECT_EQ(peer(object_peer, path),
                  "['c']\nstring x\nfloat64 (1, 3) [1577934245000.0, 1578020645000.5, nan]\n");
        vars.map["st"] = zxDuplicateArray(st);
        ASSERT_EQ(MatWriteWithOptions(path.c_str(), vars.map, level, 0, nullptr), 0);
        Owning back;
        back.map = MatReadData(path.c_str());
        ASSERT_EQ(back.map.size(), 2u);
        const zxArray* rc = back.map["c"];
        ASSERT_TRUE(rc && zxIsCell(rc));
        ASSERT_EQ(zxGetClassID(zxGetCell(rc, 1)), zxSTRING_CLASS);
        EXPECT_STREQ(zxGetString(zxGetCell(rc, 1), 0), "x");
        ASSERT_EQ(zxGetClassID(zxGetCell(rc, 2)), zxDATETIME_CLASS);
        EXPECT_EQ(zxGetDatetimesRO(zxGetCell(rc, 2))[1], 1578020645000.5);
        const zxArray* rs = back.map["st"];
        ASSERT_TRUE(rs && zxIsStruct(rs));
        ASSERT_EQ(zxGetClassID(zxGetField(rs, 0, "a")), zxDURATION_CLASS);
        EXPECT_EQ(zxGetNumberOfDimensions(zxGetField(rs, 0, "a")), 3u);
        EXPECT_EQ(zxGetDurationsRO(zxGetField(rs, 0, "a"))[7], 4 * 3600000.25);
        EXPECT_STREQ(zxGetString(zxGetField(rs, 1, "b"), 0), "in a struct");
    }
    zxDestroyArray(c);
    zxDestroyArray(st);
}

TEST(MatObjects, DescriptionsNameTheObjectClasses)
{
    Scratch s;
    Owning vars;
    vars.map["d"] = datetime_1x3();
    vars.map["c"] = caldur_parts();
    ASSERT_EQ(MatWrite(s.file("d.mat").c_str(), vars.map, true), 0);
    std::map<std::string, int> codes;
    for (const MatIOContainer& d : MatReadDesc(s.file("d.mat").c_str())) codes[d.name] = d.classCode;
    EXPECT_EQ(codes, (std::map<std::string, int>{{"c", 104}, {"d", 102}}));
}

namespace {

// A file of a datetime variable and a string variable, the datetime's object written first
// (the map's order is tried out both ways).
struct TwoObjects {
    Scratch s;
    std::string bytes;
    std::vector<Cell> cells;
    std::string first, second;  // variable names in object order: the datetime, the string
    TwoObjects()
    {
        first = "a", second = "b";
        for (bool stringFirst : {false, true}) {
            Owning vars;
            if (stringFirst) vars.map[second] = zxCreateStringScalar("kept");
            vars.map[first] = datetime_1x3();
            if (!stringFirst) vars.map[second] = zxCreateStringScalar("kept");
            MatWrite(s.file("good.mat").c_str(), vars.map, false);
            bytes = read_bytes(s.file("good.mat"));
            if (bytes.find("datetime") < bytes.find("string")) break;
        }
        cells = container_cells(bytes);
    }
};

void expect_value(const zxArray* a, bool datetime)
{
    ASSERT_TRUE(a);
    if (datetime) {
        ASSERT_EQ(zxGetClassID(a), zxDATETIME_CLASS);
        EXPECT_EQ(zxGetDatetimesRO(a)[0], 1577934245000.0);
    } else {
        ASSERT_EQ(zxGetClassID(a), zxSTRING_CLASS);
        EXPECT_STREQ(zxGetString(a, 0), "kept");
    }
}

}  // namespace

// The file with cell k of the object container replaced by cell, the enclosing sizes mended.
std::string replace_cell(const std::string& b, const std::vector<Cell>& cells, std::size_t k, const std::string& cell)
{
    std::uint64_t sub;
    std::memcpy(&sub, b.data() + 116, 8);
    std::string out = b.substr(0, cells[k].at) + cell + b.substr(cells[k].at + cells[k].size);
    const std::int64_t delta = static_cast<std::int64_t>(cell.size()) - static_cast<std::int64_t>(cells[k].size);
    for (std::size_t at : {sub + 4, sub + 36, sub + 52, sub + 68, sub + 140, sub + 204}) {
        const std::uint32_t v = static_cast<std::uint32_t>(word_at(out, at) + delta);
        std::memcpy(out.data() + at, &v, 4);
    }
    return out;
}

TEST(MatObjects, DamagedObjectDataLeavesOnlyItsVariableOut)
{
    TwoObjects f;
    ASSERT_EQ(f.cells.size(), 7u);
    std::uint64_t sub;
    std::memcpy(&sub, f.bytes.data() + 116, 8);
    const std::size_t meta = sub + 304, cell = f.cells[2].at;
    ASSERT_EQ(word_at(f.bytes, cell + 16), 6u);
    struct Patch {
        std::size_t at;
        std::uint32_t value;
    };
    struct Case {
        const char* label;
        std::vector<Patch> patches;
        bool firstKept, secondKept;
    };
    const Case cases[] = {
        {"intact", {}, true, true},
        // The first object's cell holds another class: no value, and the second keeps its own.
        {"cell of class uint8", {{cell + 16, 9}}, false, true},
        // Dimensions that count more values than the cell holds, or fewer values than the dimensions.
        {"dims of the value cell", {{cell + 36, 5}}, false, true},
        {"data shorter than the dims", {{cell + 52, 16}}, false, true},
        // The string's cell with 11 dimensions, or a text running past its area.
        {"dims count of 11", {{f.cells[3].at + 64, 11}}, true, false},
        {"text past its area", {{f.cells[3].at + 88, 1000}}, true, false},
        // Blocks 3 to 5 beyond the metadata: only the string object is counted.
        {"block offsets beyond the data", {{meta + 8 + 12, 5000}, {meta + 8 + 16, 6000}}, true, false},
        {"first block offset beyond the data", {{meta + 8, 100000}}, true, true},
    };
    std::vector<std::pair<std::string, std::pair<bool, bool>>> files;
    for (const Case& c : cases) {
        std::string b = f.bytes;
        for (const Patch& p : c.patches) std::memcpy(b.data() + p.at, &p.value, 4);
        files.push_back({b, {c.firstKept, c.secondKept}});
    }
    // A value cell of 39 bytes in the first object's place.
    files.push_back({replace_cell(f.bytes, f.cells, 2, matrix(flags(6) + std::string(23, '\0'))), {false, true}});
    for (std::size_t k = 0; k < files.size(); ++k) {
        SCOPED_TRACE(k < std::size(cases) ? cases[k].label : "cell of 39 bytes");
        write_bytes(f.s.file("c.mat"), files[k].first);
        testing::internal::CaptureStderr();
        Owning back;
        back.map = MatReadData(f.s.file("c.mat").c_str());
        const std::string err = testing::internal::GetCapturedStderr();
        const bool kept[2] = {files[k].second.first, files[k].second.second};
        const std::string names[2] = {f.first, f.second};
        for (int v = 0; v < 2; ++v) {
            ASSERT_EQ(back.map.count(names[v]), kept[v] ? 1u : 0u) << names[v];
            if (kept[v]) expect_value(back.map[names[v]], v == 0);
            EXPECT_EQ(err.find("variable '" + names[v] + "'") != std::string::npos, !kept[v]) << err;
        }
    }
}

TEST(MatObjects, OpaqueVariablesTheReaderCannotResolve)
{
    // A reference under type system sys to class klass, of the given version and body size.
    const auto reference = [](const std::string& sys, const std::string& klass, std::uint32_t version, bool cut) {
        std::string words = u32(0xDD000000u) + u32(version) + u32(1) + u32(1) + u32(1) + u32(1);
        if (cut) words.resize(16);
        const std::string ref = matrix(flags(13) + dims({6, 1}) + element(1, "") + element(6, words));
        return header() + matrix(flags(17) + element(1, "t") + element(1, sys) + element(1, klass) + ref);
    };
    struct Case {
        const char* label;
        std::string bytes;
        const char* value;  // what the read gives under "t"
        int described;      // class code of the description, 0 for none
    };
    const Case cases[] = {
        {"class table", reference("MCOS", "table", 2, false), "", 0},
        {"version 3", reference("MCOS", "string", 3, false), "", 100},
        {"short reference", reference("MCOS", "datetime", 2, true), "", 17},
        {"other type system", reference("java", "Foo", 2, false), "java|Foo", 17},
    };
    Scratch s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        write_bytes(s.file("r.mat"), c.bytes);
        Owning back;
        back.map = MatReadData(s.file("r.mat").c_str());
        std::string value;
        if (back.map.count("t")) {
            const zxArray* a = back.map["t"];
            ASSERT_TRUE(zxIsCell(a) && zxGetNumberOfElements(a) == 2);
            const auto text = [&](int k) { return std::string(zxGetChars(zxGetCell(a, k)), zxGetNumberOfElements(zxGetCell(a, k))); };
            value = text(0) + "|" + text(1);
        }
        EXPECT_EQ(value, c.value);
        const std::vector<MatIOContainer> desc = MatReadDesc(s.file("r.mat").c_str());
        ASSERT_EQ(desc.size(), c.described ? 1u : 0u);
        if (c.described) {
            EXPECT_EQ(desc[0].classCode, c.described);
        }
    }
}

namespace {

// The metadata of a file written from vars (one variable, so that the object order is known).
std::string metadata_cell(zxArray* value)
{
    Scratch s;
    Owning vars;
    vars.map["v"] = value;
    MatWrite(s.file("m.mat").c_str(), vars.map, false);
    const std::string b = read_bytes(s.file("m.mat"));
    const std::vector<Cell> cells = container_cells(b);
    return cells.empty() ? std::string() : b.substr(cells[0].at + 8, cells[0].size - 8);
}

zxArray* cell_of(std::vector<zxArray*> values)
{
    zxArray* c = zxCreateCellMatrix(1, static_cast<std::int64_t>(values.size()));
    for (std::size_t k = 0; k < values.size(); ++k) zxSetCell(c, static_cast<std::int64_t>(k), values[k]);
    return c;
}

std::string class_text(const McosMetadata& m)
{
    std::string t;
    for (const McosClassInfo& c : m.classInfos) t += c.name + (c.grouped ? "+ " : "- ");
    return t;
}

}  // namespace

TEST(McosMetadataParser, FilesOfTheWriter)
{
    struct Case {
        const char* label;
        zxArray* value;
        const char* classes;
        std::uint32_t independent, grouped;
        std::size_t validIds;
        bool allValid;
    };
    const Case cases[] = {
        {"string and datetime", cell_of({zxCreateStringScalar("s"), datetime_1x3()}), "string- datetime+ ", 1, 1, 1, true},
        // The heap groups "millis duration" without a "fmt" of its own: the class is unknown.
        {"datetime then duration", cell_of({datetime_1x3(), duration_2x2x2()}), "datetime+ unknown- ", 0, 2, 0, false},
        // The string's entry names "any" at heap position 5: it fails the pattern, still counted.
        {"string after datetime", cell_of({datetime_1x3(), zxCreateStringScalar("s")}), "datetime+ string- ", 1, 1, 0, true},
        {"calendarDuration alone", caldur_parts(), "calendarDuration+ ", 0, 1, 0, false},
        {"two strings", cell_of({zxCreateStringScalar("s"), zxCreateStringScalar("t")}), "string- ", 2, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string cell = metadata_cell(c.value);
        ASSERT_FALSE(cell.empty());
        McosMetadata m;
        parseMetadataSegment(cell.data(), cell.size(), m);
        EXPECT_EQ(class_text(m), c.classes);
        EXPECT_EQ(m.independentCount, c.independent);
        EXPECT_EQ(m.groupedCount, c.grouped);
        EXPECT_EQ(m.validIndependentIds.size(), c.validIds);
        EXPECT_EQ(m.blockValid[0] && m.blockValid[1] && m.blockValid[2] && m.blockValid[3] && m.blockValid[4], c.allValid);
        EXPECT_EQ(m.registryRecords.size(), c.independent + c.grouped);
    }
}

TEST(McosMetadataParser, CraftedMetadata)
{
    // Metadata bytes: a header with the given offsets, then body; parsed through the cell layout.
    const auto parse = [](std::vector<std::uint32_t> offsets, const std::string& body, std::size_t cut = 0) {
        std::string data = u32(4) + u32(0);
        for (std::uint32_t o : offsets) data += u32(o);
        data += body;
        std::string cell = flags(9) + dims({static_cast<std::uint32_t>(data.size()), 1}) + element(1, "") + element(2, data);
        if (cut) cell.resize(cut);
        McosMetadata m;
        m.independentCount = 77;  // left alone when nothing can be parsed
        parseMetadataSegment(cell.data(), cell.size(), m);
        return m;
    };
    const std::string words = u32(0) + u32(0);
    // Heap of NULs only: no classes.
    McosMetadata m = parse({48, 64, 64, 88, 96, 104, 0, 0}, std::string(8, '\0') + std::string(16, '\0') +
                                                                  std::string(24, '\0') + words + words);
    EXPECT_TRUE(m.classInfos.empty());
    EXPECT_TRUE(m.blockValid[0] && m.blockValid[2] && m.blockValid[3] && m.blockValid[4]);
    EXPECT_FALSE(m.blockValid[1]);
    // A group count beyond the words left: only whole triples are read.
    m = parse({48, 64, 64, 88, 112, 120, 0, 0}, std::string("any\0str\0", 8) + std::string(16, '\0') +
                                                    std::string(24, '\0') + words + u32(5) + u32(1) + u32(2) + u32(3) +
                                                    u32(4) + u32(0) + words);
    EXPECT_EQ(m.groupedCount, 1u);
    ASSERT_EQ(m.groupMembers.size(), 1u);
    EXPECT_EQ(m.groupMembers[0], (std::array<std::uint32_t, 4>{1, 3, 1, 2}));
    // Block 1 of 20 bytes: one group read, still valid.
    m = parse({48, 68, 68, 92, 100, 108, 0, 0}, std::string(8, '\0') + std::string(16, '\0') + u32(7) +
                                                    std::string(24, '\0') + words + words);
    EXPECT_TRUE(m.blockValid[0]);
    EXPECT_TRUE(m.indicatorWords.empty());
    // Offsets beyond the data and a block whose entries do not fill it: those blocks fail.
    m = parse({48, 64, 900, 901, 902, 903, 0, 0}, std::string(8, '\0') + std::string(16, '\0') + words);
    EXPECT_FALSE(m.blockValid[1] || m.blockValid[2] || m.blockValid[3] || m.blockValid[4]);
    EXPECT_EQ(m.independentCount + m.groupedCount, 0u);
    m = parse({48, 64, 80, 104, 112, 120, 0, 0}, std::string(8, '\0') + std::string(16, '\0') + words + u32(1) + u32(1) +
                                                    std::string(24, '\0') + words + words);
    EXPECT_FALSE(m.blockValid[1]);
    EXPECT_EQ(m.independentCount, 0u);
    // A payload under 40 bytes, or one cut inside its data: nothing parsed.
    EXPECT_EQ(parse({48, 64, 64, 88, 96, 104, 0, 0}, std::string(56, '\0'), 39).independentCount, 77u);
    EXPECT_EQ(parse({48, 64, 64, 88, 96, 104, 0, 0}, std::string(56, '\0'), 70).independentCount, 77u);
}
