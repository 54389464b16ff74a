// Values built in one allocation: the same values as the buffer constructor gives, and each of
// the three parts (value, array, block) outliving the others through copies, views, growth and
// moves, on one thread or two; the same for a scalar's array and block, for a cell row and for
// a row of texts; the slabs such chunks come from, given back in any order and on several
// threads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <complex>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <zelvara/zv_core/address_checked.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/chunk_slabs.hpp>
#include <zelvara/zv_core/compact_value.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

using namespace zelv;

namespace {

using text_matrix = matrix<char>;

std::string text_of(const text_matrix& m) {
    std::string s;
    for (long i = 0; i < m.size(); ++i) s += m(i);
    return s;
}

std::string text_of(const za_obj& v) { return text_of(v.payload<text_matrix>()); }

// Texts inside the block (up to 16 bytes), behind it in the chunk (at the edges of the slot
// sizes, and past the largest), and too long for a chunk.
const std::vector<std::string> k_texts = {
    "abcdefghi",           std::string(16, 'p'),  std::string(17, 'o'),   std::string(24, 'q'),
    std::string(25, 'r'),  std::string(32, 'n'),  std::string(33, 'm'),   std::string(64, 'u'),
    std::string(65, 'v'),  std::string(192, 'w'), std::string(193, 'y'),  std::string(224, 'l'),
    std::string(225, 'k'), std::string(1024, 's'), std::string(1025, 't')};

// Many live values of the length of text, all 'X': one that lands on memory released too early
// overwrites what a kept part still reads.
std::vector<std::shared_ptr<za_obj>> churn(std::size_t length) {
    std::vector<std::shared_ptr<za_obj>> live;
    const std::string fill(length, 'X');
    for (int k = 0; k < 2000; ++k) live.push_back(make_char_row(fill));
    return live;
}

}  // namespace

TEST(CompactValue, SameValueAsTheBufferConstructor) {
    for (const std::string& t : k_texts) {
        const auto v = make_char_row(t);
        const za_obj plain(t.data(), 1, static_cast<long>(t.size()));
        EXPECT_EQ(v->type(), ZA_CHAR);
        EXPECT_EQ(v->payload<text_matrix>().dim_vec(), plain.payload<text_matrix>().dim_vec());
        EXPECT_EQ(text_of(*v), t);
        EXPECT_TRUE(v->payload<text_matrix>().is_standard_format());
    }
    const std::string with_nul("a\0b", 3);
    EXPECT_EQ(text_of(*make_char_row(with_nul)), with_nul);
    const auto empty = make_char_row({});
    EXPECT_EQ(empty->payload<text_matrix>().dim_vec(), (std::vector<long>{0, 0}));

    const double d[6] = {1, 2, 3, 4, 5, 6};
    const auto m = make_compact_value(d, 2, 3);
    ASSERT_EQ(m->type(), ZA_DOUBLE);
    EXPECT_EQ(m->payload<matrix<double>>().dim_vec(), (std::vector<long>{2, 3}));
    EXPECT_EQ(m->payload<matrix<double>>()(1, 2), 6);
    const std::complex<double> z(1, -2);
    EXPECT_EQ(make_compact_value(&z, 1, 1)->payload<matrix<std::complex<double>>>()[0], z);
    const bool b = true;
    EXPECT_EQ(make_compact_value(&b, -1, 4)->payload<matrix<bool>>().dim_vec(), (std::vector<long>{0, 4}));
}

// Short elements are copied by words that overlap: every length up to past the block's inside
// bytes, each byte different (NUL included), for texts alone and in rows and for wider elements,
// read back by the two constructors.
TEST(CompactValue, EveryShortLengthKeepsEachByte) {
    for (long n = 0; n <= 40; ++n) {
        SCOPED_TRACE("length " + std::to_string(n));
        std::string t;
        for (long k = 0; k < n; ++k) t += static_cast<char>((k * 37 + n) & 0xff);
        EXPECT_EQ(text_of(*make_char_row(t)), t);
        EXPECT_EQ(text_of(za_obj(t.data(), 1, n)), t);
        const std::string other = t + "#";
        const std::vector<std::string_view> views = {t, other, t};
        const auto row = make_text_row(views);
        const auto& slots = row->payload<cell_array>().data();
        ASSERT_EQ(slots.size(), 3);
        EXPECT_EQ(text_of(*slots[0]), t);
        EXPECT_EQ(text_of(*slots[1]), other);
        EXPECT_EQ(text_of(*slots[2]), t);
    }
    const auto same_elements = [](const auto& data, long n, const auto& m) {
        for (long k = 0; k < n; ++k)
            if (m[k] != data[static_cast<std::size_t>(k)]) return false;
        return m.size() == n;
    };
    for (long n = 0; n <= 9; ++n) {
        SCOPED_TRACE("elements " + std::to_string(n));
        std::vector<short> h;
        std::vector<float> f;
        for (long k = 0; k < n; ++k) {
            h.push_back(static_cast<short>(0x0101 * (k + 1) + 0x4000));
            f.push_back(-1.5f * static_cast<float>(k + 1));
        }
        EXPECT_TRUE(same_elements(h, n, make_compact_value(h.data(), 1, n)->payload<matrix<short>>()));
        EXPECT_TRUE(same_elements(h, n, za_obj(h.data(), n, 1).payload<matrix<short>>()));
        EXPECT_TRUE(same_elements(f, n, make_compact_value(f.data(), n, 1)->payload<matrix<float>>()));
        EXPECT_TRUE(same_elements(f, n, za_obj(f.data(), 1, n).payload<matrix<float>>()));
    }
    const std::complex<double> z(0.25, -3);
    EXPECT_EQ(za_obj(&z, 1, 1).payload<matrix<std::complex<double>>>()[0], z);
}

