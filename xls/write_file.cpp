#include "xls/write_file.h"

#include "platform/error.h"
#include "platform/file_write.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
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
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty())
        fail("Cannot create file", path, EISDIR);
    // An unnamed file in the folder: it has no name to leave behind, even if
    // the program is stopped right here.
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        fail("Cannot create file", path, errno);
    if (fd >= 0) {
        ::close(fd);
        const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
        if (nameMax > 0 && name.size() > static_cast<std::size_t>(nameMax))
            fail("Cannot create file", path, ENAMETOOLONG);
        return;
    }
    // A file system without unnamed files: a named one, removed at once.
    std::string tmp;
    fd = makeTemporary(path, tmp);
    ::close(fd);
    ::unlink(tmp.c_str());
}

void writeFileAtomically(const std::string& path, std::string_view bytes)
{
    if (const int err = replaceFile(path, bytes))
        fail("Cannot write file", path, err);
}

} // namespace okv::xls
