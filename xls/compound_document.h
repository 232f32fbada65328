#pragma once
// Access to compound documents (structured storage), the container of .xls
// workbooks from version 5 on. The container itself is libgsf's; nothing of it
// shows outside this interface.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace okv::xls {

// True when the bytes start with the compound-document signature.
bool isCompoundDocument(std::span<const std::uint8_t> head);

// Reads a whole stream of the compound document held in `file` (not copied;
// it must outlive the call). The first of `names` that exists at the root is
// read. Returns nothing when the container cannot be opened or none of the
// streams exists; `error` then says why. `maxSize` bounds what is read.
std::optional<std::vector<std::uint8_t>> readCompoundStream(std::span<const std::uint8_t> file,
                                                            std::span<const std::string> names,
                                                            std::string* error,
                                                            std::uint64_t maxSize = UINT64_C(1) << 31);

// The same, reading the container from a file on disk.
std::optional<std::vector<std::uint8_t>> readCompoundStreamFromFile(const std::string& path,
                                                                    std::span<const std::string> names,
                                                                    std::string* error,
                                                                    std::uint64_t maxSize = UINT64_C(1) << 31);

// Writes `path` as a compound document holding the one stream `streamName`.
// Returns false and sets `error` when the file cannot be written.
bool writeCompoundDocument(const std::string& path, const std::string& streamName,
                           std::span<const std::uint8_t> data, std::string* error);

} // namespace okv::xls