// Each case keeps some parts of a fresh value and drops the rest, then the heap is churned and
// what was kept must still read the text (and, where it was written, its own new contents).
TEST(CompactValue, KeptPartsSurviveTheOthers) {
    struct keep_case {
        const char* name;
        // Takes the only holder of a fresh value of text; returns what to read afterwards.
        std::function<std::function<std::string()>(std::shared_ptr<za_obj>)> keep;
        // What the reader gives for text.
        std::function<std::string(const std::string&)> expect;
    };
    const auto same = [](const std::string& t) { return t; };
    const std::vector<keep_case> cases = {
        {"payload shared with a copy of the value",
         [](std::shared_ptr<za_obj> v) {
             auto copy = std::make_shared<za_obj>(*v);
             return std::function<std::string()>([copy] { return text_of(*copy); });
         },
         same},
        {"copy written after copy-on-write, original dropped after",
         [](std::shared_ptr<za_obj> v) {
             auto copy = std::make_shared<za_obj>(*v);
             copy->copy_on_write();
             copy->payload<text_matrix>()[0] = '#';
             EXPECT_NE(text_of(*v)[0], '#');
             return std::function<std::string()>([copy] { return text_of(*copy); });
         },
         [](const std::string& t) { return "#" + t.substr(1); }},
        {"original written after copy-on-write, copy kept",
         [](std::shared_ptr<za_obj> v) {
             auto copy = std::make_shared<za_obj>(*v);
             v->copy_on_write();
             v->payload<text_matrix>()[0] = '#';
             return std::function<std::string()>([copy] { return text_of(*copy); });
         },
         same},
        {"block kept by a view of the array",
         [](std::shared_ptr<za_obj> v) {
             auto view = std::make_shared<text_matrix>(v->payload<text_matrix>().dup(true));
             return std::function<std::string()>([view] { return text_of(*view); });
         },
         same},
        {"array moved out of the value",
         [](std::shared_ptr<za_obj> v) {
             auto moved = std::make_shared<text_matrix>(std::move(v->payload<text_matrix>()));
             EXPECT_EQ(v->payload<text_matrix>().size(), 0);
             return std::function<std::string()>([moved] { return text_of(*moved); });
         },
         same},
        {"value moved into another",
         [](std::shared_ptr<za_obj> v) {
             auto moved = std::make_shared<za_obj>(std::move(*v));
             return std::function<std::string()>([moved] { return text_of(*moved); });
         },
         same},
        {"value kept, its array given a new payload",
         [](std::shared_ptr<za_obj> v) {
             *v = za_obj("other", ZA_CHAR);
             return std::function<std::string()>([v] { return text_of(*v); });
         },
         [](const std::string&) { return std::string("other"); }},
        {"array grown out of its block by an append",
         [](std::shared_ptr<za_obj> v) {
             auto& m = v->payload<text_matrix>();
             const long n = m.size();
             m.conservative_resize(1, n + 40);
             for (long k = n; k < n + 40; ++k) m[k] = '+';
             return std::function<std::string()>([v] { return text_of(*v); });
         },
         [](const std::string& t) { return t + std::string(40, '+'); }},
        {"array grown, its old block kept by a view",
         [](std::shared_ptr<za_obj> v) {
             auto& m = v->payload<text_matrix>();
             auto view = std::make_shared<text_matrix>(m.dup(true));
             v->copy_on_write();  // as an assignment does: the block is shared
             auto& own = v->payload<text_matrix>();
             own.conservative_resize(1, own.size() + 1);
             own[own.size() - 1] = '!';
             return std::function<std::string()>([v, view] { return text_of(*view) + "|" + text_of(*v); });
         },
         [](const std::string& t) { return t + "|" + t + "!"; }},
        {"array reshaped in place",
         [](std::shared_ptr<za_obj> v) {
             auto& m = v->payload<text_matrix>();
             const long n = m.size();
             m.reshape(n, 1);
             EXPECT_THROW(m.reshape(n + 1, 1), std::runtime_error);
             return std::function<std::string()>([v] {
                 const auto& r = v->payload<text_matrix>();
                 return r.cols() == 1 ? text_of(r) : std::string("not a column");
             });
         },
         same},
    };
    for (const keep_case& c : cases)
        for (const std::string& t : k_texts) {
            SCOPED_TRACE(std::string(c.name) + ", length " + std::to_string(t.size()));
            const auto read = c.keep(make_char_row(t));
            const auto live = churn(t.size());
            EXPECT_EQ(read(), c.expect(t));
            for (const auto& x : live) ASSERT_EQ(text_of(*x), std::string(t.size(), 'X'));
        }
}

