// sum, prod and mean with their help texts, registered while the library is loaded and
// withdrawn, in reverse order, when it is unloaded.
#include <deque>
#include <string>

#include <libintl.h>

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include "reduction_builtins.hpp"

namespace zelv::internal {

namespace {

struct builtin_row {
    const char* name;
    BuiltinFunction function;
    const char* help;
};

const builtin_row builtin_table[] = {
    {"sum", builtin_sum,
     "\nsum 数组元素的总和。\n\n    S = sum(A) 沿第一个长度不为 1 的维度求和。\n    S = sum(A, 'all') 对 A 的所有元素求和。\n"
     "    S = sum(A, dim) 沿维度 dim 求和。\n    S = sum(___, outtype) 指定输出类型：'default'、'double' 或 'native'。\n"
     "    S = sum(___, nanflag) 指定是否包含 NaN：'includenan'（默认）或 'omitnan'。\n\n示例：\n"
     "    A = [1 3 2; 4 2 5; 6 1 4];\n    S = sum(A)\n"},
    {"prod", builtin_prod,
     "\nprod 数组元素乘积。\n\n    B = prod(A) 沿第一个长度不为 1 的维度求乘积。\n    B = prod(A, 'all') 计算 A 的所有元素的乘积。\n"
     "    B = prod(A, dim) 沿维度 dim 求乘积。\n    B = prod(___, outtype) 指定输出类型：'default'、'double' 或 'native'。\n"
     "    B = prod(___, nanflag) 指定是否包含 NaN：'includenan'（默认）或 'omitnan'。\n\n示例：\n"
     "    A = [1 3 2; 4 2 5; 6 1 4];\n    B = prod(A)\n"},
    {"mean", builtin_mean,
     "\nmean 数组元素均值。\n\n    M = mean(A) 沿第一个长度不为 1 的维度求均值。\n    M = mean(A, 'all') 计算 A 的所有元素的均值。\n"
     "    M = mean(A, dim) 沿维度 dim 求均值。\n    M = mean(___, outtype) 指定输出类型：'default'、'double' 或 'native'。\n"
     "    M = mean(___, nanflag) 指定是否包含 NaN：'includenan'（默认）或 'omitnan'。\n\n示例：\n"
     "    A = [1 3 2; 4 2 5; 6 1 4];\n    M = mean(A)\n"},
};

class reduction_registrar {
public:
    reduction_registrar() {
        for (const builtin_row& row : builtin_table) {
            qualified_.push_back(std::string("builtin::") + row.name);
            register_shared_function(row.name, row.function);
            register_shared_function(qualified_.back().c_str(), row.function);
            // Built once at load time: the registry keeps a pointer to the text.
            helps_.emplace_back(dgettext("zelv_builtin", row.help));
            register_help(row.name, helps_.back());
        }
    }
    ~reduction_registrar() {
        for (auto row = std::rbegin(builtin_table); row != std::rend(builtin_table); ++row) {
            unregister_help(row->name);
            unregister_shared_function(row->name);
            unregister_shared_function((std::string("builtin::") + row->name).c_str());
        }
    }

private:
    std::deque<std::string> qualified_;
    std::deque<std::string> helps_;
};

const reduction_registrar registrar;

}  // namespace

}  // namespace zelv::internal
