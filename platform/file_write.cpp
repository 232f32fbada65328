/*
 * `replaceFile` first removes stale temporaries from the target's folder, then creates a fresh
 * temporary with O_EXCL. It applies the mode, writes the bytes, fsyncs and closes the file, runs
 * the optional hook, and renames the temporary over the target. Any failure before the rename
 * unlinks the temporary and returns the error number. `writeFileAtomically` turns that number into
 * an Error. `temporaryFileOwner` parses temporary names so the cleanup can tell which process made
 * each file. The hook is a single static shared by every call.
 */
#include "platform/file_write.h"

#include "platform/error.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace okv {

namespace {

// Full names are prefix + "<pid>-<n>" + suffix.
constexpr std::string_view tempPrefix = ".okv-";
constexpr std::string_view tempSuffix = ".tmp";
// Temporaries of earlier versions: ".okv-ini-<pid>-<n>.tmp".
constexpr std::string_view oldIniPrefix = ".okv-ini-";

// A function-local static, so the hook exists before its first use; seam::setReplaceHook sets it.
std::function<int(const std::string&)>& replaceHook()
{
    static std::function<int(const std::string&)> hook;
    return hook;
}

// Examples: "a/b" gives "a", "b" gives ".", and "/b" gives "/".
std::string parentFolder(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Retries after EINTR and partial writes; a failed or zero-byte write returns false.
bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Signal 0 only checks that the process exists; ESRCH means it is gone, while EPERM means it still
// runs and its file is kept.
bool processGone(pid_t pid) { return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH; }

// Removes the temporaries of processes that no longer run.
void removeStaleTemporaries(const std::string& folder) noexcept
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* e = ::readdir(dir)) {
        const auto owner = temporaryFileOwner(e->d_name);
        // Temporaries of this process are kept, since another thread may be writing one now.
        if (owner && *owner != ::getpid() && processGone(*owner))
            ::unlinkat(::dirfd(dir), e->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace

// Examples: ".okv-123-7.tmp" gives 123, ".okv-ini-45-2.tmp" gives 45, and ".okv-12.tmp" gives
// nullopt because it has no dash.
std::optional<pid_t> temporaryFileOwner(std::string_view name)
{
    if (!name.ends_with(tempSuffix))
        return std::nullopt;
    if (name.starts_with(oldIniPrefix))
        name.remove_prefix(oldIniPrefix.size());
    else if (name.starts_with(tempPrefix))
        name.remove_prefix(tempPrefix.size());
    else
        return std::nullopt;
    name.remove_suffix(tempSuffix.size());
    // "<pid>-<n>", both decimal.
    const std::size_t dash = name.find('-');
    // Both the pid part and the counter part must be non-empty.
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size())
        return std::nullopt;
    for (char c : name)
        if (c != '-' && (c < '0' || c > '9'))
            return std::nullopt;
    // A second dash, as in "1-2-3", is rejected.
    if (name.find('-', dash + 1) != std::string_view::npos)
        return std::nullopt;
    pid_t pid = 0;
    // A pid too large for pid_t fails here and gives nullopt.
    const auto r = std::from_chars(name.data(), name.data() + dash, pid);
    if (r.ec != std::errc() || r.ptr != name.data() + dash)
        return std::nullopt;
    return pid;
}

int replaceFile(const std::string& path, std::string_view bytes, std::optional<mode_t> mode) noexcept
{
    // Atomic, so two threads of this process never build the same name.
    static std::atomic<unsigned> counter{0};
    if (path.empty())
        return ENOENT;
    try {
        const std::string folder = parentFolder(path);
        removeStaleTemporaries(folder);
        std::string temp;
        int fd = -1;
        // Up to 100 names are tried; EEXIST, e.g. from a leftover of an earlier process with the
        // same pid, moves on to the next counter value, while any other error returns at once.
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            temp = folder + "/" + std::string(tempPrefix) + std::to_string(::getpid()) + "-" +
                   std::to_string(counter++) + std::string(tempSuffix);
            // The mode is applied by the system, less the umask (no umask call, which
            // would race with other threads).
            fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST)
                return errno;
        }
        if (fd < 0)
            return EEXIST;
        int err = 0;
        // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type
        // bits a full st_mode carries.
        if (mode && ::fchmod(fd, *mode & 07777) != 0)
            err = errno;
        if (err == 0 && !writeAll(fd, bytes))
            err = errno ? errno : EIO;
        if (err == 0 && ::fsync(fd) != 0)
            err = errno;
        if (::close(fd) != 0 && err == 0)
            err = errno;
        // The hook sees the bytes already synced and can still fail the replace before the rename.
        if (err == 0 && replaceHook())
            err = replaceHook()(path);
        if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0)
            err = errno;
        // On any failure the temporary is removed and the target is left as it was.
        if (err != 0) {
            ::unlink(temp.c_str());
            return err;
        }
        // Make the rename itself durable; the new file is in place either way.
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return 0;
    } catch (...) {
        // Building the names can throw bad_alloc; the function is noexcept, so this is reported as
        // ENOMEM.
        return ENOMEM;
    }
}

void writeFileAtomically(const std::string& path, std::string_view bytes)
{
    if (const int err = replaceFile(path, bytes))
        throw Error("Cannot create file \"" + path + "\". " + std::strerror(err));
}

namespace seam {
void setReplaceHook(std::function<int(const std::string& target)> hook) { replaceHook() = std::move(hook); }
} // namespace seam

} // namespace okv
