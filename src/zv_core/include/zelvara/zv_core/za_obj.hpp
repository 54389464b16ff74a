#pragma once
// The value of the language: a type code plus a shared payload, copied on write.
#include <complex>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/za_type.hpp>

namespace zelv {

template <class T> class matrix;
class function_handle;

// Payload of a void value: 0 ordinary, bit 0 set for the slot offered when no output is requested.
using za_void_flag = std::int32_t;

// Payload of a control value: 0 break, 1 continue, 3 return.
struct controlType {
    std::int32_t code = 0;
};

class za_obj {
public:
    // Void value, flag 0.
    za_obj();

    // 1x1 arrays.
    za_obj(signed char v);
    za_obj(short v);
    za_obj(int v);
    za_obj(long v);
    za_obj(unsigned char v);
    za_obj(unsigned short v);
    za_obj(unsigned int v);
    za_obj(unsigned long v);
    za_obj(double v);
    za_obj(float v);
    za_obj(std::complex<double> v);
    za_obj(std::complex<float> v);
    za_obj(char v);
    za_obj(bool v);

    // rows x cols arrays from a column-major buffer; negative sizes become 0.
    za_obj(const signed char* data, long rows, long cols);
    za_obj(const short* data, long rows, long cols);
    za_obj(const int* data, long rows, long cols);
    za_obj(const long* data, long rows, long cols);
    za_obj(const unsigned char* data, long rows, long cols);
    za_obj(const unsigned short* data, long rows, long cols);
    za_obj(const unsigned int* data, long rows, long cols);
    za_obj(const unsigned long* data, long rows, long cols);
    za_obj(const double* data, long rows, long cols);
    za_obj(const float* data, long rows, long cols);
    za_obj(const std::complex<double>* data, long rows, long cols);
    za_obj(const std::complex<float>* data, long rows, long cols);
    za_obj(const char* data, long rows, long cols);
    za_obj(const bool* data, long rows, long cols);

    // String scalars (code 17).
    za_obj(const char* text);
    za_obj(const std::string& text);
    // ZA_CHAR: char row vector (0x0 for the empty text); any other type: string scalar.
    za_obj(const char* text, za_type type);
    // String array; a negative rows or cols is derived from the number of texts.
    za_obj(const std::vector<std::string>& texts, long rows, long cols);

    za_obj(const function_handle& fh);
    // Takes ownership of the object.
    za_obj(const extern_obj_base* object);
    za_obj(controlType control);
    // Takes ownership of payload, a heap object of the payload class of type; null gives the empty payload.
    za_obj(int type, const void* payload);
    template <class P>
        requires(!std::is_void_v<P>)
    za_obj(int type, P* payload) : type_(ZA_VOID) {
        if (payload) {
            type_ = static_cast<za_type>(type);
            payload_ = std::shared_ptr<void>(const_cast<std::remove_const_t<P>*>(payload));
        } else {
            create_from_nullptr(type);
        }
    }

    // A value of type holding payload, an object of the payload class of type (one made with
    // std::make_shared saves the separate reference count of the constructors above).
    static za_obj with_payload(za_type type, std::shared_ptr<void> payload) noexcept;

    za_obj(const za_obj& other);
    // The source is left as code 0 without payload.
    za_obj(za_obj&& other) noexcept;
    za_obj& operator=(const za_obj& other);
    za_obj& operator=(za_obj&& other) noexcept;
    ~za_obj();

    za_type type() const { return type_; }
    bool has_payload() const { return static_cast<bool>(payload_); }
    // The payload as the class that the type code names; the caller checks the code.
    template <class P> P& payload() { return *static_cast<P*>(payload_.get()); }
    template <class P> const P& payload() const { return *static_cast<const P*>(payload_.get()); }
    const std::shared_ptr<void>& payload_ptr() const { return payload_; }
    long payload_use_count() const { return payload_.use_count(); }

    void copy_impl(const za_obj& other);
    void move_impl(za_obj&& other) noexcept;
    // Releases the payload and sets code 0.
    void destroy();
    // Gives the value the empty payload of type unless it already has that type and force is false.
    void reset(int type, bool force = false);
    void create_from_nullptr(int type);
    void reset_impl(int type, bool force, const void* payload);
    // Replaces a shared payload by a private copy in standard format; deep also unshares container elements.
    void copy_on_write(bool deep = false);

    static std::shared_ptr<za_obj> make_void(za_void_flag flag = 0);
    // Defined for double, float, the eight integer types, char, bool and std::string.
    template <class T>
    static std::shared_ptr<za_obj> make_matrix(long rows, long cols, std::initializer_list<T> values);
    template <class T> void construct_from_scalar_impl(T value);

    // Conversions; each throws std::invalid_argument with its fixed text.
    long as_int() const;
    double as_double() const;
    bool as_bool() const;
    za_obj as_int_mat() const;
    std::string as_string() const;
    // The same conversions as questions: empty where the one above throws.
    std::optional<long> try_as_int() const;
    std::optional<double> try_as_double() const;
    std::optional<bool> try_as_bool() const;
    std::optional<std::string> try_as_string() const;
    template <class T> za_obj as_int_mat_impl() const;
    bool is_char_vector() const;
    bool is_cell_of_char_vector() const;

    // One-line size and kind, e.g. "3x4 double", "0x0 empty cell array".
    std::string brief_type_str() const;
    // Default value of a class name and size; code 0 without payload for an unknown name.
    static std::shared_ptr<za_obj> make_default_value(const std::string& class_name, std::vector<long> dims);

private:
    za_type type_;
    std::shared_ptr<void> payload_;
};

}  // namespace zelv
