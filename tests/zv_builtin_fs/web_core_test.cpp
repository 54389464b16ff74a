// What the web builtins do without a server: encodings, names, kinds and the save step.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "media/content_kind.hpp"
#include "web/web_core.hpp"

namespace {

using namespace zelv::fs;

// A single value under array_php is written without brackets, k=a, while two values give k%5B%5D
// twice. An empty list keeps the equals sign in the csv and json formats but leaves a bare k in
// the php and repeating ones.
TEST(WebQuery, ParametersInEachArrayFormat) {
    struct Case {
        std::vector<std::string> values;
        int format;
        bool raw;
        const char* expected;
    };
    // Commas that join values stay literal even when the values are encoded: "a b" and "c&d" give
    // a+b,c%26d. The raw flag switches the encoding off, so a space and an ampersand pass through
    // unchanged.
    const Case cases[] = {
        {{"a", "b"}, array_csv, false, "k=a,b"},
        {{"a", "b"}, array_json, false, "k=%5Ba,b%5D"},
        {{"a", "b"}, array_php, false, "k%5B%5D=a&k%5B%5D=b"},
        {{"a", "b"}, array_repeating, false, "k=a&k=b"},
        {{"a"}, array_php, false, "k=a"},
        {{}, array_csv, false, "k="},
        {{}, array_json, false, "k="},
        {{}, array_php, false, "k"},
        {{}, array_repeating, false, "k"},
        {{"a b", "c&d"}, array_csv, false, "k=a+b,c%26d"},
        {{"ä/@"}, array_csv, false, "k=%C3%A4/@"},
        {{"a b&c"}, array_csv, true, "k=a b&c"},
    };
    for (const auto& c : cases) EXPECT_EQ(serialize_query_parameter({"k", c.values, c.format, c.raw}), c.expected) << c.expected;
}

TEST(WebQuery, SeparatorsAndUrlEncoding) {
    // The separator is whatever must stand between the address and a further parameter. It is
    // empty when the address is empty or already ends in ? or &, so nothing gets doubled.
    EXPECT_EQ(query_separator(""), "");
    EXPECT_EQ(query_separator("http://h/p"), "?");
    EXPECT_EQ(query_separator("http://h/p?"), "");
    EXPECT_EQ(query_separator("http://h/p?a=1&"), "");
    EXPECT_EQ(query_separator("http://h/p?a=1"), "&");
    // A space becomes a plus sign, bytes outside printable ASCII become uppercase hex, and the
    // tilde stays as it is.
    EXPECT_EQ(percent_encode("a b\x01\xff~", ""), "a+b%01%FF~");
    // The explicit length 2 keeps the leading zero byte in the string; built from the bare literal
    // it would be empty.
    EXPECT_EQ(percent_encode(std::string("\0z", 2), ""), "%00z");
}

TEST(WebResponse, ContentTypeParts) {
    struct Case {
        const char* header;
        const char* media;
        const char* charset;
    };
    // Both parts come back in lower case, with single or double quotes around the charset removed
    // and later parameters ignored. A header without a charset, the empty one included, gives
    // "auto".
    const Case cases[] = {
        {"text/HTML; Charset=GBK", "text/html", "gbk"},
        {"text/plain; charset=\"utf-8\"", "text/plain", "utf-8"},
        {"application/json", "application/json", "auto"},
        {"", "", "auto"},
        {"text/plain;charset='ISO-8859-1' ; x=y", "text/plain", "iso-8859-1"},
    };
    for (const auto& c : cases) {
        const auto parts = parse_content_type(c.header);
        EXPECT_EQ(parts.media_type, c.media) << c.header;
        EXPECT_EQ(parts.charset, c.charset) << c.header;
    }
    EXPECT_EQ(status_reason(404), "Not Found");
    EXPECT_EQ(status_reason(600), "<unknown-status>");
}

TEST(WebResponse, TextMediaTypes) {
    for (const char* t : {"text/plain", " Text/CSV ; charset=x", "application/json", "image/svg+xml", "message/rfc822"})
        EXPECT_TRUE(is_text_media_type(t)) << t;
    // "application/jsonx" shows that a known type must match as a whole, since a prefix match
    // would accept it.
    for (const char* t : {"", "auto", "image/png", "application/octet-stream", "application/jsonx"})
        EXPECT_FALSE(is_text_media_type(t)) << t;
}

TEST(WebRead, KindsFromAddresses) {
    struct Case {
        const char* url;
        const char* kind;
    };
    // The extension is matched without regard to case and before the query, so photo.JPG?size=2 is
    // an image. When the path has none, a file name in the query can supply it, as in file=a.csv.
    // The .com of a bare host is not taken for an extension.
    const Case cases[] = {
        {"http://h/photo.JPG?size=2", "image"}, {"http://h/page?file=a.csv", "table"}, {"http://h/a.json", "json"},
        {"http://example.com", ""},            {"http://h/data", ""},                 {"http://h/x.xml", "xmldom"},
        {"http://h/s.css", "text"},
    };
    for (const auto& c : cases) EXPECT_EQ(kind_from_url_extension(c.url), c.kind) << c.url;
    EXPECT_EQ(kind_from_media_type("text/csv"), "table");
    EXPECT_EQ(kind_from_media_type("image/png"), "");
}

TEST(WebSave, FinalFileNames) {
    const std::string cwd = std::filesystem::current_path().string();
    struct Case {
        const char* name;
        const char* url;
        const char* type;
        std::string expected;
    };
    // A relative name is placed under the current directory. The address's extension is added when
    // it agrees with the media type: index.htm gives page.htm, but data.csv served as text/html
    // leaves out bare. With no extension in the address, text/html supplies .html. For HTML, a
    // different extension is kept and the new one appended, so page.txt becomes page.txt.html,
    // while out.bin with a CSV body stays as named. A leading dot does not count as an extension,
    // hence .hidden.csv.
    const Case cases[] = {
        {"out", "http://h/data.csv", "text/csv", cwd + "/out.csv"},
        {"page", "http://h/index.htm", "text/html", cwd + "/page.htm"},
        {"page", "http://h.example/", "text/html", cwd + "/page.html"},
        {"page.txt", "http://h/", "text/html; charset=utf-8", cwd + "/page.txt.html"},
        {"page.txt", "http://h/index.htm", "text/html", cwd + "/page.txt.htm"},
        {"page.html", "http://h/", "text/html", cwd + "/page.html"},
        {"out", "http://h/data.csv?x=1", "text/html", cwd + "/out"},
        {"out.bin", "http://h/data.csv", "text/csv", cwd + "/out.bin"},
        {"out", "http://h.example/data", "text/plain", cwd + "/out"},
        {".hidden", "http://h/a.csv", "text/csv", cwd + "/.hidden.csv"},
        {"/tmp//a//b", "http://h/x", "", "/tmp/a/b"},
    };
    for (const auto& c : cases) EXPECT_EQ(resolve_save_file_name(c.name, c.url, c.type), c.expected) << c.name << " " << c.url;
    EXPECT_THROW(resolve_save_file_name("", "http://h/", ""), std::invalid_argument);
}

// A file that can't be opened reads as an empty string, so comparing with non-empty text also
// catches a missing file.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A write that fails part way (the file-size limit) leaves the old file whole and no
// temporary file beside it.
TEST(WebSave, FailedWriteKeepsTheOldFile) {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/websave_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string target = dir + "/out.csv";
    // The unnamed stream is closed at the end of this statement, so the old content is in the file
    // before the next write replaces it.
    std::ofstream(target) << "old";
    write_body_to_file("new body", target);
    EXPECT_EQ(read_file(target), "new body");

    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Going past the file-size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write call returns an error instead, and the code under test can report
    // it.
    auto* old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowering just the soft limit lets the process raise it again afterwards. The 100000-byte
    // body passes 4096 bytes, so the write breaks off part way.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    bool failed = false;
    try {
        write_body_to_file(std::string(100000, 'x'), target);
    } catch (const std::invalid_argument& e) {
        // The message must name the file the caller asked for, so an error that mentions just a
        // temporary name fails the test.
        failed = std::string(e.what()).find(target) != std::string::npos;
    }
    // The limit and the signal handler belong to the whole process, so both are put back before
    // the checks and before later tests write files.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);
    EXPECT_TRUE(failed);
    EXPECT_EQ(read_file(target), "new body");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 1u);
    std::filesystem::remove_all(dir);
}

