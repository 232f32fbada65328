#pragma once
// Named values in sections of INI text files: the settings and price file
// OKV.INI and the configuration files.
//
// Every operation opens the file, reads or writes it whole and closes it;
// nothing is held between operations, so a read always sees the file as it is
// on disk. A write replaces the file atomically (a temporary file in the same
// folder renamed over it) and raises okv::Error "Unable to write to <path>"
// when it cannot be done, leaving the old file as it was.
//
// Text rules:
// - lines end in LF, CR LF or CR; a leading UTF-8 byte-order mark is skipped;
// - a line whose first non-blank character is ';' is a comment;
// - "[name]" starts a section; "key=value" is a key; other lines are ignored;
// - blanks (spaces, tabs) around section names, keys and values are trimmed,
//   in the file and in the names asked for;
// - section and key names match without regard to ASCII letter case; the first
//   section of a name and the first key of a name in it win;
// - values read are at most 1023 bytes (a longer one is cut, never inside a
//   UTF-8 sequence); values are taken as they stand, without quoting rules.
// A write keeps every other line of the file byte for byte; lines it adds end
// like the file's first line (LF in a new file).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace okv {

class IniSection;

class IniFile {
public:
    // What a read found in the file's place.
    enum class FileState {
        Missing,  // no file: every read gives its default
        Present,  // a settings file, read whole
        Unusable, // not a regular file, or unreadable: read as empty
        TooLarge, // larger than a settings file can be (64 MB): read as empty
    };

    // A bare name without a folder (as "OKV.INI") resolves to the settings folder.
    explicit IniFile(std::string fileName);

    const std::string& path() const { return path_; } // the resolved path

    // $OKV_SETTINGS_DIR, else $XDG_CONFIG_HOME/okv, else ~/.config/okv.
    // Created by the first write to a file named bare.
    static std::string settingsFolder();

    // The value, or `def` when the file, the section or the key is absent.
    std::string readString(std::string_view section, std::string_view key, std::string_view def) const;
    // Decimal within int range, or hexadecimal after "0x", "0X" or "$" read as
    // 32-bit two's complement; any other text gives `def`.
    int readInteger(std::string_view section, std::string_view key, int def) const;
    // The value read as an integer; non-zero is true.
    bool readBool(std::string_view section, std::string_view key, bool def) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value); // "1" or "0"

    // Removes every section of that name with all its lines. Nothing to remove
    // writes nothing.
    void eraseSection(std::string_view section);

    // Writes many keys of one section in one rewrite of the file (price import).
    // A key given twice takes its last value. An empty list writes nothing.
    void writeStrings(std::string_view section, const std::vector<std::pair<std::string, std::string>>& keysValues);

    // One section read once, for many reads (a configuration file, the
    // desktop settings): the same rules as the reads above.
    IniSection section(std::string_view section) const;

    // Every key of a section with its value, in file order (the saved-price
    // editor). A key repeated in the section is listed once, with its first value.
    std::vector<std::pair<std::string, std::string>> readSection(std::string_view section) const;

    // The values of a few keys of one section in one read (a parts list's
    // prices), in the order asked: each as readString finds it, or nothing
    // when absent. Keys not asked for cost no copy.
    std::vector<std::optional<std::string>> readStrings(std::string_view section,
                                                        const std::vector<std::string>& keys) const;

    // Longest value a read returns, in bytes.
    static constexpr std::size_t maxValueLength = 1023;

private:
    std::string path_;
    bool bare_ = false;
};

class IniSection {
public:
    IniFile::FileState fileState() const { return state_; }
    std::string readString(std::string_view key, std::string_view def) const;
    int readInteger(std::string_view key, int def) const;
    bool readBool(std::string_view key, bool def) const;

private:
    friend class IniFile;
    const std::string* find(std::string_view key) const;
    IniFile::FileState state_ = IniFile::FileState::Missing;
    std::vector<std::pair<std::string, std::string>> keys_; // each name once, its first value
};

} // namespace okv
