// The zipped XML workbook over libzip and pugixml. Every size read from the file is checked
// before use; members inflate only up to the limit; XML is parsed without a document type, so
// no entity is ever expanded or fetched.
#include <zelvara/zv_workbook/xlsx.hpp>

#include <zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <unordered_map>

namespace zelv::workbook {

namespace {

// A DOCTYPE in the input is skipped and gets no node. The default flags also drop the XML
// declaration, which matters when a tree is written back.
constexpr unsigned parse_flags = pugi::parse_default & ~pugi::parse_doctype;
constexpr const char* ns_main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* ns_rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* rel_worksheet = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
constexpr const char* ct_worksheet = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";

// Common exit for malformed input. Being noreturn, it can end a branch without a dummy return
// value after it.
[[noreturn]] void damaged(const std::string& what) { throw XLOpenError("Damaged workbook: " + what); }

// Element name without its namespace prefix.
const char* local(const pugi::xml_node& n) {
    // The last colon ends the prefix, so "x:row" and "row" both compare as "row".
    const char* name = n.name();
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// Looks at direct children only. When nothing matches it returns an empty node, on which pugixml
// calls give empty results, so nested lookups such as the one for sheets and then sheet need no
// test in between.
pugi::xml_node child(const pugi::xml_node& n, const char* name) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && std::strcmp(local(c), name) == 0) return c;
    return {};
}

// Attribute by local name (r:id and id both match "id").
pugi::xml_attribute attr(const pugi::xml_node& n, const char* name) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        const char* an = a.name();
        const char* colon = std::strrchr(an, ':');
        if (std::strcmp(colon ? colon + 1 : an, name) == 0) return a;
    }
    return {};
}

// Text of a string item: its t, or the t of each run.
std::string item_text(const pugi::xml_node& si) {
    // Runs "ab" and "cd" give "abcd". Other children, such as phonetic text, add nothing.
    std::string s;
    for (pugi::xml_node c = si.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (std::strcmp(local(c), "t") == 0) s += c.text().get();
        else if (std::strcmp(local(c), "r") == 0) s += child(c, "t").text().get();
    }
    return s;
}

// The whole string must be decimal digits that fit 32 bits. Since from_chars takes no sign or
// leading space for unsigned values, and p must reach the end, "", "-1", " 1" and "12a" all fail.
bool parse_u32(const char* s, std::uint32_t& v) {
    const char* end = s + std::strlen(s);
    auto [p, ec] = std::from_chars(s, end, v);
    return ec == std::errc() && p == end && p != s;
}

// An A1 reference within the grid; false for anything else.
bool parse_ref(const char* s, std::uint32_t& row, std::uint32_t& col) {
    std::uint32_t c = 0;
    const char* p = s;
    while (*p >= 'A' && *p <= 'Z') {
        // Letters act as base-26 digits from 1 to 26: "AB" gives 1 * 26 + 2 = 28. The limit is
        // tested after each letter, so a long run of letters cannot overflow c.
        c = c * 26 + static_cast<std::uint32_t>(*p - 'A' + 1);
        if (c > max_columns) return false;
        ++p;
    }
    if (p == s || !parse_u32(p, row) || row < 1 || row > max_rows) return false;
    col = c;
    return true;
}

std::string column_letters(std::uint32_t col) {
    std::string s;
    while (col > 0) {
        // The reverse of the loop in parse_ref. Taking 1 off maps 1..26 to 0..25: 28 gives B from
        // 27 % 26 = 1, then 27 / 26 = 1 gives A, hence "AB", while 26 gives just "Z".
        s.insert(s.begin(), static_cast<char>('A' + (col - 1) % 26));
        col = (col - 1) / 26;
    }
    return s;
}

// For addresses passed in by the caller, which count from 1. References read from a file go
// through parse_ref and are reported as damage instead.
void check_address(std::uint32_t row, std::uint32_t col) {
    if (row < 1 || row > max_rows || col < 1 || col > max_columns) throw XLCellAddressError("Cell reference is invalid");
}

struct Archive {
    zip_t* z = nullptr;
    ~Archive() {
        // Discarding closes the archive without writing. As a member of the document's state it
        // also runs when opening throws halfway.
        if (z) zip_discard(z);
    }
};

// Applies the limit twice: to the declared size before memory is reserved, and to the bytes really
// inflated, since the declared size may be absent or untrue.
std::string read_member(zip_t* z, zip_int64_t index, std::uint64_t limit) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, static_cast<zip_uint64_t>(index), 0, &st) != 0) damaged("unreadable member");
    if ((st.valid & ZIP_STAT_SIZE) && st.size > limit) damaged("member too large");
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(index), 0);
    if (!f) damaged("unreadable member");
    std::string data;
    // This must stay after the size check, so that a huge declared size cannot cause a huge
    // allocation.
    if (st.valid & ZIP_STAT_SIZE) data.reserve(static_cast<std::size_t>(st.size));
    char buf[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(f, buf, sizeof buf);
        if (n < 0) {
            zip_fclose(f);
            damaged("unreadable member");
        }
        if (n == 0) break;
        // Tested before appending, so data never grows past the limit. No object owns f, so it has
        // to be closed by hand before damaged() throws.
        if (data.size() + static_cast<std::uint64_t>(n) > limit) {
            zip_fclose(f);
            damaged("member too large");
        }
        data.append(buf, static_cast<std::size_t>(n));
    }
    zip_fclose(f);
    return data;
}

// load_buffer parses its own copy of the text, so callers may pass a temporary string, as they do
// with member_text.
void parse_xml(pugi::xml_document& doc, const std::string& data, const char* what) {
    if (!doc.load_buffer(data.data(), data.size(), parse_flags)) damaged(what);
}

