// The TCP client, TCP server, UDP and echo-server builtins and their help texts, kept in a table of
// their own beside the library's main one.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "net_builtins.hpp"

namespace zelv::fs {

namespace {

// Each row gives the name a script calls, the function that runs and the help text, in that order.
// A help text is several adjacent string literals that the compiler joins into one, so line breaks
// must be written as \n and a comma placed between two pieces would end the text early. Each text
// starts with an empty line and the builtin's name and ends with a line break; new rows should
// keep that shape. A new builtin needs its declaration in net_builtins.hpp as well as a row here.
// Names are case-sensitive strings, and the UDP rows mix styles, as in udpread and
// udpNumAvailable.
const builtin_row net_table[] = {
    {"echotcpip", builtin_echotcpip,
     "\nechotcpip 开启或关闭 TCP/IP 回显服务器。\n\n"
     "    echotcpip(\"on\", port) 在本机 127.0.0.1 的端口 port（1 至 65535）开启回显服务器，收到的字节原样发回。\n"
     "    echotcpip(\"off\") 关闭回显服务器。\n\n"
     "    示例：\n"
     "        echotcpip(\"on\", 4000);\n"
     "        c = tcpclient(\"localhost\", 4000);\n"
     "        tcpclient_write(c, uint8([1 2 3]));\n"
     "        data = tcpclient_read(c, 3)\n"
     "        echotcpip(\"off\");\n"},
    {"tcpclient", builtin_tcpclient,
     "\ntcpclient 创建 TCP/IP 客户端连接。\n\n"
     "    c = tcpclient(address, port) 连接到 IPv4 地址或主机名 address 的端口 port，返回连接结构体。\n"
     "    c = tcpclient(address, port, Name, Value) 可指定 'Timeout'（读写超时秒数，默认 10）、\n"
     "    'ConnectTimeout'（连接超时秒数，默认 10）、'EnableTransferDelay'（默认 true）和 'Tag'。\n"
     "    连接以 Tag 标识；未指定 Tag 时标识为 地址:端口。\n"},
    {"tcpclientfind", builtin_tcpclientfind,
     "\ntcpclientfind 查找 TCP/IP 客户端连接。\n\n"
     "    c = tcpclientfind() 返回所有连接的结构体数组。\n"
     "    c = tcpclientfind('Tag', tag) 返回标识为 tag 的连接。\n"},
    {"tcpclient_read", builtin_tcpclient_read,
     "\ntcpclient_read 读取 TCP/IP 客户端连接收到的数据。\n\n"
     "    data = tcpclient_read(c) 立即返回已收到的全部字节（uint8 行向量）。\n"
     "    data = tcpclient_read(c, count) 在超时时间内读取 count 个字节。\n"
     "    data = tcpclient_read(c, count, datatype) 读取 count 个 datatype 类型的值，如 'uint16'、'double'、'char'、'string'。\n"},
    {"tcpclient_write", builtin_tcpclient_write,
     "\ntcpclient_write 通过 TCP/IP 客户端连接发送数据。\n\n"
     "    tcpclient_write(c, data) 按 data 自身的类型发送行向量或列向量 data；文本按其字节发送。\n"
     "    tcpclient_write(c, data, datatype) 将数值转换为 datatype 类型后按连接的字节序发送。\n"},
    {"tcpclient_clear", builtin_tcpclient_clear,
     "\ntcpclient_clear 关闭并删除 TCP/IP 客户端连接。\n\n    tcpclient_clear(c)\n"},
    {"tcpclient_numbytesavailable", builtin_tcpclient_numbytesavailable,
     "\ntcpclient_numbytesavailable 已收到且尚未读取的字节数。\n\n    n = tcpclient_numbytesavailable(c)\n"},
    {"tcpclient_numbyteswritten", builtin_tcpclient_numbyteswritten,
     "\ntcpclient_numbyteswritten 已发送的字节数。\n\n    n = tcpclient_numbyteswritten(c)\n"},
    {"tcpclient_setbyteorder", builtin_tcpclient_setbyteorder,
     "\ntcpclient_setbyteorder 读取或设置 TCP/IP 客户端连接的字节序。\n\n"
     "    order = tcpclient_setbyteorder(c) 返回 \"little-endian\" 或 \"big-endian\"。\n"
     "    tcpclient_setbyteorder(c, order) 设置之后多字节数值读写所用的字节序。\n"},
    {"tcpserver", builtin_tcpserver,
     "\ntcpserver 创建 TCP/IP 服务器。\n\n"
     "    s = tcpserver(port) 在所有 IPv4 接口的端口 port 上监听。\n"
     "    s = tcpserver(address, port) 在 IPv4 或 IPv6 地址 address 上监听。\n"
     "    s = tcpserver(___, Name, Value) 可指定 'Timeout'（默认 10 秒）、'ByteOrder' 和 'Tag'。\n"
     "    服务器每次只服务一个客户端；新的客户端连接时，原客户端的连接被关闭。\n"},
    {"tcpserverfind", builtin_tcpserverfind,
     "\ntcpserverfind 查找 TCP/IP 服务器。\n\n"
     "    s = tcpserverfind() 返回所有服务器的结构体数组。\n"
     "    s = tcpserverfind('Tag', tag) 返回标识为 tag 的服务器。\n"},
    {"tcpserver_read", builtin_tcpserver_read,
     "\ntcpserver_read 读取 TCP/IP 服务器收到的数据。\n\n"
     "    data = tcpserver_read(s, count) 在超时时间内读取 count 个字节；超时时给出警告并返回空数组。\n"
     "    data = tcpserver_read(s, count, datatype) 读取 count 个 datatype 类型的值。\n"},
    {"tcpserver_write", builtin_tcpserver_write,
     "\ntcpserver_write 向 TCP/IP 服务器的客户端发送数据。\n\n"
     "    tcpserver_write(s, data)\n    tcpserver_write(s, data, datatype)\n"},
    {"tcpserver_clear", builtin_tcpserver_clear,
     "\ntcpserver_clear 关闭并删除 TCP/IP 服务器。\n\n    tcpserver_clear(s)\n"},
    {"tcpserver_numbytesavailable", builtin_tcpserver_numbytesavailable,
     "\ntcpserver_numbytesavailable 已收到且尚未读取的字节数。\n\n    n = tcpserver_numbytesavailable(s)\n"},
    {"tcpserver_numbyteswritten", builtin_tcpserver_numbyteswritten,
     "\ntcpserver_numbyteswritten 已发送的字节数。\n\n    n = tcpserver_numbyteswritten(s)\n"},
    {"tcpserver_setbyteorder", builtin_tcpserver_setbyteorder,
     "\ntcpserver_setbyteorder 读取或设置 TCP/IP 服务器的字节序。\n\n"
     "    order = tcpserver_setbyteorder(s)\n    tcpserver_setbyteorder(s, order)\n"},
    {"udpport", builtin_udpport,
     "\nudpport 创建 UDP 连接。\n\n"
     "    u = udpport() 在 0.0.0.0 的系统指定端口上创建字节模式的 UDP 连接，返回连接结构体。\n"
     "    u = udpport(\"datagram\") 创建数据报模式的连接，每次读取得到完整的数据报。\n"
     "    u = udpport(___, Name, Value) 可指定 'LocalHost'、'LocalPort'、'Timeout'（默认 10 秒）、\n"
     "    'ByteOrder'（'little-endian' 或 'big-endian'）、'OutputDatagramSize'（默认 512）和 'Tag'。\n"
     "    连接以 本机地址:端口 标识。\n"},
    {"udpportfind", builtin_udpportfind,
     "\nudpportfind 查找 UDP 连接。\n\n    u = udpportfind() 返回所有连接的结构体数组；没有连接时返回 []。\n"},
    {"udpport_clear", builtin_udpport_clear,
     "\nudpport_clear 关闭并删除 UDP 连接。\n\n    udpport_clear(u)\n"},
    {"udpread", builtin_udpread,
     "\nudpread 读取 UDP 连接收到的数据。\n\n"
     "    data = udpread(u, count) 在超时时间内读取 count 个值（字节模式）或 count 个数据报（数据报模式）。\n"
     "    data = udpread(u, count, datatype) 按 datatype（如 'uint16'、'double'、'char'、'string'）转换数据。\n"
     "    数据报模式返回结构体数组，字段为 Data、SenderAddress 和 SenderPort。\n"},
    {"udpwrite", builtin_udpwrite,
     "\nudpwrite 通过 UDP 连接发送数据。\n\n"
     "    udpwrite(u, data, address, port) 将向量 data 转换为 uint8 后发送到 address:port。\n"
     "    udpwrite(u, data, datatype, address, port) 按 datatype 转换，多字节数值按连接的字节序发送。\n"
     "    udpwrite(u, data) 和 udpwrite(u, data, datatype) 发送到上一次指定的地址和端口。\n"},
    {"udpNumAvailable", builtin_udpNumAvailable,
     "\nudpNumAvailable 已收到且尚未读取的字节数（字节模式）或数据报数（数据报模式）。\n\n"
     "    n = udpNumAvailable(u)\n"},
    {"udpNumWritten", builtin_udpNumWritten,
     "\nudpNumWritten 已发送的字节数（字节模式）或数据报数（数据报模式）。\n\n    n = udpNumWritten(u)\n"},
    {"echoudp", builtin_echoudp,
     "\nechoudp 开启或关闭 UDP 回显服务器。\n\n"
     "    echoudp(\"on\", port) 在本机 127.0.0.1 的端口 port（1 至 65535）开启回显服务器，收到的数据报原样发回。\n"
     "    echoudp(\"off\") 关闭回显服务器。\n"},
};

// Constructing this object is what hands the table over; no function here has to be called for it.
// It stands after net_table because objects in one source file are initialised in the order of
// their definition. The order between different source files is not fixed, so registration must
// not depend on objects set up elsewhere at startup. Both names are local to this file, so no
// other code can refer to them; if this code is put in a static library, the linker must be made
// to keep its object file, or the rows never get registered.
const builtin_table_registrar registrar{net_table};

}  // namespace

}  // namespace zelv::fs
