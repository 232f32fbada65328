/*
 * Keeps the recent-file list newest first and without repeats, at most MaxFiles long, and stores
 * it under keys File1 to File4 plus Folder. Reading drops values that are not absolute paths free
 * of control characters, and drops duplicates, so gaps close up: an empty File1 and "/x.okv" in
 * File2 give a one-entry list.
 */
#include "state/recent_files.h"

#include "platform/ini_file.h"

#include <algorithm>

namespace okv {

namespace {

// Index 0 gives "File1".
std::string fileKey(std::size_t i) { return "File" + std::to_string(i + 1); }

// An absolute path without control characters (a value from the file is
// untrusted: a hand-edited line must not put a relative or garbled name in
// the menu).
bool usablePath(const std::string& s)
{
    if (s.empty() || s.front() != '/')
        return false;
    return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

} // namespace

void RecentFiles::add(const std::string& path)
{
    // Removing first moves an entry already listed to the top: adding c to [a,b,c,d] gives
    // [c,a,b,d]; adding e gives [e,a,b,c,d], cut back to [e,a,b,c].
    remove(path);
    files.insert(files.begin(), path);
    if (files.size() > MaxFiles)
        files.resize(MaxFiles);
    folder = folderOf(path);
}

void RecentFiles::remove(const std::string& path)
{
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
}

RecentFiles readRecentFiles(const std::string& settingsFile)
{
    const IniSection ini = IniFile(settingsFile).section(RecentFiles::Section);
    RecentFiles r;
    for (std::size_t i = 0; i < RecentFiles::MaxFiles; ++i) {
        std::string path = ini.readString(fileKey(i), "");
        if (usablePath(path) && std::find(r.files.begin(), r.files.end(), path) == r.files.end())
            r.files.push_back(std::move(path));
    }
    std::string folder = ini.readString("Folder", "");
    if (usablePath(folder))
        r.folder = std::move(folder);
    return r;
}

void writeRecentFiles(const RecentFiles& r, const std::string& settingsFile)
{
    std::vector<std::pair<std::string, std::string>> keys;
    for (std::size_t i = 0; i < RecentFiles::MaxFiles; ++i)
        keys.emplace_back(fileKey(i), i < r.files.size() ? r.files[i] : std::string());
    keys.emplace_back("Folder", r.folder);
    IniFile(settingsFile).writeStrings(RecentFiles::Section, keys);
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    // "/c.okv" gives "/" and "c.okv" gives an empty string.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace okv
