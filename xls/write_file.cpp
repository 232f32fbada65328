#include "xls/write_file.h"

#include "platform/error.h"
#include "platform/file_write.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    std::string tmp;
    int fd = makeTemporary(path, tmp);
    ::close(fd);
    ::unlink(tmp.c_str());
}

void writeFileAtomically(const std::string& path, std::span<const std::uint8_t> data)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    if (const int err = replaceFile(path, bytes))
        fail("Cannot write file", path, err);
}

} // namespace okv::xls
