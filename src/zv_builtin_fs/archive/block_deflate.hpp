#pragma once
// Raw deflate of one byte stream cut into blocks that the thread team compresses side by side.
// Each block is primed with the 32 KiB before it and ends on a byte boundary (a sync flush), the
// last with the final block, so the pieces joined in order are one valid deflate stream.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zelv::fs {

class BlockDeflater {
public:
    // Takes the compressed bytes in stream order; false stops the stream.
    using Sink = std::function<bool(const unsigned char*, std::size_t)>;
    static constexpr std::size_t block_size = 256 * 1024;

    BlockDeflater(int level, Sink sink);
    ~BlockDeflater();
    BlockDeflater(const BlockDeflater&) = delete;
    BlockDeflater& operator=(const BlockDeflater&) = delete;

    bool write(const unsigned char* data, std::size_t size);
    // Compresses what is pending and ends the stream.
    bool finish();
    // Starts a new stream with the same sink and level.
    void restart();

    std::uint32_t crc() const { return crc_; }
    std::uint64_t inputSize() const { return inputSize_; }
    std::uint64_t outputSize() const { return outputSize_; }

private:
    struct Stream;
    bool compressPending(bool last);
    Stream& stream(int index);

    int level_;
    Sink sink_;
    int team_;
    std::size_t batch_;
    // The stream's last 32 KiB already compressed, then the bytes not yet compressed.
    std::vector<unsigned char> buffer_;
    std::size_t history_ = 0;
    std::vector<std::unique_ptr<Stream>> streams_;
    std::vector<std::vector<unsigned char>> pieces_;
    std::vector<std::uint32_t> pieceCrc_;
    std::uint32_t crc_ = 0;
    std::uint64_t inputSize_ = 0;
    std::uint64_t outputSize_ = 0;
    bool failed_ = false;
};

}  // namespace zelv::fs
