#pragma once
// The TCP client, TCP server, UDP and echo-server builtins, registered by net_registration.cpp.
#include <memory>
#include <string>

#include "fs_message.hpp"

namespace zelv::fs {

void builtin_echotcpip(inputs_t& in, outputs_t& out);

void builtin_tcpclient(inputs_t& in, outputs_t& out);
void builtin_tcpclientfind(inputs_t& in, outputs_t& out);
void builtin_tcpclient_read(inputs_t& in, outputs_t& out);
void builtin_tcpclient_write(inputs_t& in, outputs_t& out);
void builtin_tcpclient_clear(inputs_t& in, outputs_t& out);
void builtin_tcpclient_numbytesavailable(inputs_t& in, outputs_t& out);
void builtin_tcpclient_numbyteswritten(inputs_t& in, outputs_t& out);
void builtin_tcpclient_setbyteorder(inputs_t& in, outputs_t& out);

void builtin_tcpserver(inputs_t& in, outputs_t& out);
void builtin_tcpserverfind(inputs_t& in, outputs_t& out);
void builtin_tcpserver_read(inputs_t& in, outputs_t& out);
void builtin_tcpserver_write(inputs_t& in, outputs_t& out);
void builtin_tcpserver_clear(inputs_t& in, outputs_t& out);
void builtin_tcpserver_numbytesavailable(inputs_t& in, outputs_t& out);
void builtin_tcpserver_numbyteswritten(inputs_t& in, outputs_t& out);
void builtin_tcpserver_setbyteorder(inputs_t& in, outputs_t& out);

void builtin_udpport(inputs_t& in, outputs_t& out);
void builtin_udpportfind(inputs_t& in, outputs_t& out);
void builtin_udpport_clear(inputs_t& in, outputs_t& out);
void builtin_udpread(inputs_t& in, outputs_t& out);
void builtin_udpwrite(inputs_t& in, outputs_t& out);
void builtin_udpNumAvailable(inputs_t& in, outputs_t& out);
void builtin_udpNumWritten(inputs_t& in, outputs_t& out);
void builtin_echoudp(inputs_t& in, outputs_t& out);

// The port in a port argument or field: an integer 1 to 65535, else the port message.
int port_argument(const za_obj& value);

// A read count: an integer of at least least, else the message.
long count_argument(const za_obj& value, long least, const char* message);
// The bytes that count elements of width take; the count message when they would reach 2^31.
long byte_count(long count, std::size_t width, const char* message);

// Struct fields, as the builtins return connections and servers.
struct field_value {
    const char* name;
    za_obj value;
};
// A 1-by-1 struct of the fields in order.
std::shared_ptr<za_obj> struct_of(std::vector<field_value> fields);
// An n-by-1 struct array with the fields of the rows (each row in the same field order); 0-by-0
// with the names when there is no row.
std::shared_ptr<za_obj> struct_array_of(const std::vector<const char*>& names,
                                        const std::vector<std::vector<za_obj>>& rows);

// A first field value of a struct (null when the struct has no such field or no element).
std::shared_ptr<const za_obj> first_field(const za_obj& value, const char* name);

}  // namespace zelv::fs