std::string resolve_target(const std::string& target) {
    // An absolute target starts at the archive root and a relative one at xl/, where the workbook
    // lies: "/xl/a.xml" gives "xl/a.xml" and "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml".
    if (!target.empty() && target[0] == '/') return target.substr(1);
    return "xl/" + target;
}

bool valid_sheet_name(const std::string& n) {
    // The test for empty comes first because front and back are undefined on an empty string.
    if (n.empty() || n.size() > 31 || n.front() == '\'' || n.back() == '\'') return false;
    return n.find_first_of("[]:*?/\\") == std::string::npos;
}

std::string lower(std::string s) {
    // Folds ASCII letters only: "Data" and "DATA" count as the same sheet name, while other
    // characters must match as they stand.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

double XLCellValue::as_double() const {
    // Other types, Booleans included, give 0.0, so a caller has to look at type to tell them from
    // a real zero.
    if (type == XLValueType::Integer) return static_cast<double>(integer);
    if (type == XLValueType::Float) return number;
    return 0.0;
}

// One cell: its value, its style index, and for an unchanged cell read from the file its
// original element, copied as it stands when the sheet is saved (formulas included).
struct XLWorksheet::Cell {
    std::uint32_t col = 0;
    // Index into the document's xf_formats. It is 0 as well when the element had no style
    // attribute; has_style keeps the two cases apart, so that saving adds no attribute that was
    // not there.
    std::uint32_t style = 0;
    bool has_style = false;
    XLCellValue value;
    pugi::xml_node original;
};

struct XLWorksheet::Row {
    std::vector<Cell> cells;  // sorted by column
    // Source of the row's attributes, such as its height, when the sheet is saved. Empty for a row
    // that a write created.
    pugi::xml_node original;
};

struct XLWorksheet::Impl {
    // Owns the nodes that the original handles in rows point into, so it has to live as long as
    // they do.
    pugi::xml_document doc;
    // Ordered by row number, which lets for_each_cell and write_sheet_data run from top to bottom
    // without sorting.
    std::map<std::uint32_t, Row> rows;
    std::uint32_t last_row = 0;  // r of the last row element
    std::uint32_t widest = 0;
    // Raised by cell_for_write and read by save, which rebuilds only the sheets that carry it.
    bool changed = false;
};

struct XLDocument::Impl {
    struct Sheet {
        std::string name;
        // Ties the sheet to its relationship. Renaming and moving leave it alone, so save can find
        // the sheet's old sheetId by it.
        std::string rel_id;
        std::string member;  // path inside the archive
        bool is_worksheet = false;
        // Stays null until worksheet() is first asked for this sheet.
        std::unique_ptr<XLWorksheet> ws;
    };
    XLLimits limits;
    // Kept open for the document's whole life, because sheets are read on demand and save copies
    // unchanged members from it. A document from create() has none.
    Archive archive;
    std::unordered_map<std::string, zip_int64_t> members;
    std::vector<Sheet> sheets;
    std::vector<std::string> shared;
    // The number format id of each cell format record; the position here is the style index that
    // cells carry.
    std::vector<std::uint32_t> xf_formats;
    std::vector<std::pair<std::uint32_t, std::string>> number_formats;
    pugi::xml_document workbook, rels, types;
    std::string workbook_member = "xl/workbook.xml";
    std::vector<std::string> dropped;  // members left out of the next save
    std::map<std::string, std::string> fresh;  // members written from text (blank workbooks)

    std::string member_text(const std::string& name) const {
        // Text in fresh wins over the archive, so a blank workbook and newly added sheets load by
        // the same path as members of an opened file.
        auto f = fresh.find(name);
        if (f != fresh.end()) return f->second;
        auto it = members.find(name);
        if (it == members.end()) damaged("missing " + name);
        return read_member(archive.z, it->second, limits.member_bytes);
    }
    bool has_member(const std::string& name) const { return fresh.count(name) || members.count(name); }

    Sheet& find_sheet(const std::string& name) {
        // The reference points into the sheets vector, so it holds only until a sheet is added,
        // removed or moved.
        for (Sheet& s : sheets)
            if (lower(s.name) == lower(name)) return s;
        throw XLInputError("Sheet \"" + name + "\" does not exist");
    }
    void check_new_name(const std::string& name, const Sheet* except) const {
        // For a rename, except is the sheet itself, so "data" can become "Data" without clashing
        // with its own old name. It is null for a new sheet.
        if (!valid_sheet_name(name)) throw XLInputError("Invalid sheet name \"" + name + "\"");
        for (const Sheet& s : sheets)
            if (&s != except && lower(s.name) == lower(name)) throw XLInputError("Sheet named \"" + name + "\" already exists");
    }
};

// ---- worksheet ----

XLWorksheet::XLWorksheet(const XLDocument* doc) : doc_(doc), impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl type, which this file
// defines.
XLWorksheet::~XLWorksheet() = default;

// The number of the last row, not a count of the rows that hold cells: in a blank sheet, one value
// written to row 10 gives 10.
std::uint32_t XLWorksheet::row_count() const { return impl_->last_row; }
std::uint32_t XLWorksheet::column_count() const { return impl_->widest; }

const XLWorksheet::Cell* XLWorksheet::find(std::uint32_t row, std::uint32_t column) const {
    check_address(row, column);
    auto r = impl_->rows.find(row);
    if (r == impl_->rows.end()) return nullptr;
    auto& cells = r->second.cells;
    // The binary search relies on cells being sorted by column, which both loading and
    // cell_for_write maintain.
    auto it = std::lower_bound(cells.begin(), cells.end(), column, [](const Cell& c, std::uint32_t k) { return c.col < k; });
    return it != cells.end() && it->col == column ? &*it : nullptr;
}

XLCellValue XLWorksheet::value(std::uint32_t row, std::uint32_t column) const {
    const Cell* c = find(row, column);
    // An absent cell reads as a default value and is no error; only an address off the grid
    // throws, from within find.
    return c ? c->value : XLCellValue{};
}

void XLWorksheet::for_each_cell(
    const std::function<void(std::uint32_t, std::uint32_t, const XLCellValue&)>& f) const {
    // Visits the stored cells in row order, then column order. Gaps are skipped, but a stored cell
    // without a value is still reported.
    for (const auto& [r, row] : impl_->rows)
        for (const Cell& c : row.cells) f(r, c.col, c.value);
}

std::uint32_t XLWorksheet::number_format_id(std::uint32_t row, std::uint32_t column) const {
    const Cell* c = find(row, column);
    if (!c) return no_number_format;
    const auto& xf = doc_->impl_->xf_formats;
    // A cell without a style attribute holds 0 and so takes the first format record. An index past
    // the table gives no_number_format; in a blank workbook the table is empty, so each cell ends
    // there.
    return c->style < xf.size() ? xf[c->style] : no_number_format;
}

XLWorksheet::Cell& XLWorksheet::cell_for_write(std::uint32_t row, std::uint32_t column) {
    check_address(row, column);
    // Set only after the address check, so a refused write does not mark the sheet as changed.
    impl_->changed = true;
    Row& r = impl_->rows[row];
    impl_->last_row = std::max(impl_->last_row, row);
    impl_->widest = std::max(impl_->widest, column);
    auto& cells = r.cells;
    auto it = std::lower_bound(cells.begin(), cells.end(), column, [](const Cell& c, std::uint32_t k) { return c.col < k; });
    if (it == cells.end() || it->col != column) {
        // Inserting at the place found by lower_bound keeps the cells sorted, which find depends
        // on.
        it = cells.insert(it, Cell{});
        it->col = column;
    }
    // Dropping the original element makes the next save build the cell from its new value, so an
    // old formula goes too. The style fields are left alone, so a new value keeps the cell's
    // formatting.
    it->original = pugi::xml_node();
    it->value = XLCellValue{};
    // Another insertion into the same row may move the cells, so the reference is for immediate
    // use, as in the set overloads.
    return *it;
}

void XLWorksheet::set(std::uint32_t row, std::uint32_t column, std::int64_t v) {
    Cell& c = cell_for_write(row, column);
    c.value.type = XLValueType::Integer;
    c.value.integer = v;
}

void XLWorksheet::set(std::uint32_t row, std::uint32_t column, double v) {
    Cell& c = cell_for_write(row, column);
    // Infinities and NaN cannot be written as a cell number, so they are stored as an error value.
    if (std::isfinite(v)) {
        c.value.type = XLValueType::Float;
        c.value.number = v;
    } else {
        c.value.type = XLValueType::Error;
        c.value.text = "#NUM!";
    }
}

void XLWorksheet::set(std::uint32_t row, std::uint32_t column, bool v) {
    Cell& c = cell_for_write(row, column);
    c.value.type = XLValueType::Boolean;
    c.value.boolean = v;
}

void XLWorksheet::set(std::uint32_t row, std::uint32_t column, const std::string& v) {
    Cell& c = cell_for_write(row, column);
    c.value.type = XLValueType::String;
    c.value.text = v;
}

namespace {

XLCellValue number_value(const char* v) {
    XLCellValue out;
    const char* end = v + std::strlen(v);
    std::int64_t i = 0;
    // Integers are tried first: "42" becomes Integer. "42.5" and "1e3" stop before the end, and
    // 9223372036854775808 does not fit 64 bits, so these go on to the double parse and become
    // Float.
    auto [p, ec] = std::from_chars(v, end, i);
    if (ec == std::errc() && p == end && p != v) {
        out.type = XLValueType::Integer;
        out.integer = i;
        return out;
    }
    double d = 0;
    auto [q, ec2] = std::from_chars(v, end, d);
    // The whole text has to be consumed, so a leading space or trailing characters count as damage
    // and no half-read number gets through.
    if (ec2 != std::errc() || q != end || q == v) damaged("bad number");
    out.type = XLValueType::Float;
    out.number = d;
    return out;
}

}  // namespace

// ---- document ----

XLDocument::XLDocument() : impl_(std::make_unique<Impl>()) {}
XLDocument::~XLDocument() = default;

std::unique_ptr<XLDocument> XLDocument::open(const std::string& path, XLLimits limits) {
    std::unique_ptr<XLDocument> doc(new XLDocument());
    // Everything acquired from here on belongs to doc, so a throw from any later step releases the
    // archive and the parsed trees.
    Impl& d = *doc->impl_;
    d.limits = limits;
    int err = 0;
    d.archive.z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!d.archive.z) throw XLOpenError("Cannot open " + path + " as a workbook");
    const zip_int64_t n = zip_get_num_entries(d.archive.z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(d.archive.z, static_cast<zip_uint64_t>(i), 0);
        // When two entries share a name, emplace keeps the first index, and that is the one later
        // lookups read.
        if (name) d.members.emplace(name, i);
    }
    parse_xml(d.types, d.member_text("[Content_Types].xml"), "content types");
    // The workbook part named by the package relationships.
    if (d.has_member("_rels/.rels")) {
        pugi::xml_document root;
        parse_xml(root, d.member_text("_rels/.rels"), "package relationships");
        for (pugi::xml_node r = child(root, "Relationships").first_child(); r; r = r.next_sibling()) {
            std::string type = attr(r, "Type").value();
            // Only the end of the type is compared, whatever URL stands in front of it. If several
            // relationships match, the last one counts.
            if (type.size() >= 15 && type.compare(type.size() - 15, 15, "/officeDocument") == 0) {
                std::string t = attr(r, "Target").value();
                d.workbook_member = t.empty() || t[0] != '/' ? t : t.substr(1);
            }
        }
    }
    // resolve_target and save both rely on the workbook and its relationships having their fixed
    // names under xl/, so a workbook part anywhere else is refused here.
    if (d.workbook_member != "xl/workbook.xml") damaged("workbook part outside xl/");
    parse_xml(d.workbook, d.member_text(d.workbook_member), "workbook");
    parse_xml(d.rels, d.member_text("xl/_rels/workbook.xml.rels"), "workbook relationships");
    std::unordered_map<std::string, std::pair<std::string, std::string>> targets;
    // Maps a relationship id to its type and target; a repeated id keeps the last entry.
    for (pugi::xml_node r = child(d.rels, "Relationships").first_child(); r; r = r.next_sibling())
        targets[attr(r, "Id").value()] = {attr(r, "Type").value(), attr(r, "Target").value()};
    pugi::xml_node wb = child(d.workbook, "workbook");
    if (!wb) damaged("no workbook element");
    // The order of these elements becomes the order of sheets, and with it the positions that
    // worksheet() and move_sheet take.
    for (pugi::xml_node s = child(child(wb, "sheets"), "sheet"); s; s = s.next_sibling()) {
        if (s.type() != pugi::node_element || std::strcmp(local(s), "sheet") != 0) continue;
        Impl::Sheet sh;
        sh.name = attr(s, "name").value();
        sh.rel_id = attr(s, "id").value();
        auto t = targets.find(sh.rel_id);
        if (t == targets.end()) damaged("sheet without relationship");
        // Sheets of other kinds, such as chart sheets, stay in the list and keep their place when
        // saved, but worksheet() refuses them.
        sh.is_worksheet = t->second.first == rel_worksheet;
        sh.member = resolve_target(t->second.second);
        d.sheets.push_back(std::move(sh));
    }
    // The map has no fixed order, which does no harm: cells are parsed later by worksheet(), when
    // both the strings and the styles are complete.
    for (auto& [id, t] : targets) {
        const std::string& type = t.first;
        if (type.size() >= 14 && type.compare(type.size() - 14, 14, "/sharedStrings") == 0) {
            pugi::xml_document sst;
            parse_xml(sst, d.member_text(resolve_target(t.second)), "shared strings");
            // Each si adds an entry, even one with empty text, because cells refer to strings by
            // position.
            for (pugi::xml_node si = child(sst, "sst").first_child(); si; si = si.next_sibling())
                if (si.type() == pugi::node_element && std::strcmp(local(si), "si") == 0) d.shared.push_back(item_text(si));
        } else if (type.size() >= 7 && type.compare(type.size() - 7, 7, "/styles") == 0) {
            pugi::xml_document st;
            parse_xml(st, d.member_text(resolve_target(t.second)), "styles");
            pugi::xml_node ss = child(st, "styleSheet");
            for (pugi::xml_node f = child(child(ss, "numFmts"), "numFmt"); f; f = f.next_sibling()) {
                std::uint32_t fid = 0;
                // An entry without a readable id can be left out, as these formats are identified
                // by id and not by position.
                if (f.type() == pugi::node_element && parse_u32(attr(f, "numFmtId").value(), fid))
                    d.number_formats.emplace_back(fid, attr(f, "formatCode").value());
            }
            for (pugi::xml_node x = child(child(ss, "cellXfs"), "xf"); x; x = x.next_sibling()) {
                if (x.type() != pugi::node_element) continue;
                std::uint32_t fid = 0;
                // An unreadable id still adds a 0. Skipping the record would shift all later ones
                // away from the style indexes in the cells.
                d.xf_formats.push_back(parse_u32(attr(x, "numFmtId").value(), fid) ? fid : 0);
            }
        }
    }
    return doc;
}

