/*
 * Gives each test a fresh folder under the system temporary directory, removed when the TempDir
 * ends. SettingsDir points OKV_SETTINGS_DIR at a folder and, on destruction, restores the previous
 * value or unsets it. writeFile and readFile move whole files as raw bytes without line-ending
 * translation, and neither reports failure.
 */
#pragma once
// A fresh folder for one test, removed afterwards, and OKV_SETTINGS_DIR
// pointing at a folder while a test runs.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

namespace okv::test {

class TempDir {
public:
    TempDir()
    {
        std::random_device rd;
        // Two random_device draws form the name, so separate test processes are unlikely to share
        // a folder.
        path_ = std::filesystem::temp_directory_path() / ("okv_test_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(path_, ec);
    }
    // Copies are deleted so only one object ever removes the folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

class SettingsDir {
public:
    explicit SettingsDir(const std::string& dir)
    {
        if (const char* v = std::getenv("OKV_SETTINGS_DIR"))
            old_ = v;
        ::setenv("OKV_SETTINGS_DIR", dir.c_str(), 1);
    }
    ~SettingsDir()
    {
        if (old_)
            ::setenv("OKV_SETTINGS_DIR", old_->c_str(), 1);
        else
            ::unsetenv("OKV_SETTINGS_DIR");
    }

private:
    // Empty when the variable was unset at construction, so the destructor unsets it again.
    std::optional<std::string> old_;
};

inline void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace okv::test
