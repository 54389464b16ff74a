// udpport and its kin: UDP connections named by their struct or their "host:port" text.
#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "byte_codec.hpp"
#include "net_builtins.hpp"
#include "socket_address.hpp"
#include "stream_state.hpp"
#include "udp_port.hpp"

namespace zelv::fs {

namespace {

constexpr const char* no_connection = "该连接不存在。";

// The datatype names of reads and writes; a name's position is its index below.
const std::vector<std::string> udp_data_type_names = {"int8",   "int16",  "int32",  "int64",  "uint8", "uint16",
                                                      "uint32", "uint64", "double", "single", "char",  "string"};
// Runs in step with udp_data_type_names and udp_type_widths: one index picks the name, the code
// and the element size, so a new datatype needs an entry at the same position in each of the
// three.
constexpr za_type udp_type_codes[] = {ZA_INT8,   ZA_INT16,  ZA_INT32,  ZA_INT64,  ZA_UINT8, ZA_UINT16,
                                      ZA_UINT32, ZA_UINT64, ZA_DOUBLE, ZA_SINGLE, ZA_CHAR,  ZA_STRING};
// Bytes per element. char and string count as one byte, so a payload of whatever length splits
// into them.
constexpr std::size_t udp_type_widths[] = {1, 2, 4, 8, 1, 2, 4, 8, 8, 4, 1, 1};
// Position 4 is uint8, used by udpread and udpwrite when the datatype argument is left out.
constexpr int default_data_type = 4;

int data_type_index(const std::shared_ptr<const za_obj>& arg) {
    internal::StringArgParser parser;
    parser.add_option("type", udp_data_type_names);
    return parser.parse({arg}, 0).at("type");
}

// Callers use the result without a null check, so arg_error must not return here. The shared
// pointer they get keeps the connection object alive while they work on it.
std::shared_ptr<UdpConnection> connection_of(const std::string& id) {
    auto conn = UdpportLoop::instance().getConnection(id);
    if (!conn) arg_error(no_connection);
    return conn;
}

// The 0×0 double that udpread answers with when nothing was received.
std::shared_ptr<za_obj> empty_double() {
    return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), new matrix<double>(0, 0));
}

// The payload of one record as the datatype's row; the length message when it does not split
// into whole elements.
void record_value(const std::string& bytes, int index, int order, bool datagram, std::shared_ptr<za_obj>& out) {
    const za_type code = udp_type_codes[index];
    const std::size_t width = udp_type_widths[index];
    // One-byte types skip the test. For int32, 10 bytes leave 10 % 4 = 2 over and raise the error,
    // naming the type and its 8 * 4 = 32 bits; 12 bytes pass as three elements.
    if (width > 1 && bytes.size() % width != 0)
        throw std::invalid_argument(net::format_message(
            datagram ? "无法将接收数据从 uint8（8 位）转换为 %1$s（%2$d 位）。"
                     : "无法将接收数据从 uint8（8 位） 转换为 %1$s（%2$d 位）。",
            type_str(code), static_cast<int>(8 * width)));
    decodeReceived(bytes, code, order, out);
}

// In byte mode only the first record is converted, so the list must not be empty; udpread returns
// before this call when it is. In datagram mode the result is a 1×n struct array with one element
// per datagram, in the order they were read.
std::shared_ptr<za_obj> read_result(const std::vector<ReceivedDatagram>& records, int index, int order,
                                    bool datagram) {
    if (!datagram) {
        std::shared_ptr<za_obj> value;
        record_value(records.front().data, index, order, false, value);
        return value;
    }
    const long n = static_cast<long>(records.size());
    auto* s = new structure(1, n);
    // The struct goes into its za_obj before the loop, where record_value can throw; s stays only
    // as the way to fill it.
    auto value = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
    // These table pointers are used after further fields were created, so adding a field must not
    // move the tables made before it.
    structure::field_table* data = s->create_field_table("Data");
    structure::field_table* address = s->create_field_table("SenderAddress");
    structure::field_table* port = s->create_field_table("SenderPort");
    for (long k = 0; k < n; ++k) {
        const ReceivedDatagram& r = records[static_cast<std::size_t>(k)];
        std::shared_ptr<za_obj> payload;
        // A single datagram whose length does not fit the datatype throws out of the loop, and the
        // whole read then fails without returning the others.
        record_value(r.data, index, order, true, payload);
        (*data)[k] = std::move(payload);
        (*address)[k] = std::make_shared<za_obj>(r.senderAddress);
        (*port)[k] = std::make_shared<za_obj>(static_cast<unsigned short>(r.senderPort));
    }
    return value;
}

