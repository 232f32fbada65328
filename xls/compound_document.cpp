#include "xls/compound_document.h"

#include <gsf/gsf.h>

#include <cstring>
#include <mutex>

namespace okv::xls {
namespace {

void initOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

// Owns one GObject reference.
template <typename T>
struct GRef {
    T* p = nullptr;
    GRef() = default;
    explicit GRef(T* x) : p(x) {}
    GRef(const GRef&) = delete;
    GRef& operator=(const GRef&) = delete;
    ~GRef()
    {
        if (p)
            g_object_unref(p);
    }
    explicit operator bool() const { return p != nullptr; }
};

void takeError(GError* err, std::string* error, const char* fallback)
{
    if (error)
        *error = (err && err->message) ? err->message : fallback;
    if (err)
        g_error_free(err);
}

std::optional<std::vector<std::uint8_t>> readFrom(GsfInput* source, std::span<const std::string> names,
                                                  std::string* error, std::uint64_t maxSize)
{
    GError* err = nullptr;
    GRef<GsfInfile> ole(gsf_infile_msole_new(source, &err));
    if (!ole) {
        takeError(err, error, "not a compound document");
        return std::nullopt;
    }
    if (err)
        g_error_free(err);
    for (const auto& name : names) {
        GRef<GsfInput> stream(gsf_infile_child_by_name(ole.p, name.c_str()));
        if (!stream)
            continue;
        gsf_off_t size = gsf_input_size(stream.p);
        if (size < 0 || static_cast<std::uint64_t>(size) > maxSize) {
            if (error)
                *error = "stream too large";
            return std::nullopt;
        }
        std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
        std::size_t done = 0;
        while (done < data.size()) {
            std::size_t chunk = std::min<std::size_t>(data.size() - done, 1 << 20);
            if (!gsf_input_read(stream.p, chunk, data.data() + done)) {
                if (error)
                    *error = "stream cannot be read";
                return std::nullopt;
            }
            done += chunk;
        }
        return data;
    }
    if (error)
        *error = "no workbook stream";
    return std::nullopt;
}

} // namespace

bool isCompoundDocument(std::span<const std::uint8_t> head)
{
    static const std::uint8_t sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    return head.size() >= 8 && std::memcmp(head.data(), sig, 8) == 0;
}

std::optional<std::vector<std::uint8_t>> readCompoundStream(std::span<const std::uint8_t> file,
                                                            std::span<const std::string> names,
                                                            std::string* error, std::uint64_t maxSize)
{
    initOnce();
    if (!isCompoundDocument(file)) {
        if (error)
            *error = "not a compound document";
        return std::nullopt;
    }
    GRef<GsfInput> mem(gsf_input_memory_new(file.data(), static_cast<gsf_off_t>(file.size()), FALSE));
    if (!mem) {
        if (error)
            *error = "not a compound document";
        return std::nullopt;
    }
    return readFrom(mem.p, names, error, maxSize);
}

std::optional<std::vector<std::uint8_t>> readCompoundStreamFromFile(const std::string& path,
                                                                    std::span<const std::string> names,
                                                                    std::string* error, std::uint64_t maxSize)
{
    initOnce();
    GError* err = nullptr;
    GRef<GsfInput> in(gsf_input_stdio_new(path.c_str(), &err));
    if (!in) {
        takeError(err, error, "cannot open file");
        return std::nullopt;
    }
    if (err)
        g_error_free(err);
    return readFrom(in.p, names, error, maxSize);
}

bool writeCompoundDocument(const std::string& path, const std::string& streamName,
                           std::span<const std::uint8_t> data, std::string* error)
{
    initOnce();
    GError* err = nullptr;
    GRef<GsfOutput> sink(gsf_output_stdio_new(path.c_str(), &err));
    if (!sink) {
        takeError(err, error, "cannot create file");
        return false;
    }
    if (err)
        g_error_free(err);
    GRef<GsfOutfile> ole(gsf_outfile_msole_new(sink.p));
    if (!ole) {
        if (error)
            *error = "cannot create compound document";
        return false;
    }
    bool ok = true;
    {
        GRef<GsfOutput> stream(gsf_outfile_new_child(ole.p, streamName.c_str(), FALSE));
        if (!stream)
            ok = false;
        else {
            std::size_t done = 0;
            while (ok && done < data.size()) {
                std::size_t chunk = std::min<std::size_t>(data.size() - done, 1 << 20);
                ok = gsf_output_write(stream.p, chunk, data.data() + done);
                done += chunk;
            }
            ok = gsf_output_close(stream.p) && ok;
        }
    }
    ok = gsf_output_close(GSF_OUTPUT(ole.p)) && ok;
    // Closing the container closes its sink.
    if (!gsf_output_is_closed(sink.p))
        ok = gsf_output_close(sink.p) && ok;
    if (!ok && error)
        *error = "cannot write compound document";
    return ok;
}

} // namespace okv::xls
