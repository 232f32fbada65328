#pragma once
// Shared pieces of the pricing tests: a settings folder per test, the price
// section as it stands in the file, and a real write failure of a file that
// exists (a file-size limit, as a full disk would).

#include "platform/ini_file.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <csignal>
#include <map>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace okv::test {

inline const std::string fixture(const std::string& name)
{
    return std::string(OKV_TEST_DATA_DIR) + "/fixtures/" + name;
}

// A fresh folder whose "settings" subfolder is the settings folder.
struct SettingsFolder {
    TempDir dir;
    SettingsDir env{dir.file("settings")};
    std::string ini() const { return dir.file("settings/OKV.INI"); }
    void writeIni(const std::string& text) const
    {
        std::filesystem::create_directories(dir.file("settings"));
        writeFile(ini(), text);
    }
    // The keys of the price section, in file order.
    std::vector<std::pair<std::string, std::string>> prices() const { return IniFile(ini()).readSection("Pricing"); }
    std::map<std::string, std::string> priceMap() const
    {
        const auto p = prices();
        return {p.begin(), p.end()};
    }
    // Names in the settings folder (a temporary file left behind would show).
    std::vector<std::string> folderNames() const
    {
        std::vector<std::string> v;
        for (const auto& e : std::filesystem::directory_iterator(dir.file("settings")))
            v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
};

// While alive, no file of the process may grow beyond `bytes`: a write past
// it fails (EFBIG) as on a full disk, whoever runs the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = old_;
        l.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace okv::test
