// The network byte codec (values to bytes in a byte order and back), the address classifier,
// the receive queue and the host resolver.
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>

#include "fs_support.hpp"
#include "net/byte_codec.hpp"
#include "net/event_loop.hpp"
#include "net/socket_address.hpp"

namespace {

using namespace fs_test;
using namespace zelv;
using zelv::fs::big_endian;
using zelv::fs::little_endian;

// Iterating as unsigned char keeps the shift and the digit index from going negative for bytes of
// 0x80 and above. Spaces go only between bytes, so an empty payload gives an empty text.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The bytes written for data (as an optional datatype names them), or the message raised.
std::string sent(const value& data, const char* datatype, int order) {
    try {
        // A null datatype becomes a null pointer, which leaves the choice to the type of the data.
        // The value is held in a local so that the raw pointer stays valid during the call.
        const value type = datatype ? chars(datatype) : nullptr;
        const za_type target = fs::writeTypeCode(*data, type.get());
        return hex(fs::encodePayload(data, target, order));
    } catch (const std::exception& e) {
        // Messages come back through the same string as the bytes, so one table can hold successes
        // and refusals.
        return e.what();
    }
}

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// Each row goes through both steps of sending: writeTypeCode settles the target type, then
// encodePayload converts the elements and lays out their bytes. Either step may refuse the row.
TEST(NetCodec, Encoding) {
    struct Case {
        const char* what;
        value data;
        const char* datatype;
        int order;
        const char* bytes;
    };
    // 258 is 0x0102, so int16 gives 02 01 little endian and 01 02 big endian, and int8 stops at
    // 127, or 7F. Fractions are cut toward zero before the bytes are made: -2.7 becomes -2, or FE.
    // Infinity and 1e300 become the largest finite value of the target, 7F EF FF... for double and
    // 7F 7F FF FF for single. 2^53 + 1 has no exact double and lies halfway between two, so it
    // rounds to the even one, 2^53.
    const Case cases[] = {
        {"double to int8", mat<double>(1, 3, {1, -2, 3}), "int8", little_endian, "01 FE 03"},
        {"negative to uint8 saturates", mat<double>(1, 3, {1, -2, 3}), "uint8", little_endian, "01 00 03"},
        {"int16 little", scalar<short>(258), "int16", little_endian, "02 01"},
        {"int16 big", scalar<short>(258), "int16", big_endian, "01 02"},
        {"int16 to int8 saturates", scalar<short>(258), "int8", little_endian, "7F"},
        {"own type when none named", scalar<unsigned short>(1), nullptr, big_endian, "00 01"},
        {"double bits little", num(1.5), "double", little_endian, "00 00 00 00 00 00 F8 3F"},
        {"double bits big", num(1.5), "double", big_endian, "3F F8 00 00 00 00 00 00"},
        {"sign kept in single", num(-1.5), "single", little_endian, "00 00 C0 BF"},
        {"unsigned compared by value", scalar<unsigned int>(100), "int8", little_endian, "64"},
        {"uint64 300 to int8", scalar<unsigned long>(300), "int8", little_endian, "7F"},
        {"uint64 2^63 to int64", scalar<unsigned long>(1UL << 63), "int64", big_endian, "7F FF FF FF FF FF FF FF"},
        {"one above int32 max", num(2147483648.0), "int32", little_endian, "FF FF FF 7F"},
        {"truncation toward zero", mat<double>(1, 2, {2.7, -2.7}), "int8", little_endian, "02 FE"},
        {"-0.5 to uint8", num(-0.5), "uint8", little_endian, "00"},
        {"NaN to an integer", num(nan), "int32", little_endian, "00 00 00 00"},
        {"infinities to integers", mat<double>(1, 2, {inf, -inf}), "int16", little_endian, "FF 7F 00 80"},
        {"double infinity stays finite", num(inf), "double", big_endian, "7F EF FF FF FF FF FF FF"},
        {"double beyond single range", num(1e300), "single", big_endian, "7F 7F FF FF"},
        {"int64 to double rounds to nearest", scalar<long>((1L << 53) + 1), "double", big_endian,
         "43 40 00 00 00 00 00 00"},
        {"column in storage order", mat<signed char>(3, 1, {1, 2, 3}), nullptr, little_endian, "01 02 03"},
        {"text ignores the datatype", chars("AB"), "uint16", big_endian, "41 42"},
        {"string scalar", str("hi"), nullptr, little_endian, "68 69"},
        {"char row with a NUL", bytes(std::string("a\0b", 3)), nullptr, little_endian, "61 00 62"},
        {"empty row sends nothing", empty_double(1, 0), "int32", little_endian, ""},
        {"numeric as char", num(65), "char", little_endian,
         "data 参数必须与 'uint8', 'int8', 'uint16', 'int16', 'uint32', 'int32', 'uint64', 'int64', 'single', "
         "'double', 'char', 'string' 中的某个值相匹配。"},
        {"0x0 is no vector", empty_double(0, 0), "uint8", little_endian, "data 必须为 1×n 或 n×1 数组。"},
        {"matrix is no vector", mat<double>(2, 2, {1, 2, 3, 4}), nullptr, little_endian, "data 必须为 1×n 或 n×1 数组。"},
        {"logical is not sent", logical(true), nullptr, little_endian,
         "data 数据类型必须为 'uint8', 'int8', 'uint16', 'int16', 'uint32', 'int32', 'uint64', 'int64', 'single', "
         "'double', 'char', 'string' 的其中一个。"},
        {"datatype case matters", num(1), "UINT8", little_endian,
         "datatype 参数必须与 'uint8', 'int8', 'uint16', 'int16', 'uint32', 'int32', 'uint64', 'int64', 'single', "
         "'double', 'char', 'string' 中的某个值相匹配。"},
    };
    // The description is printed on a mismatch, since many rows share a datatype and an order.
    for (const Case& c : cases) EXPECT_EQ(sent(c.data, c.datatype, c.order), c.bytes) << c.what;
}

// A number in place of the datatype name is refused on both sides, but each side has its own
// message. Only invalid_argument is caught, so an exception of another type fails the test as
// well.
TEST(NetCodec, DatatypeThatIsNotText) {
    try {
        fs::writeTypeCode(*num(1), num(5).get());
        // Reached only when nothing was thrown; without it a call that accepts the number would
        // pass unnoticed.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "datatype 参数必须为字符向量或字符串类型。");
    }
    try {
        fs::readTypeCode(num(5).get());
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "第三个参数 datatype 类型必须为字符向量或字符串。");
    }
}

