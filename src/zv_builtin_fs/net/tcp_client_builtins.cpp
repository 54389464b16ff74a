// tcpclient and its kin: connections named by their struct or their id text.
#include <cmath>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "byte_codec.hpp"
#include "net_builtins.hpp"
#include "tcp_client_pool.hpp"

namespace zelv::fs {

namespace {

constexpr const char* client_argument = "TCP/IP 客户端对象必须为 TCP/IP 连接结构体或 TCP/IP 连接标识字符串。";
constexpr const char* read_count = "第二个参数 count 必须为大于等于 0 的整数。";

// Names pair by position with the values from connection_values, for a single struct as well as
// for the rows of tcpclientfind, so a change of order here needs the same change there.
const std::vector<const char*> connection_fields = {"Address", "Port",    "NumBytesAvailable", "NumBytesWritten",
                                                    "Tag",     "ConnectTimeout", "Timeout",  "ByteOrder"};

std::vector<za_obj> connection_values(const Connection& c) {
    return {za_obj(c.shownAddress()),
            za_obj(static_cast<unsigned short>(c.port)),
            za_obj(static_cast<long>(c.bytesAvailable())),
            za_obj(static_cast<long>(c.bytesWritten())),
            za_obj(c.id()),
            za_obj(c.connectTimeout),
            za_obj(c.timeout),
            za_obj(byteOrderName(c.byteOrder))};
}

std::shared_ptr<za_obj> connectionStruct(const Connection& c) {
    std::vector<za_obj> values = connection_values(c);
    std::vector<field_value> fields;
    for (std::size_t k = 0; k < values.size(); ++k) fields.push_back({connection_fields[k], std::move(values[k])});
    return struct_of(std::move(fields));
}

std::string connectionIdFromValue(const za_obj& value) {
    if (value.type() == ZA_STRUCT) {
        const structure::field_table* tags = value.payload<structure>().find_field_table("Tag");
        // A struct with no Tag field at all is refused, even if it has Address and Port.
        if (!tags) arg_error(client_argument);
        if (tags->size() > 0 && (*tags)[0] && is_text_arg(*(*tags)[0])) return (*tags)[0]->as_string();
        auto address = first_field(value, "Address");
        auto port = first_field(value, "Port");
        if (!address || !port || !is_text_arg(*address)) arg_error(client_argument);
        return address->as_string() + ":" + std::to_string(port_argument(*port));
    }
    if (is_text_arg(value)) return value.as_string();
    arg_error(client_argument);
}

// The result is not null: findConnection throws for an unknown id, so the callers use it
// unchecked.
std::shared_ptr<Connection> connection_of(const za_obj& value) {
    const std::string id = connectionIdFromValue(value);
    return ConnectionPool::getInstance().findConnection(id);
}

// The requested-output rule of the builtins that give a value: exactly one slot.
void check_one_output(const outputs_t& out) { check_outputs(out, 1); }

}  // namespace

void builtin_tcpclient(inputs_t& in, outputs_t& out) {
    if (in.size() < 2) core_arg_error("输入参数过少。");
    check_one_output(out);
    if (!is_text_arg(*in[0])) arg_error("网络地址必须为字符串或字符向量。");
    const std::string address = in[0]->as_string();
    const int port = port_argument(*in[1]);
    internal::NameValueParser parser;
    parser.add_double_option("Timeout", 10);
    parser.add_double_option("ConnectTimeout", 10);
    parser.add_logical_option("EnableTransferDelay", true);
    parser.add_string_option("Tag", "");
    const auto options = parser.parse(in, 2);
    const double timeout = std::get<double>(options.at("Timeout"));
    const double connect_timeout = std::get<double>(options.at("ConnectTimeout"));
    // A NaN time is no time at all.
    if (!(timeout >= 0)) arg_error("允许的完成操作的时间 \"Timeout\" 不能小于 0。");
    // Zero is refused here though Timeout accepts it: a read can be satisfied by bytes already
    // held, while a connect has to wait for an answer.
    if (!(connect_timeout > 0)) arg_error("连接到远程主机的允许时间 \"ConnectTimeout\" 不能小于 0。");
    auto c = ConnectionPool::getInstance().addConnection(address, static_cast<std::uint16_t>(port), timeout,
                                                         connect_timeout, std::get<bool>(options.at("EnableTransferDelay")),
                                                         std::get<std::string>(options.at("Tag")));
    // The struct is a snapshot: its byte counts and byte order do not follow the connection
    // afterwards.
    out[0] = connectionStruct(*c);
}

void builtin_tcpclientfind(inputs_t& in, outputs_t& out) {
    check_one_output(out);
    internal::NameValueParser parser;
    parser.add_string_option("Tag", "");
    const std::string tag = std::get<std::string>(parser.parse(in, 0).at("Tag"));
    ConnectionPool& pool = ConnectionPool::getInstance();
    // An empty Tag counts as none given and lists the whole pool; a Tag that matches no id ends in
    // the error thrown by findConnection.
    if (!tag.empty()) {
        out[0] = connectionStruct(*pool.findConnection(tag));
        return;
    }
    std::vector<std::vector<za_obj>> rows;
    // connectionMap returns a copy, so map_lock_ is free while connection_values asks each
    // connection for its byte counts, which may read from the socket. Rows come in the order of
    // the ids.
    for (const auto& [id, c] : pool.connectionMap()) rows.push_back(connection_values(*c));
    out[0] = struct_array_of(connection_fields, rows);
}

void builtin_tcpclient_read(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 3);
    check_one_output(out);
    const std::string id = connectionIdFromValue(*in[0]);
    // Stays -1 when only the connection is passed, which readBytes takes as everything held now,
    // without waiting.
    long count = -1;
    ReadType type{ZA_UINT8, 1};
    if (in.size() >= 2) {
        count = count_argument(*in[1], 0, read_count);
        if (in.size() == 3) type = readTypeCode(in[2].get());
        // From here on count is in bytes, which is what readInto and readBytes expect; the caller
        // gave it in elements of the chosen type.
        count = byte_count(count, type.width, read_count);
    }
    ConnectionPool& pool = ConnectionPool::getInstance();
    auto c = pool.findConnection(id);
    if (count > 0) {
        // Straight from what was received into the result.
        const auto fill = [&](char* to) { return c->readInto(static_cast<std::size_t>(count), to); };
        // After a time-out the bytes that did arrive stay queued, so a later read still gets them
        // from the front.
        if (!decodeFilled(static_cast<std::size_t>(count), type.code, c->byteOrder, out[0], fill))
            throw std::runtime_error(tr("请求已接收数据超时。"));
        return;
    }
    // Reached with count -1 or 0. For 0 the text is empty at once, and readBytes does not treat
    // that as a time-out.
    const std::string bytes = pool.readBytes(c, count);
    decodeReceived(bytes, type.code, c->byteOrder, out[0]);
}

