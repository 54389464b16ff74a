// Object values in the subsystem data: value cells, the object tables, the template cells.
#include "mcos.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "text_units.hpp"

namespace matstore {

namespace {

constexpr std::uint64_t kMax32 = 0xFFFFFFFFu;

// Little-endian bytes of one element under construction.
struct Out {
    Bytes b;
    void raw(const void* p, std::size_t n)
    {
        if (n) b.insert(b.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
    }
    // Copies the value as it lies in memory, so the output is little-endian on a little-endian
    // host.
    void u32(std::uint32_t v) { raw(&v, 4); }
    void zeros(std::size_t n) { b.insert(b.end(), n, 0); }
    void pad() { zeros(static_cast<std::size_t>(pad8(b.size()))); }
    void put(const Bytes& x) { raw(x.data(), x.size()); }
};

// A data element in its long form (also for 1 to 4 bytes).
void data_element(Out& o, std::uint32_t type, const void* p, std::size_t n)
{
    // The length field leaves out the zero fill: 13 bytes are recorded as 13 but occupy 8 + 13 + 3
    // = 24.
    o.u32(type);
    o.u32(static_cast<std::uint32_t>(n));
    o.raw(p, n);
    o.zeros(static_cast<std::size_t>(pad8(n)));
}

// Short form, 8 bytes in all: the length sits in the upper half of the first word, the data in the
// second. n must not exceed 4, the size of the buffer it is copied through.
void small_element(Out& o, std::uint32_t type, const void* p, std::size_t n)
{
    o.u32(type | static_cast<std::uint32_t>(n) << 16);
    char w[4] = {};
    std::memcpy(w, p, n);
    o.raw(w, 4);
}

// Takes 16 bytes, tag included. The class goes into the low byte of the first payload word, where
// class_of reads it back; the bytes above it stay zero, so no complex, global or logical flag is
// set.
void flags(Out& o, std::uint32_t cls)
{
    o.u32(miUINT32);
    o.u32(8);
    o.u32(cls);
    o.u32(0);
}

void dims32(Out& o, const std::vector<std::uint64_t>& d)
{
    o.u32(miINT32);
    o.u32(static_cast<std::uint32_t>(4 * d.size()));
    for (std::uint64_t v : d) o.u32(static_cast<std::uint32_t>(v));
    // An odd count gets one zero word as fill, which the length does not include: three dimensions
    // record 12 bytes and occupy 16 after the tag.
    if (d.size() % 2) o.u32(0);
}

void empty_name(Out& o)
{
    o.u32(miINT8);
    o.u32(0);
}

// A miMATRIX element: class, dimensions, empty name, then body.
Bytes matrix(std::uint32_t cls, const std::vector<std::uint64_t>& d, const Bytes& body)
{
    // The inner parts are built first because the tag needs their byte count, which excludes the
    // tag's own 8 bytes. With two dimensions the count is 16 + 16 + 8 = 40 plus the body.
    Out in;
    flags(in, cls);
    dims32(in, d);
    empty_name(in);
    in.put(body);
    Out o;
    o.u32(miMATRIX);
    o.u32(static_cast<std::uint32_t>(in.b.size()));
    o.put(in.b);
    // A member of a local is not moved implicitly on return; without std::move the bytes would be
    // copied.
    return std::move(o.b);
}

// Field name length and names of a struct (each name NUL-filled to the longest plus one).
Bytes field_names(const std::vector<std::string>& names)
{
    // Starting at 1 keeps the slot length nonzero for a struct without fields. For "fmt" and "tz"
    // the slot is 4 and the names take 8 bytes, the second one filled with two NULs.
    std::size_t len = 1;
    for (const std::string& n : names) len = std::max(len, n.size() + 1);
    Out o;
    const std::uint32_t slot = static_cast<std::uint32_t>(len);
    small_element(o, miINT32, &slot, 4);
    std::string all(len * names.size(), '\0');
    for (std::size_t k = 0; k < names.size(); ++k) std::memcpy(all.data() + k * len, names[k].data(), names[k].size());
    data_element(o, miINT8, all.data(), all.size());
    return std::move(o.b);
}

// Values are complete array elements, one per name and in the order of the names; nothing here
// checks that the two lists agree.
Bytes struct_of(const std::vector<std::string>& names, const std::vector<Bytes>& values)
{
    Out body;
    body.put(field_names(names));
    for (const Bytes& v : values) body.put(v);
    return matrix(mxSTRUCT, {1, 1}, body.b);
}

Bytes chars(const char* text, bool small)
{
    // Bytes are counted as characters, which holds for the ASCII texts passed here. The small form
    // takes at most 4 bytes, as "ymdt" has; an empty text becomes a 0x0 array.
    const std::size_t n = std::strlen(text);
    Out body;
    if (small) small_element(body, miUTF8, text, n);
    else data_element(body, miUTF8, text, n);
    return matrix(mxCHAR, {n ? 1u : 0u, n}, body.b);
}

// A double array element written in place (its size known beforehand: no copy of the values).
void put_doubles(Out& o, const std::vector<std::uint64_t>& d, const void* v, std::uint64_t n)
{
    // Rounds the dimension count up to even, matching the fill that dims32 writes: 8 bytes for two
    // dimensions, 16 for three.
    const std::uint64_t dimBytes = 4 * ((d.size() + 1) & ~std::size_t{1});
    o.u32(miMATRIX);
    // Adds up flags 16, dimension tag 8, dimensions, name 8, data tag 8 and the values: 56 for a
    // 1x1 array. It must follow any change to what is written below. The values are copied as raw
    // bytes, so v need not be aligned.
    o.u32(static_cast<std::uint32_t>(16 + 8 + dimBytes + 8 + 8 + 8 * n));
    flags(o, mxDOUBLE);
    dims32(o, d);
    empty_name(o);
    o.u32(miDOUBLE);
    o.u32(static_cast<std::uint32_t>(8 * n));
    o.raw(v, static_cast<std::size_t>(8 * n));
}

Bytes doubles(const std::vector<std::uint64_t>& d, const double* v, std::uint64_t n)
{
    Out o;
    // The element takes 48 bytes, the padded dimensions and the values; 64 covers the possible
    // fill word too, so the buffer does not grow while it is written.
    o.b.reserve(static_cast<std::size_t>(64 + 4 * d.size() + 8 * n));
    put_doubles(o, d, v, n);
    return std::move(o.b);
}

Bytes cell_of(const std::vector<Bytes>& cells)
{
    Out body;
    for (const Bytes& c : cells) body.put(c);
    return matrix(mxCELL, {cells.size(), 1}, body.b);
}

const Bytes& empty_struct()
{
    // Function-local statics are built on first use, once even with several threads, and the
    // reference stays valid for later callers.
    static const Bytes b = matrix(mxSTRUCT, {1, 1}, field_names({}));
    return b;
}

// Default property values of each class, the last cell of the container.
const Bytes& class_defaults(ObjectKind k)
{
    static const Bytes dt = struct_of({"fmt", "tz"}, {chars("", false), chars("", false)});
    static const double zero = 0;
    static const Bytes du = struct_of({"millis", "fmt"}, {doubles({1, 1}, &zero, 1), chars("hh:mm:ss", false)});
    static const Bytes cd = struct_of(
        {"components", "fmt"},
        {struct_of({"months", "days", "millis"},
                   {doubles({0, 0}, nullptr, 0), doubles({0, 0}, nullptr, 0), doubles({0, 0}, nullptr, 0)}),
         chars("ymdt", true)});
    // The string class has no default properties of its own and falls to the empty struct.
    switch (k) {
    case ObjectKind::datetime: return dt;
    case ObjectKind::duration: return du;
    case ObjectKind::calendarDuration: return cd;
    default: return empty_struct();
    }
}

const char kSubsystemHead[8] = {0, 1, 'I', 'M', 0, 0, 0, 0};

// The 1x1 struct with the one field MCOS.
Bytes mcos_struct(const Bytes& value)
{
    Out body;
    body.put(field_names({"MCOS"}));
    body.put(value);
    return matrix(mxSTRUCT, {1, 1}, body.b);
}

// The same bytes as a row or a column: the closing section is stored as 1xn, the metadata as nx1.
Bytes uint8_array(const Bytes& data, bool row)
{
    const std::uint64_t n = data.size();
    Out body;
    data_element(body, miUINT8, data.data(), data.size());
    return matrix(mxUINT8, row ? std::vector<std::uint64_t>{1, n} : std::vector<std::uint64_t>{n, 1}, body.b);
}

// A miMATRIX tag with length 0: an array element with no content at all, not even flags.
const Bytes kEmptyMatrix{14, 0, 0, 0, 0, 0, 0, 0};

// The fixed cells after the object cells, and the closing section of the subsystem data.
const Bytes& template_struct_cell5()
{
    static const Bytes b = cell_of(std::vector<Bytes>(5, empty_struct()));
    return b;
}
const Bytes& template_int32_pair()
{
    static const Bytes b = [] {
        Out body;
        const std::int32_t z[2] = {0, 0};
        data_element(body, miINT32, z, 8);
        return matrix(mxINT32, {2, 1}, body.b);
    }();
    return b;
}
const Bytes& template_final()
{
    static const Bytes b = [] {
        Out o;
        o.raw(kSubsystemHead, 8);
        // The closing section repeats the head bytes and the MCOS struct, with the empty element
        // as the field's value. Its size enters the content length in writeSubsystem.
        o.put(mcos_struct(kEmptyMatrix));
        return uint8_array(o.b, true);
    }();
    return b;
}

// Names a class contributes to the metadata's name heap, in the order they are added. className
// and property must both occur in names, so that looking them up later finds an entry instead of
// appending one.
struct ClassRecipe {
    const char* className;
    const char* property;
    std::vector<const char*> names;
};

const ClassRecipe& recipe(ObjectKind k)
{
    static const ClassRecipe s{"string", "any", {"any", "string"}};
    static const ClassRecipe dt{"datetime", "data", {"data", "datetime", "fmt", "tz"}};
    static const ClassRecipe du{"duration", "millis", {"millis", "duration", "fmt"}};
    static const ClassRecipe cd{"calendarDuration", "components", {"components", "calendarDuration", "fmt"}};
    switch (k) {
    case ObjectKind::string: return s;
    case ObjectKind::datetime: return dt;
    case ObjectKind::duration: return du;
    default: return cd;
    }
}

// Finds the name or appends it, and returns its position counted from 1. Names shared by classes
// are stored once: after datetime, duration adds "millis" and "duration" but reuses "fmt".
std::uint32_t index_in(std::vector<std::string>& list, const std::string& name)
{
    auto it = std::find(list.begin(), list.end(), name);
    if (it == list.end()) it = list.insert(list.end(), name);
    return static_cast<std::uint32_t>(it - list.begin() + 1);
}

std::uint64_t product(const std::vector<std::uint64_t>& d)
{
    // An empty list gives 1 and a zero dimension gives 0. Overflow throws, since a wrapped count
    // would let later reads run past the values.
    std::uint64_t n = 1;
    for (std::uint64_t v : d)
        if (__builtin_mul_overflow(n, v, &n)) throw std::length_error("Dimension product would overflow");
    return n;
}

std::vector<std::uint64_t> dims_of(const zxArray* a)
{
    const std::int64_t* d = zxGetDimensions(a);
    std::vector<std::uint64_t> out;
    for (std::size_t k = 0; k < zxGetNumberOfDimensions(a); ++k) {
        // Checked before dims32 narrows the sizes to 32 bits; readers take them as signed, hence
        // the limit of INT32_MAX.
        if (d[k] < 0 || d[k] > INT32_MAX) throw std::length_error("Dimension beyond the format's 32-bit sizes");
        out.push_back(static_cast<std::uint64_t>(d[k]));
    }
    return out;
}

std::uint64_t even(std::uint64_t n) { return (n + 1) & ~std::uint64_t{1}; }

}  // namespace

ObjectKind object_kind(const zxArray* a)
{
    // A null array is given class 0 instead of being passed to zxGetClassID.
    switch (a ? zxGetClassID(a) : 0) {
    case zxSTRING_CLASS: return ObjectKind::string;
    case zxDATETIME_CLASS: return ObjectKind::datetime;
    case zxDURATION_CLASS: return ObjectKind::duration;
    case zxCALENDARDURATION_CLASS: return ObjectKind::calendarDuration;
    default: return ObjectKind::none;
    }
}

ObjectKind object_kind(const std::string& c)
{
    // Compares with the names the writer uses, so both directions share the table in recipe.
    for (ObjectKind k : {ObjectKind::string, ObjectKind::datetime, ObjectKind::duration, ObjectKind::calendarDuration})
        if (c == class_name(k)) return k;
    return ObjectKind::none;
}

// none must be caught here, because recipe answers any kind it does not list with
// calendarDuration.
const char* class_name(ObjectKind k) { return k == ObjectKind::none ? "" : recipe(k).className; }

// ---- value cells ----

StringSegment::StringSegment(std::vector<std::uint64_t> d, std::vector<std::string> s)
    : dims(std::move(d)), strings(std::move(s))
{
    // Works on the member, as the parameter s has already been moved from. Lengths count UTF-16
    // units, not UTF-8 bytes: "é" is two bytes but one unit. The units of all strings lie end to
    // end, and the lengths alone separate them.
    for (const std::string& t : strings) {
        const std::vector<std::uint16_t> u = utf8_to_utf16(t.data(), t.size());
        lengths_.push_back(u.size());
        units_.insert(units_.end(), u.begin(), u.end());
    }
}

std::uint64_t StringSegment::size() const
{
    // Words are the leading 1, the dimension count, the dimensions, one length per string and the
    // units packed four to a word; 56 covers the tags, flags, dimensions and name. A 1x1 array
    // holding "abc" has 2 + 2 + 1 + 1 = 6 words and so 104 bytes. This must equal what serialize
    // returns, because writeSubsystem writes lengths from it beforehand.
    const std::uint64_t words = 2 + dims.size() + lengths_.size() + (units_.size() + 3) / 4;
    return 56 + 8 * words;
}

Bytes StringSegment::serialize() const
{
    std::vector<std::uint64_t> words{1, dims.size()};
    words.insert(words.end(), dims.begin(), dims.end());
    words.insert(words.end(), lengths_.begin(), lengths_.end());
    const std::size_t head = words.size();
    // Zero fill comes before the copy, so the unused units of the last word are defined.
    // string_segment reads this same layout back.
    words.resize(head + (units_.size() + 3) / 4, 0);
    if (!units_.empty()) std::memcpy(words.data() + head, units_.data(), 2 * units_.size());
    Out body;
    data_element(body, miUINT64, words.data(), 8 * words.size());
    return matrix(mxUINT64, {1, words.size()}, body.b);
}

std::string StringSegment::describe() const
{
    std::string text;
    for (const std::string& s : strings) text += s;
    return "String: \"" + text + "\" (" + std::to_string(text.size()) + " chars)";
}

// Keeps a pointer to the values without copying them, so they must stay alive and unchanged until
// the segment has been used. product(dims) reads the member, because d has been moved from; dims
// must therefore be declared before count.
DatetimeSegment::DatetimeSegment(std::vector<std::uint64_t> d, const double* values)
    : dims(std::move(d)), count(product(dims)), source_(reinterpret_cast<const char*>(values))
{
}

DatetimeSegment::DatetimeSegment(std::vector<std::uint64_t> d, const char* bytes)
    : dims(std::move(d)), count(product(dims)), source_(bytes)
{
}

// The same sum as in put_doubles plus the outer tag: a 1x1 value takes 8 + 8 + 8 + 40 = 64 bytes.
std::uint64_t DatetimeSegment::size() const { return 8 + 4 * even(dims.size()) + 8 * count + 40; }

Bytes DatetimeSegment::serialize() const
{
    Out o;
    o.b.reserve(static_cast<std::size_t>(size()));
    put_doubles(o, dims, source_, count);
    return std::move(o.b);
}

std::string DatetimeSegment::describe() const { return "Datetime: " + std::to_string(count) + " doubles"; }

CalDurationSegment::CalDurationSegment(std::vector<std::uint64_t> d, const za_calendar_duration_elem* e)
    : dims(std::move(d)), count(product(dims))
{
    // Without elements the three lists stay empty, whatever the dimensions say. addObject passes
    // null just for arrays whose element count is 0.
    if (!e) count = 0;
    months.resize(count);
    days.resize(count);
    millis.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        // Sums in 64 bits: no part overflows another.
        months[k] = static_cast<double>(std::int64_t{e[k].years} * 12 + std::int64_t{e[k].quarters} * 3 + e[k].months);
        // Weeks fold into days and clock time into milliseconds: 1 hour, 1 minute and 1.5 seconds
        // become 3661.5 * 1000 = 3661500. element reverses this.
        days[k] = static_cast<double>(std::int64_t{e[k].weeks} * 7 + e[k].days);
        millis[k] = (static_cast<double>(std::int64_t{e[k].hours} * 3600 + std::int64_t{e[k].minutes} * 60) +
                     e[k].seconds) * 1000;
    }
}

// The count comes from the months, and the other two lists must be as long; caldur_segment ensures
// that by comparing dimensions. count has to be declared before months, which empties m when it
// moves from it.
CalDurationSegment::CalDurationSegment(std::vector<std::uint64_t> d, std::vector<double> m, std::vector<double> dd,
                                       std::vector<double> ms)
    : dims(std::move(d)), count(m.size()), months(std::move(m)), days(std::move(dd)), millis(std::move(ms))
{
}

// The 104 is made of flags 16, dimensions 16, name 8, field names 40 and three inner tags of 8.
// The names take 40 because their slots are 7 bytes: 8 for the slot length, 8 for the tag, 21 of
// text and 3 of fill.
std::uint64_t CalDurationSegment::size() const { return 8 + 104 + 3 * (4 * even(dims.size()) + 8 * count + 40); }

Bytes CalDurationSegment::serialize() const
{
    return struct_of({"months", "days", "millis"},
                     {doubles(dims, months.data(), count), doubles(dims, days.data(), count),
                      doubles(dims, millis.data(), count)});
}

std::string CalDurationSegment::describe() const
{
    return "CalendarDuration: " + std::to_string(count) + " elements";
}

za_calendar_duration_elem CalDurationSegment::element(std::size_t k) const
{
    // Parts truncated toward zero; the seconds keep their fraction.
    za_calendar_duration_elem e;
    // Splits the totals back into parts: 17 months give 1 year, 1 quarter and 2 months. fmod keeps
    // the sign of its first operand, so -17 gives -1, -1 and -2 and the parts still add up.
    const double m = std::trunc(months[k]), d = std::trunc(days[k]);
    e.years = static_cast<std::int32_t>(std::trunc(m / 12));
    const double r = std::fmod(m, 12);
    e.quarters = static_cast<std::int32_t>(std::trunc(r / 3));
    e.months = static_cast<std::int32_t>(std::fmod(r, 3));
    e.weeks = static_cast<std::int32_t>(std::trunc(d / 7));
    e.days = static_cast<std::int32_t>(std::fmod(d, 7));
    const double s = millis[k] / 1000, whole = std::trunc(s);
    e.hours = static_cast<std::int32_t>(std::trunc(whole / 3600));
    e.minutes = static_cast<std::int32_t>(std::trunc(std::fmod(whole, 3600) / 60));
    // Subtracts from the untruncated s to keep the fraction: 3661500 ms gives 3661.5 - 3600 - 60 =
    // 1.5 seconds.
    e.seconds = s - 3600.0 * e.hours - 60.0 * e.minutes;
    return e;
}

// ---- the writer's tables ----

std::uint32_t FileWrapper::addObject(const zxArray* a)
{
    // Returns the object's number counted from 1, or 0 when the array is no object or cannot be
    // stored. A failed object adds nothing to the list, so earlier numbers stay valid. Datetimes
    // and durations are borrowed from the array, which must live unchanged until writeSubsystem
    // has run.
    const ObjectKind kind = object_kind(a);
    if (kind == ObjectKind::none) return 0;
    try {
        const std::vector<std::uint64_t> d = dims_of(a);
        const std::uint64_t n = product(d);
        std::unique_ptr<ISegment> seg;
        switch (kind) {
        case ObjectKind::string: {
            std::vector<std::string> texts(static_cast<std::size_t>(n));
            for (std::uint64_t k = 0; k < n; ++k) {
                const char* t = zxGetString(a, static_cast<std::int64_t>(k));
                // An element without text stays an empty string, so the array keeps its shape.
                if (t) texts[k] = t;
            }
            seg = std::make_unique<StringSegment>(d, std::move(texts));
            break;
        }
        case ObjectKind::datetime:
        case ObjectKind::duration: {
            // The values count from the epoch in UTC whatever the array's zone: the caller's
            // array is read, never changed.
            const double* v = kind == ObjectKind::datetime ? zxGetDatetimesRO(a) : zxGetDurationsRO(a);
            // An empty array may have no value pointer; a nonempty one without values cannot be
            // written.
            if (n && !v) return 0;
            seg = std::make_unique<DatetimeSegment>(d, v);
            break;
        }
        case ObjectKind::calendarDuration: {
            const za_calendar_duration_elem* e = zxGetCalendarDurationsRO(a);
            if (n && !e) return 0;
            seg = std::make_unique<CalDurationSegment>(d, e);
            break;
        }
        default: return 0;
        }
        // One object may take up to half of the 32-bit range. The sum over the objects is checked
        // later, in writeSubsystem.
        if (seg->size() > kMax32 / 2) return 0;
        objects_.push_back({kind, std::move(seg)});
    } catch (const std::exception&) {
        // Oversized dimensions, an overflowing product and failed allocations all end here as a
        // refusal of this one object.
        return 0;
    }
    return static_cast<std::uint32_t>(objects_.size());
}

// Builds the name heap and five tables in one pass over the objects, then puts in front a 40-byte
// head of ten words: a 4, the name count and eight offsets. Indices into the names and classes
// count from 1, while the object index stored in the records counts from 0.
Bytes FileWrapper::metadata() const
{
    std::vector<std::string> names, classes;
    std::vector<std::uint32_t> blocks[5];
    std::vector<ObjectKind> kinds;
    // The first record of these two tables is all zeros, so the records that follow are numbered
    // from 1.
    blocks[0].assign(4, 0);
    blocks[2].assign(6, 0);
    std::uint32_t strings = 0, grouped = 0;
    for (std::size_t k = 0; k < objects_.size(); ++k) {
        const ObjectKind kind = objects_[k].kind;
        const ClassRecipe& r = recipe(kind);
        // The first object of a kind brings in its names and one record in the first table. The
        // same step adds the kind to classes below, so a class number matches the position of its
        // record.
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            kinds.push_back(kind);
            for (const char* n : r.names) index_in(names, n);
            blocks[0].insert(blocks[0].end(), {0, index_in(names, r.className), 0, 0});
        }
        const std::uint32_t cls = index_in(classes, r.className);
        const std::uint32_t at = static_cast<std::uint32_t>(k);
        // Strings and the other classes keep their property records in separate tables and are
        // numbered separately. The running number goes into the fourth or the fifth word of the
        // object's record, and the other of the two stays 0.
        if (kind == ObjectKind::string) {
            blocks[1].insert(blocks[1].end(), {1, index_in(names, r.property), 1, at});
            blocks[2].insert(blocks[2].end(), {cls, 0, 0, ++strings, 0, 0});
        } else {
            blocks[2].insert(blocks[2].end(), {cls, 0, 0, 0, ++grouped, 0});
            blocks[3].insert(blocks[3].end(), {1, index_in(names, r.property), 1, at});
        }
        blocks[4].insert(blocks[4].end(), {0, 0});
    }
    // Headers of 8 zero bytes: the string block only when it has entries, the others always.
    if (!blocks[1].empty()) blocks[1].insert(blocks[1].begin(), {0, 0});
    blocks[3].insert(blocks[3].begin(), {0, 0});
    blocks[4].insert(blocks[4].begin(), {0, 0});
    std::string heap;
    for (const std::string& n : names) heap += n + '\0';
    // Filled to a multiple of 8, so the tables after the heap start aligned.
    heap.resize(heap.size() + pad8(heap.size()), '\0');
    Out o;
    o.u32(4);
    o.u32(static_cast<std::uint32_t>(names.size()));
    // Each offset is the end of the part before it. For a single string object the names "any" and
    // "string" take 11 bytes, filled to 16, so the first offset is 40 + 16 = 56. Tables of 32, 24,
    // 48, 8 and 16 bytes then give 88, 112, 160, 168 and 184.
    std::uint32_t end = static_cast<std::uint32_t>(40 + heap.size());
    o.u32(end);
    // The sum runs on inside the call, and the order must match the loop that writes the tables
    // below. The two zero words after it complete the eight offsets.
    for (const auto& b : blocks) o.u32(end += static_cast<std::uint32_t>(4 * b.size()));
    o.u32(0);
    o.u32(0);
    o.raw(heap.data(), heap.size());
    for (const auto& b : blocks) o.raw(b.data(), 4 * b.size());
    return std::move(o.b);
}

