#pragma once
// The elementwise arithmetic operators A+B, A-B, A.*B, A./B and A.\B on values, in the builtin
// calling form (in[0] is A, in[1] is B; out[0] receives the result).
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using value_inputs = std::vector<std::shared_ptr<const za_obj>>;
using value_outputs = std::vector<std::shared_ptr<za_obj>>;

void elementwise_plus(value_inputs& in, value_outputs& out);
void elementwise_minus(value_inputs& in, value_outputs& out);
void elementwise_times(value_inputs& in, value_outputs& out);
void elementwise_rdivide(value_inputs& in, value_outputs& out);
void elementwise_ldivide(value_inputs& in, value_outputs& out);
// Numeric paths of the matrix products and divisions: straight to the typed dispatcher.
void elementwise_times_numeric(value_inputs& in, value_outputs& out);
void elementwise_ldivide_numeric(value_inputs& in, value_outputs& out);

// Per-thread choice of the loop form, for measurements and tests; automatic by default. Results
// are the same in every mode.
enum class elementwise_execution { automatic, serial, parallel };
elementwise_execution current_elementwise_execution();

class elementwise_execution_scope {
public:
    explicit elementwise_execution_scope(elementwise_execution mode);
    ~elementwise_execution_scope();
    elementwise_execution_scope(const elementwise_execution_scope&) = delete;
    elementwise_execution_scope& operator=(const elementwise_execution_scope&) = delete;

private:
    elementwise_execution previous_;
};

}  // namespace zelv::internal
