#pragma once
// Rich Text Format (RTF 1.x) from a RichText document: one font, bold and
// underline kept, every paragraph a \par. Characters outside ASCII are written
// as \uN escapes (with a Windows-1252 fallback byte for readers without
// Unicode, '?' where that code page has no such character), so the text reads
// back exactly. Invalid UTF-8 in the document is written as U+FFFD.

#include "platform/rich_text.h"

#include <string>

namespace okv {

struct RtfOptions {
    std::string fontName = "Arial";
    int pointSize = 8;
};

std::string toRtf(const RichText& doc, const RtfOptions& options = {});

// Writes the document as an RTF file, replacing any file of that name
// atomically. Raises okv::Error with the system's error text on failure.
void saveRtf(const RichText& doc, const std::string& path, const RtfOptions& options = {});

} // namespace okv
