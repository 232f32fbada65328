/*
 * Out-of-line ChunkedStream members. Byte pos lives in chunk pos / ChunkSize at offset pos %
 * ChunkSize. appendAcross adds chunks as size_ reaches each boundary, while overwrite, checkRange
 * and chunk guard later access.
 */
#include "xls/write_stream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace okv::xls {

void ChunkedStream::appendAcross(const std::uint8_t* data, std::size_t n)
{
    while (n > 0) {
        std::size_t off = size_ % ChunkSize;
        // A chunk is added only at a boundary that has none yet; after clear, the first append
        // adds chunk 0.
        if (off == 0 && size_ / ChunkSize == chunks_.size())
            chunks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(ChunkSize));
        std::size_t take = std::min(n, ChunkSize - off);
        std::memcpy(chunks_[size_ / ChunkSize].get() + off, data, take);
        data += take;
        n -= take;
        size_ += take;
    }
}

void ChunkedStream::overwrite(std::size_t pos, const std::uint8_t* data, std::size_t n)
{
    // Written as n > size_ - pos so that pos + n cannot wrap.
    if (pos > size_ || n > size_ - pos)
        throw std::out_of_range("overwrite past the end of the stream");
    while (n > 0) {
        std::size_t off = pos % ChunkSize;
        std::size_t take = std::min(n, ChunkSize - off);
        std::memcpy(chunks_[pos / ChunkSize].get() + off, data, take);
        data += take;
        n -= take;
        pos += take;
    }
}

void ChunkedStream::checkRange(std::size_t pos, std::size_t n) const
{
    if (pos > size_ || n > size_ - pos)
        throw std::out_of_range("read past the end of the stream");
}

const std::uint8_t* ChunkedStream::chunk(std::size_t c) const
{
    // moveOut leaves handed-over chunks null; touching one again throws.
    if (!chunks_[c])
        throw std::logic_error("stream chunk already released");
    return chunks_[c].get();
}

void ChunkedStream::clear()
{
    chunks_.clear();
    size_ = 0;
}

} // namespace okv::xls