// Parts of one chunk released on two threads at once (the last one frees it), values built on
// two threads at once, and values built on one thread freed on the other.
TEST(CompactValue, ReleasedAndBuiltOnTwoThreads) {
    constexpr int n = 20000;
    std::vector<std::shared_ptr<za_obj>> values, shares;
    for (int k = 0; k < n; ++k) {
        values.push_back(make_char_row("value " + std::to_string(k)));
        shares.push_back(std::make_shared<za_obj>(*values.back()));
    }
    std::vector<std::shared_ptr<za_obj>> theirs(n), ours(n);
    std::thread other([&] {
        values.clear();
        for (int k = 0; k < n; ++k) theirs[k] = make_char_row("theirs " + std::to_string(k));
    });
    for (int k = 0; k < n; ++k) ASSERT_EQ(text_of(*shares[k]), "value " + std::to_string(k));
    shares.clear();
    for (int k = 0; k < n; ++k) ours[k] = make_char_row("ours " + std::to_string(k));
    other.join();
    for (int k = 0; k < n; ++k) {
        ASSERT_EQ(text_of(*ours[k]), "ours " + std::to_string(k));
        ASSERT_EQ(text_of(*theirs[k]), "theirs " + std::to_string(k));
    }
    std::thread drop([&] { ours.clear(); });
    theirs.clear();
    drop.join();
}

// A scalar's array and block share one chunk: each outlives the other, and the value's copies,
// through copy-on-write, views, growth and moves; many live scalars churned in between land on
// any memory released too early.
TEST(CompactValue, ScalarPartsSurviveEachOther) {
    using dmatrix = matrix<double>;
    const auto read = [](const dmatrix& m) {
        std::vector<double> r;
        for (long i = 0; i < m.size(); ++i) r.push_back(m(i));
        return r;
    };
    struct keep_case {
        const char* name;
        std::function<std::function<std::vector<double>()>(za_obj&)> keep;
        std::vector<double> expect;
    };
    const std::vector<keep_case> cases = {
        {"payload shared with a copy, original dropped",
         [&](za_obj& v) {
             auto copy = std::make_shared<za_obj>(v);
             return std::function<std::vector<double>()>([=] { return read(copy->payload<dmatrix>()); });
         },
         {2.5}},
        {"copy written after copy-on-write",
         [&](za_obj& v) {
             auto copy = std::make_shared<za_obj>(v);
             copy->copy_on_write();
             copy->payload<dmatrix>()[0] = -1;
             EXPECT_EQ(v.payload<dmatrix>()[0], 2.5);
             return std::function<std::vector<double>()>([=] { return read(copy->payload<dmatrix>()); });
         },
         {-1}},
        {"block kept by a view",
         [&](za_obj& v) {
             auto view = std::make_shared<dmatrix>(v.payload<dmatrix>().dup(true));
             return std::function<std::vector<double>()>([=] { return read(*view); });
         },
         {2.5}},
        {"array moved out",
         [&](za_obj& v) {
             auto moved = std::make_shared<dmatrix>(std::move(v.payload<dmatrix>()));
             return std::function<std::vector<double>()>([=] { return read(*moved); });
         },
         {2.5}},
        {"grown out of its block",
         [&](za_obj& v) {
             auto kept = std::make_shared<za_obj>(std::move(v));
             auto& m = kept->payload<dmatrix>();
             m.conservative_resize(1, 3);
             m[1] = 7;
             m[2] = 8;
             return std::function<std::vector<double>()>([=] { return read(kept->payload<dmatrix>()); });
         },
         {2.5, 7, 8}},
    };
    for (const keep_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::function<std::vector<double>()> reader;
        {
            za_obj v(2.5);
            ASSERT_EQ(v.type(), ZA_DOUBLE);
            EXPECT_TRUE(v.payload<dmatrix>().is_standard_format());
            reader = c.keep(v);
        }
        std::vector<std::shared_ptr<za_obj>> live;
        for (int k = 0; k < 2000; ++k) live.push_back(std::make_shared<za_obj>(-9.0));
        EXPECT_EQ(reader(), c.expect);
        for (const auto& x : live) ASSERT_EQ(x->payload<dmatrix>()[0], -9.0);
    }
    // Every element type: its code, its value, one element in a block of its own.
    const auto check = [](auto x, za_type code) {
        using T = decltype(x);
        const za_obj v(x);
        EXPECT_EQ(v.type(), code);
        const auto& m = v.payload<matrix<T>>();
        EXPECT_EQ(m.dim_vec(), (std::vector<long>{1, 1}));
        EXPECT_EQ(m[0], x);
        EXPECT_EQ(m.storage_use_count(), 1);
        EXPECT_EQ(v.payload_use_count(), 1);
    };
#define ZV_CHECK_SCALAR(T, CODE) check(static_cast<T>(3), CODE);
    ZV_DENSE_ELEMENT_TYPES(ZV_CHECK_SCALAR)
#undef ZV_CHECK_SCALAR
}

