#pragma once
// The builtins' road to extension modules and toolbox plug-ins. Every call goes through here,
// so that the plug-in manager is reached from one place.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal::misc {

// The arguments as the plain pointers the plug-in manager takes; a few are held in place.
class extension_args {
public:
    explicit extension_args(const std::vector<std::shared_ptr<const za_obj>>& values)
    {
        fill(values.begin(), values.size(), [](const std::shared_ptr<const za_obj>& v) { return v.get(); });
    }
    extension_args(std::initializer_list<const za_obj*> values)
    {
        fill(values.begin(), values.size(), [](const za_obj* v) { return v; });
    }
    const za_obj* const* data() const { return size_ > local_count ? heap_.data() : local_; }
    std::size_t size() const { return size_; }

private:
    template <class It, class Get> void fill(It first, std::size_t n, Get get)
    {
        size_ = n;
        if (n > local_count)
            heap_.reserve(n);
        for (std::size_t k = 0; k < n; ++k, ++first) {
            const za_obj* p = get(*first);
            if (n > local_count)
                heap_.push_back(p);
            else
                local_[k] = p;
        }
    }

    static constexpr std::size_t local_count = 8;
    const za_obj* local_[local_count] = {};
    std::vector<const za_obj*> heap_;
    std::size_t size_ = 0;
};

using extension_outputs = std::vector<std::shared_ptr<za_obj>>;

// Runs the plug-ins' overloads of name in their stored order; throws overload_check_failure
// when none is registered or all decline.
void apply_extension_overload(const char* name, const extension_args& args, extension_outputs& outputs);
// Whether a plug-in has registered an overload of name.
bool has_extension_overload(const std::string& name);
// The plug-in function registered under name, or null.
void* extension_function_by_name(const std::string& name);
// Calls an extension-interface entry (a module's or a plug-in's) on the arguments.
void apply_extension_function(void* entry, const std::string& name, const extension_args& args,
                              extension_outputs& outputs);

}  // namespace zelv::internal::misc
