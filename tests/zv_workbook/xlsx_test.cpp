// The zipped XML workbook layer, checked against an outside reader and writer (openpyxl) and
// against hand-made packages for the parts that reader does not write.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <zelvara/zv_workbook/xlsx.hpp>

namespace fs = std::filesystem;
using namespace zelv::workbook;

namespace {

// Each test gets its own temporary folder, made before its body runs and deleted with all its
// contents after it. The helpers work inside that folder: path() turns a bare name into a full one
// for the C++ side, and python() runs with the folder as its working directory, so a script and
// the test can name the same file.
class XlsxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the template has to be a writable
        // array and not a pointer to a literal. After the call the array holds the name of the
        // folder that was made.
        char tmpl[] = "/tmp/zv_xlsx_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Runs a Python script with the outside packages; returns its standard output.
    std::string python(const std::string& script) const {
        const std::string file = path("script.py");
        // The stream is a temporary, destroyed at the end of this statement, which flushes and
        // closes the script before the interpreter is started on it. Each call overwrites the
        // script of the call before.
        std::ofstream(file) << script;
        // Error output is joined to standard output, so a Python traceback lands in the returned
        // text and in the failure message below.
        FILE* p = popen(("cd " + dir_.string() + " && /usr/bin/python3 " + file + " 2>&1").c_str(), "r");
        std::string out;
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        // The loop above reads to the end of the pipe first, so the child cannot be left waiting
        // on a full pipe. The status is zero only when both the change of folder and the script
        // succeeded.
        EXPECT_EQ(pclose(p), 0) << out;
        return out;
    }

    fs::path dir_;
};

// A package written member by member: shared and inline strings, a formula with its cached
// value, an error cell, a boolean, a custom date format and a chart sheet between two worksheets.
const char* hand_made = R"PY(
import zipfile
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
with zipfile.ZipFile('hand.xlsx', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/chartsheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.chartsheet+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/></Types>')
    z.writestr('_rels/.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="' + rel + 'officeDocument" Target="xl/workbook.xml"/></Relationships>')
    z.writestr('xl/workbook.xml', '<workbook ' + ns + '><sheets><sheet name="Data" sheetId="1" r:id="rId1"/><sheet name="Chart1" sheetId="3" r:id="rId3"/><sheet name="Other" sheetId="2" r:id="rId2"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="' + rel + 'worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="' + rel + 'worksheet" Target="worksheets/sheet2.xml"/><Relationship Id="rId3" Type="' + rel + 'chartsheet" Target="chartsheets/sheet1.xml"/><Relationship Id="rId4" Type="' + rel + 'sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId5" Type="' + rel + 'styles" Target="styles.xml"/></Relationships>')
    z.writestr('xl/sharedStrings.xml', '<sst ' + ns + ' count="2" uniqueCount="2"><si><t>plain</t></si><si><r><t>rich </t></r><r><t>text</t></r></si></sst>')
    z.writestr('xl/styles.xml', '<styleSheet ' + ns + '><numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy-mm-dd"/></numFmts><cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="14"/></cellXfs></styleSheet>')
    z.writestr('xl/chartsheets/sheet1.xml', '<chartsheet ' + ns + '/>')
    z.writestr('xl/worksheets/sheet1.xml', '<worksheet ' + ns + '><sheetData>'
      '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>inline</t></is></c></row>'
      '<row r="2"><c r="A2"><v>7</v></c><c r="B2"><v>2.5</v></c><c r="C2"><f>A2*2</f><v>14</v></c><c r="D2" t="str"><f>"a"&amp;"b"</f><v>ab</v></c></row>'
      '<row r="4"><c r="A4" t="e"><v>#DIV/0!</v></c><c r="B4" t="b"><v>1</v></c><c r="C4" s="1"><v>43831</v></c><c r="E4" s="2"><v>1.5</v></c></row>'
      '</sheetData></worksheet>')
    z.writestr('xl/worksheets/sheet2.xml', '<worksheet ' + ns + '><sheetData/></worksheet>')
)PY";