void builtin_tcpclient_write(inputs_t& in, outputs_t& out) {
    check_inputs(in, 2, 3);
    check_no_result(out);
    // Resolved before the lookup, so a bad type argument is reported ahead of an unknown
    // connection.
    const za_type target = writeTypeCode(*in[1], in.size() == 3 ? in[2].get() : nullptr);
    auto c = connection_of(*in[0]);
    // Blocks until the bytes are written or the time-out passes. A failed write throws and also
    // removes the connection from the pool.
    ConnectionPool::getInstance().sendToLoop(c, sendableBytes(in[1], target, c->byteOrder));
}

void builtin_tcpclient_clear(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    check_no_result(out);
    // Uses the id alone instead of connection_of, because clearing an id that is no longer in the
    // pool is not an error.
    ConnectionPool::getInstance().releaseConnection(connectionIdFromValue(*in[0]));
}

void builtin_tcpclient_numbytesavailable(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    check_one_output(out);
    out[0] = std::make_shared<za_obj>(static_cast<double>(connection_of(*in[0])->bytesAvailable()));
}

void builtin_tcpclient_numbyteswritten(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    check_one_output(out);
    // Counts bytes of whole completed writes; a write that failed part way adds nothing.
    out[0] = std::make_shared<za_obj>(static_cast<double>(connection_of(*in[0])->bytesWritten()));
}

void builtin_tcpclient_setbyteorder(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 2);
    check_one_output(out);
    auto c = connection_of(*in[0]);
    if (in.size() == 1) {
        out[0] = std::make_shared<za_obj>(byteOrderName(c->byteOrder));
        return;
    }
    const std::optional<int> order = is_text_arg(*in[1]) ? parseByteOrder(in[1]->as_string()) : std::nullopt;
    if (!order) arg_error("字节序参数的值必须指定为 'little-endian' 或 'big-endian'。");
    // Set on the shared connection, so it holds for later calls by any struct or text naming it.
    // Bytes already received but not yet read are decoded in the new order too, since decoding
    // happens at the read.
    c->byteOrder = *order;
    if (!is_no_result(out[0])) out[0] = std::make_shared<za_obj>(byteOrderName(*order));
}

}  // namespace zelv::fs
