#pragma once
// A small RTF reader for the tests, written apart from the writer: it follows
// the RTF 1.x rules for groups, control words, \'hh bytes (Windows-1252),
// \uN with its \ucN fallback skipping, and skips destinations. It gives the
// paragraphs with the bold and underline state in force at their text.

#include <string>
#include <vector>

namespace okv::test {

struct ReadParagraph {
    std::string text; // UTF-8
    bool bold = false;
    bool underline = false;
    bool operator==(const ReadParagraph&) const = default;
};

struct RtfRead {
    bool ok = false;     // starts with {\rtf1 and the groups balance
    std::string error;
    std::vector<ReadParagraph> paragraphs;
};

RtfRead readRtf(const std::string& bytes);

} // namespace okv::test
