#pragma once
// Classes defined in class files: their registry, their definition from the file, objects and
// their members, and the built-in base class "handle".

#include "eval/nodes/evaluator.hpp"

#include <zelvara/zv_core/object_member.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_main/class_registry.hpp>

#include <memory>
#include <string>

namespace zelv {

inline int meta_class_id(const object_meta& m) { return m.classid(); }
inline const std::string& meta_full_name(const object_meta& m) { return m.fullname(); }
inline void meta_set_valid(object_meta& m, bool v) { m.is_valid(v); }

using class_registry = basic_class_registry<object_meta>;
class_registry& class_meta_registry();

// Defines the built-in class "handle" once; installs the evaluator hooks of the class forms.
void define_handle_base_class();
void install_class_support();
// Drops every class defined from a file (the base class "handle" stays): their defaults may hold
// values whose code lives in libraries that are unloaded afterwards.
void clear_class_definitions();

// The registered class of a class file, defined from the file when it is not registered or the
// file changed since. Null after a reported failure (at `where`), whose error value goes to `error`.
std::shared_ptr<object_meta> class_meta_of_file(yy::scanner& s, pcdata& frame, const std::shared_ptr<symbol>& sym,
                                                const std::shared_ptr<ast>& where, value_ptr& error);
std::shared_ptr<object_meta> class_meta_of_file(yy::scanner& s, pcdata& frame, const std::shared_ptr<symbol>& sym,
                                                const std::shared_ptr<ast>& where);
// The package-qualified class name of a class file: its "+" folders' names and its stem.
std::string class_file_qualified_name(const std::string& path);
// The default of a Constant property, evaluated in `frame`; a cycle among constant defaults
// throws std::runtime_error. The error value after a reported failure.
value_ptr class_constant_default(yy::scanner& s, pcdata& frame, const object_meta& meta, object_property& p);
// The class of a type-19 or type-20 value, or null.
std::shared_ptr<object_meta> class_meta_of_value(const za_obj& v);
// obj.name read and obj.name = value stored as the evaluator does them, with get and set methods,
// access checks and validation; a value object's holder is replaced by the changed object. The
// error value after a failure reported at `at`.
value_ptr get_object_property(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& at, const value_ptr& obj,
                              const std::string& name);
value_ptr set_object_property(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& at, value_ptr& holder,
                              const std::string& name, const value_ptr& value);
// Runs a property's get method on `value` for the value model (object display); a get method
// asked for from inside itself is not run. The error value when it fails.
value_ptr run_property_getter(const value_ptr& value, const std::shared_ptr<object_method>& getter);
// The calling class id of a body: its own, else its method's, else -1.
int context_class_id(const pcdata& frame);

// Runs a compiled method body. `self` (may be null) is the starting value of the first output
// (constructors). Null on success, else the error value of the failure.
value_ptr method_body_error(yy::scanner& s, pcdata& caller, const std::shared_ptr<ast>& at,
                            const std::shared_ptr<object_method>& method, input_values& args, int nargout,
                            const value_ptr& self, output_values& results);

}  // namespace zelv
