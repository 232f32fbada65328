/*
 * Tests the compound-document writer and reader together. A 5000-byte stream written under one
 * name is found through a list of candidate names. A missing name gives NoStream and a size limit
 * below the stream gives TooLarge. Short input is reported Damaged with a reason, and an
 * unwritable path makes the writer fail with a message.
 */
#include "xls/compound_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace okv::xls;

namespace {
std::vector<std::uint8_t> slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
} // namespace

TEST(CompoundDocument, WritesAndReadsBackOneStream)
{
    auto dir = std::filesystem::temp_directory_path() / "okv_cfb_test";
    std::filesystem::create_directories(dir);
    auto path = (dir / "book.xls").string();
    // Larger than the small-block limit, so the stream lives in big sectors.
    std::vector<std::uint8_t> data(5000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7);
    std::string err;
    ASSERT_TRUE(writeCompoundDocument(path, "Workbook", data, &err)) << err;

    auto bytes = slurp(path);
    EXPECT_TRUE(isCompoundDocument(bytes));
    const std::string names[] = {"Book", "Workbook"};
    auto read = readCompoundStream(bytes, names);
    ASSERT_TRUE(read) << read.reason;
    // The reported name is the one found, not the first candidate in the list.
    EXPECT_EQ(read.name, "Workbook");
    EXPECT_EQ(read.data, data);

    const std::string other[] = {"Book"};
    EXPECT_EQ(readCompoundStream(bytes, other).status, CompoundStream::Status::NoStream);
    // A limit of 4999, one byte under the stream's size, is refused before the data is returned.
    EXPECT_EQ(readCompoundStream(bytes, names, 4999).status, CompoundStream::Status::TooLarge);
    // Nothing is left beside the file: the container is built in memory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    std::filesystem::remove_all(dir);
}

TEST(CompoundDocument, RefusesJunkAndUnwritablePaths)
{
    // Eleven bytes are far too few to hold a container, so the reader must report damage rather
    // than read past them.
    std::vector<std::uint8_t> junk = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1, 1, 2, 3};
    const std::string names[] = {"Workbook"};
    auto read = readCompoundStream(junk, names);
    EXPECT_EQ(read.status, CompoundStream::Status::Damaged);
    EXPECT_FALSE(read.reason.empty());
    std::vector<std::uint8_t> data(10, 1);
    std::string err;
    EXPECT_FALSE(writeCompoundDocument("/nonexistent-folder/x/book.xls", "Workbook", data, &err));
    EXPECT_FALSE(err.empty());
}