// The bytes a write sends for data converted to the datatype.
std::string udp_payload(std::shared_ptr<const za_obj> data, int index, int order) {
    // A string scalar is turned into its bytes first, so that from here on it takes the same path
    // as char data.
    if (data->type() == ZA_STRING) data = char_bytes(data->as_string());
    const za_type code = udp_type_codes[index];
    // The cast and the switch below work on numeric and char matrices only, so string is packed as
    // char.
    const za_type target = code == ZA_STRING ? ZA_CHAR : code;
    const std::shared_ptr<const za_obj> converted = internal::matrix_numeric_cast(data, target);
    std::string out;
    // The list macro expands to one case per numeric datatype, and char lands in default. A
    // numeric type missing from that list would also land there and be read as a char matrix, so
    // the list has to cover the numeric entries of udp_type_codes.
    switch (target) {
#define ZV_UDP_PACK(NAME, WRITE, READ, ELEM) \
    case READ: appendElements(converted->payload<matrix<ELEM>>(), order, out); break;
        ZV_NET_NUMERIC_DATATYPES(ZV_UDP_PACK)
#undef ZV_UDP_PACK
        default:
            appendElements(converted->payload<matrix<char>>(), order, out);
    }
    return out;
}

void check_write_data(const std::shared_ptr<const za_obj>& data) {
    const za_type t = data->type();
    // The range test relies on the integer and floating-point codes lying together in za_type,
    // from ZA_INT8 to ZA_SINGLE.
    if (!((t >= ZA_INT8 && t <= ZA_SINGLE) || t == ZA_CHAR || t == ZA_STRING))
        arg_error("第 2 个输入必须为非复数值满数组, 应为以下类型之一: double, single, uint8, uint16, uint32, uint64, "
                  "int8, int16, int32, int64, string, char");
    const std::vector<long> dims = internal::getDimVec(data);
    long n = 1;
    for (long d : dims) n *= d;
    // Tested before the shape, so that a 0×0 input is reported as empty and not as a wrong shape.
    if (n == 0) arg_error("第 2 个输入, data 应为非空。");
    if (t == ZA_STRING && n != 1) arg_error("第 2 个输入字符串时必须为标量。");
    // 1×5 and 5×1 pass; 2×3 fails, and so does 1×1×4 because it has three dimensions.
    if (dims.size() != 2 || (dims[0] != 1 && dims[1] != 1)) arg_error("第 2 个输入 data 必须为 1×n 或 n×1 数组。");
}

}  // namespace

