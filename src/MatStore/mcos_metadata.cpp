// The object metadata of the subsystem data: name heap, class table and the object blocks.
// Bad input never stops a read: a block that cannot be parsed is left empty and marked invalid.
#include <algorithm>
#include <cstring>

#include "format.hpp"

namespace {

using matstore::load_u32;

// Bytes [start, end) of the metadata, end within it (checked by the caller).
struct Block {
    // The bytes are borrowed from the metadata payload, so a Block must not outlive it.
    const char* data;
    std::uint32_t start, end;
    std::uint32_t size() const { return end - start; }
    // Word k counts from the block's start, so word 2 of a block starting at 100 lies at bytes 108
    // to 111. There is no range check here; the parsers derive k from size() first.
    std::uint32_t word(std::uint32_t k) const { return load_u32(data + start + 4 * k); }
};

// Gives one entry per text, in the same order. A text that matches nothing still yields an
// "unknown", ungrouped entry.
std::vector<McosClassInfo> class_types(const std::vector<std::string>& texts)
{
    struct Rule {
        const char* name;
        bool grouped;
        // Whole texts to match, one for each accepted order of the names, since the comparison is
        // exact.
        std::vector<const char*> exact;
    };
    static const Rule rules[] = {
        {"string", false, {"any string"}},
        {"datetime", true, {"data tz datetime fmt", "data fmt tz datetime", "data datetime fmt tz", "data fmt datetime tz"}},
        {"duration", true, {"millis duration fmt", "millis fmt duration"}},
        {"calendarDuration", true, {"components calendarDuration fmt", "components fmt calendarDuration"}},
    };
    std::vector<McosClassInfo> out;
    for (const std::string& t : texts) {
        McosClassInfo info{"unknown", false};
        bool found = false;
        for (const Rule& r : rules)
            if (std::any_of(r.exact.begin(), r.exact.end(), [&](const char* e) { return t == e; })) {
                info = {r.name, r.grouped};
                found = true;
                break;
            }
        // Only texts without an exact match are searched for a substring. The first part found
        // wins, so a text holding both "table" and "categorical" becomes "table".
        if (!found)
            for (const char* part : {"function_handle", "table", "categorical"})
                if (t.find(part) != std::string::npos) {
                    info = {part, false};
                    break;
                }
        out.push_back(info);
    }
    return out;
}

// Splits the heap at its zero bytes, then joins the names of each class with spaces to form the
// texts class_types expects. For example, "millis", "duration", "fmt", "any", "string" become
// "millis duration fmt" and "any string".
void string_table(const Block& b, McosMetadata& m)
{
    std::vector<std::string> names;
    std::uint32_t from = b.start;
    for (std::uint32_t k = b.start; k < b.end; ++k)
        if (b.data[k] == '\0') {
            // Empty names from padding or doubled zeros are skipped. A last name without a
            // terminating zero is dropped.
            if (k > from) names.emplace_back(b.data + from, k - from);
            from = k + 1;
        }
    // Each group starts at one of these words and holds the names up to the next one.
    static const char* const starts[] = {"data", "any", "millis", "components", "function"};
    std::vector<std::string> groups;
    std::string current;
    for (const std::string& n : names) {
        const bool start = std::find(std::begin(starts), std::end(starts), n) != std::end(starts);
        if (start && !current.empty()) {
            groups.push_back(current);
            current.clear();
        }
        current += (current.empty() ? "" : " ") + n;
    }
    if (!current.empty()) groups.push_back(current);
    m.classInfos = class_types(groups);
}

bool segment_indicators(const Block& b, McosMetadata& m)
{
    if (b.size() < 16) return false;
    // Rounds down to whole 16-byte rows. The first row is skipped, so 40 bytes give 8 words, of
    // which words 4 to 7 are examined and the nonzero ones kept.
    const std::uint32_t words = b.size() / 16 * 4;
    for (std::uint32_t j = 4; j < words; ++j)
        if (const std::uint32_t v = b.word(j)) m.indicatorWords.push_back(v);
    return true;
}

// An 8-byte header precedes 16-byte records: 40 bytes hold two, at words 2 to 5 and 6 to 9. A
// block shorter than the header counts as valid and empty.
bool independent_objects(const Block& b, McosMetadata& m)
{
    if (b.size() < 8) return true;
    const std::uint32_t rest = b.size() - 8;
    if (rest % 16) return false;
    m.independentCount = rest / 16;
    // Valid records all take the name of the first ungrouped class, so classInfos must be filled
    // before this runs.
    std::string independent = "unknown";
    for (const McosClassInfo& c : m.classInfos)
        if (!c.grouped) {
            independent = c.name;
            break;
        }
    for (std::uint32_t i = 0; i < m.independentCount; ++i) {
        const std::array<std::uint32_t, 4> r{b.word(2 + 4 * i), b.word(3 + 4 * i), b.word(4 + 4 * i), b.word(5 + 4 * i)};
        m.independentRecords.push_back(r);
        const bool valid = r[0] == 1 && r[1] == 1 && r[2] == 1;
        // Ids are positions from 1, so an invalid record still uses up its number.
        if (valid) m.validIndependentIds.push_back(i + 1);
        m.independentClassNames.push_back(valid ? independent : "unknown");
    }
    return true;
}

bool object_registry(const Block& b, McosMetadata& m)
{
    if (b.size() < 24 || (b.size() - 24) % 24) return false;
    // Row 0 is skipped: 72 bytes give two records, from words 6 to 11 and 12 to 17.
    for (std::uint32_t i = 1; i < b.size() / 24; ++i) {
        std::array<std::uint32_t, 6> r;
        for (std::uint32_t k = 0; k < 6; ++k) r[k] = b.word(6 * i + k);
        m.registryRecords.push_back(r);
    }
    return true;
}

// After two header words, each group is a count followed by that many three-word members. With
// words h, h, 2, a, b, c, d, e, f, 0, the count at word 2 takes members from words 3 and 6, and
// the zero at word 9 ends the list.
bool grouped_objects(const Block& b, McosMetadata& m)
{
    if (b.size() < 8) return true;
    m.groupedHeader = {b.word(0), b.word(1), 0, 0};
    const std::uint32_t W = b.size() / 4;
    if (W > 2) {
        std::uint32_t g = 1, j = 2;
        for (;;) {
            const std::uint32_t count = b.word(j);
            if (count == 0) break;
            m.groupHeaders.push_back({count, g, 0, 0});
            std::uint32_t i = j + 1;
            // The count comes from the data, so the loop also stops once fewer than three words
            // remain.
            if (j + 3 < W)
                for (std::uint32_t read = 0; read < count && i + 2 < W; ++read, i += 3) {
                    // The member's second word is stored last, after the group number, which
                    // counts from 1.
                    m.groupMembers.push_back({b.word(i), b.word(i + 2), g, b.word(i + 1)});
                    ++m.groupedCount;
                }
            ++g;
            if (i >= W) break;
            j = i;
        }
    }
    // The flat list is the header, then all group headers, then all members, so members do not
    // directly follow their own group.
    m.groupedRecords.push_back(m.groupedHeader);
    m.groupedRecords.insert(m.groupedRecords.end(), m.groupHeaders.begin(), m.groupHeaders.end());
    m.groupedRecords.insert(m.groupedRecords.end(), m.groupMembers.begin(), m.groupMembers.end());
    return true;
}

bool reserved_block(const Block& b, McosMetadata& m)
{
    if (b.size() < 8) return false;
    // The header is stored before the length check below, so it stays filled even when the block
    // is then rejected.
    std::memcpy(&m.reservedHeader, b.data + b.start, 8);
    if (b.size() == 8) return true;
    if ((b.size() - 8) % 8) return false;
    for (std::uint32_t k = 2; k < b.size() / 4; k += 2) m.reservedPairs.push_back({b.word(k), b.word(k + 1)});
    return true;
}

}  // namespace

