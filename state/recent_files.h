#pragma once
// The configuration files the user opened or saved last, newest first, and
// the folder of the last document used: the File menu's list and where the
// file dialogs open. Kept in OKV.INI, section "Recent Files", written in one
// rewrite each time they change.

#include <string>
#include <vector>

namespace okv {

struct RecentFiles {
    static constexpr const char* Section = "Recent Files";
    static constexpr std::size_t MaxFiles = 4;

    std::vector<std::string> files; // at most MaxFiles, newest first, no repeats
    std::string folder;             // empty: none yet

    // `path` goes to the top (from lower down when already listed) and its
    // folder becomes the last one used.
    void add(const std::string& path);
    // Takes `path` off the list (a file found missing).
    void remove(const std::string& path);
};

// The stored list: keys "File1".."File4" and "Folder". Values that cannot be
// a file's path (empty, relative, with control characters) are left out.
RecentFiles readRecentFiles(const std::string& settingsFile);
// One rewrite of the section; okv::Error "Unable to write to <file>" on failure.
void writeRecentFiles(const RecentFiles& r, const std::string& settingsFile);

// The folder part of a path ("/a/b" for "/a/b/c.okv"; empty for a bare name).
std::string folderOf(const std::string& path);

} // namespace okv