// Several slabs' worth of values given back in an interleaved order, a few kept throughout, on
// three threads at once: a slab let go while it still holds a live value, or a slot handed out
// twice, shows as a value that no longer reads its own contents.
TEST(CompactValue, SlabsGivenBackInAnyOrderOnThreeThreads) {
    constexpr int n = 60000;
    const auto text = [](int k) { return "slot " + std::to_string(k); };
    std::vector<std::shared_ptr<za_obj>> values, scalars;
    for (int k = 0; k < n; ++k) {
        values.push_back(make_char_row(text(k)));
        scalars.push_back(std::make_shared<za_obj>(static_cast<double>(k)));
    }
    // Two threads drop alternate values and scalars (every 997th kept) while this one builds more.
    const auto drop = [&](int parity) {
        for (int k = parity; k < n; k += 2)
            if (k % 997 != 0) {
                values[k].reset();
                scalars[k].reset();
            }
    };
    std::thread even(drop, 0), odd(drop, 1);
    std::vector<std::shared_ptr<za_obj>> more;
    for (int k = 0; k < n; ++k) more.push_back(k % 2 ? make_char_row(text(-k)) : std::make_shared<za_obj>(-k * 1.0));
    even.join();
    odd.join();
    for (int k = 0; k < n; k += 997) {
        ASSERT_EQ(text_of(*values[k]), text(k));
        ASSERT_EQ(scalars[k]->payload<matrix<double>>()[0], k);
    }
    for (int k = 0; k < n; ++k)
        if (k % 2) ASSERT_EQ(text_of(*more[k]), text(-k));
        else ASSERT_EQ(more[k]->payload<matrix<double>>()[0], -k);
    // The slabs emptied and made again.
    more.clear();
    values.clear();
    scalars.clear();
    for (int k = 0; k < n; ++k) values.push_back(make_char_row(text(k)));
    for (int k = n; k-- > 0;) ASSERT_EQ(text_of(*values[k]), text(k));
}

// Resident memory of this process in MB.
long resident_mb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / (1 << 20);
}

// Enough values for a class to map its slabs several at a time, with the spares filled in by
// other threads while values are written: a fill that changed memory, or a spare handed out
// twice, shows as a value that no longer reads its own contents; spares kept after the values go
// show as memory not given back.
TEST(CompactValue, ManySlabsKeepTheirContentsAndGiveTheirMemoryBack) {
    constexpr int n = 1000000;
    const auto text = [](int k) { return "many " + std::to_string(k); };
    // The list's own memory is in place before the first count.
    std::vector<std::shared_ptr<za_obj>> values(n);
    values.clear();
    for (int round = 0; round < 2; ++round) {
        const long before = resident_mb();
        for (int k = 0; k < n; ++k) values.push_back(make_char_row(text(k)));
        for (int k = 0; k < n; ++k) ASSERT_EQ(text_of(*values[k]), text(k));
        values.clear();
        // Under the address checker chunks come from operator new, which keeps freed memory.
        if (!address_checked) {
            EXPECT_LE(resident_mb() - before, 4) << "round " << round;
        }
    }
}

// One set of values dropped while a second as large stays: the slabs kept mapped for use again
// are at most a quarter of those in use, and a set made again takes them before mapping more.
// Slabs kept past the bound show as memory; so do any kept once all go. Counted both in resident
// memory and in the pool's slabs other than spares: the pages of a spare come in when the thread
// filling it runs, so its resident memory (up to a batch of slabs) depends on the scheduler.
TEST(CompactValue, SlabsKeptForUseAgainStayBounded) {
    constexpr int n = 800000;
    constexpr long slab_mb = 2;
    const auto text = [](int k) { return "kept " + std::to_string(k); };
    std::vector<std::shared_ptr<za_obj>> first(n), second(n);
    first.clear();
    second.clear();
    const auto make = [&](std::vector<std::shared_ptr<za_obj>>& set, int from) {
        for (int k = 0; k < n; ++k) set.push_back(make_char_row(text(from + k)));
    };
    const auto check = [&](const std::vector<std::shared_ptr<za_obj>>& set, int from) {
        for (int k = 0; k < n; ++k) ASSERT_EQ(text_of(*set[k]), text(from + k));
    };
    struct held {
        long mb, slabs, spares;
    };
    const auto now = [] {
        const internal::value_chunk::chunk_slab_counts counts = internal::value_chunk::chunk_slabs();
        const long spares = static_cast<long>(counts.spares);
        return held{resident_mb(), static_cast<long>(counts.mapped) - spares, spares};
    };
    const held start = now();
    const auto since_start = [&] {
        const held h = now();
        return held{h.mb - start.mb, h.slabs - start.slabs, h.spares};
    };
    make(first, 0);
    const held one = since_start();
    make(second, n);
    const held two = since_start();
    first.clear();
    const held dropped = since_start();
    make(first, 2 * n);
    const held again = since_start();
    check(first, 2 * n);
    check(second, n);
    first.clear();
    second.clear();
    const held none = since_start();
    // Under the address checker chunks come from operator new, which keeps freed memory.
    if (address_checked) return;
    const auto figures = [&] {
        std::string t;
        for (const auto& [name, h] : {std::pair<const char*, held>{"one", one}, {"two", two}, {"dropped", dropped},
                                      {"again", again}, {"none", none}})
            t += std::string(name) + " " + std::to_string(h.mb) + " MB " + std::to_string(h.slabs) + " slabs " +
                 std::to_string(h.spares) + " spares; ";
        return t;
    };
    // A quarter of the second set kept at most, a round's peak not passed by more than that.
    const long bound = one.mb / 4 + 8;
    EXPECT_LE(dropped.mb, one.mb + bound) << figures();
    // Spares filled in since two was read would count as made again.
    EXPECT_LE(again.mb - again.spares * slab_mb, two.mb + bound) << figures();
    EXPECT_LE(none.mb, 4) << figures();
    // The same in slabs: no more kept than a quarter of those in use; all of them taken again
    // before a slab is mapped (the class's one kept empty slab aside); none kept once all go.
    EXPECT_LE(dropped.slabs, one.slabs + one.slabs / 4 + 4) << figures();
    EXPECT_LE(again.slabs, two.slabs + 1) << figures();
    EXPECT_LE(none.slabs, 1) << figures();
}

