#pragma once
// Values to the bytes a TCP connection sends and received bytes back to values, in the
// connection's byte order.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "held_bytes.hpp"

namespace zelv::fs {

enum ByteOrder : int { little_endian = 0, big_endian = 1 };

// The datatype names, in the order the messages list them: X(name, code for writing, code for
// reading, element). The numeric ten are also the element types that data can be sent from;
// text ("char", "string") is sent as it is, whatever the datatype says.
#define ZV_NET_NUMERIC_DATATYPES(X)                   \
    X("uint8", ZA_UINT8, ZA_UINT8, unsigned char)     \
    X("int8", ZA_INT8, ZA_INT8, signed char)          \
    X("uint16", ZA_UINT16, ZA_UINT16, unsigned short) \
    X("int16", ZA_INT16, ZA_INT16, short)             \
    X("uint32", ZA_UINT32, ZA_UINT32, unsigned int)   \
    X("int32", ZA_INT32, ZA_INT32, int)               \
    X("uint64", ZA_UINT64, ZA_UINT64, unsigned long)  \
    X("int64", ZA_INT64, ZA_INT64, long)              \
    X("single", ZA_SINGLE, ZA_SINGLE, float)          \
    X("double", ZA_DOUBLE, ZA_DOUBLE, double)
#define ZV_NET_DATATYPES(X)         \
    ZV_NET_NUMERIC_DATATYPES(X)     \
    X("char", ZA_STRING, ZA_CHAR, char) \
    X("string", ZA_STRING, ZA_STRING, char)

// The type to send the data as: the datatype's code for writing when one is given (null: none),
// else the data's own type code.
za_type writeTypeCode(const za_obj& data, const za_obj* datatype);

// The bytes to send for the data, given the code from writeTypeCode.
std::string encodePayload(const std::shared_ptr<const za_obj>& data, za_type target, int order);

// The same bytes, read in place from data when its elements are already laid out so.
net::held_bytes sendableBytes(const std::shared_ptr<const za_obj>& data, za_type target, int order);

// Every element of m converted to the target element type (codes 1 to 10), laid out in the order.
template <class T> std::string encodeElements(const matrix<T>& m, za_type target, int order);

// The elements of m appended as they are, each multi-byte one in the byte order.
template <class T> void appendElements(const matrix<T>& m, int order, std::string& out);

// The code to decode received bytes as and the width of one element; without a datatype (null)
// uint8 and 1.
struct ReadType {
    za_type code;
    std::size_t width;
};
ReadType readTypeCode(const za_obj* datatype);

// A 1-by-N row of element type T from the bytes (0-by-0 without bytes).
template <class T> void decodeRow(const std::string& bytes, int order, std::shared_ptr<za_obj>& out);

// What a read returns for the code: a numeric row, a char row or a string scalar.
void decodeReceived(const std::string& bytes, za_type code, int order, std::shared_ptr<za_obj>& out);

// What a read of size bytes returns for the code, its bytes written in place by fill (false:
// they did not come, and out is left alone). size must be a whole number of elements.
bool decodeFilled(std::size_t size, za_type code, int order, std::shared_ptr<za_obj>& out,
                  const std::function<bool(char*)>& fill);

std::string reverseBytes(std::string bytes, bool flag);

// "little-endian" or "big-endian".
const char* byteOrderName(int order);
// The byte order a text names exactly, or none.
std::optional<int> parseByteOrder(const std::string& text);

}  // namespace zelv::fs
