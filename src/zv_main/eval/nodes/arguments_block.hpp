#pragma once
// Declared arguments of functions and declared properties of classes: the compiled form of a
// declaration (size, class, validator functions) and the checks of values against it.

#include "eval/nodes/evaluator.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelv {

class object_meta;
class object_property;

using validation_bindings = std::vector<std::pair<std::string, std::shared_ptr<const za_obj>>>;

// One declared argument or property.
class arguments_handler {
public:
    // A required extent per dimension; -1 for a colon. Empty without size list.
    std::vector<std::int64_t> dims;
    // As written; a dotted name keeps its dots. Empty without class.
    std::string class_name;
    // The validator calls (every child a call node); null without validator list.
    std::shared_ptr<ast> validator_list;

    // Checks the last binding's value; the earlier bindings are visible to the validator calls.
    // Void: valid unchanged; the error value: invalid (reported at frame.tree, each message
    // starting with prefix); any other value: valid after conversion.
    value_ptr validate(yy::scanner& s, pcdata& frame, const std::string& prefix,
                       const validation_bindings& bindings) const;
};

// The declarations of one function; an empty record for a function without arguments blocks.
struct mfile_validators_t {
    std::vector<arguments_handler> inputs;
    std::vector<arguments_handler> outputs;
    // Inputs without default; they precede the optional ones.
    std::int64_t required_count = 0;
    // Per input: the default-value expression, null for a required input.
    std::vector<std::shared_ptr<ast>> defaults;
};

// Compiles the function's arguments blocks (null: none) into fn.validators. Null on success, else
// the error value of the declaration error reported at its node.
value_ptr read_arguments_blocks(yy::scanner& s, pcdata& fn, const std::shared_ptr<ast>& blocks);
// read_arguments_blocks for a loaded definition whose record is not built yet: the argument
// names come from its function line, and a report shows `caller`'s location below the
// definition's. The error value of a reported declaration error, else null.
value_ptr compile_arguments_blocks(yy::scanner& s, pcdata& caller, pcdata& fn);

// The three readers of a declaration; false with `message` set on failure.
bool set_validator_size(arguments_handler& h, const std::shared_ptr<ast>& sizes, std::string& message);
bool set_validator_class(arguments_handler& h, const std::shared_ptr<ast>& cls, std::string& message);
// Rewrites bare validator names in place into calls with the argument.
bool set_argument_validators(arguments_handler& h, const std::shared_ptr<ast>& list, const std::string& name,
                             const std::vector<std::string>& earlier, std::string& message);
bool set_property_validators(arguments_handler& h, const std::shared_ptr<ast>& list, const std::string& name,
                             std::string& message);

// Validates the callee's nargin bound inputs and fills missing optional inputs from their
// defaults. Null when the call may proceed, else the error value of the reported failure.
value_ptr validators_error(yy::scanner& s, pcdata& callee, int nargin);

// pkg.sub.Name as a name node inside member-reference nodes.
std::shared_ptr<ast> make_dotted_name_ast(const std::string& name);

// ---- class properties ----
// Compiles the size, class and validators of a property item into the property's validator
// data. False with `message` set and `at` the node concerned on failure.
bool read_property_declaration(object_property& p, const std::shared_ptr<ast>& item, std::string& message,
                               std::shared_ptr<ast>& at);
// The property's default: `raw` (null: none written, then made from the declared class and
// size), validated against the declaration. The error value after a reported failure.
value_ptr checked_property_default(yy::scanner& s, pcdata& class_body, const object_meta& meta,
                                   const object_property& p, const value_ptr& raw);
// The value to store for an assignment of the property: `value` itself, its conversion, or the
// error value after a reported failure.
value_ptr checked_property_value(yy::scanner& s, pcdata& frame, const object_meta& meta, const object_property& p,
                                 const value_ptr& value);

}  // namespace zelv
