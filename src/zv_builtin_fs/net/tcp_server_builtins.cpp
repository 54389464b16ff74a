// tcpserver and its kin: servers named by their struct or their key text.
#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "byte_codec.hpp"
#include "net_builtins.hpp"
#include "socket_address.hpp"
#include "tcp_server_pool.hpp"

namespace zelv::fs {

namespace {

constexpr const char* server_argument = "TCP/IP 服务器对象必须为 TCP/IP 服务器结构体或 TCP/IP 服务器标识字符串。";
constexpr const char* read_count = "第二个参数 count 必须为正整数。";

const std::vector<const char*> server_fields = {"ServerAddress",     "ServerPort",      "Connected",
                                                "ClientAddress",     "ClientPort",      "NumBytesAvailable",
                                                "NumBytesWritten",   "Tag",             "Timeout"};

// The fields of a server; ClientPort is the empty double array without a client when
// empty_port is set (the single struct), the port 0 otherwise (the list).
std::vector<za_obj> server_values(const TCPServer& s, bool empty_port) {
    const TCPServer::client_info client = s.client();
    za_obj port = client.address.empty() && empty_port ? za_obj(static_cast<int>(ZA_DOUBLE), new matrix<double>(0, 0))
                                                       : za_obj(static_cast<unsigned short>(client.port));
    return {za_obj(s.address),
            za_obj(static_cast<unsigned short>(s.port)),
            za_obj(client.connected),
            za_obj(client.address),
            std::move(port),
            za_obj(static_cast<long>(s.bytesAvailable())),
            za_obj(static_cast<long>(s.bytesWritten())),
            za_obj(s.tag),
            za_obj(s.timeout)};
}

std::shared_ptr<za_obj> serverStruct(const TCPServer& s) {
    std::vector<za_obj> values = server_values(s, true);
    std::vector<field_value> fields;
    for (std::size_t k = 0; k < values.size(); ++k) fields.push_back({server_fields[k], std::move(values[k])});
    return struct_of(std::move(fields));
}

std::string serverKeyFromValue(const za_obj& value) {
    if (value.type() == ZA_STRUCT) {
        if (auto tag = first_field(value, "Tag"); tag && is_text_arg(*tag) && !tag->as_string().empty())
            return tag->as_string();
        auto address = first_field(value, "ServerAddress");
        auto port = first_field(value, "ServerPort");
        if (!address || !port || !is_text_arg(*address)) arg_error(server_argument);
        return address->as_string() + ":" + std::to_string(port_argument(*port));
    }
    if (is_text_arg(value)) return value.as_string();
    arg_error(server_argument);
}

std::shared_ptr<TCPServer> server_of(const za_obj& value) {
    return TCPServerPool::getInstance().getServer(serverKeyFromValue(value));
}

}  // namespace

void builtin_tcpserver(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    check_outputs(out, 1);
    std::string address;
    int port = 0;
    long options_from = 1;
    if (in[0]->try_as_int()) {
        port = port_argument(*in[0]);
    } else {
        if (!is_text_arg(*in[0])) arg_error("网络地址必须为字符串或字符向量。");
        address = in[0]->as_string();
        if (!address.empty() && internal::classify_host_address(address) == internal::neither)
            arg_error("服务器 IP 地址只能是 IPV4 地址 或 IPV6 地址。");
        if (in.size() < 2) core_arg_error("输入参数过少。");
        port = port_argument(*in[1]);
        options_from = 2;
    }
    if (address.empty()) address = "::";
    internal::NameValueParser parser;
    parser.add_double_option("Timeout", 10);
    parser.add_string_option("ByteOrder", "little-endian");
    parser.add_string_option("Tag", "");
    parser.add_generic_object_option("ConnectionChangedFcn", nullptr);
    const auto options = parser.parse(in, options_from);
    double timeout = std::get<double>(options.at("Timeout"));
    if (!(timeout > 0)) arg_error("允许的完成操作的时间必须大于 0。");
    if (timeout < 0.001) timeout = 0.001;
    const std::string order = std::get<std::string>(options.at("ByteOrder"));
    if (!parseByteOrder(order)) arg_error("字节序参数的值必须指定为 'little-endian' 或 'big-endian'。");
    if (!parser.is_default_value("ConnectionChangedFcn"))
        arg_error("tcpserver 函数暂不支持指定连接和断开连接回调函数。");
    auto server = TCPServerPool::getInstance().addServer(address, static_cast<std::uint16_t>(port), timeout, order,
                                                         std::get<std::string>(options.at("Tag")));
    out[0] = serverStruct(*server);
}

void builtin_tcpserverfind(inputs_t& in, outputs_t& out) {
    check_outputs(out, 1);
    internal::NameValueParser parser;
    parser.add_string_option("Tag", "");
    const std::string tag = std::get<std::string>(parser.parse(in, 0).at("Tag"));
    TCPServerPool& pool = TCPServerPool::getInstance();
    if (!tag.empty()) {
        out[0] = serverStruct(*pool.getServer(tag));
        return;
    }
    std::vector<std::vector<za_obj>> rows;
    for (const auto& [key, s] : pool.servers()) rows.push_back(server_values(*s, false));
    out[0] = struct_array_of(server_fields, rows);
}

void builtin_tcpserver_read(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 3);
    check_outputs(out, 1);
    const std::string key = serverKeyFromValue(*in[0]);
    long count = 0;
    ReadType type{ZA_UINT8, 1};
    if (in.size() >= 2) {
        count = count_argument(*in[1], 1, read_count);
        if (in.size() == 3) type = readTypeCode(in[2].get());
        count = byte_count(count, type.width, read_count);
    }
    auto server = TCPServerPool::getInstance().getServer(key);
    const std::string bytes = in.size() >= 2 ? server->read(static_cast<std::size_t>(count)) : std::string();
    decodeReceived(bytes, type.code, server->byteOrder, out[0]);
}

void builtin_tcpserver_write(inputs_t& in, outputs_t& out) {
    check_inputs(in, 2, 3);
    check_no_result(out);
    const za_type target = writeTypeCode(*in[1], in.size() == 3 ? in[2].get() : nullptr);
    auto server = server_of(*in[0]);
    std::string bytes = encodePayload(in[1], target, server->byteOrder);
    TCPServerPool::getInstance().sendToLoop(server, std::move(bytes));
}

void builtin_tcpserver_clear(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    check_no_result(out);
    TCPServerPool::getInstance().closeServer(serverKeyFromValue(*in[0]));
}

void builtin_tcpserver_numbytesavailable(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    check_outputs(out, 1);
    out[0] = std::make_shared<za_obj>(static_cast<double>(server_of(*in[0])->bytesAvailable()));
}

void builtin_tcpserver_numbyteswritten(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    check_outputs(out, 1);
    out[0] = std::make_shared<za_obj>(static_cast<double>(server_of(*in[0])->bytesWritten()));
}

void builtin_tcpserver_setbyteorder(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 2);
    check_outputs(out, 1);
    auto server = server_of(*in[0]);
    if (in.size() == 1) {
        out[0] = std::make_shared<za_obj>(byteOrderName(server->byteOrder));
        return;
    }
    // A second input that is not text chooses little-endian.
    int order = little_endian;
    if (is_text_arg(*in[1])) {
        const std::optional<int> named = parseByteOrder(in[1]->as_string());
        if (!named) arg_error("字节序参数的值必须指定为 'little-endian' 或 'big-endian'。");
        order = *named;
    }
    server->byteOrder = order;
}

}  // namespace zelv::fs
