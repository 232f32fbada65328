#include "xls/write_file.h"

#include "platform/error.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace okv::xls {

namespace {

[[noreturn]] void fail(const char* what, const std::string& path, int err)
{
    throw Error(std::string(what) + " \"" + path + "\": " + std::strerror(err));
}

// Creates an empty temporary file beside `path`; returns its descriptor.
int makeTemporary(const std::string& path, std::string& tmpName)
{
    std::vector<char> name(path.begin(), path.end());
    const char suffix[] = ".XXXXXX";
    name.insert(name.end(), suffix, suffix + sizeof suffix);
    int fd = mkstemp(name.data());
    if (fd < 0)
        fail("Cannot create file", path, errno);
    tmpName = name.data();
    return fd;
}

} // namespace

void checkCanCreate(const std::string& path)
{
    std::string tmp;
    int fd = makeTemporary(path, tmp);
    ::close(fd);
    ::unlink(tmp.c_str());
}

void writeFileAtomically(const std::string& path, std::span<const std::uint8_t> data)
{
    std::string tmp;
    int fd = makeTemporary(path, tmp);
    // mkstemp makes the file private; give it the usual mode of a new file.
    mode_t mask = ::umask(0);
    ::umask(mask);
    int err = ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
    std::size_t done = 0;
    while (!err && done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (!err && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && !err)
        err = errno;
    if (!err && std::rename(tmp.c_str(), path.c_str()) != 0)
        err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        fail("Cannot write file", path, err);
    }
}

} // namespace okv::xls