// Runs the receiving side: readTypeCode turns the name into a code, decodeReceived builds the
// value, and the value is written out as one line that also shows its class and size.
TEST(NetCodec, Decoding) {
    struct Case {
        const char* datatype;
        std::string bytes;
        int order;
        const char* shown;  // class, size and elements, or the message raised
    };
    // The bytes 01 00 02 00 read as 1 and 2 in little endian order and as 256 and 512 in big
    // endian order. Texts with NUL bytes need an explicit length, or the string would end at the
    // first one. Empty input still has a shape that depends on the type: 0x0 for double, 1x0 for
    // char, 1x1 for string. Three bytes are no whole number of uint16 elements, so they are
    // refused.
    const Case cases[] = {
        {"uint16", std::string("\x01\x00\x02\x00", 4), little_endian, "uint16 1x2: 1 2"},
        {"uint16", std::string("\x01\x00\x02\x00", 4), big_endian, "uint16 1x2: 256 512"},
        {"int8", "\xFE", big_endian, "int8 1x1: -2"},
        {"double", std::string("\x3F\xF8\0\0\0\0\0\0", 8), big_endian, "double 1x1: 1.5"},
        {"double", "", little_endian, "double 0x0:"},
        {"char", "", little_endian, "char 1x0:"},
        {"char", "Hi", little_endian, "char 1x2: Hi"},
        {"string", "", little_endian, "string 1x1:"},
        {"uint16", "abc", little_endian, "接收数据失败：编码字符串的大小不是指定解码数据类型整数倍大小。"},
        {"UINT8", "a", little_endian,
         "第三个参数 datatype 的值必须为 \"uint8\", \"int8\", \"uint16\", \"int16\", \"uint32\", \"int32\", \"uint64\", "
         "\"int64\", \"single\", \"double\", \"char\", \"string\" 其中之一。"},
    };
    for (const Case& c : cases) {
        std::string shown;
        try {
            // The name's value is a temporary that lives until the end of this statement, which
            // covers the call that reads it.
            const fs::ReadType type = fs::readTypeCode(chars(c.datatype).get());
            std::shared_ptr<za_obj> out;
            fs::decodeReceived(c.bytes, type.code, c.order, out);
            // The common matrix base gives the dimensions, so the shape needs no switch over
            // element types.
            const auto& m = *static_cast<const matrix_base*>(out->payload_ptr().get());
            shown = std::string(type_str(out->type())) + " " + std::to_string(m.rows()) + "x" + std::to_string(m.cols()) + ":";
            if (out->type() == ZA_CHAR || out->type() == ZA_STRING) {
                // No blank is added for empty text, which is why the expected lines end at the
                // colon.
                if (!out->as_string().empty()) shown += " " + out->as_string();
            } else {
                // Converting to double first lets one loop print every numeric class. The stream's
                // default precision is six significant digits, so expected values in the table
                // have to be short.
                auto d = internal::matrix_numeric_cast(out, ZA_DOUBLE);
                const auto& v = d->payload<matrix<double>>();
                for (long k = 0; k < v.size(); ++k) {
                    std::ostringstream s;
                    s << v[k];
                    shown += " " + s.str();
                }
            }
        } catch (const std::exception& e) {
            shown = e.what();
        }
        // The input is shown in hex because it may hold NUL or unprintable bytes.
        EXPECT_EQ(shown, c.shown) << c.datatype << " " << hex(c.bytes);
    }
}

