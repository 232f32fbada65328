#pragma once
// Writing a whole file so that it is either fully replaced or left as it was:
// the bytes go to a temporary file in the same folder, which is flushed and
// renamed over the target. A failure raises okv::Error
// `Cannot create file "<path>". <system error text>` and leaves no temporary
// file behind.

#include <string>
#include <string_view>

namespace okv {

void writeFileAtomically(const std::string& path, std::string_view bytes);

// The same without the error: 0 when the file was replaced, otherwise the
// system's error number (the old file intact, no temporary file left).
int replaceFile(const std::string& path, std::string_view bytes) noexcept;

} // namespace okv
