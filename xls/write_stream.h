#pragma once
// The workbook stream while it is being written: a list of fixed-size chunks,
// so growing it never copies what is already there, with overwriting of
// earlier bytes (sheet offsets) and a final copy into one block that gives
// each chunk back as soon as it is copied.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace okv::xls {

class ChunkedStream {
public:
    static constexpr std::size_t ChunkSize = std::size_t(1) << 20;

    std::size_t size() const { return size_; }
    void append(const std::uint8_t* data, std::size_t n);
    // Overwrites bytes already written.
    void overwrite(std::size_t pos, const std::uint8_t* data, std::size_t n);
    // Copies [pos, pos + n) to dst and frees every chunk that ends at or
    // before pos + n. Calls must go forward through the stream.
    void moveOut(std::size_t pos, std::size_t n, std::uint8_t* dst);
    void clear();

private:
    std::vector<std::unique_ptr<std::uint8_t[]>> chunks_;
    std::size_t size_ = 0;
};

} // namespace okv::xls