TEST(NetAddress, Classification) {
    struct Case {
        const char* text;
        internal::ProtocolType kind;
    };
    const Case cases[] = {
        {"192.168.0.1", internal::ipv4}, {"0.0.0.0", internal::ipv4},       {"192.168.01.1", internal::neither},
        {"256.1.1.1", internal::neither}, {"1.2.3", internal::neither},      {"::1", internal::ipv6},
        {"fe80::1", internal::ipv6},      {"::ffff:10.0.0.1", internal::ipv6}, {"::", internal::neither},
        {"", internal::neither},          {"localhost", internal::neither},
    };
    for (const Case& c : cases) EXPECT_EQ(internal::classify_host_address(c.text), c.kind) << c.text;
    // A long text is no address, and no stack is spent finding that out.
    EXPECT_EQ(internal::classify_host_address(std::string(1 << 20, '1')), internal::neither);
}

// The queue holds 3 + 0 + 5 = 8 bytes. Taking 4 crosses from the first piece into the second, and
// "efgh" stays behind.
TEST(NetAddress, ByteQueueTakesFromTheFront) {
    fs::byte_queue q;
    q.append("abc", 3);
    q.append("", 0);
    q.append("defgh", 5);
    EXPECT_EQ(fs::takeFromByteQueue(q, 0), "");
    EXPECT_EQ(q.size(), 8u);
    EXPECT_EQ(fs::takeFromByteQueue(q, 4), "abcd");
    EXPECT_EQ(q.contents(), "efgh");
    // Asking for more than is held gives what is there instead of failing.
    EXPECT_EQ(fs::takeFromByteQueue(q, 100), "efgh");
    EXPECT_TRUE(q.empty());
    // Appending after the queue ran empty checks that no position from the earlier takes is left
    // over.
    q.append("xy", 2);
    EXPECT_EQ(fs::takeFromByteQueue(q, 2), "xy");
}