// Values made on a thread that ends, half of them dropped there and the rest on this thread,
// round after round, at text lengths of three slot sizes: slots a thread took ahead or was given
// back and never handed to their slab when it ended would keep that slab, and a slot handed out
// twice shows as a value that no longer reads its own contents.
TEST(CompactValue, SlotsAThreadHeldGoBackWhenItEnds) {
    constexpr int n = 150000;
    const auto text = [](int k, std::size_t length) {
        std::string t = std::to_string(k);
        t.resize(length, '.');
        return t;
    };
    std::vector<std::shared_ptr<za_obj>> values(n);
    values.clear();
    for (const std::size_t length : {std::size_t(9), std::size_t(30), std::size_t(100)}) {
        SCOPED_TRACE(length);
        // Counted from the end of the first round: the class's first slabs and the thread's own
        // heap are in place by then.
        long before = 0;
        for (int round = 0; round < 9; ++round) {
            if (round == 1) before = resident_mb();
            std::thread([&] {
                for (int k = 0; k < n; ++k) values.push_back(make_char_row(text(k, length)));
                for (int k = 0; k < n; k += 2) values[k].reset();
                // Taken ahead when the thread ends: a few more than a multiple of any batch.
                for (int k = 0; k < 5; ++k) values.push_back(make_char_row(text(-k, length)));
            }).join();
            for (int k = 1; k < n; k += 2) ASSERT_EQ(text_of(*values[k]), text(k, length)) << "round " << round;
            for (int k = 0; k < 5; ++k) ASSERT_EQ(text_of(*values[n + k]), text(-k, length)) << "round " << round;
            values.clear();
        }
        if (!address_checked) {
            EXPECT_LE(resident_mb() - before, 4);
        }
    }
}

// Four threads make a million texts of one slot size at once, dropping some as they go, each
// ending at its own point while the others go on (a slab then holds the runs of several threads
// side by side, and an ending thread's is not the last), and this thread reads and frees them in
// order, round after round: a slot handed out twice shows as a value that no longer reads its
// own contents; slots a thread held at its end and never handed back, or handed back wrongly, as
// memory that stays.
TEST(CompactValue, TextsMadeOnSeveralThreadsAtOnceGoBackWhenFreedInOrder) {
    constexpr int threads = 4, n = 400000;
    const auto text = [](int t, int k) { return std::to_string(t) + ":" + std::to_string(k); };
    const auto count = [](int t) { return n / threads * (t + 1); };
    const auto dropped = [](int k) { return k % 5 == 2; };
    std::vector<std::vector<std::shared_ptr<za_obj>>> made(threads);
    for (int t = 0; t < threads; ++t) made[t].reserve(count(t));
    long before = 0;
    for (int round = 0; round < 6; ++round) {
        if (round == 1) before = resident_mb();
        std::atomic<int> ready{0};
        std::vector<std::thread> team;
        for (int t = 0; t < threads; ++t)
            team.emplace_back([&, t] {
                ready.fetch_add(1);
                while (ready.load() < threads) std::this_thread::yield();
                auto& mine = made[t];
                for (int k = 0; k < count(t); ++k) {
                    mine.push_back(make_char_row(text(t, k)));
                    if (k >= 2 && dropped(k - 2)) mine[k - 2].reset();
                }
            });
        for (auto& member : team) member.join();
        for (int t = 0; t < threads; ++t) {
            for (int k = 0; k < count(t); ++k) {
                if (!dropped(k) || k >= count(t) - 2) {
                    ASSERT_EQ(text_of(*made[t][k]), text(t, k)) << "round " << round;
                }
            }
            for (auto& v : made[t]) v.reset();
            made[t].clear();
        }
    }
    if (!address_checked) {
        EXPECT_LE(resident_mb() - before, 4);
    }
}

