// Dot access on tables: reading and replacing one variable.
#include "misc_builtins.hpp"
#include "misc_message.hpp"

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/table_args.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal::misc {

namespace {

// An empty input list passes, so the callers' own argument count check reports it. With inputs
// present, a wrong type is reported before a wrong count.
void check_table(const builtin_inputs& in)
{
    if (!in.empty() && in[0]->type() != ZA_TABLE)
        run_error("圆点运算符不支持 %s 类型的变量。", type_str(in[0]->type()));
}

// The result of parse_vars has to hold exactly one position: a selection of no variable or of
// several is an argument error, so both operators work on a single column.
long selected_position(const builtin_inputs& in)
{
    const std::vector<long> positions = parse_vars(in);
    if (positions.size() != 1)
        arg_error("只能指定一个表变量索引。");
    return positions[0];
}

}  // namespace

void dotReference(builtin_inputs& in, builtin_outputs& out)
{
    check_table(in);
    if (in.size() != 2)
        arg_error("dotReference 运算符必须接受 2 个输入参数。");
    const long position = selected_position(in);
    // A slot is added only when the caller supplied none, because set_output writes to index 0.
    if (out.empty())
        out.emplace_back();
    std::shared_ptr<const za_obj> column = in[0]->payload<table>().column(position);
    set_output(out, 0, za_obj(*column));
}

void dotAssign(builtin_inputs& in, builtin_outputs& out)
{
    check_table(in);
    if (in.size() != 3)
        arg_error("dotAssign 运算符必须接受 3 个输入参数。");
    const long position = selected_position(in);
    // The change to the caller's own value is this builtin's result.
    za_obj& target = const_cast<za_obj&>(*in[0]);
    target.copy_on_write(false);
    auto& t = target.payload<table>();
    // The row check comes before set_column, so a mismatched value never reaches the columns. For
    // a table of 3 rows, dims {3, 2} pass and {2, 3} fail.
    const std::vector<long> dims = getDimVec(in[2]);
    if (dims.empty() || dims[0] != t.rows())
        arg_error("要对表变量赋值，变量行数必须与表的行数一致。");
    t.set_column(position, in[2]);
}

}  // namespace zelv::internal::misc
