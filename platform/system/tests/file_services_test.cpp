/*
 * Exercises the file services on real folders that TempFolder creates fresh for each test, using
 * writeBytes and readBytes to set up and check contents. Each test checks both the returned
 * description (nullopt meaning success) and what is left on disk, so every refused call is also
 * shown to have changed nothing. The in-use tests lock a folder with UnchangeableFolder and skip
 * where that lock cannot hold. The forced-delete tests link to content outside the folder to show
 * that the content survives.
 */
#include "system/file_services.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "system/unchangeable_folder.h"
#include "temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

// --- findNoCase

TEST(FindNoCase, FindsANameWrittenInAnotherCase) {
  TempFolder dir;
  writeBytes(dir / "QD.exe", "player");
  // Lower-case, upper-case and exact spellings all match the same entry, and the answer is always
  // the spelling on disk.
  EXPECT_EQ(findNoCase(dir.str(), "qd.exe"), "QD.exe");
  EXPECT_EQ(findNoCase(dir.str(), "QD.EXE"), "QD.exe");
  EXPECT_EQ(findNoCase(dir.str(), "QD.exe"), "QD.exe");
}

TEST(FindNoCase, PrefersTheExactNameThenTheFirstInNameOrder) {
  TempFolder dir;
  writeBytes(dir / "qd.exe", "a");
  writeBytes(dir / "Qd.exe", "b");
  writeBytes(dir / "QD.exe", "c");
  // With qd.exe, Qd.exe and QD.exe all present, an exact spelling wins for the first two lookups.
  // qD.exe matches none of them exactly, so the first of the three in name order is taken, which
  // the test expects to be QD.exe.
  EXPECT_EQ(findNoCase(dir.str(), "qd.exe"), "qd.exe");
  EXPECT_EQ(findNoCase(dir.str(), "Qd.exe"), "Qd.exe");
  EXPECT_EQ(findNoCase(dir.str(), "qD.exe"), "QD.exe");
  EXPECT_EQ(findNoCase(dir.str(), "QD.EXE"), "QD.exe");
}

TEST(FindNoCase, FindsFoldersAndUsesTheCodePagesCaseRules) {
  TempFolder dir;
  fs::create_directory(dir / "01 - Été");
  // The accented letters differ only in case under the Windows-1252 rules, so the mixed-case
  // spelling still finds the folder.
  EXPECT_EQ(findNoCase(dir.str(), "01 - éTÉ"), "01 - Été");
  fs::create_directory(dir / "Handle");
  EXPECT_EQ(findNoCase(dir.str(), "handle"), "Handle");
}

TEST(FindNoCase, NothingFound) {
  TempFolder dir;
  writeBytes(dir / "QD.exe", "player");
  EXPECT_FALSE(findNoCase(dir.str(), "setup.exe").has_value());
  EXPECT_FALSE(findNoCase(dir.str(), "QD.ex").has_value());
  // An empty name and a name holding "/" give nothing. A folder that does not exist also gives
  // nothing rather than an error.
  EXPECT_FALSE(findNoCase(dir.str(), "").has_value());
  EXPECT_FALSE(findNoCase(dir.str(), "sub/QD.exe").has_value());
  EXPECT_FALSE(findNoCase((dir / "missing").string(), "QD.exe").has_value());
}

// --- renameNoReplace

TEST(RenameNoReplace, RenamesAFile) {
  TempFolder dir;
  writeBytes(dir / "01 - a.mp3", "song");
  // The old name must be gone and the content must be reachable under the new one.
  EXPECT_EQ(renameNoReplace((dir / "01 - a.mp3").string(), (dir / "02 - a.mp3").string()), std::nullopt);
  EXPECT_FALSE(fs::exists(dir / "01 - a.mp3"));
  EXPECT_EQ(readBytes(dir / "02 - a.mp3"), "song");
}

TEST(RenameNoReplace, NeverReplacesAnExistingFile) {
  TempFolder dir;
  writeBytes(dir / "a.mp3", "a");
  writeBytes(dir / "b.mp3", "b");
  EXPECT_EQ(renameNoReplace((dir / "a.mp3").string(), (dir / "b.mp3").string()), "File already exists");
  EXPECT_EQ(readBytes(dir / "a.mp3"), "a");
  EXPECT_EQ(readBytes(dir / "b.mp3"), "b");
}

