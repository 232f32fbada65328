#pragma once
// Putting a finished workbook on disk: a plain file written atomically, and a
// check, made when a file is opened, that it can be created at all.

#include <cstdint>
#include <string>
#include <string_view>

namespace okv::xls {

// Fails with the platform's reason when no file can be created at `path`
// (missing folder, a path through a file, a name too long). Leaves nothing.
void checkCanCreate(const std::string& path);

// Writes the bytes to a temporary file in the same folder and renames it over
// `path`; on failure the old file is intact and no temporary is left.
void writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace okv::xls
