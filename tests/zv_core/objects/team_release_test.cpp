// Large cells let go: every value they alone held is released, values held elsewhere (elements,
// texts inside rows, the whole payload or block) survive intact, and objects whose going runs
// code (native objects, handle objects' delete) go on the releasing thread in the order one
// thread gives; the slabs of the texts come back.
#include <gtest/gtest.h>
#include <omp.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <zelvara/zv_core/address_checked.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/compact_value.hpp>
#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "fake_kernel.hpp"

using namespace zelv;

namespace {

// What ran as values went, and on which thread.
struct event_log {
    // Guards events, since a destructor may run on one of the team's threads. It is not recursive:
    // code that holds it must not let go of a value that logs.
    std::mutex lock;
    std::vector<std::pair<std::string, std::thread::id>> events;
    void add(std::string what) {
        std::lock_guard<std::mutex> hold(lock);
        events.emplace_back(std::move(what), std::this_thread::get_id());
    }
};
event_log& the_log() {
    static event_log log;
    return log;
}

class logged_object : public extern_obj_base {
public:
    explicit logged_object(std::string name) : name_(std::move(name)) {}
    // The entry is made by the thread that runs the destructor, and so shows where the object went
    // as well as when.
    ~logged_object() override { the_log().add("native " + name_); }
    std::string classname() const override { return "logged"; }

private:
    std::string name_;
};

std::shared_ptr<za_obj> native(const std::string& name) {
    return std::make_shared<za_obj>(static_cast<const extern_obj_base*>(new logged_object(name)));
}

std::shared_ptr<za_obj> text(long k) { return make_char_row("text " + std::to_string(k)); }

// n is taken before the move, which empties the vector. The cell takes over the handles passed in,
// so no extra references stay behind.
std::shared_ptr<za_obj> cell_of(std::vector<std::shared_ptr<za_obj>> values) {
    const long n = static_cast<long>(values.size());
    return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), new cell_array({1, n}, std::move(values)));
}

// The field gets a new value copied from the one passed in, whose own handle ends on return. A
// native object inside must not be logged at that point; the case that uses one expects it once,
// when the large cell goes.
std::shared_ptr<za_obj> struct_of(const std::string& field, std::shared_ptr<za_obj> value) {
    auto* s = new structure(1, 1);
    s->set_field(field, new za_obj(*value));
    return std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
}

// The class must be marked as a handle type for its objects to be handle objects, whose delete the
// test sees through on_feval.
std::shared_ptr<object_meta> handle_class(int id, const std::string& name) {
    auto m = std::make_shared<object_meta>(id, name);
    m->handle_type(true);
    return m;
}

// Requires a value that holds a char matrix; describe checks the type before it calls this.
std::string text_of(const za_obj& v) {
    const auto& m = v.payload<matrix<char>>();
    std::string s;
    for (long i = 0; i < m.size(); ++i) s += m(i);
    return s;
}

// The text of a char row, else the value's size and kind.
std::string describe(const za_obj& v) { return v.type() == ZA_CHAR ? text_of(v) : v.brief_type_str(); }

// A handle kept apart from the cell, with the text it must still read.
struct kept_value {
    std::shared_ptr<za_obj> value;
    std::string text;
};

// With payload a second value shares the cell's whole cell_array. With block there are two
// cell_array objects, and just the data under them is duplicated by dup(true).
enum class second_holder { none, payload, block };

struct release_case {
    const char* name;
    long n;
    // Element k; a value also held elsewhere goes to kept.
    std::function<std::shared_ptr<za_obj>(long k, std::vector<kept_value>& kept)> element;
    second_holder twin;
    // What runs as the cell goes, in order.
    std::vector<std::string> expected;
};

// Several cases put special values at fixed places up to 60001, and one clears its statics in a
// branch that odd positions alone reach. A new size must stay above those places and even, so that
// the last index stays odd.
constexpr long k_large = 70000;