TEST(NetAddress, ByteQueueKeepsTakenBlocksInOrderWithCopies) {
    // Blocks taken whole (only their first n bytes count) between copied pieces.
    const auto block = [](const std::string& bytes, std::size_t room) {
        // room must be at least the size of bytes, or the copy would overrun. The '#' filler
        // behind the data would show up in contents() if the queue read past the given count.
        std::unique_ptr<char[]> b(new char[room]);
        std::memset(b.get(), '#', room);
        std::memcpy(b.get(), bytes.data(), bytes.size());
        return b;
    };
    fs::byte_queue q;
    q.append("ab", 2);
    q.adopt(block("cdef", 64), 4);
    // A block that counts no bytes must change neither the size nor the order: 2 + 4 + 0 + 1 + 3 =
    // 10.
    q.adopt(block("", 8), 0);
    q.append("g", 1);
    q.adopt(block("hij", 3), 3);
    EXPECT_EQ(q.size(), 10u);
    EXPECT_EQ(q.contents(), "abcdefghij");
    char out[5];
    // Three bytes take all of "ab" and one byte of the adopted block, so that block stays in the
    // queue partly used. No terminator is relied on, hence the explicit length in the check below.
    fs::takeFromByteQueueInto(q, 3, out);
    EXPECT_EQ(std::string(out, 3), "abc");
    EXPECT_EQ(q.contents(), "defghij");
    // This take crosses three pieces: "def" from the first block, the copied "g", and "h" from the
    // last block.
    EXPECT_EQ(fs::takeFromByteQueue(q, 5), "defgh");
    EXPECT_EQ(fs::takeFromByteQueue(q, 100), "ij");
    EXPECT_TRUE(q.empty());
}

// Each lookup is started through the event loop, and its callback copies the answer into locals
// that are checked once the call has returned.
TEST(NetAddress, ResolverReportsTheFirstAddressOrNothing) {
    using namespace std::chrono_literals;
    net::event_loop loop("初始化失败", nullptr, nullptr);
    struct Case {
        const char* host;
        const char* service;
        const char* address;
        std::uint16_t port;
        internal::ProtocolType kind;
    };
    // Numeric hosts and a service name that no services file knows: nothing leaves the machine.
    const Case cases[] = {
        {"127.0.0.1", "7000", "127.0.0.1", 7000, internal::ipv4},
        {"::1", "80", "::1", 80, internal::ipv6},
        {"127.0.0.1", "no-such-service-zv", "", 0, internal::neither},
    };
    for (const Case& c : cases) {
        // No row expects this address or port, so a callback that never stored its answer cannot
        // pass.
        std::string address = "unset";
        std::uint16_t port = 1;
        internal::ProtocolType kind = internal::ipv4;
        // The 10 seconds bound the wait, so a lookup that never reports fails the test instead of
        // hanging it.
        const auto r = loop.call([&](const net::reporter& report) {
            internal::HostResolver resolver(loop.uv());
            // The reporter is copied into the callback, since the parameter is only a reference
            // and the answer may come after this function has returned. The results are stored
            // before report(), which ends the wait.
            resolver.setCallback([&, report](const std::string& a, std::uint16_t p, internal::ProtocolType k) {
                address = a;
                port = p;
                kind = k;
                report();
            });
            // A negative result means the lookup did not start, so the error is reported here at
            // once instead of waiting for a callback.
            if (resolver.resolve(c.host, c.service) < 0) report("not started");
        }, 10s);
        // Has to stop the test on failure, because the next line reads through r.
        ASSERT_TRUE(r.has_value()) << c.host;
        // An unknown service is not an error at this level: the callback still runs, with an empty
        // address, port 0 and neither.
        EXPECT_EQ(r->error, "") << c.host;
        EXPECT_EQ(address, c.address) << c.host << " " << c.service;
        EXPECT_EQ(port, c.port) << c.host;
        EXPECT_EQ(kind, c.kind) << c.host;
    }
}

}  // namespace
