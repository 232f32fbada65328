#pragma once
// Writing a whole file so that it is either fully replaced or left as it was:
// the bytes go to a temporary file of our own naming in the same folder
// (".okv-<process>-<n>.tmp"), which is flushed and renamed over the target.
// Every file the program writes goes this way: settings, configurations,
// reports and exports.
//
// Temporary files left by a process that no longer runs (a crash or a kill in
// the middle of a write) are removed when their folder is next written.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace okv {

// Raises okv::Error `Cannot create file "<path>". <system error text>` on
// failure; the old file is then intact and no temporary file stays behind.
void writeFileAtomically(const std::string& path, std::string_view bytes);

// The same without the error: 0 when the file was replaced, otherwise the
// system's error number. `mode` gives the new file's permission bits; without
// it a new file gets the usual ones (0666 less the umask).
int replaceFile(const std::string& path, std::string_view bytes, std::optional<mode_t> mode = std::nullopt) noexcept;

// Whether a name is one of our temporary files, and the process that made it.
std::optional<pid_t> temporaryFileOwner(std::string_view fileName);

namespace seam {
// Called for every replace once the new bytes are on disk in the temporary
// file, just before it takes the target's place. A non-zero result fails the
// replace with that error number, as a crash at that moment would leave it:
// the old file intact. An empty function removes the hook.
void setReplaceHook(std::function<int(const std::string& target)> hook);
} // namespace seam

} // namespace okv