// Parts of a text's chunk and of a scalar's lone one let go in every order, many times over: a
// chunk some part never gave back shows as memory.
TEST(CompactValue, PartsLetGoInAnyOrderGiveTheirChunkBack) {
    using dmatrix = matrix<double>;
    struct order_case {
        const char* name;
        // Takes the only holder of a fresh value and lets its parts go.
        std::function<void(std::shared_ptr<za_obj>)> drop;
    };
    // The same orders for a text's array and a scalar's.
    const auto orders = [](auto array_of) {
        using M = std::remove_reference_t<decltype(array_of(std::declval<za_obj&>()))>;
        return std::vector<order_case>{
            {"array moved out, the value first",
             [=](std::shared_ptr<za_obj> v) {
                 auto moved = std::make_shared<M>(std::move(array_of(*v)));
                 v.reset();
                 moved.reset();
             }},
            {"array moved out, the moved array first",
             [=](std::shared_ptr<za_obj> v) {
                 auto moved = std::make_shared<M>(std::move(array_of(*v)));
                 moved.reset();
                 v.reset();
             }},
            {"block kept by a view, the value first",
             [=](std::shared_ptr<za_obj> v) {
                 auto view = std::make_shared<M>(array_of(*v).dup(true));
                 v.reset();
                 view.reset();
             }},
            {"payload shared with a copy, the original first",
             [=](std::shared_ptr<za_obj> v) {
                 auto copy = std::make_shared<za_obj>(*v);
                 v.reset();
                 copy.reset();
             }},
            {"the value alone", [](std::shared_ptr<za_obj> v) { v.reset(); }},
        };
    };
    const auto texts = orders([](za_obj& v) -> text_matrix& { return v.payload<text_matrix>(); });
    const auto scalars = orders([](za_obj& v) -> dmatrix& { return v.payload<dmatrix>(); });
    const auto run = [](const std::vector<order_case>& cases, const std::function<std::shared_ptr<za_obj>()>& make) {
        for (const order_case& c : cases) {
            SCOPED_TRACE(c.name);
            const long before = resident_mb();
            for (int k = 0; k < 200000; ++k) c.drop(make());
            // Under the address checker chunks come from operator new, which keeps freed memory.
            if (!address_checked) {
                EXPECT_LE(resident_mb() - before, 4);
            }
        }
    };
    {
        SCOPED_TRACE("text");
        run(texts, [] { return make_char_row("abcdefghi"); });
    }
    {
        SCOPED_TRACE("scalar");
        run(scalars, [] { return std::make_shared<za_obj>(2.5); });
    }
}

// Cell rows in one chunk (handles inside the block, behind it, too many for a chunk): the value,
// the cell and the block of handles each outlive the others, and the handles they hold are the
// ones written.
TEST(CompactValue, CellRowPartsSurviveEachOther) {
    const auto fill = [](long n) {
        auto row = make_cell_row(n);
        auto& slots = row->payload<cell_array>().data();
        for (long k = 0; k < n; ++k) slots[k] = make_char_row("slot " + std::to_string(k));
        return row;
    };
    const auto texts_of = [](const cell_array::elements_type& slots) {
        std::string all;
        for (long k = 0; k < slots.size(); ++k) all += text_of(*slots[k]) + ";";
        return all;
    };
    const auto expected = [](long n) {
        std::string all;
        for (long k = 0; k < n; ++k) all += "slot " + std::to_string(k) + ";";
        return all;
    };
    EXPECT_EQ(make_cell_row(0)->payload<cell_array>().dim_vec(), (std::vector<long>{0, 0}));
    using reader = std::function<std::string()>;
    const std::vector<std::pair<const char*, std::function<reader(std::shared_ptr<za_obj>)>>> cases = {
        {"the whole value",
         [&](std::shared_ptr<za_obj> v) { return reader([=] { return texts_of(v->payload<cell_array>().data()); }); }},
        {"the cell shared with a copy of the value",
         [&](std::shared_ptr<za_obj> v) {
             auto copy = std::make_shared<za_obj>(*v);
             return reader([=] { return texts_of(copy->payload<cell_array>().data()); });
         }},
        {"the block kept by a view of the handles",
         [&](std::shared_ptr<za_obj> v) {
             auto view = std::make_shared<cell_array::elements_type>(v->payload<cell_array>().data().dup(true));
             return reader([=] { return texts_of(*view); });
         }},
        {"the cell moved out of the value",
         [&](std::shared_ptr<za_obj> v) {
             auto moved = std::make_shared<cell_array>(std::move(v->payload<cell_array>()));
             return reader([=] { return texts_of(moved->data()); });
         }},
        {"the handles grown out of their block",
         [&](std::shared_ptr<za_obj> v) {
             auto& slots = v->payload<cell_array>().data();
             const long n = slots.size();
             slots.conservative_resize(1, n + 1);
             slots[n] = make_char_row("slot " + std::to_string(n));
             return reader([=] { return texts_of(v->payload<cell_array>().data()); });
         }},
    };
    for (const auto& [name, keep] : cases)
        for (long n : {1L, 2L, 11L, 12L, 64L, 65L}) {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(n) + " slots");
            auto v = fill(n);
            EXPECT_EQ(v->payload<cell_array>().dim_vec(), (std::vector<long>{1, n}));
            const auto read = keep(std::move(v));
            std::vector<std::shared_ptr<za_obj>> live;
            for (int k = 0; k < 500; ++k) live.push_back(fill(n));
            const bool grown = std::string(name).find("grown") != std::string::npos;
            EXPECT_EQ(read(), expected(grown ? n + 1 : n));
            for (const auto& x : live) ASSERT_EQ(texts_of(x->payload<cell_array>().data()), expected(n));
        }
    // Rows made on one thread, dropped on another while this one makes more.
    std::vector<std::shared_ptr<za_obj>> rows;
    for (int k = 0; k < 5000; ++k) rows.push_back(fill(1 + k % 12));
    std::thread drop([&] { rows.clear(); });
    std::vector<std::shared_ptr<za_obj>> more;
    for (int k = 0; k < 5000; ++k) more.push_back(fill(1 + k % 12));
    drop.join();
    for (int k = 0; k < 5000; ++k) ASSERT_EQ(texts_of(more[k]->payload<cell_array>().data()), expected(1 + k % 12));
}

