// jsondecode's one-pass reader beside the key-preserving parse it stands in for: for every text
// the reader takes, the same value to the last bit (types, shapes, field order, bytes); every text
// it refuses is refused by the full parse too.
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "json/json_value.hpp"

namespace {

using namespace zelv;
using namespace zelv::fs;

template <class T> std::string bytes_of(const za_obj& v) {
    const auto& m = v.payload<matrix<T>>();
    std::string out;
    for (auto it = m.begin(), e = m.end(); it != e; ++it) {
        const T x = *it;
        const auto* p = reinterpret_cast<const unsigned char*>(&x);
        char hex[3];
        for (std::size_t k = 0; k < sizeof(T); ++k) {
            std::snprintf(hex, sizeof hex, "%02x", p[k]);
            out += hex;
        }
        out += ' ';
    }
    return out;
}

std::string dims_of(const std::vector<long>& dims) {
    std::string out;
    for (long d : dims) out += std::to_string(d) + "x";
    return out;
}

// Type, shape and every element of a value, nested values included, as one text.
std::string dump(const za_obj& v) {
    std::string out = "<" + std::to_string(static_cast<int>(v.type())) + ":";
    switch (v.type()) {
        case ZA_DOUBLE: out += dims_of(v.payload<matrix<double>>().dim_vec()) + bytes_of<double>(v); break;
        case ZA_LOGICAL: out += dims_of(v.payload<matrix<bool>>().dim_vec()) + bytes_of<bool>(v); break;
        case ZA_CHAR: out += dims_of(v.payload<matrix<char>>().dim_vec()) + bytes_of<char>(v); break;
        case ZA_STRING: {
            const auto& m = v.payload<matrix<std::string>>();
            out += dims_of(m.dim_vec());
            for (long i = 0; i < m.size(); ++i) out += "'" + m[i] + "'(" + std::to_string(m[i].size()) + ")";
            break;
        }
        case ZA_CELL: {
            const auto& c = v.payload<cell_array>();
            out += dims_of(c.dim_vec());
            for (long i = 0; i < c.size(); ++i) out += dump(*c.data()[i]);
            break;
        }
        case ZA_STRUCT: {
            const auto& s = v.payload<structure>();
            out += dims_of(s.dim_vec());
            for (const std::string& name : s.fieldnames()) {
                out += name + "=";
                const auto* t = s.get_field_table(name);
                for (long i = 0; i < t->size(); ++i) out += dump(*(*t)[i]);
            }
            break;
        }
        default: out += "?";
    }
    return out + ">";
}

// The full parse, as jsondecode made its values before the reader; empty on an error.
std::string by_full_parse(const std::string& text) {
    std::string rewritten = text;
    JsonDecodeState state;
    json_parse_result parsed;
    try {
        record_json_special_literals(state, rewritten);
        parsed = parse_json_keeping_keys(rewritten, state, json_parse_options{});
    } catch (const std::exception&) {
        return {};
    }
    if (parsed.too_deep || !parsed.error.empty()) return {};
    if (parsed.document.is_null()) return dump(za_obj(""));
    return dump(*json_to_value(parsed.document, false));
}

std::string by_reader(const std::string& text) {
    std::shared_ptr<za_obj> v;
    if (!read_json_value(text, v)) return {};
    return dump(*v);
}

void expect_same(const std::string& text) {
    const std::string full = by_full_parse(text), read = by_reader(text);
    if (read.empty()) {
        // Refused by the reader: the full parse must refuse it too (it then gives the message).
        EXPECT_TRUE(full.empty()) << "the reader refuses " << text;
    } else {
        EXPECT_EQ(read, full) << text;
    }
}

TEST(JsonReader, TextsOfEveryKind) {
    const char* texts[] = {
        // Numbers: the limits of double, rounding cases, integers past 2^53 and 64 bits, zeros.
        "1.7976931348623157e308", "[1.7976931348623158e308]", "[2.2250738585072011e-308]", "[4.9406564584124654e-324]",
        "[2.4703282292062327e-324, 2.4703282292062328e-324]", "[1e-400, -1e-400]", "[1e309]", "[-1e400]",
        "[9007199254740993, 9007199254740995, 123456789012345678]", "[-9223372036854775808, -9223372036854775809]",
        "[18446744073709551615, 18446744073709551616, 1e19]", "[0.1, 0.30000000000000004, 1E+2, 5e-1, 1e0]",
        "[-0, -0.0, -0e3, 0, 0.0]", "-0", "[999999999999999, 9999999999999999]", "[-999999999999999]",
        // Special literals inside and outside containers, and where the literal pass leaves them.
        "[NaN, nan, Infinity, Inf, inf, -Infinity, -Inf, -inf, null]", " NaN ", "NaN", " NaN", "NaN ", "null", " null",
        "[Infinit]", "[-nan]", "[Infinityx]", "[NaNa]", "{\"a\":NaN,\"b\":null}", "[\"NaN\", \"x\\\"NaN\"]",
        // Strings: escapes, surrogate pairs, NUL, multibyte text, malformed UTF-8 and escapes.
        "\"\\u0041\\u00e9\\u4e2d\\ud83d\\ude00\"", "[\"a\\u0000b\", \"c\"]", "\"a\\u0000b\"", "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"",
        "\"\\ud83d\"", "\"\\ude00\"", "\"\\ud83d\\u0041\"", "\"\\u12\"", "\"\\x\"", "\"\x01\"", "\"\xc3\xa9\xe4\xb8\xad\"",
        "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xe2\x82\"", "\"abc", "\"\"", "[\"\"]",
        // Names: repeats, empty names, names that give one field name, escaped names.
        "{\"a\":1,\"a\":2,\"a_1\":3,\"\":4,\"\":5}", "{\"a b\":1,\"ab\":2,\" a\":3,\"1st\":4,\"x-y\":5}",
        "{\"k\\u00e9y\":1,\"a\\tb\":2,\"\\u0000\":3}", "[{\"a b\":1,\"ab\":2},{\"ab\":3,\"a b\":4}]",
        "[{\"a\":1,\"a\":2},{\"a\":3,\"a\":4}]", "[{\"b\":1,\"a\":2},{\"a\":3,\"b\":4},{\"b\":5,\"a\":6}]",
        // Shapes: merged arrays, and mixed ones that must stay cells.
        "[[1,2],[3,4]]", "[[[1,2],[3,4]],[[5,6],[7,8]]]", "[[1,null],[NaN,2]]", "[[1,2],[true,false]]", "[1,\"a\"]",
        "[[1,2],[3]]", "[[1],[[2]]]", "[[true],[1]]", "[[],[]]", "[[]]", "[]", "{}", "[{}]", "[{},{}]", "[[\"a\"],[1]]",
        "[[\"a\",\"b\"],[\"c\",\"d\"]]", "[{\"a\":1},{\"a\":\"x\"}]", "[{\"a\":1},{\"b\":1}]", "[{\"a\":1},[1]]",
        "[null,true]", "[true,false,true]", "[[true,false],[false,true]]", "[[{\"a\":1}],[{\"a\":2}]]",
        "[{\"a\":1,\"b\":2},{\"a\":3}]", "[null]", "[null,null]", "[[null]]",
        // Syntax: white space, trailing text, commas, leading zeros, comments, a byte-order mark.
        " \t\r\n[ 1 , 2 ]\n", "[1,]", "[,1]", "{\"a\":1,}", "{\"a\" 1}", "{1:2}", "01", "-", "1.", ".5", "+1", "1e", "0x10",
        "[1] x", "1 2", "", " ", "tru", "truex", "[true false]", "/* c */ 1", "\xef\xbb\xbf[1]", "[1]]", "{\"a\":1}}",
    };
    for (const char* text : texts) expect_same(text);
}

TEST(JsonReader, NestingBound) {
    for (std::size_t depth : {json_max_depth - 1, json_max_depth, json_max_depth + 1}) {
        expect_same(std::string(depth, '[') + "1" + std::string(depth, ']'));
        std::string objects;
        for (std::size_t k = 0; k < depth; ++k) objects += "{\"a\":";
        expect_same(objects + "[1]" + std::string(depth, '}'));
    }
    // Far deeper than any stack: refused before it costs more than the bound.
    std::shared_ptr<za_obj> v;
    EXPECT_FALSE(read_json_value(std::string(1000000, '['), v));
    EXPECT_FALSE(v);
}

// Random documents: nested arrays and objects of numbers in several spellings, literals and
// strings with escapes, in random white space; often uniform enough to merge.
class random_document {
public:
    explicit random_document(unsigned seed) : rng_(seed) {}