// The makers rely on being called for k from 0 up to n - 1 in order. Those with static variables
// fill them at the start and clear them at the last k, since each case runs twice and a handle
// left in a static would keep an element alive after its cell.
const std::vector<release_case>& cases() {
    static std::shared_ptr<object_meta> classes[] = {handle_class(1, "H1"), handle_class(2, "H2"), handle_class(3, "H3")};
    static const std::vector<release_case> table = {
        {"texts", k_large, [](long k, auto&) { return text(k); }, second_holder::none, {}},
        {"numbers, logicals, strings, sparse, structs",
         k_large,
         [](long k, auto&) -> std::shared_ptr<za_obj> {
             switch (k % 5) {
             case 0: return std::make_shared<za_obj>(static_cast<double>(k));
             case 1: return std::make_shared<za_obj>(k % 2 == 0);
             case 2: return std::make_shared<za_obj>(std::string("string ") + std::to_string(k));
             // This value has a type but a null payload, so the release has to cope with nothing
             // behind the value.
             case 3: return std::make_shared<za_obj>(static_cast<int>(ZA_SPARSE_DOUBLE), nullptr);
             default: return struct_of("a", text(k));
             }
         },
         second_holder::none,
         {}},
        {"rows of texts",
         k_large,
         [](long k, auto&) {
             // The views point into these two strings, so both must live until make_text_row has
             // returned.
             const std::string a = "key" + std::to_string(k), b = "value";
             const std::string_view texts[] = {a, b};
             return make_text_row(texts);
         },
         second_holder::none,
         {}},
        {"native objects among texts",
         k_large,
         [](long k, auto&) {
             // The places cover both ends, two neighbours and the middle, so that an order broken
             // between shares of the work would show in the log.
             for (long at : {0L, 1L, 4097L, 35000L, k_large - 1})
                 if (k == at) return native(std::to_string(k));
             return text(k);
         },
         second_holder::none,
         {"native 0", "native 1", "native 4097", "native 35000", "native 69999"}},
        {"handle objects among texts",
         k_large,
         [](long k, auto&) {
             for (int c = 0; c < 3; ++c)
                 if (k == (c + 1) * 20000)
                     return std::make_shared<za_obj>(static_cast<int>(ZA_HANDLE), new handle(classes[c]));
             return text(k);
         },
         second_holder::none,
         {"delete H1", "delete H2", "delete H3"}},
        {"native objects inside cells and structs",
         k_large,
         [](long k, auto&) {
             // The native object sits two cells deep at 50000 and in a struct at 60000, so it can
             // be found just by looking inside. The struct at 60001 has no native object and adds
             // nothing to the log.
             if (k == 50000) return cell_of({text(k), cell_of({native("in a cell"), text(k)})});
             if (k == 60000) return struct_of("f", native("in a struct"));
             if (k == 60001) return cell_of({text(k), struct_of("f", text(k))});
             return text(k);
         },
         second_holder::none,
         {"native in a cell", "native in a struct"}},
        {"texts held elsewhere",
         k_large,
         [](long k, std::vector<kept_value>& kept) {
             // For k = 3 the row holds "row 3" and "kept 3", and just the second text is kept. The
             // row itself is not among the held values, so it must go while one text inside it
             // stays.
             if (k % 7 == 3) {
                 const std::string a = "row " + std::to_string(k), b = "kept " + std::to_string(k);
                 const std::string_view texts[] = {a, b};
                 auto row = make_text_row(texts);
                 kept.push_back({row->payload<cell_array>().data()(1), b});
                 return row;
             }
             auto v = text(k);
             if (k % 7 == 0) kept.push_back({v, describe(*v)});
             return v;
         },
         second_holder::none,
         {}},
        {"one value in many slots",
         k_large,
         [](long k, auto&) {
             static std::shared_ptr<za_obj> shared_text, shared_native;
             if (k == 0) shared_text = text(-1), shared_native = native("shared");
             // The even slots share one text. The native object is in slots 1, 20001, 40001 and
             // 60001, yet it must be logged once, when the last of its references ends.
             auto v = k % 2 == 0 ? shared_text : k % 20000 == 1 ? shared_native : text(k);
             if (k == k_large - 1) shared_text.reset(), shared_native.reset();
             return v;
         },
         second_holder::none,
         {"native shared"}},
        {"values sharing payloads",
         k_large,
         [](long k, auto&) {
             static std::shared_ptr<za_obj> first;
             if (k == 0) first = text(0);
             // Each third element is a value of its own with the payload of the first, so the
             // values end one by one while the payload must last until its final holder.
             auto v = k % 3 == 0 ? std::make_shared<za_obj>(*first) : text(k);
             if (k == k_large - 1) first.reset();
             return v;
         },
         second_holder::none,
         {}},
        {"the empty values a cell is made with",
         k_large,
         [](long k, std::vector<kept_value>& kept) {
             if (k % 2 != 0) return text(k);
             // Copies the handle out of a temporary cell, which is gone by the next line. The kept
             // ones must end with a use count of 1, so such a value may not be shared between
             // cells.
             auto v = cell_array(1, 1).data()(0);
             if (k % 10 == 0) kept.push_back({v, "0x0 empty double"});
             return v;
         },
         second_holder::none,
         {}},
        {"a payload held twice",
         k_large,
         [](long k, auto&) { return k == 9 ? native("twice") : text(k); },
         second_holder::payload,
         {"native twice"}},
        {"a block held twice",
         k_large,
         [](long k, auto&) { return k == 40000 ? native("block") : text(k); },
         second_holder::block,
         {"native block"}},
        {"deeper than the check goes",
         k_large,
         [](long k, auto&) {
             if (k % 10000 != 1) return text(k);
             auto v = text(k);
             // Seven slots, from 1 to 60001 in steps of 10000, hold a text wrapped in 40 cells,
             // one inside the other.
             for (int d = 0; d < 40; ++d) v = cell_of({v});
             return v;
         },
         second_holder::none,
         {}},
        // Values shared by slots all over the cell (a cell of end-node names), some also held
        // elsewhere: the team lets go of shared plain values too.
        {"texts shared by scattered slots",
         k_large,
         [](long k, std::vector<kept_value>& kept) {
             static std::vector<std::shared_ptr<za_obj>> texts;
             if (k == 0)
                 for (long j = 0; j < 1000; ++j) texts.push_back(text(j));
             // Scatters the texts: k = 0, 1, 2 give 0, 919, 838. 7919 and 1000 have no common
             // factor, so each run of 1000 slots uses each text once, and each text ends up in 70
             // slots.
             const long j = k * 7919 % 1000;
             auto v = texts[static_cast<std::size_t>(j)];
             // The first 1000 slots meet each text once, so no text is kept twice. A second entry
             // would break the check that a kept value has a single holder.
             if (k < 1000 && j % 9 == 0) kept.push_back({v, "text " + std::to_string(j)});
             if (k == k_large - 1) texts.clear();
             return v;
         },
         second_holder::none,
         {}},
        {"runs of one text, and one text in every slot but a few",
         k_large,
         [](long k, std::vector<kept_value>& kept) {
             static std::shared_ptr<za_obj> run, everywhere;
             if (k % 2 == 0) {
                 // A new text starts at each multiple of 50 and fills the 25 even slots up to the
                 // next. As 5000 is a multiple of 50, the text kept below is always one just made.
                 if (k % 50 == 0) run = text(k);
                 if (k % 5000 == 0) kept.push_back({run, describe(*run)});
                 return run;
             }
             if (k == 1) everywhere = text(-1), kept.push_back({everywhere, "text -1"});
             // Among the odd slots just 10001, 30003 and 50005 get a text of their own; 20002,
             // 40004 and 60006 are even and were served above.
             auto v = k % 10001 == 0 ? text(k) : everywhere;
             if (k == k_large - 1) run.reset(), everywhere.reset();
             return v;
         },
         second_holder::none,
         {}},
        {"shared numbers, payload twins and structs around natives",
         k_large,
         [](long k, std::vector<kept_value>& kept) {
             static std::shared_ptr<za_obj> number, twin_source, in_struct, object;
             if (k == 0) {
                 number = std::make_shared<za_obj>(2.5);
                 twin_source = text(-2);
                 kept.push_back({twin_source, "text -2"});
                 in_struct = struct_of("f", text(-3));
                 object = native("shared among texts");
             }
             std::shared_ptr<za_obj> v;
             switch (k % 4) {
             case 0: v = number; break;
             case 1: v = std::make_shared<za_obj>(*twin_source); break;
             case 2: v = k % 1000 == 2 ? in_struct : text(k); break;
             // The shared native object is in slots 3, 35003 and 35011, the lone one in 35007. The
             // expected order still has the shared one first, so its place is not that of its last
             // slot.
             default: v = k == 3 || k == 35003 || k == 35011 ? object : k == 35007 ? native("alone") : twin_source;
             }
             if (k == k_large - 1) number.reset(), twin_source.reset(), in_struct.reset(), object.reset();
             return v;
         },
         second_holder::none,
         {"native shared among texts", "native alone"}},
        {"shared texts inside nested cells",
         k_large,
         [](long k, std::vector<kept_value>& kept) {
             static std::vector<std::shared_ptr<za_obj>> texts;
             if (k == 0)
                 for (long j = 0; j < 300; ++j) texts.push_back(text(j));
             auto inner = texts[static_cast<std::size_t>(k * 31 % 300)];
             if (k == 5) kept.push_back({inner, describe(*inner)});
             // The nested form holds the shared text at two depths, so one slot gives back two
             // references to it, and one text of its own.
             auto v = k % 3 == 0 ? cell_of({inner, cell_of({inner, text(k)})}) : inner;
             if (k == k_large - 1) texts.clear();
             return v;
         },
         second_holder::none,
         {}},
        {"a small cell",
         1000,
         [](long k, auto&) { return k % 100 == 0 ? native(std::to_string(k)) : text(k); },
         second_holder::none,
         {"native 0", "native 100", "native 200", "native 300", "native 400", "native 500", "native 600",
          "native 700", "native 800", "native 900"}},
    };
    return table;
}