// Emits the element in pieces: the nested heads, the objects one at a time, then the closing
// cells. The lengths in the heads come from size() before anything is serialized, so a segment
// whose size() and serialize() disagree would shift all that follows it.
void FileWrapper::writeSubsystem(const Emit& emit) const
{
    std::vector<ObjectKind> present;
    for (const Object& x : objects_)
        if (std::find(present.begin(), present.end(), x.kind) == present.end()) present.push_back(x.kind);
    // Class defaults in the order the class names stand in the heap, which is first use.
    std::vector<Bytes> defaults{empty_struct()};
    for (ObjectKind k : present) defaults.push_back(class_defaults(k));
    const Bytes meta = uint8_array(metadata(), false);
    const Bytes defaultsCell = cell_of(defaults);
    std::uint64_t values = 0;
    for (const Object& x : objects_) values += x.value->size();
    const std::uint64_t cells = meta.size() + kEmptyMatrix.size() + values + template_struct_cell5().size() +
                                template_int32_pair().size() + defaultsCell.size();
    // The 512 leaves room for what is added around the cells: 336 bytes inside the uint8 data and
    // 48 in front of it. Checking here keeps the casts to 32 bits below from wrapping.
    if (cells + 512 > kMax32) throw std::length_error("Object data beyond the format's 32-bit sizes");
    // Byte counts of the nested heads: the container cell array, the FileWrapper__ object, the
    // MCOS struct, the uint8 element around everything.
    const std::uint64_t container = 40 + cells, wrapper = 56 + 8 + container, mcos = 64 + 8 + wrapper;
    const std::uint64_t content = 8 + 8 + mcos + template_final().size();
    Out head;
    head.u32(miMATRIX);
    head.u32(static_cast<std::uint32_t>(48 + content));
    flags(head, mxUINT8);
    dims32(head, {1, content});
    empty_name(head);
    head.u32(miUINT8);
    head.u32(static_cast<std::uint32_t>(content));
    head.raw(kSubsystemHead, 8);
    head.u32(miMATRIX);
    head.u32(static_cast<std::uint32_t>(mcos));
    flags(head, mxSTRUCT);
    dims32(head, {1, 1});
    empty_name(head);
    head.put(field_names({"MCOS"}));
    head.u32(miMATRIX);
    head.u32(static_cast<std::uint32_t>(wrapper));
    flags(head, mxOPAQUE);
    // This element has no dimensions: the name follows the flags directly, which is why its head
    // counts 56 bytes without them.
    empty_name(head);
    small_element(head, miINT8, "MCOS", 4);
    data_element(head, miINT8, "FileWrapper__", 13);
    head.u32(miMATRIX);
    head.u32(static_cast<std::uint32_t>(container));
    flags(head, mxCELL);
    // Five cells besides the objects: the metadata and the empty element before them, the two
    // templates and the class defaults after them.
    dims32(head, {objects_.size() + 5, 1});
    empty_name(head);
    head.put(meta);
    head.put(kEmptyMatrix);
    emit(head.b.data(), head.b.size());
    for (const Object& x : objects_) {
        // One serialized object is held at a time, so memory does not grow with the sum of all
        // objects.
        const Bytes b = x.value->serialize();
        emit(b.data(), b.size());
    }
    Out tail;
    tail.put(template_struct_cell5());
    tail.put(template_int32_pair());
    tail.put(defaultsCell);
    // The closing section counts into the element, so that no reader takes it for a variable.
    tail.put(template_final());
    emit(tail.b.data(), tail.b.size());
}