TEST(RenameNoReplace, RenamesAFolderWithItsContents) {
  TempFolder dir;
  fs::create_directories(dir / "01 - Rock");
  writeBytes(dir / "01 - Rock" / "01 - x.mp3", "x");
  EXPECT_EQ(renameNoReplace((dir / "01 - Rock").string(), (dir / "02 - Rock").string()), std::nullopt);
  EXPECT_EQ(readBytes(dir / "02 - Rock" / "01 - x.mp3"), "x");
  EXPECT_FALSE(fs::exists(dir / "01 - Rock"));
}

TEST(RenameNoReplace, NeverReplacesAnExistingFolderEvenAnEmptyOne) {
  TempFolder dir;
  fs::create_directories(dir / "01 - Rock");
  fs::create_directories(dir / "02 - Jazz");
  writeBytes(dir / "01 - Rock" / "song.mp3", "x");
  // An empty target folder is still refused, even though plain rename(2) would replace it with the
  // source folder. Both folders must stay as they were.
  EXPECT_EQ(renameNoReplace((dir / "01 - Rock").string(), (dir / "02 - Jazz").string()), "File already exists");
  EXPECT_TRUE(fs::exists(dir / "01 - Rock" / "song.mp3"));
  EXPECT_TRUE(fs::is_empty(dir / "02 - Jazz"));
  // Nor a file by a folder, nor a folder by a file.
  writeBytes(dir / "file", "f");
  // A folder onto a file and a file onto a folder both report the existing target, not a type
  // mismatch.
  EXPECT_EQ(renameNoReplace((dir / "01 - Rock").string(), (dir / "file").string()), "File already exists");
  EXPECT_EQ(renameNoReplace((dir / "file").string(), (dir / "02 - Jazz").string()), "File already exists");
}

TEST(RenameNoReplace, AMissingSourceOrTargetFolder) {
  TempFolder dir;
  // A missing source is told apart from a missing target folder, and the source must survive the
  // failed move.
  EXPECT_EQ(renameNoReplace((dir / "gone.mp3").string(), (dir / "b.mp3").string()), "File not found");
  writeBytes(dir / "a.mp3", "a");
  EXPECT_EQ(renameNoReplace((dir / "a.mp3").string(), (dir / "no folder" / "b.mp3").string()), "Path not found");
  EXPECT_TRUE(fs::exists(dir / "a.mp3"));
}

TEST(RenameNoReplace, OntoItselfOrOnlyInCase) {
  TempFolder dir;
  writeBytes(dir / "rock.mp3", "r");
  // Renaming onto the same name succeeds without change. A change only in case succeeds and leaves
  // the content under the new spelling.
  EXPECT_EQ(renameNoReplace((dir / "rock.mp3").string(), (dir / "rock.mp3").string()), std::nullopt);
  EXPECT_EQ(renameNoReplace((dir / "rock.mp3").string(), (dir / "Rock.mp3").string()), std::nullopt);
  EXPECT_EQ(readBytes(dir / "Rock.mp3"), "r");
}

TEST(RenameNoReplace, TheFallbackWithoutTheFlagBehavesTheSame) {
  TempFolder dir;
  writeBytes(dir / "a", "a");
  writeBytes(dir / "b", "b");
  fs::create_directories(dir / "d1" / "inner");
  fs::create_directories(dir / "d2");
  // The fallback is called directly, so it runs even where the file system accepts
  // RENAME_NOREPLACE. It must give the same descriptions for files, non-empty folders and a
  // missing source, and must move a folder together with its inner folder.
  EXPECT_EQ(detail::renameNoReplaceWithoutFlag((dir / "a").string(), (dir / "b").string()), "File already exists");
  EXPECT_EQ(detail::renameNoReplaceWithoutFlag((dir / "d1").string(), (dir / "d2").string()), "File already exists");
  EXPECT_EQ(detail::renameNoReplaceWithoutFlag((dir / "x").string(), (dir / "y").string()), "File not found");
  EXPECT_EQ(detail::renameNoReplaceWithoutFlag((dir / "a").string(), (dir / "c").string()), std::nullopt);
  EXPECT_EQ(readBytes(dir / "c"), "a");
  EXPECT_FALSE(fs::exists(dir / "a"));
  EXPECT_EQ(detail::renameNoReplaceWithoutFlag((dir / "d1").string(), (dir / "d3").string()), std::nullopt);
  EXPECT_TRUE(fs::is_directory(dir / "d3" / "inner"));
  // Where the file system tells case apart, C is a free name and this is an ordinary rename;
  // elsewhere it is the allowed case-only rename.
  EXPECT_EQ(detail::renameNoReplaceWithoutFlag((dir / "c").string(), (dir / "C").string()), std::nullopt);
  EXPECT_EQ(readBytes(dir / "C"), "a");
}

