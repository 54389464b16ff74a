/*
 * Compresses a stream of bytes into one raw deflate stream on several threads. write() gathers
 * input into a batch, and a full batch is cut into blocks that are compressed independently, each
 * primed with the 32 KiB of input before it. The pieces then go to the sink in input order, while
 * their checksums are combined into one. finish() compresses what is left and ends the stream;
 * restart() must come before the object is used for another one. After a failure, write() and
 * finish() return false until restart().
 */
#include "block_deflate.hpp"

#include <omp.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace zelv::fs {

namespace {

// The farthest distance a deflate match can reach back, so a longer dictionary would bring
// nothing.
constexpr std::size_t window_size = 32 * 1024;
// Several blocks per thread let a thread that finishes early take another: 8 threads share batches
// of 32 blocks.
constexpr std::size_t blocks_per_thread = 4;

}  // namespace

struct BlockDeflater::Stream {
    z_stream z{};
    // Set once deflateInit2() has succeeded; only then is there zlib state to free.
    bool ready = false;
    ~Stream() {
        if (ready) deflateEnd(&z);
    }
};

BlockDeflater::BlockDeflater(int level, Sink sink) : level_(level), sink_(std::move(sink)) {
    // Inside a parallel region the work stays on the calling thread, so no nested team is started.
    team_ = omp_in_parallel() ? 1 : std::max(1, omp_get_max_threads());
    batch_ = block_size * blocks_per_thread * static_cast<std::size_t>(team_);
    streams_.resize(static_cast<std::size_t>(team_));
    // Room for the kept window plus a full batch, the most that write() lets the buffer hold, so
    // it does not reallocate while filling.
    buffer_.reserve(window_size + batch_);
}

BlockDeflater::~BlockDeflater() = default;

// Created on first use and kept across blocks and restarts. Each thread passes its own index and
// the vector was sized beforehand, so no lock is needed. If zlib cannot be set up, ready stays
// false and the caller has to check it.
BlockDeflater::Stream& BlockDeflater::stream(int index) {
    auto& s = streams_[static_cast<std::size_t>(index)];
    if (!s) s = std::make_unique<Stream>();
    if (!s->ready) {
        // Raw deflate with zlib's default window and memory, as the one-stream writers use.
        if (deflateInit2(&s->z, level_, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return *s;
        s->ready = true;
    }
    return *s;
}

void BlockDeflater::restart() {
    buffer_.clear();
    history_ = 0;
    crc_ = 0;
    inputSize_ = outputSize_ = 0;
    failed_ = false;
}

bool BlockDeflater::write(const unsigned char* data, std::size_t size) {
    while (size > 0 && !failed_) {
        // The kept window at the front does not count towards the batch, so each batch takes
        // batch_ new bytes.
        const std::size_t room = history_ + batch_ - buffer_.size();
        const std::size_t n = std::min(room, size);
        buffer_.insert(buffer_.end(), data, data + n);
        data += n;
        size -= n;
        if (buffer_.size() == history_ + batch_ && !compressPending(false)) failed_ = true;
    }
    return !failed_;
}

bool BlockDeflater::finish() {
    if (!failed_ && !compressPending(true)) failed_ = true;
    return !failed_;
}

namespace {

// One block, primed with dictionary; ends with a sync flush, or the final block when last.
bool deflateBlock(z_stream& z, const unsigned char* dictionary, std::size_t dictionarySize, const unsigned char* in,
                  std::size_t size, bool last, std::vector<unsigned char>& out) {
    if (deflateReset(&z) != Z_OK) return false;
    if (dictionarySize > 0 && deflateSetDictionary(&z, dictionary, static_cast<uInt>(dictionarySize)) != Z_OK)
        return false;
    // The bound does not cover every case of a sync flush, hence the spare bytes; the loop doubles
    // the buffer if even that is too small.
    out.resize(deflateBound(&z, static_cast<uLong>(size)) + 16);
    z.next_in = const_cast<unsigned char*>(in);
    z.avail_in = static_cast<uInt>(size);
    std::size_t produced = 0;
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        z.next_out = out.data() + produced;
        z.avail_out = static_cast<uInt>(out.size() - produced);
        const int rc = deflate(&z, flush);
        produced = out.size() - z.avail_out;
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK && rc != Z_BUF_ERROR) return false;
        // Space left in the output shows that the flush is complete. With none left, more may be
        // pending, so the buffer grows and deflate() is called again; Z_BUF_ERROR then just means
        // that nothing was left to do.
        if (!last && z.avail_in == 0 && z.avail_out > 0) break;
        if (z.avail_out == 0) out.resize(out.size() * 2);
    }
    out.resize(produced);
    return true;
}

}  // namespace

bool BlockDeflater::compressPending(bool last) {
    const std::size_t pending = buffer_.size() - history_;
    // Rounds up: two and a half blocks give 3. The minimum of 1 lets finish() write a final block
    // even if the input is empty or ended exactly at a batch boundary.
    const std::size_t count = std::max<std::size_t>(1, (pending + block_size - 1) / block_size);
    pieces_.resize(count);
    pieceCrc_.assign(count, 0);
    const unsigned char* base = buffer_.data();
    bool ok = true;
    auto one = [&](std::size_t i, int thread) {
        const std::size_t start = history_ + i * block_size;
        const std::size_t size = std::min(block_size, buffer_.size() - start);
        // The dictionary is the raw input before the block, not compressed output, so no block
        // waits for another. At the start of the stream it is empty.
        const std::size_t from = start > window_size ? start - window_size : 0;
        Stream& s = stream(thread);
        try {
            // Only the last block of the last batch is final. The others end in a sync flush on a
            // byte boundary, so the pieces can simply be joined.
            if (!s.ready || !deflateBlock(s.z, base + from, start - from, base + start, size, last && i + 1 == count,
                                          pieces_[i]))
                return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
        pieceCrc_[i] = static_cast<std::uint32_t>(crc32(0L, base + start, static_cast<uInt>(size)));
        return true;
    };
    const int team = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(team_), count));
    if (team <= 1) {
        for (std::size_t i = 0; i < count && ok; ++i) ok = one(i, 0);
    } else {
        // A flag rather than a reduction: a reduction makes the compiler add a process-wide lock
        // symbol that another library defines too.
        std::atomic<bool> failed{false};
        const long n = static_cast<long>(count);
#pragma omp parallel for schedule(dynamic, 1) num_threads(team)
        for (long i = 0; i < n; ++i)
            if (!one(static_cast<std::size_t>(i), omp_get_thread_num())) failed.store(true, std::memory_order_relaxed);
        ok = !failed.load();
    }
    if (!ok) return false;
    // Runs on one thread after all blocks are done, because both the checksum combination and the
    // sink depend on input order.
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t start = history_ + i * block_size;
        const std::size_t size = std::min(block_size, buffer_.size() - start);
        crc_ = static_cast<std::uint32_t>(crc32_combine(crc_, pieceCrc_[i], static_cast<z_off_t>(size)));
        inputSize_ += size;
        outputSize_ += pieces_[i].size();
        if (!sink_(pieces_[i].data(), pieces_[i].size())) return false;
    }
    // The stream's last window stays in front for the next batch's first block.
    const std::size_t keep = std::min(window_size, buffer_.size());
    // The two ranges overlap when the buffer holds less than twice the kept bytes, so memcpy would
    // not do.
    std::memmove(buffer_.data(), buffer_.data() + buffer_.size() - keep, keep);
    buffer_.resize(keep);
    history_ = keep;
    return true;
}

}  // namespace zelv::fs