std::string png_signature() { return std::string("\x89PNG\r\n\x1a\n", 8); }

TEST(ContentKind, Classification) {
    struct Case {
        std::string bytes;
        const char* kind;
    };
    // The length is given because the size field holds zero bytes. They also show that a known
    // signature is tested before zero bytes mark content as binary.
    const std::string wav = std::string("RIFF\x24\0\0\0WAVEfmt ", 16);
    // The ftyp rows place a brand at byte 8, at byte 12, and at byte 34, which is too far in to
    // count. ELF and MZ openings mean binary even before readable text. Bare JSON scalars count as
    // json, but trailing text after an object does not. In the accented row 7 of 21 bytes are
    // stray lead bytes, a third, so it is binary. The PNG and BM rows show that an image signature
    // alone doesn't make an image.
    const Case cases[] = {
        {"", "text"},
        {wav, "audio"},
        {"ID3abcdefgh", "text"},  // 11 bytes: too short for a signature
        {std::string("\0\0\0\x18" "ftypxxxxabcd0000", 20), "binary"},
        {"1234ftypisomabcd", "audio"},
        {"1234ftypabcdisom", "audio"},
        {"1234ftypabcdefghijklmnopqrstuvwxyzM4A ", "text"},
        {"\x7f" "ELF plain text after", "binary"},
        {"MZ plain text", "binary"},
        {std::string("text\0more", 9), "binary"},
        {"42", "json"},
        {"\"s\"", "json"},
        {"{\"a\":1} x", "text"},
        {"  <a><b/></a>\n", "xmldom"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "xmldom"},
        {"\xe4\xb8\xad\xe6\x96\x87 text", "text"},
        {"caf\xe9 na\xefve r\xe9sum\xe9 \xe9\xe9\xe9", "binary"},
        {"\x89PNG\r\n\x1a\nnot really a png", "text"},
        {"BM but a sentence", "text"},
    };
    for (const auto& c : cases) EXPECT_EQ(detectContentType(c.bytes), c.kind) << c.bytes;
}