McosMetadata parseMcosMetadata(const char* data, std::uint32_t b, const std::uint32_t (&o)[8])
{
    McosMetadata m;
    // The names start at byte 40, after 8 leading bytes and the eight 4-byte offsets. This step
    // comes first because independent_objects needs the classes it finds.
    if (o[0] <= b && o[0] > 40) string_table({data, 40, o[0]}, m);
    // Block k runs from offset k-1 to offset k; the last one to the end of the data.
    using Parser = bool (*)(const Block&, McosMetadata&);
    static const Parser parsers[4] = {segment_indicators, independent_objects, object_registry, grouped_objects};
    for (int k = 0; k < 4; ++k)
        if (o[k + 1] <= b && o[k] < o[k + 1]) m.blockValid[k] = parsers[k]({data, o[k], o[k + 1]}, m);
    if (o[4] <= b) m.blockValid[4] = reserved_block({data, o[4], b}, m);
    return m;
}

// Replaces into only after all four subelements have been read and the data passes its checks;
// otherwise it is left untouched.
void parseMetadataSegment(const char* payload, std::size_t n, McosMetadata& into)
{
    using namespace matstore;
    if (n < 40) return;
    try {
        const Span s{payload, n};
        // Each subelement starts where the previous one ends, so they must be read in this order.
        const Element flags = read_element(s, 0);
        const Element dims = read_element(s, flags.total);
        const Element name = read_element(s, flags.total + dims.total);
        const Element data = read_element(s, flags.total + dims.total + name.total);
        // The upper limit keeps the cast to 32 bits below lossless, and the lower one covers the
        // offsets copied from bytes 8 to 39.
        if (data.type != miUINT8 || data.data.n < 40 || data.data.n > 0xFFFFFFFFu) return;
        std::uint32_t offsets[8];
        std::memcpy(offsets, data.data.p + 8, sizeof offsets);
        into = parseMcosMetadata(data.data.p, static_cast<std::uint32_t>(data.data.n), offsets);
    } catch (const std::exception&) {
        // A subelement reaching past the cell: nothing parsed.
    }
}
