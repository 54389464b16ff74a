#pragma once
// Positions of distinct texts, found by their bytes in constant time: open addressing over
// slots that hold a text's hash and position, the texts themselves staying where their owner
// keeps them (text_of(position) gives the text at a position).
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace zelv::graphtheory {

class name_table {
public:
    // Room for count texts without growing.
    void reserve(std::size_t count) {
        std::size_t size = 16;
        while (size < 2 * count) size *= 2;
        if (size > slots_.size()) rehash(size);
    }

    // The position of the text, -1 when none is held.
    template <class TextOf>
    long find(std::string_view text, const TextOf& text_of) const {
        if (slots_.empty()) return -1;
        return probe(text, std::hash<std::string_view>{}(text), text_of);
    }

    // find for each of count texts (text_at(i) gives the i-th), each result handed to
    // put(i, position) in order. Lookups of many texts miss the cache twice each (the slot, then
    // the held text), so both are fetched a few texts ahead of the comparison.
    template <class TextAt, class TextOf, class Put>
    void find_each(std::size_t count, const TextAt& text_at, const TextOf& text_of, const Put& put) const {
        if (slots_.empty()) {
            for (std::size_t i = 0; i < count; ++i) put(i, -1L);
            return;
        }
        // Text i is hashed and its slot fetched at step i, its held text fetched at step
        // i + ahead and compared at step i + 2 * ahead; each step takes its oldest text first.
        constexpr std::size_t ahead = 8, ring = 2 * ahead;
        std::size_t hashes[ring];
        for (std::size_t i = 0; i < count + ring; ++i) {
            if (i >= ring) {
                const std::size_t k = i - ring;
                put(k, probe(text_at(k), hashes[k % ring], text_of));
            }
            if (i >= ahead && i - ahead < count) {
                const slot& first = slots_[hashes[(i - ahead) % ring] & mask()];
                if (first.position >= 0) __builtin_prefetch(std::string_view(text_of(first.position)).data());
            }
            if (i < count) {
                const std::size_t h = std::hash<std::string_view>{}(text_at(i));
                hashes[i % ring] = h;
                __builtin_prefetch(&slots_[h & mask()]);
            }
        }
    }

    // The position of an equal text already held, or position after holding it.
    template <class TextOf>
    long insert(std::string_view text, long position, const TextOf& text_of) {
        if (2 * (used_ + 1) > slots_.size()) rehash(slots_.empty() ? 16 : 2 * slots_.size());
        const std::size_t h = std::hash<std::string_view>{}(text);
        std::size_t i = h & mask();
        for (; slots_[i].position >= 0; i = (i + 1) & mask())
            if (slots_[i].hash == h && std::string_view(text_of(slots_[i].position)) == text) return slots_[i].position;
        slots_[i] = {h, position};
        ++used_;
        return position;
    }

private:
    struct slot {
        std::size_t hash = 0;
        long position = -1;
    };

    std::size_t mask() const { return slots_.size() - 1; }

    template <class TextOf>
    long probe(std::string_view text, std::size_t h, const TextOf& text_of) const {
        for (std::size_t i = h & mask(); slots_[i].position >= 0; i = (i + 1) & mask())
            if (slots_[i].hash == h && std::string_view(text_of(slots_[i].position)) == text) return slots_[i].position;
        return -1;
    }

    void rehash(std::size_t size) {
        std::vector<slot> old(size);
        old.swap(slots_);
        for (const slot& s : old) {
            if (s.position < 0) continue;
            std::size_t i = s.hash & mask();
            while (slots_[i].position >= 0) i = (i + 1) & mask();
            slots_[i] = s;
        }
    }

    std::vector<slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace zelv::graphtheory
