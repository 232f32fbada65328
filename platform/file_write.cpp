#include "platform/file_write.h"

#include "platform/error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace okv {

namespace {

[[noreturn]] void fail(const std::string& path, int err)
{
    throw Error("Cannot create file \"" + path + "\". " + std::strerror(err));
}

} // namespace

int replaceFile(const std::string& path, std::string_view bytes) noexcept
{
    if (path.empty())
        return ENOENT;
    std::string pattern;
    try {
        std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (folder.empty())
            folder = ".";
        pattern = (folder / ".okv-save-XXXXXX").string();
    } catch (...) {
        return ENOMEM;
    }
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Files are created with the usual permissions (0666 less the umask), not
    // the private 0600 of a temporary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    int err = 0;
    if (::fchmod(fd, 0666 & ~mask) != 0)
        err = errno;
    while (err == 0 && !bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            err = n < 0 ? errno : EIO;
        else
            bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(pattern.c_str(), path.c_str()) != 0)
        err = errno;
    if (err != 0)
        ::unlink(pattern.c_str());
    return err;
}

void writeFileAtomically(const std::string& path, std::string_view bytes)
{
    if (const int err = replaceFile(path, bytes))
        fail(path, err);
}

} // namespace okv