std::unique_ptr<XLDocument> XLDocument::create() {
    std::unique_ptr<XLDocument> doc(new XLDocument());
    Impl& d = *doc->impl_;
    // These texts stand in for archive members. The path xl/worksheets/sheet1.xml and the id rId1
    // recur in several of them and in the Sheet entry below, so they have to change together.
    d.fresh["[Content_Types].xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"" + std::string(ct_worksheet) + "\"/>"
        "</Types>";
    d.fresh["_rels/.rels"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
        "</Relationships>";
    d.fresh["xl/workbook.xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"" + std::string(ns_main) + "\" xmlns:r=\"" + ns_rel + "\">"
        "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    d.fresh["xl/_rels/workbook.xml.rels"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" + std::string(rel_worksheet) + "\" Target=\"worksheets/sheet1.xml\"/>"
        "</Relationships>";
    d.fresh["xl/worksheets/sheet1.xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"" + std::string(ns_main) + "\"><sheetData/></worksheet>";
    // Later edits work on these parsed trees, and save writes the trees over the starting texts of
    // the same three members.
    parse_xml(d.types, d.fresh["[Content_Types].xml"], "content types");
    parse_xml(d.workbook, d.fresh["xl/workbook.xml"], "workbook");
    parse_xml(d.rels, d.fresh["xl/_rels/workbook.xml.rels"], "workbook relationships");
    Impl::Sheet sh;
    sh.name = "Sheet1";
    sh.rel_id = "rId1";
    sh.member = "xl/worksheets/sheet1.xml";
    sh.is_worksheet = true;
    d.sheets.push_back(std::move(sh));
    return doc;
}

std::vector<std::string> XLDocument::worksheet_names() const {
    // The index in this list can differ from the position worksheet() takes, which counts all
    // kinds: with a chart sheet between two worksheets, the second name here has position 3.
    std::vector<std::string> names;
    for (const auto& s : impl_->sheets)
        if (s.is_worksheet) names.push_back(s.name);
    return names;
}

std::size_t XLDocument::sheet_count() const { return impl_->sheets.size(); }

const std::vector<std::pair<std::uint32_t, std::string>>& XLDocument::number_formats() const { return impl_->number_formats; }

XLWorksheet& XLDocument::worksheet(std::size_t position) {
    if (position < 1 || position > impl_->sheets.size()) throw XLInputError("Sheet index out of range");
    Impl::Sheet& s = impl_->sheets[position - 1];
    if (!s.is_worksheet) throw XLSheetError("XLSheet object does not contain the requested sheet type.");
    // A sheet is parsed on the first request and then kept, so later calls return the same object
    // with its edits.
    if (!s.ws) {
        // The sheet keeps a pointer to this document for the format table, so it must not be used
        // after the document is gone.
        std::unique_ptr<XLWorksheet> ws(new XLWorksheet(this));
        XLWorksheet::Impl& w = *ws->impl_;
        parse_xml(w.doc, impl_->member_text(s.member), "worksheet");
        pugi::xml_node data = child(child(w.doc, "worksheet"), "sheetData");
        std::uint32_t prev_row = 0;
        for (pugi::xml_node r = data.first_child(); r; r = r.next_sibling()) {
            if (r.type() != pugi::node_element || std::strcmp(local(r), "row") != 0) continue;
            // A row without a number follows the one before it: after row 5 it is row 6.
            std::uint32_t rn = prev_row + 1;
            if (pugi::xml_attribute a = attr(r, "r"); a && (!parse_u32(a.value(), rn) || rn < 1 || rn > max_rows)) damaged("bad row number");
            // Needed for implied numbers, which the test above does not cover: a row without r
            // after the last allowed row ends here.
            if (rn > max_rows) damaged("bad row number");
            prev_row = rn;
            w.last_row = rn;
            // A repeated row number finds the Row made earlier, so its cells are merged into it
            // and the later element supplies the attributes.
            XLWorksheet::Row& row = w.rows[rn];
            row.original = r;
            // A cell without a reference takes the column after the rightmost cell read so far in
            // this row; in a new row that is column 1.
            std::uint32_t prev_col = row.cells.empty() ? 0 : row.cells.back().col;
            for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element || std::strcmp(local(c), "c") != 0) continue;
                XLWorksheet::Cell cell;
                cell.col = prev_col + 1;
                if (pugi::xml_attribute a = attr(c, "r")) {
                    std::uint32_t rr = 0;
                    // A reference has to name the row that holds it: "B3" inside row 4 counts as
                    // damage.
                    if (!parse_ref(a.value(), rr, cell.col) || rr != rn) damaged("bad cell reference");
                }
                // parse_ref has already limited written references; this catches an implied column
                // beyond the last one.
                if (cell.col > max_columns) damaged("bad cell reference");
                if (pugi::xml_attribute a = attr(c, "s")) {
                    cell.has_style = parse_u32(a.value(), cell.style);
                    if (!cell.has_style) damaged("bad style index");
                }
                const std::string t = attr(c, "t").value();
                pugi::xml_node v = child(c, "v");
                XLCellValue& val = cell.value;
                // Tested before v is looked at, since an inline string has its text under is and
                // would otherwise pass for an empty cell.
                if (t == "inlineStr") {
                    val.type = XLValueType::String;
                    val.text = item_text(child(c, "is"));
                } else if (!v || !*v.text().get()) {
                    // No cached value (a formula never calculated).
                    val.type = XLValueType::Empty;
                } else if (t == "s") {
                    std::uint32_t k = 0;
                    // Indexes start at 0, so with three shared strings 2 is the last that passes.
                    if (!parse_u32(v.text().get(), k) || k >= impl_->shared.size()) damaged("bad shared string index");
                    val.type = XLValueType::String;
                    val.text = impl_->shared[k];
                } else if (t == "str" || t == "d") {
                    // "str" marks the text result of a formula and "d" a date in ISO form; both
                    // are kept as the text that stands in v.
                    val.type = XLValueType::String;
                    val.text = v.text().get();
                } else if (t == "b") {
                    val.type = XLValueType::Boolean;
                    val.boolean = std::strcmp(v.text().get(), "0") != 0;
                } else if (t == "e") {
                    val.type = XLValueType::Error;
                    val.text = v.text().get();
                } else {
                    val = number_value(v.text().get());
                }
                cell.original = c;
                // Cells mostly arrive in ascending order and are appended without a search. One
                // that comes out of order is inserted at its sorted place, and a repeated column
                // replaces the earlier cell.
                if (row.cells.empty() || row.cells.back().col < cell.col) {
                    row.cells.push_back(std::move(cell));
                } else {
                    auto& cells = row.cells;
                    auto it = std::lower_bound(cells.begin(), cells.end(), cell.col,
                                               [](const XLWorksheet::Cell& x, std::uint32_t k) { return x.col < k; });
                    if (it != cells.end() && it->col == cell.col) *it = std::move(cell);
                    else cells.insert(it, std::move(cell));
                }
                prev_col = row.cells.back().col;
                w.widest = std::max(w.widest, prev_col);
            }
        }
        // Stored only when the whole sheet has been read, so a parse that throws leaves nothing
        // half-filled and the next call starts afresh.
        s.ws = std::move(ws);
    }
    // The sheet lives behind its own pointer, so this reference survives adding and moving sheets,
    // but not deleting this one.
    return *s.ws;
}

XLWorksheet& XLDocument::worksheet(const std::string& name) {
    Impl::Sheet& s = impl_->find_sheet(name);
    // The distance from the start of the vector is the zero-based index, and positions count from
    // 1. The other overload then checks the kind of sheet and loads it.
    return worksheet(static_cast<std::size_t>(&s - impl_->sheets.data()) + 1);
}

void XLDocument::add_worksheet(const std::string& name) {
    Impl& d = *impl_;
    // Comes before any change, so a refused name leaves the document as it was.
    d.check_new_name(name, nullptr);
    int k = 1;
    std::string member;
    for (;; ++k) {
        // Takes the lowest free number: with sheet1.xml and sheet3.xml present the new member is
        // sheet2.xml.
        member = "xl/worksheets/sheet" + std::to_string(k) + ".xml";
        bool used = d.has_member(member);
        for (const auto& s : d.sheets) used = used || s.member == member;
        if (!used) break;
    }
    std::string rel;
    pugi::xml_node rels = child(d.rels, "Relationships");
    for (int r = 1;; ++r) {
        rel = "rId" + std::to_string(r);
        bool used = false;
        // All entries are compared, not only those of sheets, because styles and other parts draw
        // their ids from the same set.
        for (pugi::xml_node x = rels.first_child(); x; x = x.next_sibling()) used = used || rel == attr(x, "Id").value();
        if (!used) break;
    }
    pugi::xml_node nr = rels.append_child("Relationship");
    nr.append_attribute("Id") = rel.c_str();
    nr.append_attribute("Type") = rel_worksheet;
    // The leading slash makes the target absolute, and resolve_target strips it again when the
    // saved file is opened.
    nr.append_attribute("Target") = ("/" + member).c_str();
    pugi::xml_node ov = child(d.types, "Types").append_child("Override");
    // delete_sheet looks this entry up as "/" plus the member path, so both have to use the same
    // form.
    ov.append_attribute("PartName") = ("/" + member).c_str();
    ov.append_attribute("ContentType") = ct_worksheet;
    // A minimal sheet lets worksheet() load the new member just like one from a file.
    d.fresh[member] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"" +
                      std::string(ns_main) + "\"><sheetData/></worksheet>";
    Impl::Sheet sh;
    sh.name = name;
    sh.rel_id = rel;
    sh.member = member;
    sh.is_worksheet = true;
    d.sheets.push_back(std::move(sh));
}

void XLDocument::delete_sheet(const std::string& name) {
    Impl& d = *impl_;
    Impl::Sheet& s = d.find_sheet(name);
    // Only worksheets are counted, so a remaining chart sheet does not allow the last worksheet to
    // go. The test runs before anything is removed.
    if (s.is_worksheet && std::count_if(d.sheets.begin(), d.sheets.end(), [](const Impl::Sheet& x) { return x.is_worksheet; }) == 1)
        throw XLInputError("A workbook must hold at least one worksheet");
    pugi::xml_node rels = child(d.rels, "Relationships");
    for (pugi::xml_node x = rels.first_child(); x; x = x.next_sibling())
        if (s.rel_id == attr(x, "Id").value()) {
            rels.remove_child(x);
            // The loop has to stop here, because a removed node can no longer lead to its next
            // sibling.
            break;
        }
    pugi::xml_node types = child(d.types, "Types");
    for (pugi::xml_node x = types.first_child(); x; x = x.next_sibling())
        if ("/" + s.member == attr(x, "PartName").value()) {
            types.remove_child(x);
            break;
        }
    d.dropped.push_back(s.member);
    d.fresh.erase(s.member);
    // s refers into this vector, so erasing comes last. It also destroys the loaded worksheet,
    // which ends references obtained from worksheet().
    d.sheets.erase(d.sheets.begin() + (&s - d.sheets.data()));
}

void XLDocument::rename_sheet(const std::string& from, const std::string& to) {
    Impl::Sheet& s = impl_->find_sheet(from);
    impl_->check_new_name(to, &s);
    // Only the name in the list changes. The member path and relationship id stay, and save writes
    // the new name into the workbook part.
    s.name = to;
}

void XLDocument::move_sheet(const std::string& name, std::size_t position) {
    Impl& d = *impl_;
    if (position < 1 || position > d.sheets.size()) throw XLInputError("Sheet index out of range");
    Impl::Sheet& s = d.find_sheet(name);
    // The index is taken while s still refers to a live element; the erase below shifts the
    // entries behind it.
    const std::size_t from = static_cast<std::size_t>(&s - d.sheets.data());
    Impl::Sheet moved = std::move(s);
    d.sheets.erase(d.sheets.begin() + static_cast<std::ptrdiff_t>(from));
    // position is the place in the finished list: moving A to 3 in A, B, C first leaves B, C, and
    // inserting at index 2 gives B, C, A.
    d.sheets.insert(d.sheets.begin() + static_cast<std::ptrdiff_t>(position - 1), std::move(moved));
}

namespace {

struct StringWriter : pugi::xml_writer {
    std::string out;
    // pugixml may deliver a document in several pieces, so each call appends.
    void write(const void* data, std::size_t size) override { out.append(static_cast<const char*>(data), size); }
};

std::string to_text(const pugi::xml_document& doc) {
    StringWriter w;
    // Raw format adds no indentation or line breaks to the content. As parsing dropped the
    // declaration, save puts a new one in front.
    doc.save(w, "", pugi::format_raw);
    return w.out;
}

// A whole number keeps a fraction part so that readers see a floating cell, not an integer.
char* format_double(char* buf, std::size_t n, double v) {
    // Seventeen significant digits are enough to read back the same double.
    const int len = std::snprintf(buf, n, "%.17g", v);
    // 3.0 prints as "3" and becomes "3.0", which number_value reads as Float again, while "1e+20"
    // is left alone. The letters n and i keep the suffix off nan and inf, and the length test
    // leaves room for two characters and the final zero byte.
    if (len > 0 && static_cast<std::size_t>(len) + 2 < n && std::strpbrk(buf, ".eEni") == nullptr)
        std::memcpy(buf + len, ".0", 3);
    return buf;
}

// Rebuilds sheetData from the cells; unchanged cells keep their own element.
void write_sheet_data(XLWorksheet::Impl& w) {
    pugi::xml_node ws = child(w.doc, "worksheet");
    pugi::xml_node old = child(ws, "sheetData");
    // The new element goes right after the old one and so keeps its place among the worksheet's
    // parts. The old one has to stay for now, since rows and cells are still copied out of it.
    pugi::xml_node data = old ? ws.insert_child_after("sheetData", old) : ws.append_child("sheetData");
    char buf[40];
    std::uint32_t widest = 0, first_row = 0, first_col = 0;
    for (auto& [rn, row] : w.rows) {
        if (row.cells.empty() && !row.original) continue;
        pugi::xml_node r = data.append_child("row");
        // The row's other attributes are copied, but spans is left out: it is an optional hint
        // about the columns in use, which edits may have made untrue.
        r.append_attribute("r") = rn;
        if (row.original)
            for (pugi::xml_attribute a = row.original.first_attribute(); a; a = a.next_attribute())
                if (std::strcmp(a.name(), "r") != 0 && std::strcmp(a.name(), "spans") != 0) r.append_attribute(a.name()) = a.value();
        if (!first_row) first_row = rn;
        for (auto& c : row.cells) {
            widest = std::max(widest, c.col);
            // 0 means that no cell has been seen yet, which is possible because columns start at
            // 1.
            first_col = first_col ? std::min(first_col, c.col) : c.col;
            if (c.original) {
                // The handle moves on to the copy, because the old sheetData is removed below and
                // a second save would otherwise follow a dead node.
                c.original = r.append_copy(c.original);
                continue;
            }
            pugi::xml_node e = r.append_child("c");
            e.append_attribute("r") = (column_letters(c.col) + std::to_string(rn)).c_str();
            if (c.has_style) e.append_attribute("s") = c.style;
            const XLCellValue& v = c.value;
            switch (v.type) {
            case XLValueType::Empty:
                break;
            case XLValueType::Boolean:
                e.append_attribute("t") = "b";
                e.append_child("v").text() = v.boolean ? "1" : "0";
                break;
            case XLValueType::Integer:
                e.append_child("v").text() = std::to_string(v.integer).c_str();
                break;
            case XLValueType::Float:
                e.append_child("v").text() = format_double(buf, sizeof buf, v.number);
                break;
            case XLValueType::Error:
                e.append_attribute("t") = "e";
                e.append_child("v").text() = v.text.c_str();
                break;
            case XLValueType::String: {
                // Written inline, so the shared strings part needs no change and can be copied as
                // it is.
                e.append_attribute("t") = "inlineStr";
                pugi::xml_node t = e.append_child("is").append_child("t");
                // Without this attribute a reader may trim spaces at the ends or fold line breaks.
                if (!v.text.empty() && (v.text.front() == ' ' || v.text.back() == ' ' || v.text.find('\n') != std::string::npos))
                    t.append_attribute("xml:space") = "preserve";
                t.text() = v.text.c_str();
                break;
            }
            }
        }
        // Moved to the new element for the same reason as the cell handles. A row without an
        // original keeps none and is built again at each save.
        if (row.original) row.original = r;
    }
    if (old) ws.remove_child(old);
    pugi::xml_node dim = child(ws, "dimension");
    if (!dim && first_row) dim = ws.insert_child_before("dimension", data);
    if (dim) {
        // Two opposite corners: cells reaching from B2 to D5 give "B2:D5".
        std::string ref = first_row ? column_letters(first_col) + std::to_string(first_row) + ":" + column_letters(widest) +
                                          std::to_string(w.last_row)
                                    : "A1";
        if (!dim.attribute("ref")) dim.append_attribute("ref");
        dim.attribute("ref") = ref.c_str();
    }
}

void add_text(zip_t* z, const std::string& name, const std::string& text) {
    // libzip reads the buffer only when the archive is closed, by which time text may be gone, so
    // it gets a copy. The copy comes from malloc because libzip releases it with free, and asks
    // for at least one byte since malloc(0) may return null.
    void* copy = std::malloc(text.size() ? text.size() : 1);
    if (!copy) throw XLException("Out of memory while saving the workbook");
    std::memcpy(copy, text.data(), text.size());
    zip_source_t* src = zip_source_buffer(z, copy, text.size(), 1);
    if (!src) {
        std::free(copy);
        throw XLException("Cannot save the workbook");
    }
    const zip_int64_t index = zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // zip_file_add takes over the source only when it succeeds. After a failure it is freed
        // here, and the copied text goes with it.
        zip_source_free(src);
        throw XLException("Cannot save the workbook");
    }
    // The fastest deflate level: sheet XML is repetitive, so it still shrinks about tenfold, and
    // the default level spends most of a large save compressing.
    if (zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1) != 0)
        throw XLException("Cannot save the workbook");
}

}  // namespace