TEST_F(XlsxTest, ReadsEveryKindOfCellOfAHandMadePackage) {
    python(hand_made);
    auto doc = XLDocument::open(path("hand.xlsx"));
    // The chart sheet is left out of the worksheet names but still takes a position in the
    // workbook, hence two names here and three sheets on the next line.
    EXPECT_EQ(doc->worksheet_names(), (std::vector<std::string>{"Data", "Other"}));
    EXPECT_EQ(doc->sheet_count(), 3u);
    // Positions count from 1, so 2 is Chart1, which stands between Data and Other. The inner
    // handler checks the message and rethrows, because EXPECT_THROW alone can only check the type.
    EXPECT_THROW(
        try { doc->worksheet(2); } catch (const XLSheetError& e) {
            EXPECT_STREQ(e.what(), "XLSheet object does not contain the requested sheet type.");
            throw;
        },
        XLSheetError);
    XLWorksheet& ws = doc->worksheet("Data");
    // The counts are the highest row and column in use, not the number of elements: the package
    // has three row elements, but the last is numbered 4, and E4 gives 5 columns although D4 is
    // absent.
    EXPECT_EQ(ws.row_count(), 4u);
    EXPECT_EQ(ws.column_count(), 5u);
    // One expected cell: text is empty for numbers, and number is 0 for strings, errors and empty
    // cells. The format is the number format id reached through the style list, not the style
    // index in the cell, so s="1" on C4 gives 164 and s="2" on E4 gives 14.
    struct Case {
        std::uint32_t r, c;
        XLValueType type;
        std::string text;
        double number;
        std::uint32_t format;
    };
    // A whole number counts as an Integer even under a date format, as 43831 shows. The last two
    // rows are cells that do not exist, A3 in an absent row and D4 in a gap; they report
    // no_number_format, while a cell that exists without a style reports 0.
    const Case cases[] = {
        {1, 1, XLValueType::String, "plain", 0, 0},     {1, 2, XLValueType::String, "rich text", 0, 0},
        {1, 3, XLValueType::String, "inline", 0, 0},    {2, 1, XLValueType::Integer, "", 7, 0},
        {2, 2, XLValueType::Float, "", 2.5, 0},         {2, 3, XLValueType::Integer, "", 14, 0},
        {2, 4, XLValueType::String, "ab", 0, 0},        {4, 1, XLValueType::Error, "#DIV/0!", 0, 0},
        {4, 3, XLValueType::Integer, "", 43831, 164},   {4, 5, XLValueType::Float, "", 1.5, 14},
        {3, 1, XLValueType::Empty, "", 0, no_number_format}, {4, 4, XLValueType::Empty, "", 0, no_number_format},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.r) + "," + std::to_string(c.c));
        const XLCellValue v = ws.value(c.r, c.c);
        EXPECT_EQ(v.type, c.type);
        EXPECT_EQ(v.text, c.text);
        EXPECT_EQ(v.as_double(), c.number);
        EXPECT_EQ(ws.number_format_id(c.r, c.c), c.format);
    }
    // The boolean cell is checked apart from the table because its value sits in a field that Case
    // does not cover.
    EXPECT_EQ(ws.value(4, 2).type, XLValueType::Boolean);
    EXPECT_TRUE(ws.value(4, 2).boolean);
    // Only formats the workbook defines itself are listed. Id 14, used by E4, has no numFmt entry
    // in the package and so does not appear.
    EXPECT_EQ(doc->number_formats(), (std::vector<std::pair<std::uint32_t, std::string>>{{164, "yyyy-mm-dd"}}));
}

TEST_F(XlsxTest, CellsOutsideTheGridAreRejected) {
    auto doc = XLDocument::create();
    XLWorksheet& ws = doc->worksheet("Sheet1");
    // Each pair steps just outside one edge: row 0, column 0, one row past 1048576 and one column
    // past 16384.
    const std::pair<std::uint32_t, std::uint32_t> bad[] = {{0, 1}, {1, 0}, {1048577, 1}, {1, 16385}};
    for (auto [r, c] : bad) {
        // A plain try block is used so that the message can be compared as well as the type; the
        // failure line is reached only if the call returns.
        try {
            ws.value(r, c);
            ADD_FAILURE() << r << "," << c;
        } catch (const XLCellAddressError& e) {
            EXPECT_STREQ(e.what(), "Cell reference is invalid");
        }
        EXPECT_THROW(ws.set(r, c, std::int64_t{1}), XLCellAddressError);
    }
    // The last cell of the grid is still valid, and writing that one cell stretches the used range
    // to the full size.
    EXPECT_NO_THROW(ws.set(1048576, 16384, true));
    EXPECT_EQ(ws.row_count(), 1048576u);
    EXPECT_EQ(ws.column_count(), 16384u);
}

