#pragma once
// The identifier rule of variable names (query key "is_varname").

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelv {

class za_obj;

// Evaluation of program text in a workspace (text, wanted result count, scope, silent, second
// flag): installed by the evaluation of program text; the keys "evalin_internal" and
// "evalin_internal_mo" answer failure while it is not.
using eval_string_fn = std::vector<std::shared_ptr<za_obj>> (*)(const std::string& text, int count,
                                                              int scope, bool silent, bool flag);
void set_eval_string(eval_string_fn fn);
// The installed evaluation, or null.
eval_string_fn get_eval_string();

// A first character that is an ASCII letter, '_' or a non-ASCII character other than the
// full-width punctuation 。；，：（）＝, then such characters or digits. Invalid UTF-8 and the empty
// text are no names.
bool is_variable_name(std::string_view text);

}  // namespace zelv
