#pragma once
// The workbook stream while it is being written: a list of fixed-size chunks,
// so growing it never copies what is already there, with overwriting of
// earlier bytes (sheet offsets) and a final hand-over, piece by piece, that
// gives each chunk back as soon as it is handed over.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace okv::xls {

class ChunkedStream {
public:
    static constexpr std::size_t ChunkSize = std::size_t(1) << 20;

    std::size_t size() const { return size_; }
    void append(const std::uint8_t* data, std::size_t n)
    {
        // Most appends fit in the current chunk.
        const std::size_t off = size_ % ChunkSize;
        if (off != 0 && n <= ChunkSize - off) {
            std::memcpy(chunks_.back().get() + off, data, n);
            size_ += n;
            return;
        }
        appendAcross(data, n);
    }
    // Overwrites bytes already written.
    void overwrite(std::size_t pos, const std::uint8_t* data, std::size_t n);
    // Hands [pos, pos + n) to sink(const std::uint8_t*, std::size_t) in
    // pieces and frees every chunk that ends at or before pos + n. Calls
    // must go forward through the stream.
    template <class Sink> void moveOut(std::size_t pos, std::size_t n, Sink&& sink)
    {
        checkRange(pos, n);
        const std::size_t end = pos + n;
        while (pos < end) {
            const std::size_t c = pos / ChunkSize, off = pos % ChunkSize;
            const std::size_t take = std::min(end - pos, ChunkSize - off);
            sink(chunk(c) + off, take);
            pos += take;
            if (pos % ChunkSize == 0 || pos == size_)
                chunks_[c].reset();
        }
    }
    void clear();

private:
    void appendAcross(const std::uint8_t* data, std::size_t n);
    void checkRange(std::size_t pos, std::size_t n) const;
    const std::uint8_t* chunk(std::size_t c) const;
    std::vector<std::unique_ptr<std::uint8_t[]>> chunks_;
    std::size_t size_ = 0;
};

} // namespace okv::xls
