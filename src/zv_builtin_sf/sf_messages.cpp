/*
 * Funnels each argument failure through invalid, which translates the text with sf_text and throws
 * it as std::invalid_argument.
 */
#include "sf_messages.hpp"

#include <stdexcept>

#include "sf_text.hpp"

namespace zelv::sf {

void invalid(const char* id) { throw std::invalid_argument(sf_text(id)); }
void count_error() { invalid("请检查参数类型和个数！"); }
void type_error() { invalid("参数类型不支持！"); }
void argument_error() { invalid("请检查输入参数！"); }
void dims_error() { invalid("请检查矩阵维度！"); }

}  // namespace zelv::sf
