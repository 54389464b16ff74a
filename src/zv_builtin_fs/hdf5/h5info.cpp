// h5info: a file, group, dataset or named datatype described as a nested struct.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "../format_text.hpp"
#include "h5_builtins.hpp"
#include "h5_common.hpp"

namespace zelv::fs {

namespace {

// One element of a struct array being filled; fields are created in the order they are set.
struct Element {
    // The filling code calls create_field_table again for a name that already exists and counts on
    // getting the same table back, so a repeated set on one field only replaces the value at index
    // i.
    structure* s;
    long i;
    void set(const char* name, std::shared_ptr<za_obj> value) const { (*s->create_field_table(name))[i] = std::move(value); }
    // Reserves the field, and with it its place in the field order, without giving it a value.
    // Callers use it where a value may not follow, so the struct keeps the same fields whether or
    // not the object has, say, filters or attributes.
    void make(const char* name) const { s->create_field_table(name); }
};

// Returns the shared value together with a raw pointer to the structure inside it. Callers fill
// through the raw pointer and pass on the shared one, so the raw pointer must not be used after
// the shared value is gone.
std::pair<std::shared_ptr<za_obj>, structure*> new_struct(long rows, long cols) {
    auto* s = new structure(rows, cols);
    return {std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s), s};
}

std::shared_ptr<za_obj> text(const std::string& t) { return char_value(t); }
std::shared_ptr<za_obj> number(double v) { return std::make_shared<za_obj>(v); }

// Builds a 1-by-n value; an empty vector gives 1-by-0, which is how scalar and null dataspaces
// report their Size.
std::shared_ptr<za_obj> row(const std::vector<double>& v) {
    return std::make_shared<za_obj>(v.data(), 1L, static_cast<long>(v.size()));
}

std::string object_name(hid_t id) {
    // The first call, with no buffer, only asks for the length, which leaves out the terminating
    // zero. The buffer is therefore one longer for the second call and cut back afterwards. An
    // object without a name, or a failed query, yields an empty string.
    const ssize_t n = H5Iget_name(id, nullptr, 0);
    if (n <= 0) return {};
    std::string name(static_cast<std::size_t>(n) + 1, '\0');
    H5Iget_name(id, name.data(), name.size());
    name.resize(static_cast<std::size_t>(n));
    return name;
}

// Declared ahead because the two sides recurse: type_struct calls describe_type, which calls
// type_struct again for compound members and for the base types of variable-length and array
// types.
void describe_type(hid_t type, const Element& e);
void describe_dataspace(const H5::DataSpace& space, const Element& e);

std::shared_ptr<za_obj> type_struct(hid_t type) {
    auto [v, s] = new_struct(1, 1);
    describe_type(type, {s, 0});
    return v;
}

std::shared_ptr<za_obj> space_struct(const H5::DataSpace& space) {
    auto [v, s] = new_struct(1, 1);
    describe_dataspace(space, {s, 0});
    return v;
}

// Maps the padding to the spelling of the HDF5 constant. Reserved values and the error value both
// fall to the last case.
const char* pad_text(H5T_str_t p) {
    switch (p) {
        case H5T_STR_NULLTERM: return "H5T_STR_NULLTERM";
        case H5T_STR_NULLPAD: return "H5T_STR_NULLPAD";
        case H5T_STR_SPACEPAD: return "H5T_STR_SPACEPAD";
        default: return "H5T_STR_ERROR";
    }
}

const char* cset_text(H5T_cset_t c) {
    switch (c) {
        case H5T_CSET_ASCII: return "H5T_CSET_ASCII";
        case H5T_CSET_UTF8: return "H5T_CSET_UTF8";
        default: return "H5T_CSET_ERROR";
    }
}

// Attributes of obj as an n-by-1 struct array, values included.
std::shared_ptr<za_obj> attributes_of(hid_t obj, int count) {
    // The struct array gets its final size here, so count must be the number of attributes the
    // object really has; callers take it from attribute_count and skip the call when it is zero.
    auto [v, s] = new_struct(count, 1);
    // Creating the four fields before the loop fixes their order independently of how the elements
    // are filled.
    for (const char* f : {"Name", "Datatype", "Dataspace", "Value"}) s->create_field_table(f);
    for (int k = 0; k < count; ++k) {
        // Opens by position in increasing name order, so k serves both as HDF5 index and as
        // element index, and the result is sorted by name rather than by creation.
        const hid_t a = H5Aopen_by_idx(obj, ".", H5_INDEX_NAME, H5_ITER_INC, static_cast<hsize_t>(k), H5P_DEFAULT,
                                       H5P_DEFAULT);
        if (a < 0) throw std::runtime_error(tr("对象引用解引用失败。"));
        // The raw handle goes to h5_adopt and is not closed in this loop. Closing it here as well
        // would pull it from under attr, which is still read below.
        H5::Attribute attr = h5_adopt<H5::Attribute>(a);
        const Element e{s, k};
        e.set("Name", text(attr.getName()));
        const H5::DataType type = attr.getDataType();
        e.set("Datatype", type_struct(type.getId()));
        const H5::DataSpace space = attr.getSpace();
        e.set("Dataspace", space_struct(space));
        // An attribute is read whole, so one dataspace serves as both the file side and the memory
        // side of the read.
        H5ReadSource src;
        src.attribute = &attr;
        e.set("Value", h5_read_value(src, type, space, space, h5_value_dims(space), 0));
    }
    return v;
}

int attribute_count(hid_t obj) {
    H5O_info_t info;
    // A failed query counts as no attributes, so the object is still described and its Attributes
    // field simply stays without a value.
    if (H5Oget_info(obj, &info) < 0) return 0;
    return static_cast<int>(info.num_attrs);
}

void describe_dataspace(const H5::DataSpace& space, const Element& e) {
    const H5S_class_t cls = space.getSimpleExtentType();
    std::vector<double> size, max;
    // Only simple dataspaces have dimensions to list. For scalar and null ones both vectors stay
    // empty and only Type tells the two apart.
    if (cls == H5S_SIMPLE) {
        const int rank = space.getSimpleExtentNdims();
        std::vector<hsize_t> d(static_cast<std::size_t>(rank)), m(static_cast<std::size_t>(rank));
        space.getSimpleExtentDims(d.data(), m.data());
        // HDF5 lists the slowest-varying dimension first, while the language lists the fastest
        // first, so both lists are walked backwards. Extents {3, 4} in the file become Size [4 3].
        // An unlimited maximum is HDF5's all-ones value and comes out as roughly 1.8e19.
        for (int k = rank - 1; k >= 0; --k) {
            size.push_back(static_cast<double>(d[k]));
            max.push_back(static_cast<double>(m[k]));
        }
    }
    e.set("Size", row(size));
    e.set("MaxSize", row(max));
    e.set("Type", text(cls == H5S_SCALAR ? "scalar" : cls == H5S_NULL ? "null" : "simple"));
}

// Fills one element with Name, Class, Type, Size and Attributes. What Type holds depends on the
// class: plain text for numbers and references, a nested struct for the composite classes. The
// element may be the top-level result, an entry of Datatypes, or a struct made by type_struct.
void describe_type(hid_t type, const Element& e) {
    const H5T_class_t cls = H5Tget_class(type);
    // Only a committed type has a path in the file. A type that merely belongs to a dataset or
    // attribute gets an empty name.
    e.set("Name", text(H5Tcommitted(type) > 0 ? object_name(type) : std::string()));
    e.set("Class", text(h5_class_name(cls)));
    // Reserved before Size so that Type keeps its place ahead of it, although its value is only
    // worked out in the switch below.
    e.make("Type");
    e.set("Size", number(static_cast<double>(H5Tget_size(type))));
    // HDF5 classes run from 0 (H5T_INTEGER) to 10 (H5T_ARRAY), and a failed class query gives -1.
    // A class inside the range but without a case, such as H5T_TIME, passes this check and leaves
    // Type without a value.
    if (cls < 0 || cls > 10)
        throw std::invalid_argument(formatText(tr("遇到无法识别的 HDF5 类 '%s'"), h5_class_name(cls)));
    switch (cls) {
        case H5T_INTEGER:
        case H5T_FLOAT:
        case H5T_BITFIELD: {
            e.set("Type", text(h5_type_text(type, false)));
            break;
        }
        case H5T_STRING: {
            auto [v, s] = new_struct(1, 1);
            const Element st{s, 0};
            // Length is text for variable-length strings and a number of bytes for fixed ones, so
            // code that consumes the struct has to handle both kinds.
            if (H5Tis_variable_str(type) > 0)
                st.set("Length", text("H5T_VARIABLE"));
            else
                st.set("Length", number(static_cast<double>(H5Tget_size(type))));
            st.set("Padding", text(pad_text(H5Tget_strpad(type))));
            st.set("CharacterSet", text(cset_text(H5Tget_cset(type))));
            st.set("CharacterType", text("H5T_C_S1"));
            e.set("Type", v);
            break;
        }
        case H5T_OPAQUE: {
            auto [v, s] = new_struct(1, 1);
            const Element st{s, 0};
            st.set("Length", number(static_cast<double>(H5Tget_size(type))));
            // HDF5 allocates the tag, so it has to go back through H5free_memory rather than free
            // or delete. The text is copied out first.
            char* tag = H5Tget_tag(type);
            st.set("Tag", text(tag ? tag : ""));
            H5free_memory(tag);
            e.set("Type", v);
            break;
        }
        case H5T_COMPOUND: {
            const int n = H5Tget_nmembers(type);
            // One element per member, in the order the compound type declares them. Each member
            // type is described recursively, so nested compounds become nested Member arrays.
            auto [members, ms] = new_struct(n, 1);
            ms->create_field_table("Name");
            ms->create_field_table("Datatype");
            for (int k = 0; k < n; ++k) {
                char* name = H5Tget_member_name(type, static_cast<unsigned>(k));
                (*ms->create_field_table("Name"))[k] = text(name ? name : "");
                H5free_memory(name);
                const hid_t mt = H5Tget_member_type(type, static_cast<unsigned>(k));
                // Describing a member can throw, for instance on an unrecognised class deep inside
                // it. The member type is a bare handle with no owner, so it is closed on this path
                // as well as on the normal one.
                try {
                    (*ms->create_field_table("Datatype"))[k] = type_struct(mt);
                } catch (...) {
                    H5Tclose(mt);
                    throw;
                }
                H5Tclose(mt);
            }
            auto [v, s] = new_struct(1, 1);
            Element{s, 0}.set("Member", members);
            e.set("Type", v);
            break;
        }
        case H5T_REFERENCE:
            // Only dataset region references are told apart; any other reference type is reported
            // as an object reference.
            e.set("Type", text(H5Tequal(type, H5T_STD_REF_DSETREG) > 0 ? "H5R_DATASET_REGION" : "H5R_OBJECT"));
            break;
        case H5T_ENUM: {
            const hid_t base = H5Tget_super(type);
            H5::DataType b = h5_adopt<H5::DataType>(base);
            const int n = H5Tget_nmembers(type);
            auto [members, ms] = new_struct(n, 1);
            ms->create_field_table("Name");
            ms->create_field_table("Value");
            for (int k = 0; k < n; ++k) {
                // The member value arrives in the base type's own size and is then widened in
                // place, which is why the buffer is a long long from the start. With a one-byte
                // base and value 3, the first call fills one byte and the conversion turns it into
                // an eight-byte 3.
                long long value = 0;
                H5Tget_member_value(type, static_cast<unsigned>(k), &value);
                H5Tconvert(b.getId(), H5T_NATIVE_LLONG, 1, &value, nullptr, H5P_DEFAULT);
                char name[256] = {};
                // The name lookup needs the value in the enum's stored form, and the copy above
                // has already been converted, so the raw bytes are fetched a second time into a
                // buffer of exactly the type's size.
                std::vector<unsigned char> raw(H5Tget_size(type));
                H5Tget_member_value(type, static_cast<unsigned>(k), raw.data());
                H5Tenum_nameof(type, raw.data(), name, sizeof name);
                (*ms->create_field_table("Name"))[k] = text(name);
                (*ms->create_field_table("Value"))[k] = std::make_shared<za_obj>(static_cast<int>(value));
            }
            auto [v, s] = new_struct(1, 1);
            const Element st{s, 0};
            st.set("Type", text(h5_type_text(b.getId(), false)));
            st.set("Member", members);
            e.set("Type", v);
            break;
        }
        case H5T_VLEN: {
            // For a variable-length type, Type is the struct of the element type itself, with no
            // level in between; an array type wraps its element type in a Datatype field instead.
            H5::DataType b = h5_adopt<H5::DataType>(H5Tget_super(type));
            e.set("Type", type_struct(b.getId()));
            break;
        }
        case H5T_ARRAY: {
            H5::DataType b = h5_adopt<H5::DataType>(H5Tget_super(type));
            auto [v, s] = new_struct(1, 1);
            const Element st{s, 0};
            st.set("Datatype", type_struct(b.getId()));
            st.set("Dims", number(H5Tget_array_ndims(type)));
            e.set("Type", v);
            break;
        }
        default:
            break;
    }
    e.make("Attributes");
    // Only a committed type can carry attributes. For the others the reserved field is left as it
    // is.
    if (H5Tcommitted(type) > 0) {
        const int n = attribute_count(type);
        if (n > 0) e.set("Attributes", attributes_of(type, n));
    }
}

// Returns the fill value as a language value, or null where there is none to show;
// describe_dataset then leaves FillValue reserved but unset. Compound, reference, variable-length
// and array types, as well as variable-length strings, are turned away before any bytes are read.
std::shared_ptr<za_obj> fill_value_of(H5::DataSet& ds, const H5::DSetCreatPropList& plist) {
    H5D_fill_value_t status;
    H5Pfill_value_defined(plist.getId(), &status);
    if (status == H5D_FILL_VALUE_UNDEFINED || status == H5D_FILL_VALUE_ERROR) return nullptr;
    const H5::DataType stored = ds.getDataType();
    const H5T_class_t cls = H5Tget_class(stored.getId());
    if (cls == H5T_COMPOUND || cls == H5T_REFERENCE || cls == H5T_VLEN || cls == H5T_ARRAY) return nullptr;
    if (cls == H5T_STRING && H5Tis_variable_str(stored.getId()) > 0) return nullptr;
    // The helper is given the pointer itself, so it works on a separate copy and stored stays as
    // the file describes it. The numeric read below uses the type this pointer holds after the
    // call.
    auto type = std::make_unique<H5::DataType>(stored);
    const int code = h5_element_code(type);
    if (cls == H5T_ENUM) {
        if (code == 0) return nullptr;
        // An enum fill value is reported by member name, not by number. It is read in the stored
        // type because H5Tenum_nameof looks it up by the raw stored bytes.
        std::vector<unsigned char> raw(stored.getSize());
        H5Pget_fill_value(plist.getId(), stored.getId(), raw.data());
        char name[256] = {};
        H5Tenum_nameof(stored.getId(), raw.data(), name, sizeof name);
        return text(name);
    }
    if (cls == H5T_STRING) {
        // The extra zero byte ends strings that use their full width: a 4-byte type holding abcd
        // has no terminator of its own. The text stops at the first zero byte, so null padding is
        // dropped.
        std::vector<char> raw(stored.getSize() + 1, '\0');
        H5Pget_fill_value(plist.getId(), stored.getId(), raw.data());
        return text(std::string(raw.data()));
    }
    // Relies on the numeric type codes being contiguous from ZA_INT8 to ZA_SINGLE. It also lets
    // the switch at the end treat whatever is left over as single.
    if (code < ZA_INT8 || code > ZA_SINGLE) return nullptr;
    unsigned char raw[8] = {};
    // Bitfield and opaque values are fetched in their stored type, so their bytes arrive
    // unconverted; for other classes HDF5 converts to the memory type during the read.
    const hid_t read_as = (cls == H5T_BITFIELD || cls == H5T_OPAQUE) ? stored.getId() : type->getId();
    H5Pget_fill_value(plist.getId(), read_as, raw);
    // The argument only picks the C++ type; its value is overwritten. Passing a short copies the
    // first two bytes of raw, and memcpy avoids reading the byte buffer through a pointer of
    // another type.
    auto scalar = [&](auto v) {
        std::memcpy(&v, raw, sizeof v);
        return std::make_shared<za_obj>(v);
    };
    switch (code) {
        case ZA_INT8: return scalar(static_cast<signed char>(0));
        case ZA_INT16: return scalar(static_cast<short>(0));
        case ZA_INT32: return scalar(0);
        case ZA_INT64: return scalar(0L);
        case ZA_UINT8: return scalar(static_cast<unsigned char>(0));
        case ZA_UINT16: return scalar(static_cast<unsigned short>(0));
        case ZA_UINT32: return scalar(0U);
        case ZA_UINT64: return scalar(0UL);
        case ZA_DOUBLE: return scalar(0.0);
        default: return scalar(0.0F);
    }
}

void describe_dataset(H5::DataSet& ds, const Element& e) {
    // The path is reduced in place by h5_base_name before it is stored, while describe_group
    // stores the path as HDF5 returns it.
    std::string name = object_name(ds.getId());
    h5_base_name(name);
    e.set("Name", text(name));
    const H5::DataType type = ds.getDataType();
    e.set("Datatype", type_struct(type.getId()));
    const H5::DataSpace space = ds.getSpace();
    e.set("Dataspace", space_struct(space));
    e.make("ChunkSize");
    const H5::DSetCreatPropList plist = ds.getCreatePlist();
    // Only a chunked layout has chunk extents to query; for the others ChunkSize is present
    // without a value.
    if (plist.getLayout() == H5D_CHUNKED) {
        const int rank = space.getSimpleExtentNdims();
        std::vector<hsize_t> c(static_cast<std::size_t>(rank));
        plist.getChunk(rank, c.data());
        std::vector<double> v;
        // Reversed like the dataspace sizes, so the two can be compared position by position:
        // chunks of {10, 20} in the file are shown as [20 10].
        for (int k = rank - 1; k >= 0; --k) v.push_back(static_cast<double>(c[k]));
        e.set("ChunkSize", row(v));
    }
    e.make("FillValue");
    if (auto fill = fill_value_of(ds, plist)) e.set("FillValue", fill);
    e.make("Filters");
    const int nf = plist.getNfilters();
    if (nf > 0) {
        auto [v, s] = new_struct(1, nf);
        s->create_field_table("Name");
        s->create_field_table("Data");
        for (int k = 0; k < nf; ++k) {
            unsigned flags = 0, config = 0;
            // On entry this is the room in values, on return the number of parameters the filter
            // has, so it must be reset for each filter. The return can exceed 20, hence the index
            // test below: a filter with 25 parameters gives 25 entries, the last five being 0.
            std::size_t nvalues = 20;
            unsigned values[20] = {};
            char fname[120] = {};
            plist.getFilter(k, flags, nvalues, values, sizeof fname, fname, config);
            std::vector<double> data;
            for (std::size_t i = 0; i < nvalues; ++i) data.push_back(i < 20 ? values[i] : 0.0);
            (*s->create_field_table("Name"))[k] = text(fname);
            (*s->create_field_table("Data"))[k] =
                std::make_shared<za_obj>(data.data(), static_cast<long>(data.size()), 1L);
        }
        e.set("Filters", v);
    }
    e.make("Attributes");
    const int na = attribute_count(ds.getId());
    if (na > 0) e.set("Attributes", attributes_of(ds.getId(), na));
}

// Works in two passes, because a struct array needs its size when it is created. The first pass
// classifies and counts the links; the second fills one array per kind and recurses into
// subgroups.
void describe_group(H5::Group& g, const Element& e) {
    e.set("Name", text(object_name(g.getId())));
    // Reserving all five fields first gives every group the same layout, even an empty one.
    for (const char* f : {"Groups", "Datasets", "Datatypes", "Links", "Attributes"}) e.make(f);
    const hsize_t n = g.getNumObjs();
    // The first four values index counts, arrays, next and the fields list further down, so their
    // order must match that list. other_kind is 4, one past the end of those arrays, and has to be
    // filtered out before it is used as an index.
    enum kind { group_kind, dataset_kind, type_kind, link_kind, other_kind };
    std::vector<kind> kinds;
    std::vector<std::string> names;
    long counts[4] = {};
    for (hsize_t k = 0; k < n; ++k) {
        // Asks for the length first, then for the name, as object_name does. A negative length is
        // treated as an empty name.
        const ssize_t len = H5Lget_name_by_idx(g.getId(), ".", H5_INDEX_NAME, H5_ITER_INC, k, nullptr, 0, H5P_DEFAULT);
        std::string name(static_cast<std::size_t>(len > 0 ? len : 0) + 1, '\0');
        H5Lget_name_by_idx(g.getId(), ".", H5_INDEX_NAME, H5_ITER_INC, k, name.data(), name.size(), H5P_DEFAULT);
        name.resize(static_cast<std::size_t>(len > 0 ? len : 0));
        H5L_info_t linfo;
        kind kd = other_kind;
        // Links are classified without following soft ones, so a soft link is listed as a link
        // even if its target is a group or is missing. External and user-defined links, and
        // objects that cannot be queried, stay other_kind and do not appear in the result.
        if (H5Lget_info(g.getId(), name.c_str(), &linfo, H5P_DEFAULT) >= 0) {
            if (linfo.type == H5L_TYPE_SOFT) {
                kd = link_kind;
            } else if (linfo.type == H5L_TYPE_HARD) {
                H5O_info_t oinfo;
                if (H5Oget_info_by_name(g.getId(), name.c_str(), &oinfo, H5P_DEFAULT) >= 0)
                    kd = oinfo.type == H5O_TYPE_GROUP ? group_kind
                         : oinfo.type == H5O_TYPE_DATASET ? dataset_kind
                         : oinfo.type == H5O_TYPE_NAMED_DATATYPE ? type_kind
                                                                 : other_kind;
            }
        }
        kinds.push_back(kd);
        names.push_back(name);
        if (kd != other_kind) ++counts[kd];
    }
    structure* arrays[4] = {};
    std::shared_ptr<za_obj> values[4];
    // The shared values keep the arrays alive while the raw pointers are filled. A kind with no
    // entries gets neither, and its field stays unset.
    for (int k = 0; k < 4; ++k)
        if (counts[k] > 0) std::tie(values[k], arrays[k]) = new_struct(counts[k], 1);
    long next[4] = {};
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const kind kd = kinds[k];
        if (kd == other_kind) continue;
        // next hands out the slots of each array in turn. For the kinds group, dataset, group the
        // counts are 2 and 1, and the second group lands in slot 1 of Groups while the dataset
        // takes slot 0 of Datasets.
        const Element el{arrays[kd], next[kd]++};
        if (kd == group_kind) {
            H5::Group sub = g.openGroup(names[k]);
            describe_group(sub, el);
        } else if (kd == dataset_kind) {
            H5::DataSet ds = g.openDataSet(names[k]);
            describe_dataset(ds, el);
        } else if (kd == type_kind) {
            H5::DataType t = g.openDataType(names[k]);
            describe_type(t.getId(), el);
        } else {
            H5L_info_t linfo;
            H5Lget_info(g.getId(), names[k].c_str(), &linfo, H5P_DEFAULT);
            // The target text is one byte longer than HDF5 reports and zero-filled, so it ends
            // properly whatever the link value contains.
            std::vector<char> target(linfo.u.val_size + 1, '\0');
            H5Lget_val(g.getId(), names[k].c_str(), target.data(), linfo.u.val_size, H5P_DEFAULT);
            el.set("Name", text(names[k]));
            el.set("Type", text("soft link"));
            el.set("Value", text(std::string(target.data())));
        }
    }
    const char* fields[4] = {"Groups", "Datasets", "Datatypes", "Links"};
    for (int k = 0; k < 4; ++k)
        if (values[k]) e.set(fields[k], values[k]);
    const int na = attribute_count(g.getId());
    if (na > 0) e.set("Attributes", attributes_of(g.getId(), na));
}

}  // namespace