// Text rows (a cell and its texts in one chunk up to k_text_row_most texts of up to 1 KB, the
// cell row and char rows otherwise): the same value as those makers give, and each text, the
// cell and its block of handles outliving the others through copies, copy-on-write, growth and
// moves, on one thread or two.
TEST(CompactValue, TextRowPartsSurviveEachOther) {
    using texts = std::vector<std::string>;
    const auto make = [](const texts& t) {
        std::vector<std::string_view> views(t.begin(), t.end());
        return make_text_row(views);
    };
    const auto joined = [](const cell_array::elements_type& slots) {
        std::string all;
        for (long k = 0; k < slots.size(); ++k) all += text_of(*slots[k]) + ";";
        return all;
    };
    const auto expected = [](const texts& t) {
        std::string all;
        for (const auto& s : t) all += s + ";";
        return all;
    };
    // Each value of the row as make_cell_row and make_char_row give it.
    const auto check_shape = [](const za_obj& row, const texts& t) {
        ASSERT_EQ(row.type(), ZA_CELL);
        const auto& slots = row.payload<cell_array>().data();
        EXPECT_EQ(slots.dim_vec(), t.empty() ? (std::vector<long>{0, 0}) : (std::vector<long>{1, long(t.size())}));
        for (std::size_t k = 0; k < t.size() && k < std::size_t(slots.size()); ++k) {
            const za_obj& v = *slots[long(k)];
            EXPECT_EQ(v.type(), ZA_CHAR);
            const auto alone = make_char_row(t[k]);
            EXPECT_EQ(v.payload<text_matrix>().dim_vec(), alone->payload<text_matrix>().dim_vec());
            EXPECT_EQ(text_of(v), t[k]);
            EXPECT_EQ(v.payload_use_count(), 1);
            EXPECT_EQ(v.payload<text_matrix>().storage_use_count(),
                      alone->payload<text_matrix>().storage_use_count());
        }
    };
    const std::vector<std::pair<const char*, texts>> rows = {
        {"none", {}},
        {"one empty", {""}},
        {"empty among others", {"", "a", ""}},
        {"two short", {"key1", "val1"}},
        {"with a NUL", {std::string("a\0b", 3), "c"}},
        {"multibyte", {"\xce\xb1\xce\xb2\xce\xb3", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x83\x86\xe3\x82\xad"}},
        {"inside and behind the block", {std::string(16, 'p'), std::string(17, 'o'), std::string(33, 'm')}},
        {"at the limit of a text", {"x", std::string(1024, 's')}},
        {"one text too long", {"x", std::string(1025, 't'), "y"}},
        {"most texts", {"a", "bb", "", "dddd", "eeeee", "ffffff", "g", std::string(40, 'h')}},
        {"one text too many", {"a", "bb", "", "dddd", "eeeee", "ffffff", "g", std::string(40, 'h'), "i"}},
    };
    for (const auto& [name, t] : rows) {
        SCOPED_TRACE(name);
        check_shape(*make(t), t);
        EXPECT_EQ(joined(make(t)->payload<cell_array>().data()), expected(t));
    }
    using reader = std::function<std::string()>;
    const std::vector<std::tuple<const char*, std::function<reader(std::shared_ptr<za_obj>)>,
                                 std::function<std::string(const texts&)>>>
        cases = {
            {"each text kept after the cell is freed",
             [&](std::shared_ptr<za_obj> v) {
                 auto& slots = v->payload<cell_array>().data();
                 std::vector<std::shared_ptr<za_obj>> kept(slots.data(), slots.data() + slots.size());
                 v.reset();
                 return reader([=] {
                     std::string all;
                     for (const auto& x : kept) all += text_of(*x) + ";";
                     return all;
                 });
             },
             expected},
            {"the last text kept alone",
             [&](std::shared_ptr<za_obj> v) {
                 auto& slots = v->payload<cell_array>().data();
                 auto last = slots[slots.size() - 1];
                 return reader([=] { return text_of(*last) + ";"; });
             },
             [](const texts& t) { return t.back() + ";"; }},
            {"a text written after copy-on-write of a copy, the row kept",
             [&](std::shared_ptr<za_obj> v) {
                 auto copy = std::make_shared<za_obj>(*v->payload<cell_array>().data()[0]);
                 copy->copy_on_write();
                 auto& m = copy->payload<text_matrix>();
                 m.conservative_resize(1, m.size() + 1);
                 m[m.size() - 1] = '#';
                 return reader([=] { return joined(v->payload<cell_array>().data()) + "|" + text_of(*copy); });
             },
             [&](const texts& t) { return expected(t) + "|" + t[0] + "#"; }},
            {"a text's array grown in place, the others kept",
             [&](std::shared_ptr<za_obj> v) {
                 auto& m = v->payload<cell_array>().data()[0]->payload<text_matrix>();
                 const long n = m.size();
                 m.conservative_resize(1, n + 40);
                 for (long k = n; k < n + 40; ++k) m[k] = '+';
                 return reader([=] { return joined(v->payload<cell_array>().data()); });
             },
             [&](const texts& t) {
                 texts g = t;
                 g[0] += std::string(40, '+');
                 return expected(g);
             }},
            {"the cell shared with a copy of the value",
             [&](std::shared_ptr<za_obj> v) {
                 auto copy = std::make_shared<za_obj>(*v);
                 return reader([=] { return joined(copy->payload<cell_array>().data()); });
             },
             expected},
            {"the block kept by a view of the handles",
             [&](std::shared_ptr<za_obj> v) {
                 auto view = std::make_shared<cell_array::elements_type>(v->payload<cell_array>().data().dup(true));
                 return reader([=] { return joined(*view); });
             },
             expected},
            {"the cell moved out of the value",
             [&](std::shared_ptr<za_obj> v) {
                 auto moved = std::make_shared<cell_array>(std::move(v->payload<cell_array>()));
                 return reader([=] { return joined(moved->data()); });
             },
             expected},
            {"the cell grown by a slot",
             [&](std::shared_ptr<za_obj> v) {
                 auto& slots = v->payload<cell_array>().data();
                 const long n = slots.size();
                 slots.conservative_resize(1, n + 1);
                 slots[n] = make_char_row("new");
                 return reader([=] { return joined(v->payload<cell_array>().data()); });
             },
             [&](const texts& t) { return expected(t) + "new;"; }},
        };
    for (const auto& [name, keep, expect] : cases)
        for (const auto& [row_name, t] : rows) {
            if (t.empty()) continue;
            SCOPED_TRACE(std::string(name) + ", " + row_name);
            const auto read = keep(make(t));
            // Rows of the same lengths, all 'X', land on memory released too early.
            texts filler;
            for (const auto& s : t) filler.push_back(std::string(s.size(), 'X'));
            std::vector<std::shared_ptr<za_obj>> live;
            for (int k = 0; k < 500; ++k) live.push_back(make(filler));
            EXPECT_EQ(read(), expect(t));
            for (const auto& x : live) ASSERT_EQ(joined(x->payload<cell_array>().data()), expected(filler));
        }
    // Rows made on one thread, their cells dropped there while another thread drops the texts.
    const texts pair = {"key1", "val1"};
    std::vector<std::shared_ptr<za_obj>> cells, kept;
    for (int k = 0; k < 20000; ++k) {
        cells.push_back(make(pair));
        const auto& slots = cells.back()->payload<cell_array>().data();
        kept.push_back(slots[k % 2]);
    }
    std::thread drop([&] { kept.clear(); });
    cells.clear();
    drop.join();
    std::vector<std::shared_ptr<za_obj>> more;
    for (int k = 0; k < 20000; ++k) more.push_back(make(pair));
    for (const auto& x : more) ASSERT_EQ(joined(x->payload<cell_array>().data()), expected(pair));
    // Rows made and dropped one at a time, a text kept past its cell in half of them, some with
    // an empty text: a chunk that is never given back shows as memory.
    const long before = resident_mb();
    const texts with_empty = {"", "v"};
    for (int k = 0; k < 200000; ++k) {
        auto row = make(k % 4 < 2 ? pair : with_empty);
        auto text = k % 2 ? row->payload<cell_array>().data()[1] : nullptr;
        row.reset();
    }
    // Under the address checker chunks come from operator new, which keeps freed memory.
    if (!address_checked) {
        EXPECT_LE(resident_mb() - before, 4);
    }
}