TEST(ContentKind, RatioIsStrictlyAboveThreshold) {
    // Ten bytes, three of them control characters.
    const std::string three_bad = "abcdefg\x01\x02\x03";
    // Three of ten is exactly 0.3, which is not above the threshold; 0.29 is.
    EXPECT_FALSE(looksBinary(three_bad, 0.3));
    EXPECT_TRUE(looksBinary(three_bad, 0.29));
    // A lead byte without its continuation is bad alone; the byte after it is read again.
    EXPECT_TRUE(looksBinary("\xe4z", 0.3));
    // A complete three-byte character has no bad bytes, and a ratio of 0 is not above 0.0.
    EXPECT_FALSE(looksBinary("\xe4\xb8\xad", 0.0));
}

TEST(ContentKind, OnlyRasterFormatsReachTheDecoder) {
    EXPECT_EQ(raster_image_format(png_signature()), "PNG");
    EXPECT_EQ(raster_image_format("GIF89a..."), "GIF");
    EXPECT_EQ(raster_image_format("<svg/>"), "");
    EXPECT_EQ(raster_image_format("<?xml version=\"1.0\"?><svg/>"), "");
    EXPECT_EQ(raster_image_format("push graphic-context"), "");
    // The decoder refuses SVG by throwing, so a caller that skips the format check still can't get
    // vector input decoded.
    EXPECT_THROW(decodeImage("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"), std::runtime_error);
}

}  // namespace

namespace {

// The temporary copies of table and audio bodies go on every path, failures included.
TEST(WebResponse, MediaBodiesLeaveNoTemporaryFile) {
    char tmpl[] = "/tmp/webtmp_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const char* saved = std::getenv("TMPDIR");
    // The value is copied because setenv may invalidate the pointer from getenv. The pointer's
    // null test is still used at the end, to tell an unset variable from an empty one.
    const std::string saved_value = saved ? saved : "";
    setenv("TMPDIR", tmpl, 1);
    struct Case {
        const char* body;
        std::size_t size;
        const char* kind;
        bool fails;
    };
    // The second body has a valid RIFF/WAVE start but junk where its first chunk should be, so it
    // fails during conversion. Sizes are passed because its zero bytes would cut a plain C string
    // short.
    const Case cases[] = {
        {"x,y\n1,2\n", 8, "table", false},
        {"RIFF\x24\0\0\0WAVEjunk\xff\xff\xff\xff", 20, "audio", true},
    };
    for (const auto& c : cases) {
        outputs_t out{zelv::za_obj::make_void()};
        web_response r{std::string(c.body, c.size), "", 200};
        bool threw = false;
        try {
            convert_web_response(out, r, "http://h/x", "auto", c.kind);
        } catch (const std::exception&) {
            // The exception is held back so that the directory check below also runs after a
            // failed conversion.
            threw = true;
        }
        EXPECT_EQ(threw, c.fails) << c.kind << " " << c.size;
        EXPECT_TRUE(std::filesystem::is_empty(tmpl)) << c.kind << " " << c.size;
    }
    if (saved) setenv("TMPDIR", saved_value.c_str(), 1);
    else unsetenv("TMPDIR");
    std::filesystem::remove_all(tmpl);
}

}  // namespace
