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
    const std::string names[] = {"Workbook", "Book"};
    auto fromMemory = readCompoundStream(bytes, names, &err);
    ASSERT_TRUE(fromMemory) << err;
    EXPECT_EQ(*fromMemory, data);
    auto fromFile = readCompoundStreamFromFile(path, names, &err);
    ASSERT_TRUE(fromFile) << err;
    EXPECT_EQ(*fromFile, data);

    const std::string other[] = {"Book"};
    EXPECT_FALSE(readCompoundStream(bytes, other, &err));
    std::filesystem::remove_all(dir);
}

TEST(CompoundDocument, RefusesJunkAndUnwritablePaths)
{
    std::vector<std::uint8_t> junk = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1, 1, 2, 3};
    const std::string names[] = {"Workbook"};
    std::string err;
    EXPECT_FALSE(readCompoundStream(junk, names, &err));
    EXPECT_FALSE(err.empty());
    std::vector<std::uint8_t> data(10, 1);
    EXPECT_FALSE(writeCompoundDocument("/nonexistent-folder/x/book.xls", "Workbook", data, &err));
}