// --- in-use test

TEST(InUseTest, PassesForFilesAndFoldersNotInUse) {
  TempFolder dir;
  writeBytes(dir / "01 - a.mp3", "a");
  fs::create_directories(dir / "01 - Rock");
  // The test renames each entry away and back, so the entry's content and kind must be unchanged
  // afterwards.
  EXPECT_EQ(inUseTest((dir / "01 - a.mp3").string()), std::nullopt);
  EXPECT_EQ(inUseTest((dir / "01 - Rock").string()), std::nullopt);
  EXPECT_EQ(readBytes(dir / "01 - a.mp3"), "a");
  EXPECT_TRUE(fs::is_directory(dir / "01 - Rock"));
}

TEST(InUseTest, TheFirstRefusalIsTheError) {
  TempFolder dir;
  writeBytes(dir / "a", "a");
  EXPECT_EQ(inUseTest((dir / "missing").string()), "File not found");
  // a passes, and missing gives the first refusal, File not found, which is the description
  // returned for the whole list.
  EXPECT_EQ(inUseTest(std::vector<std::string>{(dir / "a").string(), (dir / "missing").string(),
                                               (dir / "no folder" / "x").string()}),
            "File not found");
  EXPECT_EQ(inUseTest(std::vector<std::string>{(dir / "a").string(), dir.str()}), std::nullopt);
}

// The names in `folder`, hidden ones too, in name order.
std::vector<std::string> allNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Sorting makes the comparison independent of directory order. Hidden names matter because the
  // in-use test renames each entry to a hidden name, so a leftover would show up here.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(InUseTest, RefusesWhereTheFolderCannotBeChangedAndLeavesEverythingAsItWas) {
  TempFolder dir;
  const fs::path project = dir / "Rock";
  fs::create_directories(project / "01 - Live");
  writeBytes(project / "01 - Live" / "01 - a.mp3", "a");
  writeBytes(project / "AUTORUN.INF", "x");
  const std::vector<std::string> before = allNames(project);
  {
    // Rock itself is locked, so its direct entries cannot be renamed while entries inside 01 -
    // Live still can. The test is skipped where the lock cannot be set up.
    UnchangeableFolder locked(project);
    if (!locked.holds()) GTEST_SKIP() << "no folder can be made unchangeable here";
    EXPECT_EQ(inUseTest((project / "01 - Live").string()), "Permission denied");
    EXPECT_EQ(inUseTest((project / "AUTORUN.INF").string()), "Permission denied");
    // The file inside 01 - Live passes and the folder 01 - Live is refused, so the refusal comes
    // from the second path.
    EXPECT_EQ(inUseTest(std::vector<std::string>{(project / "01 - Live" / "01 - a.mp3").string(),
                                                 (project / "01 - Live").string()}),
              "Permission denied");
    // The contents of 01 - Live sit in an unlocked folder and pass. Rock's contents include its
    // own direct entries, which are refused.
    EXPECT_EQ(inUseTestOfContents((project / "01 - Live").string()), std::nullopt);
    EXPECT_EQ(inUseTestOfContents(project.string()), "Permission denied");
  }
  // Once the lock is released at the end of the block, neither folder may have gained or lost a
  // name through the renames.
  EXPECT_EQ(allNames(project), before);
  EXPECT_EQ(allNames(project / "01 - Live"), std::vector<std::string>{"01 - a.mp3"});
}

