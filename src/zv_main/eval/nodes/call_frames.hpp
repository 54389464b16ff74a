#pragma once
// Frames of function calls kept for the next call: a frame, its variable table and the scalars
// of nargin and nargout keep their storage, so setting up a call allocates little.
#include <memory>
#include <string>
#include <vector>

#include "eval/nodes/evaluator.hpp"

namespace zelv::call_frames {

// nargin or nargout as a value, from the spares when there is one.
value_ptr count_value(int n);
// An empty variable table, from the spares when there is one.
std::shared_ptr<symbol_table> fresh_table();

// The argument value for the callee's variable: the value itself when only the argument list
// holds it (a temporary), else a value sharing its payload.
value_ptr argument_value(std::shared_ptr<const za_obj>& arg);

// A frame for one call, from the spares when there is one; handed back emptied when it ends.
//
// The variables bound on entry are bound again to the same symbol objects when the frame is
// reused: the name nodes' bindings, cached for this frame, then stay good and a name is not
// looked up again by every call. A kept symbol is never outside the table while the frame runs:
// each is bound on entry or dropped there (bind_entry, drop_unbound), so a cached binding never
// names a variable the frame does not have.
class pooled_frame {
public:
    pooled_frame();
    pooled_frame(const pooled_frame&) = delete;
    pooled_frame& operator=(const pooled_frame&) = delete;
    ~pooled_frame();
    pcdata& get() { return *frame_; }

    // Binds a variable on entry, to the kept symbol of that name when there is one.
    std::shared_ptr<symbol> bind_entry(const std::string& name, const value_ptr& value);
    // The kept symbols this call did not bind die here, before the body runs; the list is
    // filled again at the end of the call.
    void drop_unbound() { kept_.clear(); }
    // At the end of the call, before the table is emptied: keeps the entry variables that are
    // still the table's plain variables of their names and held by nothing else.
    void keep_entry_symbols();

private:
    std::unique_ptr<pcdata> frame_;
    std::vector<std::shared_ptr<symbol>> kept_;
    // Watched, never held: a variable the body clears must be gone at once.
    std::vector<std::weak_ptr<symbol>> entry_;
};

// Hands a pooled call's frame back at every way out of the call: the count values and entry
// variables kept, the table emptied and kept.
struct pooled_release {
    pcdata& frame;
    pooled_frame& pooled;
    std::weak_ptr<symbol> nargin, nargout;
    ~pooled_release();
};

}  // namespace zelv::call_frames
