#pragma once
// Object values (string, datetime, duration, calendarDuration) in the subsystem data: the value
// cells of each kind, the writer's object tables and the reader's cell decoding.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "format.hpp"

namespace matstore {

using Bytes = std::vector<char>;

// Kinds of object values, numbered as the writer's records use them.
enum class ObjectKind { none, string, datetime, duration, calendarDuration };

ObjectKind object_kind(const zxArray* a);
ObjectKind object_kind(const std::string& className);
const char* class_name(ObjectKind k);

// One cell of the object container.
class ISegment {
public:
    virtual ~ISegment() = default;
    // The whole element, tag included; exactly size() bytes.
    virtual Bytes serialize() const = 0;
    virtual std::string typeName() const = 0;
    virtual std::uint64_t size() const = 0;
    virtual std::string describe() const = 0;
};

class StringSegment : public ISegment {
public:
    StringSegment(std::vector<std::uint64_t> dims, std::vector<std::string> strings);
    Bytes serialize() const override;
    std::string typeName() const override { return "StringSegment"; }
    std::uint64_t size() const override;
    std::string describe() const override;

    std::vector<std::uint64_t> dims;
    std::vector<std::string> strings;

private:
    std::vector<std::uint16_t> units_;
    std::vector<std::uint64_t> lengths_;
};

// The doubles of a datetime (milliseconds since the epoch, UTC) or duration (milliseconds) array.
class DatetimeSegment : public ISegment {
public:
    // values is borrowed: it must outlive serialize(). bytes: the values in place in a file
    // (perhaps not aligned).
    DatetimeSegment(std::vector<std::uint64_t> dims, const double* values);
    DatetimeSegment(std::vector<std::uint64_t> dims, const char* bytes);
    Bytes serialize() const override;
    std::string typeName() const override { return "DatetimeSegment"; }
    std::uint64_t size() const override;
    std::string describe() const override;
    // The bytes of the count values.
    const char* data() const { return source_; }

    std::vector<std::uint64_t> dims;
    std::uint64_t count = 0;

private:
    const char* source_ = nullptr;
};

// Calendar months, days and milliseconds of each calendarDuration element.
class CalDurationSegment : public ISegment {
public:
    CalDurationSegment(std::vector<std::uint64_t> dims, const za_calendar_duration_elem* elements);
    CalDurationSegment(std::vector<std::uint64_t> dims, std::vector<double> months, std::vector<double> days,
                       std::vector<double> millis);
    Bytes serialize() const override;
    std::string typeName() const override { return "CalDurationSegment"; }
    std::uint64_t size() const override;
    std::string describe() const override;
    // The element k rebuilt from the three parts.
    za_calendar_duration_elem element(std::size_t k) const;

    std::vector<std::uint64_t> dims;
    std::uint64_t count = 0;
    std::vector<double> months, days, millis;
};

// A fixed byte image (the template cells).
class RawBinarySegment : public ISegment {
public:
    RawBinarySegment(Bytes bytes, std::string text) : bytes_(std::move(bytes)), text_(std::move(text)) {}
    Bytes serialize() const override { return bytes_; }
    std::string typeName() const override { return "RawBinarySegment"; }
    std::uint64_t size() const override { return bytes_.size(); }
    std::string describe() const override { return text_; }

private:
    Bytes bytes_;
    std::string text_;
};

// The objects of one write and the subsystem data made of them.
class FileWrapper {
public:
    // Registers a to be saved; its object id (from 1), or 0 when it cannot be collected.
    // Datetime and duration values are read again when the subsystem data is built, so a
    // must stay alive until then.
    std::uint32_t addObject(const zxArray* a);
    std::size_t objectCount() const { return objects_.size(); }
    // Drops the objects registered after the first count.
    void truncate(std::size_t count) { objects_.resize(count); }
    // The whole subsystem data element, handed out in pieces, or as one.
    using Emit = std::function<void(const char*, std::size_t)>;
    void writeSubsystem(const Emit& emit) const;
    Bytes buildSubsystemBytes() const;

private:
    // Segment 0: the metadata header, the name heap and the five record blocks.
    Bytes metadata() const;

    struct Object {
        ObjectKind kind;
        std::unique_ptr<ISegment> value;
    };
    std::vector<Object> objects_;
};

// The array an object's cell describes; null when the cell does not hold a sound value of the
// class. Every read stays inside cell (the whole element, tag included).
zxArray* object_from_cell(Span cell, ObjectKind kind);

}  // namespace matstore
