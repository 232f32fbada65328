/*
 * Reads and writes compound documents with libgsf, working on bytes held in memory.
 * readCompoundStream tries the given stream names in order and returns the first one the container
 * has, or says whether the file is damaged, the stream is too large, or no stream exists. While an
 * operation runs, a thread-local pointer sends the library's GLib log messages to a CapturedLog,
 * so the first logged line can explain a failure that has no GError. CompoundDocumentBuilder
 * creates one stream and takes writes, and finish closes the stream, then the container, and
 * exposes the bytes in memory. writeCompoundDocument chains these steps and replaces a file on
 * disk.
 */
#include "xls/compound_document.h"

#include "platform/error.h"
#include "platform/file_write.h"

#include <gsf/gsf.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace okv::xls {
namespace {

// What the container library logs while one of our operations runs on this
// thread; null when none runs.
thread_local std::string* containerLog = nullptr;

// Without an active capture, messages go to GLib's default handler. With one, only the first
// message is kept, so later follow-on messages cannot replace the original cause: for example,
// "bad sector\ndetails" becomes "bad sector".
void logHandler(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer)
{
    if (!containerLog) {
        g_log_default_handler(domain, level, message, nullptr);
        return;
    }
    // The first line of the first message says what went wrong; a failed
    // assertion of the library's own code says no more than that.
    if (containerLog->empty() && message) {
        std::string_view m(message);
        m = m.substr(0, m.find('\n'));
        *containerLog = m.find("assertion") != std::string_view::npos ? "its structure is inconsistent" : m;
    }
}

void initOnce()
{
    static std::once_flag once;
    // Handlers are registered once per process, and each call reads the thread-local target, so
    // operations on different threads each collect only their own messages.
    std::call_once(once, [] {
        gsf_init();
        const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);
        // The library logs without a domain too.
        for (const char* domain : {"libgsf", "libgsf:msole", "GLib-GObject", "GLib", static_cast<const char*>(nullptr)})
            g_log_set_handler(domain, levels, logHandler, nullptr);
    });
}

// Collects the container's log messages for the time it lives.
class CapturedLog {
public:
    // Saving the previous target and restoring it in the destructor lets captures nest, with the
    // outer capture active again afterwards.
    CapturedLog() : previous_(containerLog) { containerLog = &text_; }
    ~CapturedLog() { containerLog = previous_; }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::string* previous_;
};

// Owns one GObject reference.
template <typename T>
struct GRef {
    T* p = nullptr;
    GRef() = default;
    explicit GRef(T* x) : p(x) {}
    GRef(const GRef&) = delete;
    GRef& operator=(const GRef&) = delete;
    // Copying is deleted, so each reference is released exactly once.
    ~GRef()
    {
        if (p)
            g_object_unref(p);
    }
    explicit operator bool() const { return p != nullptr; }
};

// The GError's text (freeing it), else what the library logged, else `fallback`.
std::string reasonOf(GError* err, const CapturedLog& log, const char* fallback)
{
    // The GError is freed in every case. A GError with an empty message and a logged "bad header"
    // gives "bad header".
    std::string reason;
    if (err) {
        if (err->message)
            reason = err->message;
        g_error_free(err);
    }
    if (reason.empty())
        reason = log.text();
    if (reason.empty())
        reason = fallback;
    return reason;
}

// Separates a name the directory lists but cannot open, which counts as damage, from a name that
// is absent. Matching is exact, case-sensitive string equality.
bool listed(GsfInfile* dir, const std::string& name)
{
    const int n = gsf_infile_num_children(dir);
    for (int i = 0; i < n; ++i) {
        const char* child = gsf_infile_name_by_index(dir, i);
        if (child && name == child)
            return true;
    }
    return false;
}

} // namespace

bool isCompoundDocument(std::span<const std::uint8_t> head)
{
    static const std::uint8_t sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    // Input shorter than the 8-byte signature is never a compound document.
    return head.size() >= 8 && std::memcmp(head.data(), sig, 8) == 0;
}