TEST(InUseTest, OfContentsTestsEveryEntryBelowAFolder) {
  TempFolder dir;
  const fs::path album = dir / "01 - Live";
  fs::create_directories(album / "extra");
  writeBytes(album / "01 - a.dat", "a");
  writeBytes(album / "extra" / ".hidden", "h");
  EXPECT_EQ(inUseTestOfContents(album.string()), std::nullopt);
  // The contents test reports a missing folder as File not found too.
  EXPECT_EQ(inUseTestOfContents((dir / "missing").string()), "File not found");
  {
    UnchangeableFolder locked(album / "extra");
    if (!locked.holds()) GTEST_SKIP() << "no folder can be made unchangeable here";
    // Locking extra makes its hidden entry refuse the rename, so hidden entries are shown to be
    // tested like any other, and that refusal is what is returned.
    EXPECT_EQ(inUseTestOfContents(album.string()), "Permission denied");
  }
  EXPECT_EQ(allNames(album), (std::vector<std::string>{"01 - a.dat", "extra"}));
  EXPECT_EQ(allNames(album / "extra"), std::vector<std::string>{".hidden"});
}

// --- forced folder delete

TEST(ForceDeleteFolder, DeletesEverythingInsideReadOnlyToo) {
  TempFolder dir;
  const fs::path album = dir / "01 - Rock";
  fs::create_directories(album / "sub" / "deeper");
  writeBytes(album / "01 - a.mp3", "a");
  writeBytes(album / "sub" / "deeper" / "x.dat", "x");
  // The file is read-only and deeper has no write bit, so for an ordinary user a plain recursive
  // delete could not unlink x.dat. The forced delete must succeed anyway.
  fs::permissions(album / "01 - a.mp3", fs::perms::owner_read);
  fs::permissions(album / "sub" / "deeper", fs::perms::owner_read | fs::perms::owner_exec);
  // A link inside is removed, what it points to stays, at any depth.
  writeBytes(dir / "outside", "keep");
  fs::create_symlink(dir / "outside", album / "link");
  fs::create_directories(dir / "precious");
  writeBytes(dir / "precious" / "file", "keep too");
  // This link sits inside the read-only folder, two levels down; its target's file must survive,
  // showing that links are not followed at depth.
  fs::create_directory_symlink(dir / "precious", album / "sub" / "deeper" / "folder link");
  EXPECT_EQ(forceDeleteFolder(album.string()), std::nullopt);
  EXPECT_FALSE(fs::exists(album));
  EXPECT_EQ(readBytes(dir / "outside"), "keep");
  EXPECT_EQ(readBytes(dir / "precious" / "file"), "keep too");
  // A link in place of the folder: the link goes, what it points to stays.
  fs::create_directory_symlink(dir / "precious", dir / "linked album");
  // When the path is itself a link to a folder, only the link goes. symlink_status checks for the
  // link without following it.
  EXPECT_EQ(forceDeleteFolder((dir / "linked album").string()), std::nullopt);
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "linked album")));
  EXPECT_EQ(readBytes(dir / "precious" / "file"), "keep too");
}

TEST(ForceDeleteFolder, NoSuchFolder) {
  TempFolder dir;
  EXPECT_EQ(forceDeleteFolder((dir / "missing").string()), "Path not found");
  writeBytes(dir / "file", "f");
  // A path naming a file rather than a folder counts as Path not found, and the file is left in
  // place.
  EXPECT_EQ(forceDeleteFolder((dir / "file").string()), "Path not found");
  EXPECT_TRUE(fs::exists(dir / "file"));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(CopyNoReplace, CopiesWholeKeepingRunBitsAndNeverReplaces) {
  TempFolder dir;
  writeBytes(dir / "rodud.qd", "launcher");
  fs::permissions(dir / "rodud.qd", fs::perms::owner_all);
  // The source carries the owner's run bit, and the copy must end up with exactly the same
  // permission bits.
  EXPECT_EQ(copyNoReplace((dir / "rodud.qd").string(), (dir / "Alpha.exe").string()), std::nullopt);
  EXPECT_EQ(readBytes(dir / "Alpha.exe"), "launcher");
  EXPECT_EQ(fs::status(dir / "Alpha.exe").permissions(), fs::perms::owner_all);

  writeBytes(dir / "other", "other");
  // Copying onto the existing copy is refused, and the earlier content stays.
  EXPECT_EQ(copyNoReplace((dir / "other").string(), (dir / "Alpha.exe").string()), "File already exists");
  EXPECT_EQ(readBytes(dir / "Alpha.exe"), "launcher");
  EXPECT_EQ(copyNoReplace((dir / "missing").string(), (dir / "new").string()), "File not found");
  // Only rodud.qd, Alpha.exe and other remain. Neither the refused copy nor the missing source
  // left a hidden part-copy beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 3) << "no copy left behind";
}

}  // namespace
}  // namespace platform