// Shared by h5info and h5disp: file, location and where the name-value pairs start.
void h5_describe_args(const inputs_t& in, std::string& file, std::string& loc, std::size_t& positional) {
    file = h5_arg_text(*in[0], "Filename 应为非缺失字符串标量或字符向量。");
    // The root group is the location when none is given, and name-value pairs then start right
    // after the file name.
    loc.assign(1, '/');
    positional = 1;
    if (in.size() >= 2) {
        const std::string second = h5_arg_text(*in[1], "输入应为非缺失字符串标量或字符向量。");
        static const std::vector<std::string> words = {"textencoding"};
        unsigned long index = 0;
        // The second argument is a location unless it matches the option name. With "/g" the
        // location becomes "/g" and pairs start at index 2; with "TextEncoding" the location stays
        // "/" and pairs start at index 1, the word itself being the first of them.
        if (!internal::strings_input_match_prefix(second, words, index, true)) {
            loc = second;
            positional = 2;
        }
    }
}

void builtin_h5info(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 4);
    check_outputs(out, 1);
    h5_quiet();
    std::string file, loc;
    std::size_t positional = 1;
    h5_describe_args(in, file, loc, positional);
    if (in.size() > positional) {
        // The pairs are parsed only to reject bad ones; the parsed encoding is not used further
        // on.
        internal::NameValueParser parser;
        parser.add_string_opt_option("TextEncoding", {"utf-8", "system"});
        parser.parse(in, static_cast<long>(positional));
    }
    h5_resolve_file(file);
    if (loc.empty() || loc[0] != '/') arg_error("位置应指定为完全路径名并且带前导 '/'。");
    h5_collapse_leading_slashes(loc);
    auto [result, s] = new_struct(1, 1);
    // The same element receives Filename and then the fields of the object found, so Filename
    // comes first in the result.
    const Element top{s, 0};
    top.set("Filename", text(std::filesystem::absolute(file).string()));
    h5_guard([&] {
        H5::H5File f(file, H5F_ACC_RDONLY);
        // The root has no link that could be tested, so it skips the check. H5Lexists gives 0 for
        // a missing link and a negative number on failure, and both are reported as not found.
        if (loc != "/" && H5Lexists(f.getId(), loc.c_str(), H5P_DEFAULT) < 1)
            throw std::invalid_argument(formatText(tr("找不到对象 '%s'。"), loc.c_str()));
        H5O_info_t info;
        // A link can exist without leading to an object, as with a soft link whose target is gone.
        // The result then holds only Filename.
        if (H5Oget_info_by_name(f.getId(), loc.c_str(), &info, H5P_DEFAULT) < 0) return;
        if (info.type == H5O_TYPE_GROUP) {
            H5::Group g = f.openGroup(loc);
            describe_group(g, top);
        } else if (info.type == H5O_TYPE_DATASET) {
            H5::DataSet ds = f.openDataSet(loc);
            describe_dataset(ds, top);
        } else if (info.type == H5O_TYPE_NAMED_DATATYPE) {
            H5::DataType t = f.openDataType(loc);
            describe_type(t.getId(), top);
        }
    });
    out[0] = result;
}

}  // namespace zelv::fs