CompoundStream readCompoundStream(std::span<const std::uint8_t> file, std::span<const std::string> names,
                                  std::uint64_t maxSize)
{
    initOnce();
    CapturedLog log;
    CompoundStream out;
    // Clearing data means a partly read stream is never returned with a Damaged status.
    auto damaged = [&](std::string reason) {
        out.status = CompoundStream::Status::Damaged;
        out.reason = std::move(reason);
        out.data.clear();
        return std::move(out);
    };
    if (!isCompoundDocument(file))
        return damaged("no compound-document signature");
    // FALSE keeps the library from freeing the caller's buffer, so file must outlive mem, which it
    // does inside this function.
    GRef<GsfInput> mem(gsf_input_memory_new(file.data(), static_cast<gsf_off_t>(file.size()), FALSE));
    if (!mem)
        return damaged("the container cannot be opened");
    GError* err = nullptr;
    GRef<GsfInfile> ole(gsf_infile_msole_new(mem.p, &err));
    if (!ole)
        return damaged(reasonOf(err, log, "the container cannot be opened"));
    // The container can open and still set a GError; that error is freed and ignored.
    if (err)
        g_error_free(err);
    for (const auto& name : names) {
        GRef<GsfInput> stream(gsf_infile_child_by_name(ole.p, name.c_str()));
        if (!stream) {
            if (listed(ole.p, name))
                return damaged(reasonOf(nullptr, log, ("the " + name + " stream cannot be opened").c_str()));
            continue;
        }
        const gsf_off_t size = gsf_input_size(stream.p);
        // A negative size is treated as too large, and data stays empty in that case.
        if (size < 0 || static_cast<std::uint64_t>(size) > maxSize) {
            out.status = CompoundStream::Status::TooLarge;
            out.reason = "the " + name + " stream is larger than " + std::to_string(maxSize) + " bytes";
            return out;
        }
        out.data.resize(static_cast<std::size_t>(size));
        std::size_t done = 0;
        while (done < out.data.size()) {
            // Each read is at most 1 MiB (1 << 20 bytes). A 2,500,000-byte stream takes three
            // reads: 1048576, 1048576 and 402848 bytes.
            const std::size_t chunk = std::min<std::size_t>(out.data.size() - done, 1 << 20);
            if (!gsf_input_read(stream.p, chunk, out.data.data() + done))
                return damaged(reasonOf(nullptr, log, ("the " + name + " stream cannot be read").c_str()));
            done += chunk;
        }
        out.status = CompoundStream::Status::Read;
        out.name = name;
        return out;
    }
    // None listed. When the library complained while reading the directory,
    // an entry may have been dropped as damaged: that is no sound container.
    if (!log.text().empty())
        return damaged(log.text());
    // This is also the result when names is empty and nothing was logged.
    out.status = CompoundStream::Status::NoStream;
    return out;
}

// --- writing -----------------------------------------------------------------

struct CompoundDocumentBuilder::Impl {
    GRef<GsfOutput> sink;
    GRef<GsfOutfile> ole;
    GRef<GsfOutput> stream;
    bool finished = false;
};

CompoundDocumentBuilder::CompoundDocumentBuilder(const std::string& streamName) : impl_(std::make_unique<Impl>())
{
    initOnce();
    CapturedLog log;
    // Each step runs only if the one before it produced an object. A null at any step leaves
    // stream null and throws, and the GRef members release whatever was created.
    impl_->sink.p = gsf_output_memory_new();
    if (impl_->sink)
        impl_->ole.p = gsf_outfile_msole_new(impl_->sink.p);
    if (impl_->ole)
        impl_->stream.p = gsf_outfile_new_child(impl_->ole.p, streamName.c_str(), FALSE);
    if (!impl_->stream)
        throw Error("Cannot create the compound document: " + reasonOf(nullptr, log, "out of memory"));
}

CompoundDocumentBuilder::~CompoundDocumentBuilder()
{
    // After finish, everything is already closed, so there is nothing more to do.
    if (impl_->finished)
        return;
    CapturedLog log;
    // Dropped unfinished: closing is the container's way to let go.
    if (impl_->stream && !gsf_output_is_closed(impl_->stream.p))
        gsf_output_close(impl_->stream.p);
    if (impl_->ole && !gsf_output_is_closed(GSF_OUTPUT(impl_->ole.p)))
        gsf_output_close(GSF_OUTPUT(impl_->ole.p));
}

void CompoundDocumentBuilder::write(std::span<const std::uint8_t> piece)
{
    CapturedLog log;
    // After finish, writes throw instead of reaching a closed stream.
    if (impl_->finished || !gsf_output_write(impl_->stream.p, piece.size(), piece.data()))
        throw Error("Cannot write the compound document: " + reasonOf(nullptr, log, "out of memory"));
}

std::string_view CompoundDocumentBuilder::finish()
{
    CapturedLog log;
    if (!impl_->finished) {
        // The flag is set before closing, so a failed finish is not retried and the destructor
        // does not close anything again.
        impl_->finished = true;
        // The stream must close before its container. The container is still closed when the
        // stream's close fails, and both results are combined.
        bool ok = gsf_output_close(impl_->stream.p);
        // Closing the container closes its sink.
        ok = gsf_output_close(GSF_OUTPUT(impl_->ole.p)) && ok;
        if (!ok)
            throw Error("Cannot write the compound document: " + reasonOf(nullptr, log, "out of memory"));
    }
    GsfOutputMemory* mem = GSF_OUTPUT_MEMORY(impl_->sink.p);
    const auto size = gsf_output_size(impl_->sink.p);
    const guint8* bytes = gsf_output_memory_get_bytes(mem);
    // The view points into the sink's buffer and is valid only while the builder lives. Null bytes
    // give an empty view.
    return {reinterpret_cast<const char*>(bytes), bytes ? static_cast<std::size_t>(size) : 0};
}

bool writeCompoundDocument(const std::string& path, const std::string& streamName,
                           std::span<const std::uint8_t> data, std::string* error)
{
    try {
        CompoundDocumentBuilder doc(streamName);
        doc.write(data);
        // A nonzero result from replaceFile is treated as an errno value and turned into text by
        // strerror.
        if (const int err = replaceFile(path, doc.finish())) {
            if (error)
                *error = std::strerror(err);
            return false;
        }
        return true;
    } catch (const Error& e) {
        if (error)
            *error = e.what();
        return false;
    }
}

} // namespace okv::xls