void builtin_udpport(inputs_t& in, outputs_t& out) {
    if (out.size() > 1) core_arg_error("输出参数过多。");
    constexpr const char* first_input =
        "第 1 个输入应与以下值之一匹配: 'byte', 'datagram', 'IPV4', 'IPV6', 'LocalHost', 'LocalPort', 'Timeout', "
        "'ByteOrder', 'OutputDatagramSize', 'EnablePortSharing'";
    std::string mode = "byte";
    std::string version = "IPV4";
    // Without a destination in the arguments, mode and version keep these defaults. start is the
    // index of the first name-value argument: ("datagram", "IPV4", "LocalPort", 5000) gives 2,
    // ("IPV4", "LocalPort", 5000) gives 1 and ("LocalPort", 5000) gives 0.
    long start = 0;
    const auto is_version = [](const std::string& s) { return s == "IPV4" || s == "IPV6"; };
    if (!in.empty()) {
        if (!is_text_arg(*in[0])) arg_error(first_input);
        const std::string first = in[0]->as_string();
        if (first == "byte" || first == "datagram") {
            mode = first;
            start = 1;
            if (in.size() > 1) {
                if (!is_text_arg(*in[1])) arg_error(first_input);
                const std::string second = in[1]->as_string();
                // Other text in second place is not an error yet: start stays 1 and the parser
                // takes it as an option name.
                if (is_version(second)) {
                    version = second;
                    start = 2;
                }
            }
        } else if (is_version(first)) {
            version = first;
            start = 1;
        }
    }
    if (version == "IPV6") arg_error("暂不支持创建 IPV6 版本的 UDP 连接。");
    internal::NameValueParser parser;
    parser.add_string_option("LocalHost", "0.0.0.0");
    parser.add_string_opt_option("ByteOrder", {"little-endian", "big-endian"});
    parser.add_integer_option("LocalPort", 0);
    parser.add_double_option("Timeout", 10);
    parser.add_integer_option("OutputDatagramSize", 512);
    parser.add_logical_option("EnablePortSharing", false);
    parser.add_string_option("Tag", "");
    // Each std::get below must name the type its option was added with, or it throws.
    const auto options = parser.parse(in, start);
    const std::string host = std::get<std::string>(options.at("LocalHost"));
    // The parsed value is the position in the list given to add_string_opt_option, so reordering
    // that list would swap the byte orders.
    const int order = std::get<int>(options.at("ByteOrder")) == 1 ? big_endian : little_endian;
    const int port = std::get<int>(options.at("LocalPort"));
    const double timeout = std::get<double>(options.at("Timeout"));
    const int datagram_size = std::get<int>(options.at("OutputDatagramSize"));
    const internal::ProtocolType kind = internal::classify_host_address(host);
    if (kind != internal::ipv4)
        throw std::invalid_argument(net::format_message("无法绑定到 IP 地址: %s，请确保 IP 地址有效。", host.c_str()));
    if (std::get<bool>(options.at("EnablePortSharing"))) arg_error("暂不支持端口共享。");
    // The cast turns a negative port into a large number (-1 becomes 4294967295), so one
    // comparison checks both ends; 0 and 65535 pass.
    if (static_cast<unsigned>(port) > 65535u) arg_error("指定端口号无效。");
    // Accepts 1 to 65507: 65507 - 1 is just 65506, while 0 wraps round to the largest unsigned
    // value and fails. udpwrite needs a size of at least 1 to split a payload.
    if (static_cast<unsigned>(datagram_size) - 1u > 65506u) arg_error("指定写入数据报最大值无效。");
    // Written as a negation so that NaN is refused too; timeout <= 0 would let it through.
    if (!(timeout > 0)) arg_error("'Timeout' 应为正值。");
    // Waits are counted in microseconds from now; an endless time-out is some years.
    constexpr double longest = 1e14;
    // The limit is applied before the cast, since converting an infinite or too large double to
    // long is undefined. A time-out of 2.5 becomes 2500000.
    const long micros = static_cast<long>(std::min(timeout * 1e6, longest));
    auto conn = UdpportLoop::instance().addConnection(host, static_cast<unsigned short>(port), micros,
                                                      mode == "datagram" ? udp_datagram : udp_byte, datagram_size,
                                                      false, order, std::get<std::string>(options.at("Tag")));
    out[0] = udpport_struct(conn);
}

void builtin_udpportfind(inputs_t&, outputs_t& out) {
    if (out.size() > 1) core_arg_error("输出参数过多。");
    out[0] = udpport_struct_array(UdpportLoop::instance().getConnections());
}

void builtin_udpport_clear(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    if (out.size() > 1) core_arg_error("输出参数过多。");
    const std::string id = udp_connection_id(*in[0]);
    UdpportLoop& loop = UdpportLoop::instance();
    // Looked up first so that an unknown id is reported to the caller.
    if (!loop.getConnection(id)) arg_error(no_connection);
    loop.releaseConnection(id);
}

