/*
 * Splits the inputs of an array constructor into a type selector at the end and the sizes before
 * it. parse_constructor_args first asks get_like_type for a 'like' pair, or else looks for a class
 * name, and passes what is left to get_input_dims. For (2, 'like', p) two inputs are dropped and
 * the size is 2.
 */
#include "constructor_args.hpp"

#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"

namespace zelv::internal {

// Needs at least two inputs, because it indexes size() - 2. type is untouched when the answer is
// false.
bool get_like_type(std::vector<std::shared_ptr<const za_obj>>& inputs, int& type) {
    try {
        const std::string word = inputs[inputs.size() - 2]->as_string();
        unsigned long index = 0;
        if (!strings_input_match_prefix(word, {"like"}, index, false)) return false;
    } catch (const std::invalid_argument&) {
        return false;
    }
    type = inputs.back()->type();
    return true;
}

void parse_constructor_args(std::vector<std::shared_ptr<const za_obj>>& inputs, std::vector<long>& dims, int& type,
                            bool allow_classname) {
    const char* classname_message = "不支持的 CLASSNAME 参数。请输入合法的值（例如 'double' 或 'single'）。";
    const int default_type = type;
    int t = default_type;
    std::size_t trailing = 0;
    const std::size_t n = inputs.size();
    const bool text_before_last = n >= 2 && (inputs[n - 2]->type() == ZA_CHAR || inputs[n - 2]->type() == ZA_STRING);
    if (text_before_last) {
        if (get_like_type(inputs, t)) {
            trailing = 2;
            // A logical default, as opposed to a numeric one, accepts only dense or sparse logical
            // prototypes.
            if (default_type == ZA_LOGICAL && t != ZA_LOGICAL && t != ZA_SPARSE_LOGICAL)
                math_msg::arg_error("'like' 后面的参数必须为具有支持 true 或 false 的数据类型的逻辑变量。");
        }
        if (trailing == 0 && default_type == 0) math_msg::arg_error(classname_message);
    } else if (allow_classname) {
        if (get_input_type(inputs, t)) trailing = 1;
        if (t == 0) math_msg::arg_error(classname_message);
    } else if (default_type == 0) {
        math_msg::arg_error(classname_message);
    }
    std::vector<std::shared_ptr<const za_obj>> sizes(inputs.begin(), inputs.end() - static_cast<long>(trailing));
    std::vector<long> parsed;
    if (sizes.size() <= 1) {
        parsed = get_input_dims(sizes, 0);
    } else {
        // With several size inputs any failure is reported as one message about integer sizes; a
        // single input keeps its own error.
        try {
            parsed = get_input_dims(sizes, 0);
        } catch (const std::exception&) {
            math_msg::arg_error("必须使用整数或整数向量指定大小。");
        }
    }
    // dims and type are written last, so a throw leaves the caller's values as they were.
    dims = std::move(parsed);
    type = t;
}

}  // namespace zelv::internal
