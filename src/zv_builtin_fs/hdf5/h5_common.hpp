#pragma once
// Services the HDF5 builtins share: argument texts, paths, file resolution, type mapping and the
// reader core for datasets and attributes.
#include <memory>
#include <string>
#include <vector>

#include <H5Cpp.h>

#include "../fs_message.hpp"

namespace zelv::fs {

// The text of a file, path or attribute argument, or std::invalid_argument with message.
std::string h5_arg_text(const za_obj& value, const char* message);

// A run of leading slashes becomes one; an empty or all-slash path becomes "/".
void h5_collapse_leading_slashes(std::string& path);

// The HDF5 file a name means: the name itself, else a folder of the search path.
void h5_resolve_file(std::string& name);

// Switches the library's own error printing off; failures surface as exceptions only.
void h5_quiet();

// Memory type of element index 0..9 (za_type code minus one) or a variable-length string type.
std::unique_ptr<H5::DataType> h5_memory_type(int index, bool string, bool utf8);

// za_type code of a stored type; numeric types are replaced by their native memory type.
int h5_element_code(std::unique_ptr<H5::DataType>& type);

// Display names of a type class and of an integer, float or bitfield type.
const char* h5_class_name(int cls);
std::string h5_type_text(hid_t type, bool with_suffix);

// The text after the last "/" of a path longer than one character.
void h5_base_name(std::string& path);

// Dims between the two orders: HDF5 lists the slowest dimension first.
std::vector<hsize_t> h5_reversed(const std::vector<hsize_t>& dims);

// Value dims of a dataspace: reversed, at least two (a 1-D space of n gives n x 1).
std::vector<long> h5_value_dims(const H5::DataSpace& space);

// Element count of HDF5 dims; std::bad_alloc when it does not fit in memory.
std::size_t h5_checked_count(const std::vector<hsize_t>& dims, std::size_t element_size);

// Reads a dataset or attribute (all of it, or the selection in file_space) into a value.
struct H5ReadSource {
    H5::DataSet* dataset = nullptr;
    H5::Attribute* attribute = nullptr;
};
std::shared_ptr<za_obj> h5_read_value(const H5ReadSource& source, const H5::DataType& stored,
                                      const H5::DataSpace& file_space, const H5::DataSpace& memory_space,
                                      const std::vector<long>& dims, int depth);

// The named attribute of obj, reused when its type and extent match, else created anew.
template <class Object>
H5::Attribute h5_open_or_recreate_attribute(Object& obj, const std::string& name, const H5::DataType& type,
                                            const H5::DataSpace& space) {
    if (obj.attrExists(name)) {
        H5::Attribute attr = obj.openAttribute(name);
        const H5::DataType stored = attr.getDataType();
        const H5::DataSpace extent = attr.getSpace();
        if (H5Tequal(stored.getId(), type.getId()) > 0 && H5Sextent_equal(extent.getId(), space.getId()) > 0)
            return attr;
        attr.close();
        obj.removeAttr(name);
    }
    return obj.createAttribute(name, type, space);
}

// Runs body with library exceptions turned into argument errors carrying their detail text.
template <class Body>
void h5_guard(Body&& body) {
    try {
        body();
    } catch (const H5::Exception& e) {
        throw std::invalid_argument(e.getDetailMsg());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        throw std::invalid_argument(e.what());
    }
}

// Wraps a handle of the plain interface; the wrapper then holds the only reference to it.
template <class Wrapper>
Wrapper h5_adopt(hid_t id) {
    Wrapper w(id);
    if (H5Iget_ref(id) > 1) H5Idec_ref(id);
    return w;
}

// The reference message and the limit on nested references.
inline constexpr int h5_max_reference_depth = 16;

}  // namespace zelv::fs