void builtin_udpread(inputs_t& in, outputs_t& out) {
    check_inputs(in, 2, 3);
    check_outputs(out, 1);
    const std::string id = udp_connection_id(*in[0]);
    const std::optional<long> count = in[1]->try_as_int();
    if (!count) arg_error("count 应为整数值。");
    if (*count <= 0) arg_error("count 应为正值。");
    const int index = in.size() == 3 ? data_type_index(in[2]) : default_data_type;
    const auto conn = connection_of(id);
    // The type decides what count means: datagrams for a datagram connection, elements of the
    // datatype for a byte one.
    const bool datagram = conn->getType() == udp_datagram;
    const int order = conn->getByteOrder();
    unsigned long amount = static_cast<unsigned long>(*count);
    if (!datagram) {
        // Byte connections are read by the byte, so 10 doubles ask for 10 * 8 = 80.
        const unsigned long width = udp_type_widths[index];
        // More than can ever be queued: the read waits its time-out and takes everything.
        amount = amount > (~0UL) / width ? ~0UL : amount * width;
    }
    const std::vector<ReceivedDatagram> records = conn->read(amount);
    // A lone empty datagram gives the same empty double as no data at all; an empty one among
    // several still gets its struct element.
    if (records.empty() || (records.size() == 1 && records.front().data.empty())) {
        out[0] = empty_double();
        return;
    }
    out[0] = read_result(records, index, order, datagram);
}

void builtin_udpwrite(inputs_t& in, outputs_t& out) {
    check_inputs(in, 2, 5);
    check_outputs(out, 1);
    if (!is_no_result(out[0])) arg_error("输出参数太多。");
    const std::string id = udp_connection_id(*in[0]);
    check_write_data(in[1]);
    const std::size_t n = in.size();
    // The argument count tells the forms apart: 3 and 5 carry a datatype in third place, while
    // with 4 the third argument is already the address.
    const int index = n == 3 || n == 5 ? data_type_index(in[2]) : default_data_type;
    std::string address;
    unsigned short port = 0;
    if (n >= 4) {
        // Address and port are the last two arguments, with or without a datatype before them.
        const za_obj& a = *in[n - 2];
        if (!is_text_arg(a)) arg_error("请输入有效传输目的地址 IP。");
        address = a.as_string();
        if (internal::classify_host_address(address) == internal::neither)
            arg_error("无法写入指定的 IP 地址和端口。请确保指定的目标 IP 地址合法。");
        const std::optional<long> p = in[n - 1]->try_as_int();
        // A negative port becomes a huge unsigned long and fails the same test as one above 65535.
        if (!p || static_cast<unsigned long>(*p) > 65535ul) arg_error("请输入有效传输目的端口 PORT。");
        port = static_cast<unsigned short>(*p);
    }
    const auto conn = connection_of(id);
    const std::string payload = udp_payload(in[1], index, conn->getByteOrder());
    UdpportLoop& loop = UdpportLoop::instance();
    const std::size_t size = static_cast<std::size_t>(conn->getOutputDatagramSize());
    // A byte connection hands over its payload in one call whatever its length; the datagram size
    // limits datagram connections only.
    if (conn->getType() == udp_byte || payload.size() <= size) {
        loop.sendToLoop(conn, payload, address, port);
        return;
    }
    // With a size of 512, 1200 bytes go out as 512, 512 and 176. The cut is made by bytes, so an
    // element can straddle two datagrams when the size is not a multiple of its width.
    for (std::size_t at = 0; at < payload.size(); at += size)
        loop.sendToLoop(conn, payload.substr(at, size), address, port);
}

void builtin_udpNumAvailable(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    check_outputs(out, 1);
    // The temporary shared pointer lasts until the end of the statement, so the connection object
    // outlives the call on it.
    out[0] = std::make_shared<za_obj>(connection_of(udp_connection_id(*in[0]))->getNumAvailable());
}

void builtin_udpNumWritten(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    check_outputs(out, 1);
    out[0] = std::make_shared<za_obj>(connection_of(udp_connection_id(*in[0]))->getNumWritten());
}

}  // namespace zelv::fs