using ran_list = std::vector<std::pair<std::string, std::thread::id>>;

// Makes the case's cell, lets it go (with threads as the team may have) and checks what went;
// ran: what ran as it went.
void let_go(const release_case& c, ran_list& ran) {
    {
        // The lock is held for this block alone. Kept any longer, it would block the first
        // destructor that logs on this same thread.
        std::lock_guard<std::mutex> hold(the_log().lock);
        the_log().events.clear();
    }
    std::vector<kept_value> kept;
    std::vector<std::shared_ptr<za_obj>> elements;
    // Weak references watch the elements without holding them, so they change nothing about who is
    // the last holder.
    std::vector<std::weak_ptr<za_obj>> watched;
    for (long k = 0; k < c.n; ++k) {
        elements.push_back(c.element(k, kept));
        watched.push_back(elements.back());
    }
    // An element may live on exactly when its address is in here. A text kept from inside a row is
    // in the set too, but matches no element, so its row has to go.
    std::set<const za_obj*> held;
    for (const auto& v : kept) held.insert(v.value.get());
    // Moving the vector leaves the cell as the holder; copies staying behind in elements would
    // keep all of it alive.
    auto cell = cell_of(std::move(elements));
    std::shared_ptr<za_obj> twin;
    if (c.twin == second_holder::payload) {
        twin = std::make_shared<za_obj>(*cell);
    } else if (c.twin == second_holder::block) {
        auto* other = new cell_array();
        other->data() = cell->payload<cell_array>().data().dup(true);
        twin = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), other);
    }
    cell.reset();
    // While the twin holds on, letting go of the cell must neither run a destructor nor end an
    // element. The release under test is then the one of the twin.
    if (twin) {
        EXPECT_TRUE(the_log().events.empty());
        for (long k = 0; k < c.n; ++k) ASSERT_FALSE(watched[k].expired()) << k;
        twin.reset();
    }
    for (long k = 0; k < c.n; ++k) {
        const auto v = watched[k].lock();
        // Checks both directions at once: nothing held elsewhere was lost and nothing else is
        // left. For an ended element v is null, which is never in the set.
        ASSERT_EQ(v != nullptr, held.count(v.get()) != 0) << k;
    }
    for (const auto& v : kept) {
        // A count above 1 would mean a reference the release forgot. The text is read as well,
        // since a payload given back too early could still have a count that looks right.
        EXPECT_EQ(v.value.use_count(), 1);
        EXPECT_EQ(v.value->payload_use_count(), 1);
        EXPECT_EQ(describe(*v.value), v.text);
    }
    std::lock_guard<std::mutex> hold(the_log().lock);
    ran = the_log().events;
}

}  // namespace

