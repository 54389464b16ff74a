// Registry of living native objects.
#include <zelvara/zv_core/extern_obj_base.hpp>

#include <algorithm>
#include <mutex>
#include <unordered_set>

namespace zelv {

namespace {

// Every read or change of objects happens with lock held, since constructors and destructors may
// run on different threads.
struct live_set {
    std::mutex lock;
    std::unordered_set<const extern_obj_base*> objects;
};

// Never destroyed: native objects may outlive static destruction order.
live_set& live()
{
    static live_set* s = new live_set;
    return *s;
}

void enter(const extern_obj_base* o)
{
    auto& s = live();
    std::lock_guard<std::mutex> g(s.lock);
    s.objects.insert(o);
}

}  // namespace

extern_obj_base::extern_obj_base() { enter(this); }

extern_obj_base::extern_obj_base(std::int32_t type_id) : type_id_(type_id) { enter(this); }

// A copy has its own address, so it is entered as a separate object, with the type id carried
// over.
extern_obj_base::extern_obj_base(const extern_obj_base& other) : type_id_(other.type_id_) { enter(this); }

extern_obj_base::~extern_obj_base()
{
    auto& s = live();
    // Waits for a running count to finish, so the count never reads type_id_ of an object already
    // gone.
    std::lock_guard<std::mutex> g(s.lock);
    s.objects.erase(this);
}

namespace internal {

long live_extern_objects(const std::vector<std::int32_t>& ids)
{
    if (ids.empty()) return 0;
    auto& s = live();
    std::lock_guard<std::mutex> g(s.lock);
    long n = 0;
    // Each object counts once even if its id is repeated: ids {3, 3} with two objects of type 3
    // gives 2.
    for (const extern_obj_base* o : s.objects)
        if (std::find(ids.begin(), ids.end(), o->type_id_) != ids.end()) ++n;
    return n;
}

}  // namespace internal
}  // namespace zelv
