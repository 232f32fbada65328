#pragma once
// Access to compound documents (structured storage), the container of .xls
// workbooks from version 5 on. The container itself is libgsf's; nothing of it
// shows outside this interface, not even its log messages: what it reports
// while one of these functions runs goes into their answer, never to the
// standard error of the program.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace okv::xls {

// True when the bytes start with the compound-document signature.
bool isCompoundDocument(std::span<const std::uint8_t> head);

// What reading a stream of a compound document gave.
struct CompoundStream {
    enum class Status {
        Read,     // `data` holds the stream named `name`
        Damaged,  // the container or the stream cannot be read; `reason` says why
        NoStream, // the container is sound and lists none of the names
        TooLarge, // the stream is larger than allowed
    };
    Status status = Status::Damaged;
    std::vector<std::uint8_t> data;
    std::string name;
    std::string reason;
    explicit operator bool() const { return status == Status::Read; }
};

// Reads the first of `names` that the root of the compound document held in
// `file` lists. `maxSize` bounds the stream.
CompoundStream readCompoundStream(std::span<const std::uint8_t> file, std::span<const std::string> names,
                                  std::uint64_t maxSize = UINT64_C(1) << 31);

// A compound document with one stream, built in memory from the stream's
// bytes given in pieces: the container copies each piece as it comes, so the
// caller can release it at once. Errors throw okv::Error.
class CompoundDocumentBuilder {
public:
    explicit CompoundDocumentBuilder(const std::string& streamName);
    ~CompoundDocumentBuilder();
    CompoundDocumentBuilder(const CompoundDocumentBuilder&) = delete;
    CompoundDocumentBuilder& operator=(const CompoundDocumentBuilder&) = delete;

    void write(std::span<const std::uint8_t> piece);
    // Closes the document; its bytes stay valid as long as the builder.
    std::string_view finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Writes `path` as a compound document holding the one stream, atomically
// (platform/file_write.h). Returns false and sets `error` when it cannot.
bool writeCompoundDocument(const std::string& path, const std::string& streamName,
                           std::span<const std::uint8_t> data, std::string* error);

} // namespace okv::xls