TEST(TeamRelease, LargeCellsReleaseWhatTheyHeldAndRunObjectsInOrderHere) {
    fake::installed kern;
    // Stands in for the kernel's function call. The delete of a handle object arrives here with
    // the object as its one argument, and is logged like "delete H1".
    kern.k.on_feval = [](const std::string& fn, std::vector<std::shared_ptr<const za_obj>>& args) {
        ASSERT_EQ(args.size(), 1u);
        the_log().add(fn + " " + args[0]->payload<handle>().classname());
    };
    // Must be read before the count is set to 1, because afterwards the call would return 1 and
    // the second run would have no team.
    const int threads = omp_get_max_threads();
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        // One thread first: the order every run must keep.
        omp_set_num_threads(1);
        ran_list alone, team;
        let_go(c, alone);
        omp_set_num_threads(threads);
        let_go(c, team);
        std::vector<std::string> ran_alone, ran;
        for (const auto& e : alone) ran_alone.push_back(e.first);
        // Destructors that run code belong on the releasing thread, so each entry of the team's
        // run must carry this thread's id, whatever the order.
        for (const auto& e : team) {
            ran.push_back(e.first);
            EXPECT_EQ(e.second, std::this_thread::get_id()) << e.first;
        }
        // Both runs are compared with the written list and not with each other, so an order wrong
        // in the same way twice is noticed too.
        EXPECT_EQ(ran_alone, c.expected);
        EXPECT_EQ(ran, c.expected);
    }
}

