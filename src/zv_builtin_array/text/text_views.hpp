#pragma once
// The texts of a text argument read without copying, and the result value rebuilt in the
// argument's form. Shared by the text search, test and edit builtins.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

// A char vector is one text, a string array or a cell of char vectors one text per element in
// column-major order. The views point into the value, which must outlive the list; a char
// vector whose storage is strided is copied. Anything else throws "参数必须为文本。".
class text_views {
public:
    explicit text_views(const std::shared_ptr<const za_obj>& value);
    // A move keeps the copies where the views point; a copy would not.
    text_views(text_views&&) = default;
    text_views(const text_views&) = delete;
    text_views& operator=(const text_views&) = delete;

    std::size_t size() const { return views_.size(); }
    std::string_view operator[](std::size_t k) const { return views_[k]; }
    auto begin() const { return views_.begin(); }
    auto end() const { return views_.end(); }

private:
    std::string_view add(const za_obj& char_vector);

    std::vector<std::string_view> views_;
    std::deque<std::string> copies_;
};

// Reads a text argument, reporting any failure as message.
text_views read_texts(const std::shared_ptr<const za_obj>& value, const char* message);

// The texts as a value of the form of type (char row, string array or cell of char rows) and of
// dims; a char result holds every byte of its one text (0x0 for the empty text).
std::shared_ptr<za_obj> texts_as_value(std::vector<std::string>& texts, int type, const std::vector<long>& dims);

// The flag of a name-value pair whose name must be the text expected exactly: any other name
// raises name_message, a value that is no logical scalar value_message.
bool read_exact_flag(const za_obj& name, const za_obj& value, const char* expected, const char* name_message,
                     const char* value_message);

// Linear index, in an argument of size other, of the element that corresponds to element index
// of an array of size dims: a dimension of extent 1 in other is repeated.
long corresponding_index(long index, const std::vector<long>& dims, std::vector<long> other);

}  // namespace zelv::internal
