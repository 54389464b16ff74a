// The zip container records: 64-bit sizes, offsets and counts where the classic fields overflow,
// read back by Python's zipfile from an archive whose offsets all lie past 4 GiB.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "archive/zip_records.hpp"

namespace {

using namespace zelv::fs;

// Reads from the highest byte down, so the bytes 50 4b 01 02 give 0x02014b50. The checked at()
// throws on a record that is too short instead of reading past its end.
std::uint64_t read_le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = v << 8 | b.at(at + static_cast<std::size_t>(k));
    return v;
}

// Bitwise CRC-32 as zip uses it: start from all ones, shift right through the reflected
// polynomial, invert at the end. An empty string gives 0, which suits a directory entry.
std::uint32_t crc_of(const std::string& s) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : s) {
        c ^= ch;
        for (int k = 0; k < 8; ++k) c = c & 1 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    }
    return ~c;
}

TEST(ZipRecords, CentralHeaderCarriesTheFieldsThatOverflowInOrder) {
    struct Case {
        std::uint64_t size, compressed, offset;
        // Expected payload of the 64-bit extra field: 8 bytes for each value that overflows,
        // without the field's own 4-byte header.
        unsigned extra64;
    };
    const std::uint64_t G4 = 1ull << 32;
    // All three values overflow in the first case, giving 24 bytes, then just the offset, then
    // just a size of exactly 2^32. The last case uses 0xFFFFFFFE, the largest value that still
    // fits, because 0xFFFFFFFF is the marker for "look in the extra field".
    for (const Case& c : {Case{5 * G4, 4 * G4 + 7, 6 * G4, 24}, Case{10, 12, 3 * G4, 8}, Case{G4, 100, 0, 8},
                          Case{0xFFFFFFFEull, 0xFFFFFFFEull, 0xFFFFFFFEull, 0}}) {
        zip::Entry e;
        e.name = "d/x.bin";
        e.deflated = true;
        e.mode = 0100640;
        e.size = c.size;
        e.compressedSize = c.compressed;
        e.offset = c.offset;
        std::vector<unsigned char> b;
        zip::appendCentralHeader(b, e);
        SCOPED_TRACE(c.size);
        EXPECT_EQ(read_le(b, 0, 4), 0x02014b50u);
        // Version 4.5 is needed to read 64-bit fields; 2.0 is enough for the classic form.
        EXPECT_EQ(read_le(b, 6, 2), c.extra64 ? 45u : 20u);
        // The minimum yields the real value when it fits and the 0xFFFFFFFF marker when it does
        // not.
        EXPECT_EQ(read_le(b, 20, 4), std::min<std::uint64_t>(c.compressed, 0xFFFFFFFFu));
        EXPECT_EQ(read_le(b, 24, 4), std::min<std::uint64_t>(c.size, 0xFFFFFFFFu));
        // The Unix mode sits in the upper 16 bits of the external attributes.
        EXPECT_EQ(read_le(b, 38, 4), 0100640u << 16);
        EXPECT_EQ(read_le(b, 42, 4), std::min<std::uint64_t>(c.offset, 0xFFFFFFFFu));
        const std::size_t extra = 46 + e.name.size();
        // Another 24 bytes of extra data are present in each case. With three wide values the
        // total is 4 + 24 + 24 = 52, with none it is 24.
        ASSERT_EQ(read_le(b, 30, 2), (c.extra64 ? 4 + c.extra64 : 0) + 24);
        ASSERT_EQ(b.size(), extra + read_le(b, 30, 2));
        if (!c.extra64) continue;
        EXPECT_EQ(read_le(b, extra, 2), 1u);
        EXPECT_EQ(read_le(b, extra + 2, 2), c.extra64);
        std::size_t at = extra + 4;
        // Values that fit are left out, not written as zero, so a reader must walk them in this
        // fixed order. In the second case the offset therefore comes directly after the field
        // header.
        for (std::uint64_t v : {c.size, c.compressed, c.offset})
            if (v >= 0xFFFFFFFFu) {
                EXPECT_EQ(read_le(b, at, 8), v);
                at += 8;
            }
        EXPECT_EQ(at, extra + 4 + c.extra64);
    }
}

TEST(ZipRecords, LocalHeaderSizesArePatchedWhereTheyStand) {
    // The wide form has to be chosen before the header is written, since it decides how much room
    // is reserved.
    for (bool local64 : {false, true}) {
        zip::Entry e;
        e.name = "big.bin";
        e.deflated = true;
        e.local64 = local64;
        std::vector<unsigned char> b;
        zip::appendLocalHeader(b, e);
        // The checksum and sizes are set after the header was appended, as when they become known
        // once the body has been written. The copies below overwrite bytes in place, so the
        // header's length must not change.
        e.crc = 0xA1B2C3D4u;
        e.size = local64 ? 5ull << 32 : 1000;
        e.compressedSize = local64 ? (4ull << 32) + 3 : 900;
        const auto sizes = zip::localSizes(e);
        std::copy(sizes.begin(), sizes.end(), b.begin() + zip::local_crc_at);
        if (local64) {
            const auto wide = zip::local64Sizes(e);
            std::copy(wide.begin(), wide.end(), b.begin() + static_cast<std::ptrdiff_t>(zip::local64SizesAt(e)));
        }
        SCOPED_TRACE(local64);
        EXPECT_EQ(read_le(b, 4, 2), local64 ? 45u : 20u);
        EXPECT_EQ(read_le(b, 14, 4), 0xA1B2C3D4u);
        EXPECT_EQ(read_le(b, 18, 4), local64 ? 0xFFFFFFFFu : 900u);
        EXPECT_EQ(read_le(b, 22, 4), local64 ? 0xFFFFFFFFu : 1000u);
        const std::size_t extra = 30 + e.name.size();
        ASSERT_EQ(b.size(), extra + read_le(b, 28, 2));
        if (!local64) continue;
        EXPECT_EQ(read_le(b, extra, 2), 1u);
        // Both sizes are present here, uncompressed first, whereas the central header lists just
        // those that overflow.
        EXPECT_EQ(read_le(b, extra + 2, 2), 16u);
        EXPECT_EQ(read_le(b, extra + 4, 8), 5ull << 32);
        EXPECT_EQ(read_le(b, extra + 12, 8), (4ull << 32) + 3);
    }
}