void XLDocument::save(const std::string& path) {
    Impl& d = *impl_;
    // The workbook's sheet list in the current order and names.
    pugi::xml_node wb = child(d.workbook, "workbook");
    pugi::xml_node sheets = child(wb, "sheets");
    std::unordered_map<std::string, std::string> sheet_ids;
    // Read before the old elements are removed below, so that existing sheets keep their sheetId
    // whatever their new order or name.
    for (pugi::xml_node s = sheets.first_child(); s; s = s.next_sibling()) sheet_ids[attr(s, "id").value()] = attr(s, "sheetId").value();
    while (sheets.first_child()) sheets.remove_child(sheets.first_child());
    std::uint32_t next_id = 1;
    for (auto& [k, v] : sheet_ids) {
        std::uint32_t id = 0;
        // New sheets are numbered above the highest id in use: with 1 and 4 present, the first new
        // one gets 5.
        if (parse_u32(v.c_str(), id)) next_id = std::max(next_id, id + 1);
    }
    for (const auto& s : d.sheets) {
        pugi::xml_node e = sheets.append_child("sheet");
        e.append_attribute("name") = s.name.c_str();
        auto id = sheet_ids.find(s.rel_id);
        if (id != sheet_ids.end()) e.append_attribute("sheetId") = id->second.c_str();
        else e.append_attribute("sheetId") = next_id++;
        e.append_attribute("r:id") = s.rel_id.c_str();
    }
    // The sheet entries above use the prefix r literally, so it must be declared even if the
    // opened file bound that namespace to another prefix.
    if (!wb.attribute("xmlns:r")) wb.append_attribute("xmlns:r") = ns_rel;
    if (pugi::xml_node view = child(child(wb, "bookViews"), "workbookView")) {
        std::uint32_t tab = 0;
        // Deleting sheets can leave the active tab past the end of the list; it then falls back to
        // the first tab. With three sheets, 2 is the highest valid value.
        if (pugi::xml_attribute a = view.attribute("activeTab"); a && (!parse_u32(a.value(), tab) || tab >= d.sheets.size())) a = "0";
    }

    // The temporary file lies next to the target, so the final rename stays within one file system
    // and replaces the target in one step.
    std::string tmp = path + ".XXXXXX";
    // mkstemp writes the name it chose over the X characters in tmp, so tmp is the real path from
    // here on.
    int fd = mkstemp(tmp.data());
    if (fd < 0) throw XLException("Cannot save the workbook " + path);
    // The saved file keeps the old one's permissions, or gets the usual ones for a new file.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        // mkstemp creates the file for its owner alone, so the mode has to be set explicitly. The
        // mask removes the file type bits from st_mode.
        fchmod(fd, st.st_mode & 07777);
    } else {
        // The process mask can only be read by setting it, so it is put back at once. A mask of
        // 022 gives the new file mode 0644.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    // Only the name was needed, since libzip opens the file itself.
    close(fd);
    int err = 0;
    // The truncate flag makes libzip disregard the empty file that mkstemp left behind.
    zip_t* out = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!out) {
        unlink(tmp.c_str());
        throw XLException("Cannot save the workbook " + path);
    }
    try {
        // Works on a copy, so the texts written below do not replace the starting texts in fresh.
        // Where a name occurs in both, the current tree wins.
        std::map<std::string, std::string> texts = d.fresh;
        texts["[Content_Types].xml"] = to_text(d.types);
        texts["xl/workbook.xml"] = to_text(d.workbook);
        texts["xl/_rels/workbook.xml.rels"] = to_text(d.rels);
        // A sheet that was never loaded, or only read, is not rebuilt; its text comes from fresh
        // or straight from the archive. The changed flag stays set after saving, because those
        // sources still hold the old content at the next save.
        for (auto& s : d.sheets)
            if (s.ws && s.ws->impl_->changed) {
                write_sheet_data(*s.ws->impl_);
                texts[s.member] = to_text(s.ws->impl_->doc);
            }
        // The calculation chain names cells of sheets that may have changed; readers rebuild it.
        std::vector<std::string> skip = d.dropped;
        skip.push_back("xl/calcChain.xml");
        if (d.has_member("xl/calcChain.xml")) {
            pugi::xml_node rels = child(d.rels, "Relationships");
            for (pugi::xml_node x = rels.first_child(); x; x = x.next_sibling())
                if (std::strcmp(attr(x, "Target").value(), "calcChain.xml") == 0 ||
                    std::strcmp(attr(x, "Target").value(), "/xl/calcChain.xml") == 0) {
                    rels.remove_child(x);
                    break;
                }
            // The relationships were already turned into text above, before this entry was
            // removed, so they have to be written out again.
            texts["xl/_rels/workbook.xml.rels"] = to_text(d.rels);
        }
        for (const auto& [name, text] : texts)
            if (std::find(skip.begin(), skip.end(), name) == skip.end()) add_text(out, name, text);
        for (const auto& [name, index] : d.members) {
            // Passes over what was written from text above and what is left out; the rest, such as
            // styles, shared strings and images, is carried over from the opened file.
            if (texts.count(name) || std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
            // A length of -1 means up to the end. The data is fetched when out is closed, so the
            // opened archive has to stay open until then.
            zip_source_t* src = zip_source_zip(out, d.archive.z, static_cast<zip_uint64_t>(index), 0, 0, -1);
            if (!src || zip_file_add(out, name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
                // As in add_text, a source that was not taken over still belongs to this code.
                if (src) zip_source_free(src);
                throw XLException("Cannot save the workbook " + path);
            }
        }
        // The actual writing happens here. If it fails, libzip leaves the archive open, so out
        // stays set and the handler below discards it.
        if (zip_close(out) != 0) throw XLException("Cannot save the workbook " + path);
        // A successful close has freed the archive; the null keeps the handler from discarding it
        // again if the rename fails.
        out = nullptr;
        // The last step, so a failure anywhere before it leaves the previous file at path
        // untouched.
        if (std::rename(tmp.c_str(), path.c_str()) != 0) throw XLException("Cannot save the workbook " + path);
    } catch (...) {
        // Discarding comes before the unlink, so libzip lets go of the temporary file first. The
        // exception then goes on to the caller.
        if (out) zip_discard(out);
        unlink(tmp.c_str());
        throw;
    }
}

}  // namespace zelv::workbook