TEST_F(XlsxTest, WrittenCellsReadBackInAnOutsideReader) {
    auto doc = XLDocument::create();
    XLWorksheet& ws = doc->worksheet("Sheet1");
    // This is 2^53 + 1, the smallest positive integer a double cannot hold. If the value passed
    // through a double on its way to the file, it would come back as 9007199254740992.
    ws.set(1, 1, std::int64_t{9007199254740993});
    ws.set(1, 2, 0.1);
    // A numeric cell has no spelling for NaN or infinity, so both are expected to be stored as the
    // error #NUM!, which openpyxl hands back as a string.
    ws.set(1, 3, std::nan(""));
    ws.set(1, 4, -HUGE_VAL);
    ws.set(2, 1, true);
    // The outer spaces, the markup characters and the three-byte UTF-8 character each need their
    // own care in XML: space preservation, escaping and the right encoding.
    ws.set(2, 2, std::string(" text <&> \xe4\xb8\xad "));
    doc->save(path("out.xlsx"));
    const std::string out = python(R"PY(
import openpyxl
ws = openpyxl.load_workbook('out.xlsx')['Sheet1']
for r in ws.iter_rows(min_row=1, max_row=2, max_col=4):
    for c in r:
        print(c.coordinate, type(c.value).__name__, repr(c.value))
)PY");
    EXPECT_EQ(out,
              "A1 int 9007199254740993\nB1 float 0.1\nC1 str '#NUM!'\nD1 str '#NUM!'\n"
              "A2 bool True\nB2 str ' text <&> \xe4\xb8\xad '\nC2 NoneType None\nD2 NoneType None\n");
    // Our own reader sees the same cells.
    auto back = XLDocument::open(path("out.xlsx"));
    XLWorksheet& w2 = back->worksheet(1);
    EXPECT_EQ(w2.value(1, 1).integer, 9007199254740993);
    // The comparison is exact on purpose: the decimal text in the file must have enough digits to
    // give back the same double.
    EXPECT_EQ(w2.value(1, 2).number, 0.1);
    EXPECT_EQ(w2.value(1, 3).type, XLValueType::Error);
    EXPECT_EQ(w2.value(2, 2).text, " text <&> \xe4\xb8\xad ");
}

TEST_F(XlsxTest, ChangesToAnOutsideWorkbookKeepWhatWasNotChanged) {
    python(R"PY(
import openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'First'
ws['A1'] = 'kept'
ws['B1'] = '=1+2'
ws['A2'] = 5
ws.column_dimensions['A'].width = 30
wb.create_sheet('Second')['C3'] = 'two'
wb.save('in.xlsx')
)PY");
    auto doc = XLDocument::open(path("in.xlsx"));
    doc->worksheet("First").set(2, 1, std::int64_t{6});
    doc->worksheet("First").set(3, 2, std::string("new"));
    doc->add_worksheet("Third");
    doc->worksheet("Third").set(1, 1, 1.25);
    doc->rename_sheet("Second", "Renamed");
    // Positions count from 1 here too, so the order First, Renamed, Third becomes Third, First,
    // Renamed.
    doc->move_sheet("Third", 1);
    // The target is the file the document was opened from, so the save has to carry over the
    // unchanged parts while replacing their own source.
    doc->save(path("in.xlsx"));
    const std::string out = python(R"PY(
import openpyxl
wb = openpyxl.load_workbook('in.xlsx')
print(wb.sheetnames)
ws = wb['First']
print(ws['A1'].value, ws['B1'].value, ws['A2'].value, ws['B3'].value, ws.column_dimensions['A'].width)
print(wb['Renamed']['C3'].value, wb['Third']['A1'].value)
)PY");
    // openpyxl loads formulas as text by default, so B1 prints as =1+2. The column width is never
    // touched through this layer and shows that sheet settings outside the cells survive an edit
    // to the same sheet.
    EXPECT_EQ(out, "['Third', 'First', 'Renamed']\nkept =1+2 6 new 30.0\ntwo 1.25\n");
    // This makes sure the folder is not empty, since the loop below would pass without checking
    // anything. The loop then fails on a leftover of the save with any other extension.
    EXPECT_EQ(fs::directory_iterator(dir_) == fs::directory_iterator(), false);
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_TRUE(e.path().extension() == ".xlsx" || e.path().extension() == ".py") << e.path();
}

TEST_F(XlsxTest, SheetOperationsRefuseWhatWouldBreakTheWorkbook) {
    auto doc = XLDocument::create();
    doc->add_worksheet("Data");
    // Sheet names are compared without regard to case, so "data" clashes with "Data". A slash is
    // refused in a name, and a rename may not take the name of another sheet.
    EXPECT_THROW(doc->add_worksheet("data"), XLInputError);
    EXPECT_THROW(doc->add_worksheet("a/b"), XLInputError);
    EXPECT_THROW(doc->rename_sheet("Data", "Sheet1"), XLInputError);
    EXPECT_THROW(doc->worksheet("Missing"), XLInputError);
    EXPECT_THROW(doc->worksheet(3), XLInputError);
    doc->delete_sheet("Sheet1");
    // Data is the last sheet left by now, and a workbook has to keep at least one. The checks
    // after this show that the refused calls left neither extra nor renamed sheets behind.
    EXPECT_THROW(doc->delete_sheet("Data"), XLInputError);
    EXPECT_EQ(doc->worksheet_names(), std::vector<std::string>{"Data"});
    doc->save(path("ops.xlsx"));
    EXPECT_EQ(python("import openpyxl\nprint(openpyxl.load_workbook('ops.xlsx').sheetnames)\n"), "['Data']\n");
}