TEST(ZipRecords, EndRecordsTake64BitFormWhenACountOrOffsetOverflows) {
    std::vector<unsigned char> small;
    zip::appendEnd(small, 3, 1000, 200);
    EXPECT_EQ(small.size(), 22u);
    std::vector<unsigned char> many;
    // 70000 entries exceed the 16-bit count, while the offset 1000 and size 200 still fit. One
    // overflowing value is enough to add the 56-byte record and the 20-byte locator before the
    // classic 22 bytes.
    zip::appendEnd(many, 70000, 1000, 200);
    ASSERT_EQ(many.size(), 56u + 20u + 22u);
    EXPECT_EQ(read_le(many, 0, 4), 0x06064b50u);
    EXPECT_EQ(read_le(many, 24, 8), 70000u);
    EXPECT_EQ(read_le(many, 56, 4), 0x07064b50u);
    // The directory begins at 1000 and is 200 bytes long, so the record after it starts at 1200.
    EXPECT_EQ(read_le(many, 64, 8), 1200u);  // where the 64-bit record starts
    // The classic record begins at 56 + 20 = 76. Its count holds the marker, but the offset
    // checked next keeps its real value because it fits.
    EXPECT_EQ(read_le(many, 76 + 8, 2), 0xFFFFu);
    EXPECT_EQ(read_le(many, 76 + 16, 4), 1000u);
}

// Every offset as if 5 GiB came before the archive: zipfile finds the records from the end and
// takes the difference as data in front, so each 64-bit offset must be right to the byte.
TEST(ZipRecords, ZipfileReadsAnArchiveWithOffsetsPast4GiB) {
    const char* python = "/usr/bin/python3";
    if (::access(python, X_OK) != 0) GTEST_SKIP() << "no /usr/bin/python3";
    const std::uint64_t shift = 5ull << 30;
    std::vector<unsigned char> file;
    std::vector<zip::Entry> entries;
    // The last name has a non-ASCII letter in UTF-8, so it reads back correctly only if the header
    // marks the name as UTF-8.
    const std::pair<std::string, std::string> members[] = {{"a.txt", "first member\n"}, {"d/", ""}, {"d/\xC3\xA9.txt", "second"}};
    for (const auto& [name, body] : members) {
        zip::Entry e;
        e.name = name;
        e.mtime = 1700000000;
        e.mode = name.back() == '/' ? 040755 : 0100644;
        e.crc = crc_of(body);
        e.size = e.compressedSize = body.size();
        // Taken before the local header is appended, so it points at the start of that header.
        // Even the first entry, at 0 + 5 GiB, needs the 64-bit form.
        e.offset = file.size() + shift;
        zip::appendLocalHeader(file, e);
        file.insert(file.end(), body.begin(), body.end());
        entries.push_back(e);
    }
    const std::uint64_t directoryAt = file.size();
    for (const auto& e : entries) zip::appendCentralHeader(file, e);
    // The directory's size is its real length without the shift; adding the shift here would upset
    // the difference zipfile works out.
    zip::appendEnd(file, entries.size(), directoryAt + shift, file.size() - directoryAt);

    char folder[] = "/tmp/zip_records_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string archive = std::string(folder) + "/far.zip", script = std::string(folder) + "/read.py";
    // The unnamed stream closes at the end of the statement, so the archive is complete on disk
    // before Python opens it.
    std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // testzip reads each member and checks its CRC, and the comparison then covers names, contents
    // and modes. A failed assert makes Python exit with a non-zero status.
    std::ofstream(script) << "import sys, zipfile\n"
                             "z = zipfile.ZipFile(sys.argv[1])\n"
                             "assert z.testzip() is None\n"
                             "got = [(i.filename, z.read(i), oct(i.external_attr >> 16)) for i in z.infolist()]\n"
                             "want = [('a.txt', b'first member\\n', '0o100644'), ('d/', b'', '0o40755'),\n"
                             "        ('d/\\u00e9.txt', b'second', '0o100644')]\n"
                             "assert got == want, got\n";
    const std::string command = python + (" " + script) + " " + archive;
    const int rc = std::system(command.c_str());
    // The files are removed before the result is checked, since rmdir works just on an empty
    // folder.
    std::remove(archive.c_str());
    std::remove(script.c_str());
    ::rmdir(folder);
    EXPECT_EQ(rc, 0);
}

}  // namespace