Bytes FileWrapper::buildSubsystemBytes() const
{
    Bytes out;
    writeSubsystem([&](const char* p, std::size_t n) { out.insert(out.end(), p, p + n); });
    return out;
}

// ---- reading value cells ----

namespace {

// The subelements of one miMATRIX element (tag included in cell), all inside it.
std::vector<Element> subelements(Span cell)
{
    const Element m = read_element(cell, 0);
    if (m.type != miMATRIX) throw MatIOFormatException("Expected an array element");
    std::vector<Element> out;
    // Fewer than 8 trailing bytes cannot hold a tag and are ignored. The loop ends because total
    // is at least 8 for every element read_element returns.
    for (std::size_t off = 0; off + 8 <= m.data.n;) {
        out.push_back(read_element(m.data, off));
        off += out.back().total;
    }
    return out;
}

int class_of(const std::vector<Element>& p)
{
    // Answers -1, which matches no class, when the flags are missing or too short. The class is
    // the low byte; the flag bits beside it are not looked at.
    if (p.empty() || p[0].type != miUINT32 || p[0].data.n < 8) return -1;
    return static_cast<std::uint8_t>(p[0].data.p[0]);
}

std::vector<std::uint64_t> read_dims(const Element& e)
{
    // Eight bytes means at least two dimensions, so the result is never empty; caldur_segment
    // relies on that.
    if (e.type != miINT32 || e.data.n < 8) throw MatIOFormatException("Invalid object dimensions");
    std::vector<std::uint64_t> d(e.data.n / 4);
    for (std::size_t k = 0; k < d.size(); ++k) {
        const std::int32_t v = static_cast<std::int32_t>(load_u32(e.data.p + 4 * k));
        if (v < 0) throw MatIOFormatException("Invalid object dimensions");
        d[k] = static_cast<std::uint64_t>(v);
    }
    return d;
}

std::unique_ptr<StringSegment> string_segment(const std::vector<Element>& p)
{
    if (p.size() < 4 || p[3].type != miUINT64) return nullptr;
    const std::size_t w = p[3].data.n / 8;
    // Words are copied out because the cell's bytes may not be aligned for 64-bit reads. The
    // caller has to keep k below w.
    auto word = [&](std::size_t k) {
        std::uint64_t v;
        std::memcpy(&v, p[3].data.p + 8 * k, 8);
        return v;
    };
    if (w < 2 || word(0) != 1) return nullptr;
    const std::uint64_t nd = word(1);
    // Bounds the dimension count before it sizes a vector or moves an index; the words must also
    // be there.
    if (nd < 1 || nd > 10 || w < 2 + nd) return nullptr;
    std::vector<std::uint64_t> dims(nd);
    std::uint64_t count = 1;
    for (std::uint64_t k = 0; k < nd; ++k) {
        dims[k] = word(2 + k);
        if (dims[k] > INT32_MAX || __builtin_mul_overflow(count, dims[k], &count)) return nullptr;
    }
    // Each string needs a length word, so the count cannot exceed the words left. This also limits
    // the allocation below by the size of the cell.
    if (count > w - 2 - nd) return nullptr;
    // Index of the first word holding text: for the 1x1 "abc" it is 2 + 2 + 1 = 5 of 6 words,
    // leaving an area of 8 bytes.
    const std::size_t first = 2 + nd + count;
    const char* area = p[3].data.p + 8 * first;
    const std::size_t size = 8 * (w - first);
    std::vector<std::string> texts(static_cast<std::size_t>(count));
    std::size_t at = 0;
    for (std::uint64_t k = 0; k < count; ++k) {
        const std::uint64_t len = word(2 + nd + k);
        // Dividing the space left avoids the overflow that doubling a huge length would cause, and
        // keeps at from passing size.
        if (len > (size - at) / 2) return nullptr;
        std::vector<std::uint32_t> units;
        for (std::uint64_t j = 0; j < len; ++j) {
            std::uint16_t u;
            std::memcpy(&u, area + at + 2 * j, 2);
            // A NUL ends the text early, yet at still advances by the full recorded length, so the
            // next string is read from its proper place.
            if (!u) break;
            units.push_back(u);
        }
        at += 2 * len;
        // Surrogate pairs join into one code point.
        texts[k] = utf16_to_utf8(units);
    }
    return std::make_unique<StringSegment>(std::move(dims), std::move(texts));
}

// The doubles of a double array element: its dimensions and the bytes of exactly as many
// values as they count (left in place, perhaps not aligned).
const char* double_array(const std::vector<Element>& p, std::vector<std::uint64_t>& dims)
{
    // Values stored under a smaller number type are refused as well, since callers copy the bytes
    // as doubles. The part count is tested before p[1] and p[3] are used.
    if (class_of(p) != mxDOUBLE || p.size() < 4 || p[3].type != miDOUBLE) return nullptr;
    dims = read_dims(p[1]);
    std::uint64_t n = 1;
    for (std::uint64_t d : dims)
        if (__builtin_mul_overflow(n, d, &n)) return nullptr;
    // Comparing counts instead of bytes spares the product 8 * n, which could overflow; the second
    // test rejects a partial value at the end.
    if (p[3].data.n / 8 != n || p[3].data.n % 8) return nullptr;
    return p[3].data.p;
}

std::unique_ptr<CalDurationSegment> caldur_segment(const std::vector<Element>& p)
{
    if (p.size() < 5 || p[3].data.n < 4) return nullptr;
    const std::uint32_t len = load_u32(p[3].data.p);
    // A slot length of 0 would keep the name loop below from advancing.
    if (len == 0 || p[4].type != miINT8) return nullptr;
    std::vector<std::string> names;
    // Names are cut at their first NUL, and a name filling its whole slot is accepted without one.
    for (std::size_t k = 0; k + len <= p[4].data.n; k += len)
        names.emplace_back(p[4].data.p + k, strnlen(p[4].data.p + k, len));
    // The five leading parts are flags, dimensions, name, slot length and names; exactly one value
    // per field must follow, as in a 1x1 struct.
    if (p.size() != 5 + names.size()) return nullptr;
    std::vector<double> parts[3];
    bool seen[3] = {};
    std::vector<std::uint64_t> dims;
    static const char* const wanted[3] = {"months", "days", "millis"};
    for (std::size_t f = 0; f < names.size(); ++f) {
        const Element& e = p[5 + f];
        if (e.type != miMATRIX) return nullptr;
        const auto at = std::find(std::begin(wanted), std::end(wanted), names[f]) - std::begin(wanted);
        // Unknown fields are skipped, so additional ones do not spoil the value.
        if (at == 3) continue;
        std::vector<std::uint64_t> d;
        // A long-form tag lies in the 8 bytes before its payload; stepping back gives subelements
        // the whole element again.
        const char* v = double_array(subelements({e.data.p - 8, e.data.n + 8}), d);
        if (!v) return nullptr;
        if (dims.empty()) dims = d;
        // All three parts must share one shape and may occur once, so the lists end up equally
        // long.
        if (d != dims || seen[at]) return nullptr;
        parts[at].resize(static_cast<std::size_t>(product(d)));
        if (!parts[at].empty()) std::memcpy(parts[at].data(), v, 8 * parts[at].size());
        seen[at] = true;
    }
    if (!seen[0] || !seen[1] || !seen[2]) return nullptr;
    return std::make_unique<CalDurationSegment>(std::move(dims), std::move(parts[0]), std::move(parts[1]),
                                                std::move(parts[2]));
}

// The segment a value cell holds, by its array class; null for a cell that holds none.
std::unique_ptr<ISegment> extract_segment(Span cell)
{
    const std::vector<Element> p = subelements(cell);
    // Datetimes and durations are stored alike and both yield a DatetimeSegment; the caller's kind
    // tells them apart.
    switch (class_of(p)) {
    case mxUINT64: return string_segment(p);
    case mxDOUBLE: {
        // The values stay in the cell's bytes, which outlive the segment.
        std::vector<std::uint64_t> dims;
        const char* v = double_array(p, dims);
        if (!v) return nullptr;
        return std::make_unique<DatetimeSegment>(std::move(dims), v);
    }
    case mxSTRUCT: return caldur_segment(p);
    default: return nullptr;
    }
}

// Destroys a half-filled array on an early return or an exception. On success std::exchange
// empties the guard and hands the array to the caller.
struct ArrayGuard {
    zxArray* a;
    ~ArrayGuard() { if (a) zxDestroyArray(a); }
};

}  // namespace

