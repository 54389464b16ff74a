// h5disp: an outline of a file, group, dataset or named datatype, written in one piece.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sstream>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "../format_text.hpp"
#include "h5_builtins.hpp"
#include "h5_common.hpp"

namespace zelv::fs {

namespace {

using out_t = std::ostringstream;

// n must not be negative, as the cast would turn it into a huge length. Nesting starts at 0 and
// grows in steps of 4.
std::string pad(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// {3, 4} gives "3x4", no dims give an empty text. The order is taken as it comes, so callers
// reverse HDF5 dims first.
std::string join_dims(const std::vector<hsize_t>& dims) {
    std::string t;
    for (std::size_t k = 0; k < dims.size(); ++k) t += (k ? "x" : "") + std::to_string(dims[k]);
    return t;
}

// The first call only asks for the length, which leaves out the terminator; the buffer gets one
// byte more for it and is then cut back. An object without a name gives an empty text.
std::string object_name(hid_t id) {
    const ssize_t n = H5Iget_name(id, nullptr, 0);
    if (n <= 0) return {};
    std::string name(static_cast<std::size_t>(n) + 1, '\0');
    H5Iget_name(id, name.data(), name.size());
    name.resize(static_cast<std::size_t>(n));
    return name;
}

// %g keeps six significant digits: 0.1 stays "0.1", 1234567 becomes "1.23457e+06".
std::string general(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Declared ahead because array_lines and type_body call each other for nested types.
void type_body(hid_t type, int n, out_t& os);

void string_lines(hid_t type, int m, out_t& os) {
    os << pad(m) << "String Length: ";
    // For a variable-length string H5Tget_size gives the size of the in-memory handle, not of the
    // text, so the word is printed instead.
    if (H5Tis_variable_str(type) > 0)
        os << "variable\n";
    else
        os << H5Tget_size(type) << "\n";
    const H5T_str_t p = H5Tget_strpad(type);
    os << pad(m) << "Padding: "
       << (p == H5T_STR_NULLTERM   ? "H5T_STR_NULLTERM"
           : p == H5T_STR_NULLPAD  ? "H5T_STR_NULLPAD"
           : p == H5T_STR_SPACEPAD ? "H5T_STR_SPACEPAD"
                                   : "H5T_STR_ERROR")
       << "\n";
    const H5T_cset_t c = H5Tget_cset(type);
    os << pad(m) << "Character Set: "
       << (c == H5T_CSET_ASCII ? "H5T_CSET_ASCII" : c == H5T_CSET_UTF8 ? "H5T_CSET_UTF8" : "H5T_CSET_ERROR") << "\n";
    os << pad(m) << "Character Type: H5T_C_S1\n";
}

void enum_lines(hid_t type, int m, out_t& os) {
    // H5Tget_super returns a new id that the caller must close; the adopting wrapper does so.
    H5::DataType base = h5_adopt<H5::DataType>(H5Tget_super(type));
    os << pad(m) << "Base Type: " << h5_type_text(base.getId(), false) << "\n";
    const int count = H5Tget_nmembers(type);
    for (int k = 0; k < count; ++k) {
        std::vector<unsigned char> raw(std::max<std::size_t>(H5Tget_size(type), 8));
        H5Tget_member_value(type, static_cast<unsigned>(k), raw.data());
        char name[256] = {};
        H5Tenum_nameof(type, raw.data(), name, sizeof name);
        // The member arrives in the stored layout of the base type. It is copied to the start of
        // value and converted in place, so the variable must have room for the full long long
        // result. A two-byte big-endian 00 05 prints as 5 on any machine.
        long long value = 0;
        std::memcpy(&value, raw.data(), H5Tget_size(type));
        H5Tconvert(base.getId(), H5T_NATIVE_LLONG, 1, &value, nullptr, H5P_DEFAULT);
        os << pad(m) << "Member: '" << name << "': " << value << "\n";
    }
}

void array_lines(hid_t type, int m, out_t& os) {
    const int rank = H5Tget_array_ndims(type);
    // A failed rank query is negative and is treated as no dimensions.
    std::vector<hsize_t> dims(static_cast<std::size_t>(rank > 0 ? rank : 0));
    if (rank > 0) H5Tget_array_dims2(type, dims.data());
    os << pad(m) << "Size: " << join_dims(h5_reversed(dims)) << "\n";
    H5::DataType base = h5_adopt<H5::DataType>(H5Tget_super(type));
    os << pad(m) << "Base Type:  ";
    type_body(base.getId(), m + 4, os);
}

// Completes a line whose indentation and label the caller has already written, then puts further
// lines at n + 4. Each case must end with a newline, because callers start their next line without
// adding one. Compound, variable-length and array types recurse with a deeper n.
void type_body(hid_t type, int n, out_t& os) {
    const H5T_class_t cls = H5Tget_class(type);
    switch (cls) {
        case H5T_INTEGER:
        case H5T_FLOAT:
        case H5T_BITFIELD: os << h5_type_text(type, true) << "\n"; break;
        case H5T_TIME: os << "H5T_TIME (unsupported)\n"; break;
        case H5T_STRING:
            os << "H5T_STRING\n";
            string_lines(type, n + 4, os);
            break;
        case H5T_OPAQUE: {
            os << "H5T_OPAQUE\n" << pad(n + 4) << "Length: " << H5Tget_size(type) << "\n";
            char* tag = H5Tget_tag(type);
            os << pad(n + 4) << "Tag: " << (tag ? tag : "") << "\n";
            // The tag was allocated by the library, so it goes back through the library's own
            // release call; the member names below are handled alike.
            H5free_memory(tag);
            break;
        }
        case H5T_COMPOUND: {
            os << "H5T_COMPOUND\n";
            const int count = H5Tget_nmembers(type);
            for (int k = 0; k < count; ++k) {
                char* name = H5Tget_member_name(type, static_cast<unsigned>(k));
                os << pad(n + 4) << "Member '" << (name ? name : "") << "': ";
                H5free_memory(name);
                H5::DataType mt = h5_adopt<H5::DataType>(H5Tget_member_type(type, static_cast<unsigned>(k)));
                type_body(mt.getId(), n + 4, os);
            }
            break;
        }
        case H5T_REFERENCE: os << "H5T_REFERENCE\n"; break;
        case H5T_ENUM:
            os << "H5T_ENUM\n";
            enum_lines(type, n + 4, os);
            break;
        case H5T_VLEN: {
            os << "H5T_VLEN \n" << pad(n + 4) << "Base Type:  ";
            H5::DataType base = h5_adopt<H5::DataType>(H5Tget_super(type));
            type_body(base.getId(), n + 4, os);
            break;
        }
        case H5T_ARRAY:
            os << "H5T_ARRAY \n";
            array_lines(type, n + 4, os);
            break;
        default:
            // Ends the whole display: builtin_h5disp prints only after everything has succeeded,
            // so no partial outline appears.
            throw std::invalid_argument(formatText(tr("遇到无法识别的 HDF5 类 '%s'"), h5_class_name(cls)));
    }
}

// Classes shown as a size and class name instead of element by element. Opaque gets extra
// treatment in attribute_value and disp_fill_value.
bool compound_like(H5T_class_t c) {
    return c == H5T_OPAQUE || c == H5T_COMPOUND || c == H5T_REFERENCE || c == H5T_VLEN || c == H5T_ARRAY;
}

// T must be the element type that belongs to the type code of v, as payload is taken without a
// check here. The unary plus widens the one-byte types to int, so an int8 of 65 prints as 65 and
// not as a letter.
template <class T>
void numbers(const za_obj& v, out_t& os, bool floating) {
    const auto& m = v.payload<matrix<T>>();
    for (long k = 0; k < m.size(); ++k) {
        if (floating)
            os << general(static_cast<double>(m.data()[k])) << " ";
        else
            os << +m.data()[k] << " ";
    }
}

// Finishes the line that attributes_block began with the name, so every way out writes a newline.
// Scalars and vectors are read and printed; larger or structured values get only a summary.
void attribute_value(H5::Attribute& attr, out_t& os) {
    const H5::DataType type = attr.getDataType();
    const H5::DataSpace space = attr.getSpace();
    const H5T_class_t cls = H5Tget_class(type.getId());
    const H5S_class_t extent = space.getSimpleExtentType();
    if (extent == H5S_NULL) {
        os << (cls == H5T_STRING ? "''\n" : "[]\n");
        return;
    }
    if (cls == H5T_TIME) {
        os << "\n";
        return;
    }
    // Stays empty for a scalar, which makes r zero below.
    std::vector<hsize_t> dims;
    if (extent == H5S_SIMPLE) {
        dims.resize(static_cast<std::size_t>(space.getSimpleExtentNdims()));
        space.getSimpleExtentDims(dims.data());
        dims = h5_reversed(dims);
    }
    const std::size_t r = dims.size();
    // shown becomes the shape handed to the reader. Five integers in one dimension give 1 x 5 and
    // are listed; so are 1 x 5 and 5 x 1 in two dimensions. A 2 x 3 attribute sets summary and
    // prints "2x3" and its class name.
    std::vector<long> shown;
    bool summary = false;
    if (r == 0) {
        summary = compound_like(cls);
        shown = {1, 1};
    } else if (r == 1) {
        // The one opaque shape that is not summarised; it leads to the single-element read further
        // down.
        if (cls == H5T_OPAQUE && dims[0] == 1)
            shown = {1, 1};
        else if (compound_like(cls))
            summary = true;
        else
            shown = {1, static_cast<long>(dims[0])};
    } else if (r == 2 && !compound_like(cls) && (dims[0] == 1 || dims[1] == 1)) {
        shown = {static_cast<long>(dims[0]), static_cast<long>(dims[1])};
    } else {
        summary = true;
    }
    if (summary) {
        os << join_dims(dims) << " " << h5_class_name(cls) << "\n";
        return;
    }
    if (cls == H5T_OPAQUE) {
        // Room for one element is enough, since only a one-element opaque attribute gets this far.
        // Its first byte is written as a character.
        std::vector<unsigned char> raw(type.getSize());
        attr.read(type, raw.data());
        if (!raw.empty()) os << static_cast<char>(raw[0]) << " ";
        os << "\n";
        return;
    }
    H5ReadSource src;
    src.attribute = &attr;
    // The same space serves file and memory, so the whole attribute is read. The nesting depth
    // starts at 0.
    const auto v = h5_read_value(src, type, space, space, shown, 0);
    switch (v->type()) {
        case ZA_INT8: numbers<signed char>(*v, os, false); break;
        case ZA_INT16: numbers<short>(*v, os, false); break;
        case ZA_INT32: numbers<int>(*v, os, false); break;
        case ZA_INT64: numbers<long>(*v, os, false); break;
        case ZA_UINT8: numbers<unsigned char>(*v, os, false); break;
        case ZA_UINT16: numbers<unsigned short>(*v, os, false); break;
        case ZA_UINT32: numbers<unsigned>(*v, os, false); break;
        case ZA_UINT64: numbers<unsigned long>(*v, os, false); break;
        case ZA_DOUBLE: numbers<double>(*v, os, true); break;
        case ZA_SINGLE: numbers<float>(*v, os, true); break;
        case ZA_CELL: {
            const auto& c = v->payload<cell_array>();
            // Elements that are not character arrays are left out.
            for (long k = 0; k < c.size(); ++k)
                if (c.data()[k]->type() == ZA_CHAR) os << c.data()[k]->as_string() << " ";
            break;
        }
        case ZA_STRING: {
            const auto& m = v->payload<matrix<std::string>>();
            // Two strings a and b print as 'a', 'b'.
            for (long k = 0; k < m.size(); ++k) os << (k ? ", '" : "'") << m.data()[k] << "'";
            break;
        }
        default: break;
    }
    os << "\n";
}

// Accepts any object id that can carry attributes: groups, datasets and committed datatypes.
// Without attributes, or when the query fails, not even the heading is written.
void attributes_block(hid_t obj, int n, out_t& os) {
    H5O_info_t info;
    if (H5Oget_info(obj, &info) < 0 || info.num_attrs == 0) return;
    os << pad(n) << "Attributes: \n";
    for (hsize_t k = 0; k < info.num_attrs; ++k) {
        // Opened by position in the name index, so attributes appear in name order, not in order
        // of creation.
        const hid_t a = H5Aopen_by_idx(obj, ".", H5_INDEX_NAME, H5_ITER_INC, k, H5P_DEFAULT, H5P_DEFAULT);
        if (a < 0) throw std::runtime_error(tr("无法打开属性 '%s'。"));
        H5::Attribute attr = h5_adopt<H5::Attribute>(a);
        os << pad(n + 4) << "'" << attr.getName() << "':  ";
        attribute_value(attr, os);
    }
}

// Has three forms. A type without a name is written out in full. A committed type listed in its
// group shows its last name part and its body, or just the name under min. A dataset that uses a
// committed type shows only the full path: 't1' in the first case, '/types/t1' in the second.
void disp_datatype(hid_t type, bool group_context, bool min, int n, out_t& os) {
    const bool committed = H5Tcommitted(type) > 0;
    std::string name = committed ? object_name(type) : std::string();
    if (name.empty()) {
        os << pad(n) << "DataType:  ";
        type_body(type, n, os);
    } else if (group_context) {
        h5_base_name(name);
        os << pad(n) << "DataType '" << name << "'";
        if (min) {
            os << "\n";
            return;
        }
        os << ":  ";
        type_body(type, n, os);
    } else {
        os << pad(n) << "DataType:  '" << name << "'\n";
    }
    // Only committed datatypes can hold attributes.
    if (committed && !min) attributes_block(type, n + 4, os);
}

void disp_dataspace(const H5::DataSpace& space, int n, out_t& os) {
    const H5S_class_t cls = space.getSimpleExtentType();
    if (cls != H5S_SIMPLE) {
        os << pad(n) << "Size:  " << (cls == H5S_NULL ? "null" : "scalar") << "\n";
        return;
    }
    const int rank = space.getSimpleExtentNdims();
    std::vector<hsize_t> d(static_cast<std::size_t>(rank)), m(static_cast<std::size_t>(rank));
    // One call fills both the current and the maximum extents, still in HDF5 order.
    space.getSimpleExtentDims(d.data(), m.data());
    os << pad(n) << "Size:  " << join_dims(h5_reversed(d)) << "\n" << pad(n) << "MaxSize:  ";
    // Unlimited is a marker value and is printed as Inf: current {0, 3} with maximum {unlimited,
    // 3} shows Size 3x0 and MaxSize 3xInf.
    const auto max = h5_reversed(m);
    for (std::size_t k = 0; k < max.size(); ++k)
        os << (k ? "x" : "") << (max[k] == H5S_UNLIMITED ? std::string("Inf") : std::to_string(max[k]));
    os << "\n";
}

void disp_fill_value(H5::DataSet& ds, const H5::DSetCreatPropList& plist, int n, out_t& os) {
    const H5::DataType stored = ds.getDataType();
    const hid_t sid = stored.getId();
    const H5T_class_t cls = H5Tget_class(sid);
    os << pad(n) << "FillValue:  ";
    if (compound_like(cls) && cls != H5T_OPAQUE) {
        os << h5_class_name(cls) << "\n";
        return;
    }
    // Works on a copy because h5_element_code may replace it by the native memory type, while
    // stored and sid must keep describing the file's own layout.
    auto type = std::make_unique<H5::DataType>(stored);
    const int code = h5_element_code(type);
    if (cls == H5T_ENUM) {
        if (code == 0) {
            os << "''\n";
            return;
        }
        std::vector<unsigned char> raw(stored.getSize());
        // Read in the stored type, as H5Tenum_nameof looks the name up by the stored bytes.
        H5Pget_fill_value(plist.getId(), sid, raw.data());
        char name[256] = {};
        H5Tenum_nameof(sid, raw.data(), name, sizeof name);
        os << "'" << name << "'\n";
        return;
    }
    // Only fixed-length strings arrive here; disp_dataset leaves out variable ones, whose fill
    // value is a pointer and not text.
    if (cls == H5T_STRING) {
        std::vector<char> raw(stored.getSize(), '\0');
        H5Pget_fill_value(plist.getId(), sid, raw.data());
        os << "'" << std::string(raw.data(), raw.size()) << "'\n";
        return;
    }
    if (code < ZA_INT8 || code > ZA_SINGLE) {
        os << "''\n";
        return;
    }
    unsigned char raw[8] = {};
    // Asking for the native type makes the library convert, so a big-endian value arrives in the
    // byte order of this machine. Bitfield and opaque values are fetched in their stored type
    // instead.
    H5Pget_fill_value(plist.getId(), (cls == H5T_BITFIELD || cls == H5T_OPAQUE) ? sid : type->getId(), raw);
    double v = 0;
    // The argument only selects the type; its value is overwritten from raw. Copying bytes avoids
    // reading the buffer through a pointer of another type.
    auto take = [&](auto x) {
        std::memcpy(&x, raw, sizeof x);
        v = static_cast<double>(x);
    };
    switch (code) {
        case ZA_INT8: take(std::int8_t{}); break;
        case ZA_INT16: take(std::int16_t{}); break;
        case ZA_INT32: take(std::int32_t{}); break;
        case ZA_INT64: take(std::int64_t{}); break;
        case ZA_UINT8: take(std::uint8_t{}); break;
        case ZA_UINT16: take(std::uint16_t{}); break;
        case ZA_UINT32: take(std::uint32_t{}); break;
        case ZA_UINT64: take(std::uint64_t{}); break;
        case ZA_DOUBLE: take(0.0); break;
        default: take(0.0F); break;
    }
    os << general(v) << "\n";
}

// Under min only the name line is written. The rest is indented by four and follows a fixed order:
// extents, type, chunks, filters, fill value, attributes.
void disp_dataset(H5::DataSet& ds, bool min, int n, out_t& os) {
    std::string name = object_name(ds.getId());
    h5_base_name(name);
    os << pad(n) << "Dataset  '" << name << "'\n";
    if (min) return;
    const int d = n + 4;
    const H5::DataSpace space = ds.getSpace();
    disp_dataspace(space, d, os);
    const H5::DataType type = ds.getDataType();
    // Without group context, a committed type is named by its path and not spelled out again.
    disp_datatype(type.getId(), false, false, d, os);
    const H5::DSetCreatPropList plist = ds.getCreatePlist();
    os << pad(d) << "ChunkSize:  ";
    // The chunk size may be asked for only in the chunked layout. Its rank is that of the dataset,
    // so c is sized from the space.
    if (plist.getLayout() == H5D_CHUNKED) {
        const int rank = space.getSimpleExtentNdims();
        std::vector<hsize_t> c(static_cast<std::size_t>(rank));
        plist.getChunk(rank, c.data());
        os << join_dims(h5_reversed(c)) << "\n";
    } else {
        os << "[]\n";
    }
    os << pad(d) << "Filters:  ";
    const int nf = plist.getNfilters();
    if (nf == 0) os << "none \n";
    for (int k = 0; k < nf; ++k) {
        unsigned flags = 0, config = 0, values[20] = {};
        // Goes in as the capacity of values and comes back as the parameter count, so it has to be
        // set anew for each filter.
        std::size_t nvalues = 20;
        char fname[120] = {};
        plist.getFilter(k, flags, nvalues, values, sizeof fname, fname, config);
        const std::string f = fname;
        // The name comes from the file's filter record. For deflate the first parameter is the
        // level, so level 6 shows as "deflate(6)".
        if (f == "shuffle" || f == "fletcher32" || f == "nbit" || f == "szip")
            os << f;
        else if (f == "deflate" || f == "scaleoffset")
            os << f << "(" << (nvalues > 0 ? values[0] : 0U) << ")";
        else
            os << "unrecognized filter (" << f << ")";
        os << (k + 1 < nf ? "," : "\n");
    }
    // Starts as undefined, so a failed query prints no fill value. Variable-length strings and
    // sequences are left out because their fill value would be a pointer into library memory.
    H5D_fill_value_t status = H5D_FILL_VALUE_UNDEFINED;
    H5Pfill_value_defined(plist.getId(), &status);
    const H5T_class_t cls = H5Tget_class(type.getId());
    const bool vstring = cls == H5T_STRING && H5Tis_variable_str(type.getId()) > 0;
    if (status != H5D_FILL_VALUE_UNDEFINED && status != H5D_FILL_VALUE_ERROR && !vstring && cls != H5T_VLEN)
        disp_fill_value(ds, plist, d, os);
    attributes_block(ds.getId(), d, os);
}

// Handles soft links only, as disp_group passes no others. The target is printed as stored and
// never followed, so a link to a missing object can still be shown.
void disp_link(H5::Group& g, const std::string& name, bool min, int n, out_t& os) {
    if (min) {
        os << pad(n) << "Link '" << name << "'\n";
        return;
    }
    H5L_info_t info;
    H5Lget_info(g.getId(), name.c_str(), &info, H5P_DEFAULT);
    // One zero byte more than the stored value, so the text is always terminated.
    std::vector<char> target(info.u.val_size + 1, '\0');
    H5Lget_val(g.getId(), name.c_str(), target.data(), info.u.val_size, H5P_DEFAULT);
    os << pad(n) << "Link:  '" << name << "'\n"
       << pad(n + 4) << "Type:  'soft link' \n"
       << pad(n + 4) << "Target:  '" << target.data() << "'\n";
}

// Prints its full path, while datasets and datatypes inside it show just their last name part.
// Links are first sorted by kind and then printed, each kind in name order, with subgroups last
// through recursion.
void disp_group(H5::Group& g, bool min, int n, out_t& os) {
    os << pad(n) << "Group '" << object_name(g.getId()) << "'\n";
    if (!min) attributes_block(g.getId(), n + 4, os);
    std::vector<std::string> lists[4];  // soft links, named datatypes, datasets, groups
    const hsize_t count = g.getNumObjs();
    for (hsize_t k = 0; k < count; ++k) {
        const ssize_t len = H5Lget_name_by_idx(g.getId(), ".", H5_INDEX_NAME, H5_ITER_INC, k, nullptr, 0, H5P_DEFAULT);
        if (len < 0) continue;
        std::string name(static_cast<std::size_t>(len) + 1, '\0');
        H5Lget_name_by_idx(g.getId(), ".", H5_INDEX_NAME, H5_ITER_INC, k, name.data(), name.size(), H5P_DEFAULT);
        name.resize(static_cast<std::size_t>(len));
        H5L_info_t linfo;
        if (H5Lget_info(g.getId(), name.c_str(), &linfo, H5P_DEFAULT) < 0) continue;
        // External and user-defined links match neither branch and are not listed. A hard link
        // says nothing about its object, so the kind is looked up by name.
        if (linfo.type == H5L_TYPE_SOFT) {
            lists[0].push_back(name);
        } else if (linfo.type == H5L_TYPE_HARD) {
            H5O_info_t oinfo;
            if (H5Oget_info_by_name(g.getId(), name.c_str(), &oinfo, H5P_DEFAULT) < 0) continue;
            if (oinfo.type == H5O_TYPE_NAMED_DATATYPE) lists[1].push_back(name);
            if (oinfo.type == H5O_TYPE_DATASET) lists[2].push_back(name);
            if (oinfo.type == H5O_TYPE_GROUP) lists[3].push_back(name);
        }
    }
    for (const auto& name : lists[0]) disp_link(g, name, min, n + 4, os);
    for (const auto& name : lists[1]) {
        H5::DataType t = g.openDataType(name);
        disp_datatype(t.getId(), true, min, n + 4, os);
    }
    for (const auto& name : lists[2]) {
        H5::DataSet ds = g.openDataSet(name);
        disp_dataset(ds, min, n + 4, os);
    }
    for (const auto& name : lists[3]) {
        H5::Group sub = g.openGroup(name);
        disp_group(sub, min, n + 4, os);
    }
}

}  // namespace

// Gathers the outline in memory and writes it once at the end; if an object cannot be read
// halfway, the caller gets the error and no partial text.
void builtin_h5disp(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    h5_check_no_result(out);
    h5_quiet();
    std::string file, loc;
    std::size_t positional = 1;
    h5_describe_args(in, file, loc, positional);
    bool min = false;
    if (in.size() >= 3) {
        const std::string third = h5_arg_text(*in[2], "输入应为非缺失字符串标量或字符向量。");
        static const std::vector<std::string> modes = {"simple", "min"};
        unsigned long index = 0;
        // The third argument may be a display mode or the start of a name-value pair. Only a match
        // is counted as positional; anything else is left for the option parser.
        if (internal::strings_input_match_prefix(third, modes, index, true)) {
            min = index == 1;
            ++positional;
        }
    }
    if (in.size() > positional) {
        internal::NameValueParser parser;
        parser.add_string_opt_option("TextEncoding", {"utf-8", "system"});
        // The result is not kept, so TextEncoding does not alter the outline.
        parser.parse(in, static_cast<long>(positional));
    }
    h5_resolve_file(file);
    if (loc.empty() || loc[0] != '/') arg_error("位置应指定为完全路径名并且带前导 '/'。");
    out_t os;
    h5_guard([&] {
        H5::H5File f(file, H5F_ACC_RDONLY);
        // The root is not reached through a link, so it is excluded from the link test. Below 1
        // covers both an absent link and a failed query, such as a missing parent group.
        if (loc != "/" && H5Lexists(f.getId(), loc.c_str(), H5P_DEFAULT) < 1)
            throw std::invalid_argument(formatText(tr("找不到对象 '%s'。"), loc.c_str()));
        H5O_info_t info;
        // A link can exist while its target does not, as with a dangling soft link; this second
        // test catches that.
        if (H5Oget_info_by_name(f.getId(), loc.c_str(), &info, H5P_DEFAULT) < 0)
            throw std::invalid_argument(formatText(tr("找不到对象 '%s'。"), loc.c_str()));
        // The heading shows the file without its folders: "/data/x.h5" gives "HDF5 x.h5".
        std::string base = file;
        h5_base_name(base);
        os << "HDF5 " << base << "\n";
        if (info.type == H5O_TYPE_GROUP) {
            H5::Group g = f.openGroup(loc);
            disp_group(g, min, 0, os);
        } else if (info.type == H5O_TYPE_DATASET) {
            H5::DataSet ds = f.openDataSet(loc);
            disp_dataset(ds, min, 0, os);
        } else if (info.type == H5O_TYPE_NAMED_DATATYPE) {
            H5::DataType t = f.openDataType(loc);
            disp_datatype(t.getId(), true, min, 0, os);
        }
    });
    write_to_cout(os.str());
}

}  // namespace zelv::fs