namespace {

// The second number in statm is the count of resident pages: 25600 pages of 4096 bytes give 100.
// The division rounds down, and if the file can't be read the result is 0.
long resident_mb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / (1 << 20);
}

}  // namespace

// A cell of many texts let go by the team, round after round, one round on a thread that ends
// (its team with it): slots the team's threads kept would keep their slabs, which shows as
// memory; a round made again takes no more than the first.
TEST(TeamRelease, TextsLetGoByTheTeamGiveTheirSlabsBack) {
    constexpr long n = 1000000;
    // Texts made one after another land far apart in the cell, so that every thread lets go of
    // texts of every slab. Without a list of the handles on the way: the heap of a thread keeps
    // what it freed.
    constexpr long stride = 7919;
    const auto make = [] {
        auto cell = make_cell_row(n);
        auto& slots = cell->payload<cell_array>().data();
        // 7919 shares no factor with 1000000, so the steps reach each slot once: 0, 7919, and at k
        // = 127 the product 1005713 wraps to 5713. The product grows to nearly 8 billion and so
        // needs a 64-bit long. The text carries its slot's number, which check relies on.
        for (long k = 0; k < n; ++k) slots(k * stride % n) = text(k * stride % n);
        return cell;
    };
    const auto check = [](const za_obj& cell) {
        const auto& slots = cell.payload<cell_array>().data();
        // Looks at each 997th slot, enough to touch the whole length of the cell without reading a
        // million texts.
        for (long k = 0; k < n; k += 997) ASSERT_EQ(text_of(*slots(k)), "text " + std::to_string(k));
    };
    // The classes' first slabs and the team's threads in place.
    make().reset();
    // Measured after a full cell was made and released, so that memory taken once and kept for
    // good does not count as growth.
    const long start = resident_mb();
    long first_peak = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        long peak = 0;
        const auto once = [&] {
            auto cell = make();
            check(*cell);
            // Has to be read while the cell is still alive; after the reset it would show what was
            // left over and not the peak.
            peak = resident_mb() - start;
            cell.reset();
        };
        // The thread is joined at once, so the variables the lambda captures by reference outlive
        // it, and the measurement below comes after the thread has ended.
        if (round == 2) std::thread(once).join();
        else once();
        // Under the address checker chunks come from operator new, which keeps freed memory.
        if (address_checked) continue;
        // The first limit checks what is left after each round, the second what the next round
        // needs on top. Slabs that were kept but could not be used again would raise the later
        // peaks above that of round 0.
        EXPECT_LE(resident_mb() - start, 4);
        if (round == 0) first_peak = peak;
        else EXPECT_LE(peak, first_peak + 8);
    }
}