// Builds a new array, owned by the caller, from one value cell. Null means that the cell is
// malformed, that its layout does not fit the requested kind, or that the array could not be
// created.
zxArray* object_from_cell(Span cell, ObjectKind kind)
{
    std::unique_ptr<ISegment> seg;
    try {
        seg = extract_segment(cell);
    } catch (const MatIOException&) {
        return nullptr;
    }
    if (!seg) return nullptr;
    const auto sdims = [](const std::vector<std::uint64_t>& d) { return std::vector<std::int64_t>(d.begin(), d.end()); };
    switch (kind) {
    case ObjectKind::string: {
        auto* s = dynamic_cast<StringSegment*>(seg.get());
        // The cell's class chose the segment type, so this fails when, for example, a double cell
        // is requested as a string.
        if (!s) return nullptr;
        const std::vector<std::int64_t> d = sdims(s->dims);
        ArrayGuard g{zxCreateStringArray(static_cast<std::int64_t>(d.size()), d.data())};
        if (!g.a) return nullptr;
        for (std::size_t k = 0; k < s->strings.size(); ++k)
            zxSetString(g.a, static_cast<std::int64_t>(k), s->strings[k].c_str());
        return std::exchange(g.a, nullptr);
    }
    case ObjectKind::datetime:
    case ObjectKind::duration: {
        auto* s = dynamic_cast<DatetimeSegment*>(seg.get());
        if (!s) return nullptr;
        const std::vector<std::int64_t> d = sdims(s->dims);
        const bool dt = kind == ObjectKind::datetime;
        ArrayGuard g{dt ? zxCreateDatetimeArray(d.size(), d.data()) : zxCreateDurationArray(d.size(), d.data())};
        if (!g.a) return nullptr;
        double* dst = dt ? zxGetDatetimesRW(g.a) : zxGetDurationsRW(g.a);
        if (s->count && !dst) return nullptr;
        // Copied as bytes because the source may not be aligned for doubles; double_array has
        // checked that exactly count values are there.
        if (s->count) std::memcpy(dst, s->data(), static_cast<std::size_t>(8 * s->count));
        return std::exchange(g.a, nullptr);
    }
    case ObjectKind::calendarDuration: {
        auto* s = dynamic_cast<CalDurationSegment*>(seg.get());
        if (!s) return nullptr;
        const std::vector<std::int64_t> d = sdims(s->dims);
        ArrayGuard g{zxCreateCalendarDurationArray(d.size(), d.data())};
        if (!g.a) return nullptr;
        za_calendar_duration_elem* dst = zxGetCalendarDurationsRW(g.a);
        if (s->count && !dst) return nullptr;
        for (std::size_t k = 0; k < s->count; ++k) dst[k] = s->element(k);
        return std::exchange(g.a, nullptr);
    }
    default: return nullptr;
    }
}

}  // namespace matstore