    std::string make() {
        std::string out;
        value(out, 0);
        return out;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    void space(std::string& out) {
        static const char* spaces[] = {"", "", "", " ", "\n", "\t ", "\r\n"};
        out += spaces[pick(7)];
    }

    void number(std::string& out) {
        static const char* fixed[] = {"0", "-0", "1", "-1", "0.5", "1e308", "1e-320", "2.5e-324", "9007199254740993",
                                      "-9223372036854775809", "18446744073709551616", "1.7976931348623157e308",
                                      "NaN", "Infinity", "-Inf", "null", "123456789012345678901234567890"};
        if (pick(3) == 0) {
            out += fixed[pick(17)];
            return;
        }
        char buf[64];
        const double x = std::uniform_real_distribution<double>(-1e6, 1e6)(rng_);
        switch (pick(4)) {
            case 0: std::snprintf(buf, sizeof buf, "%d", static_cast<int>(x)); break;
            case 1: std::snprintf(buf, sizeof buf, "%.17g", x); break;
            case 2: std::snprintf(buf, sizeof buf, "%.3e", x * 1e-200); break;
            default: std::snprintf(buf, sizeof buf, "%.6f", x);
        }
        out += buf;
    }

    void string(std::string& out) {
        static const char* parts[] = {"a", "b", "x y", "\\n", "\\\"", "\\u00e9", "\\ud83d\\ude00", "\xe4\xb8\xad",
                                      "\\u0000", "\\/", "_", "1", "NaN", "-"};
        out += '"';
        for (int k = pick(4); k > 0; --k) out += parts[pick(14)];
        out += '"';
    }

    void value(std::string& out, int depth) {
        const int kind = depth > 4 ? pick(3) : pick(6);
        if (kind == 0) return number(out);
        if (kind == 1) return string(out);
        if (kind == 2) {
            out += pick(2) ? "true" : "false";
            return;
        }
        const int n = pick(4);
        if (kind == 3 || kind == 4) {
            // Arrays whose elements share one form, so that some merge into arrays or records.
            out += '[';
            const unsigned seed = static_cast<unsigned>(rng_());
            for (int i = 0; i < n; ++i) {
                if (i) out += ',';
                space(out);
                if (kind == 4) {
                    random_document same(seed);
                    same.value(out, depth + 1);
                } else {
                    value(out, depth + 1);
                }
                space(out);
            }
            out += ']';
            return;
        }
        out += '{';
        for (int i = 0; i < n; ++i) {
            if (i) out += ',';
            space(out);
            string(out);
            out += ':';
            space(out);
            value(out, depth + 1);
        }
        out += '}';
    }

    std::mt19937 rng_;
};

TEST(JsonReader, RandomDocuments) {
    random_document docs(20261229);
    for (int k = 0; k < 4000; ++k) {
        std::string text = docs.make();
        expect_same(text);
        // And a leading space, so that the literal pass takes a special literal at the start.
        expect_same(" " + text + " ");
    }
}

}  // namespace
