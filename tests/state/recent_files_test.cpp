// The recent-files list and the last document folder kept in OKV.INI.

#include "state/recent_files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

using namespace okv;
using namespace okv::test;

namespace {

using Files = std::vector<std::string>;

// Adds 1,2,3 give [3,2,1]. Adding 1 again moves it to the front, [1,3,2], then 4 gives [4,1,3,2],
// and 5 drops 2 to keep four. The folder follows the last file added.
TEST(RecentFiles, NewestFirstWithoutRepeatsAtMostFour)
{
    RecentFiles r;
    for (const char* p : {"/a/1.okv", "/a/2.okv", "/b/3.okv", "/a/1.okv", "/c/4.okv", "/d/5.okv"})
        r.add(p);
    EXPECT_EQ(r.files, (Files{"/d/5.okv", "/c/4.okv", "/a/1.okv", "/b/3.okv"}));
    EXPECT_EQ(r.folder, "/d");
    r.remove("/a/1.okv");
    EXPECT_EQ(r.files, (Files{"/d/5.okv", "/c/4.okv", "/b/3.okv"}));
    EXPECT_EQ(folderOf("/site.okv"), "/");
    EXPECT_EQ(folderOf("site.okv"), "");
}

// The Desktop section stays untouched. The Recent Files section always has File1 to File4 (empty
// when unused) and Folder, and spaces in paths are written unquoted.
TEST(RecentFiles, WrittenInTheirOwnSectionAndReadBack)
{
    TempDir dir;
    SettingsDir env(dir.path().string());
    writeFile(dir.file("OKV.INI"), "[Desktop]\nRegion=MEA\n");
    RecentFiles r;
    r.add("/work/b.okv");
    r.add("/home/u/a b.okv");
    writeRecentFiles(r, "OKV.INI");
    EXPECT_EQ(readFile(dir.file("OKV.INI")),
              "[Desktop]\nRegion=MEA\n[Recent Files]\nFile1=/home/u/a b.okv\nFile2=/work/b.okv\nFile3=\nFile4=\n"
              "Folder=/home/u\n");
    const RecentFiles back = readRecentFiles("OKV.INI");
    EXPECT_EQ(back.files, r.files);
    EXPECT_EQ(back.folder, "/home/u");

    // A shorter list leaves no old entry behind.
    r.remove("/work/b.okv");
    writeRecentFiles(r, "OKV.INI");
    EXPECT_EQ(readRecentFiles("OKV.INI").files, Files{"/home/u/a b.okv"});
}

// Reading drops relative paths, repeats, paths with a tab, entries past File4 and a folder
// starting with ~.
TEST(RecentFiles, StoredValuesThatCannotBePathsAreLeftOut)
{
    TempDir dir;
    SettingsDir env(dir.path().string());
    writeFile(dir.file("OKV.INI"), "[Recent Files]\nFile1=relative.okv\nFile2=/x/ok.okv\nFile3=/x/ok.okv\n"
                                   "File4=/x/tab\there.okv\nFile5=/x/fifth.okv\nFolder=~/docs\n");
    const RecentFiles r = readRecentFiles("OKV.INI");
    EXPECT_EQ(r.files, Files{"/x/ok.okv"});
    EXPECT_EQ(r.folder, "");
    // No file: an empty list.
    TempDir empty;
    SettingsDir env2(empty.path().string());
    // With no settings file at all, reading gives an empty list without failing.
    EXPECT_TRUE(readRecentFiles("OKV.INI").files.empty());
}

} // namespace