TEST_F(XlsxTest, DamagedOrOversizedPackagesFailToOpen) {
    python(hand_made);
    // Each variant copies hand.xlsx member by member and swaps the data of just one, so a failure
    // to open can come only from that part. This needs hand.xlsx from the call above.
    python(R"PY(
import zipfile
src = zipfile.ZipFile('hand.xlsx')
def variant(name, member, data):
    with zipfile.ZipFile(name, 'w', zipfile.ZIP_DEFLATED) as z:
        for i in src.infolist():
            z.writestr(i.filename, data if i.filename == member else src.read(i.filename))
variant('big.xlsx', 'xl/worksheets/sheet1.xml', b'<worksheet>' + b' ' * 3000000 + b'</worksheet>')
variant('badref.xlsx', 'xl/worksheets/sheet2.xml', b'<worksheet><sheetData><row r="1"><c r="XFE1"><v>1</v></c></row></sheetData></worksheet>')
variant('badsst.xlsx', 'xl/worksheets/sheet2.xml', b'<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>99</v></c></row></sheetData></worksheet>')
variant('entity.xlsx', 'xl/worksheets/sheet2.xml', b'<?xml version="1.0"?><!DOCTYPE w [<!ENTITY x SYSTEM "file:///etc/passwd">]><worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>&x;</t></is></c></row></sheetData></worksheet>')
variant('far.xlsx', 'xl/worksheets/sheet2.xml', b'<worksheet><dimension ref="A1:XFD1048576"/><sheetData><row r="1048576"><c r="XFD1048576"><v>1</v></c></row></sheetData></worksheet>')
open('notzip.xlsx', 'wb').write(b'PK\x03\x04 not really')
)PY");
    EXPECT_THROW(XLDocument::open(path("notzip.xlsx")), XLOpenError);
    EXPECT_THROW(XLDocument::open(path("missing.xlsx")), XLOpenError);
    // The sheet list opens without the sheets; the damaged sheet fails when it is read.
    auto big = XLDocument::open(path("big.xlsx"), XLLimits{1000000});
    // The sheet unpacks to 3,000,023 bytes, over the limit of 1,000,000, although its run of
    // spaces deflates to very little, so the limit has to act on the unpacked size. The default
    // limits on the next line accept the same file.
    EXPECT_THROW(big->worksheet("Data"), XLOpenError);
    EXPECT_NO_THROW(XLDocument::open(path("big.xlsx"))->worksheet("Data"));
    // XFE is column 16385, one past the last column XFD, and string index 99 points past a shared
    // table of two entries.
    for (const char* name : {"badref.xlsx", "badsst.xlsx"}) EXPECT_THROW(XLDocument::open(path(name))->worksheet("Other"), XLOpenError) << name;
    // No entity is expanded: the text holds nothing of the named file.
    try {
        auto v = XLDocument::open(path("entity.xlsx"))->worksheet("Other").value(1, 1);
        EXPECT_EQ(v.text.find("root"), std::string::npos);
    } catch (const XLOpenError&) {
    }
    // The only cell lies in the far corner. A full grid would hold 1048576 * 16384 cells, about 17
    // billion, so storage must follow the cells present and not the declared dimension.
    auto far = XLDocument::open(path("far.xlsx"));
    XLWorksheet& ws = far->worksheet("Other");
    EXPECT_EQ(ws.row_count(), 1048576u);
    EXPECT_EQ(ws.column_count(), 16384u);
    EXPECT_EQ(ws.value(1048576, 16384).integer, 1);
}

TEST_F(XlsxTest, AFailedSaveLeavesNoPartialFile) {
    // The save target is a directory that is not empty, so a file can neither be written there nor
    // be renamed over it.
    fs::create_directories(path("taken/inner"));
    auto doc = XLDocument::create();
    EXPECT_THROW(doc->save(path("taken")), XLException);
    EXPECT_TRUE(fs::is_directory(path("taken/inner")));
    std::size_t files = 0;
    // This test runs no Python, so not even script.py is present, and any regular file counted
    // here was left by the failed save.
    for (const auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
    EXPECT_EQ(files, 0u);
}

}  // namespace
