// The build panel: compile (cvrd.qd and ldat.qd), run, browse, and the two
// developer buttons.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "lyrics_database.h"
#include "open_project_fixture.h"
#include "refused_calls.h"
#include "system/process_launcher.h"
#include "window_input.h"

namespace authoring_test {
namespace {

namespace fs = std::filesystem;

// Every test of this fixture, and of RunButton below, starts with the project "Alpha" open, so
// `project`, `mirror` and `form` refer to its folders and window.
class CompileButton : public OpenProjectTest {
 protected:
  void SetUp() override {
    OpenProjectTest::SetUp();
    openProject("Alpha");
  }
  // cvrd.qd in the project folder holds the packed covers, which the tests read back through
  // packedMembers.
  fs::path covers() const { return project / "cvrd.qd"; }
};

TEST_F(CompileButton, PacksTheFirstCoverOfEachAlbumAndEnablesRun) {
  // Album folders are named "NN - Title". Their NN prefix gives the packed name and the coverNames
  // slot, as the expectations below show.
  writePicture(addAlbum("01 - Rock") / "intro.jpg");
  // Both present: the bmp is looked for before the gif.
  const fs::path pop = addAlbum("02 - Pop");
  writePicture(pop / "intro.bmp");
  writePicture(pop / "intro.gif");
  addAlbum("03 - Jazz");  // no cover
  writePicture(addAlbum("04 - Folk") / "INTRO.JPEG");  // found without regard to case
  // This name sits in a slot no album fills. The compile rebuilds all 30 slots, so expected[5]
  // stays empty.
  form.coverNames[5] = "stale.gif";

  ASSERT_TRUE(form.Command27.click());

  const std::vector<PackedMember> members = packedMembers(covers());
  ASSERT_EQ(members.size(), 3u);
  const char* const names[] = {"01.jpg", "02.bmp", "04.jpeg"};
  const fs::path sources[] = {mirror / "01 - Rock" / "intro.jpg", pop / "intro.bmp",
                              mirror / "04 - Folk" / "INTRO.JPEG"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    // memberCount is the 30 cover slots, not the three members actually packed.
    EXPECT_EQ(members[i].memberCount, 30);
    // Members are numbered in packing order. Folk is member 3 although its album is 04, because
    // album 03 has no cover.
    EXPECT_EQ(members[i].memberNumber, i + 1);
    // The name is the album number plus the picture's extension in lower case, so INTRO.JPEG
    // becomes "04.jpeg".
    EXPECT_EQ(members[i].name, names[i]);
    EXPECT_EQ(members[i].data, fileBytes(sources[i]));
    EXPECT_EQ(fileBytes(mirror / names[i]), fileBytes(sources[i]));  // the copy stays until the next compile
  }
  // The slot index is the album number minus one. Slot 2 (Jazz, no cover) and the stale slot 5
  // stay empty.
  std::vector<QString> expected(30);
  expected[0] = "01.jpg";
  expected[1] = "02.bmp";
  expected[3] = "04.jpeg";
  EXPECT_EQ(form.coverNames, expected);

  // A successful compile turns its own button off and Run on. Compiling again needs the button
  // re-enabled, as a later test does by hand.
  EXPECT_FALSE(form.Command27.Enabled());
  EXPECT_TRUE(form.cmdPreview.Enabled());
  EXPECT_FALSE(form.messageWindow().Visible());
  EXPECT_NE(form.lblFolderSize.Caption(), "");
}

TEST_F(CompileButton, AlbumsWithoutCoversGiveTheHeaderOnly) {
  addAlbum("01 - Rock");
  ASSERT_TRUE(form.Command27.click());
  // With no cover found, the pack is only these four header bytes, the same bytes an emptied
  // picture pack holds. Run still comes on because there is an album.
  EXPECT_EQ(fileText(covers()), std::string("\x00\x10\x00\x00", 4));
  EXPECT_TRUE(form.cmdPreview.Enabled());
}

TEST_F(CompileButton, WithoutAlbumsTheOldCoversStayAndRunStaysOff) {
  // With no album the compile writes nothing: the old cvrd.qd survives and no lyrics bytes are
  // read back.
  writeFile(covers(), "old covers");
  ASSERT_TRUE(form.Command27.click());
  EXPECT_EQ(fileText(covers()), "old covers");
  EXPECT_FALSE(form.cmdPreview.Enabled());
  EXPECT_EQ(fileBytes(project / "ldat.qd").size(), 0u);
}

TEST_F(CompileButton, ARemovedAlbumLeavesTheCoversFile) {
  for (const char* album : {"01 - A", "02 - B", "03 - C"}) writePicture(addAlbum(album) / "intro.jpg");
  ASSERT_TRUE(form.Command27.click());
  ASSERT_EQ(packedMembers(covers()).size(), 3u);
  // A longer old file leaves nothing behind either. The album goes from
  // both of its folders, as removing it takes it.
  fs::remove_all(mirror / "03 - C");
  fs::remove_all(project / "03 - C");
  // The first compile disabled the button, so it is enabled again before the second click.
  form.Command27.setEnabled(true);
  ASSERT_TRUE(form.Command27.click());
  const std::vector<PackedMember> members = packedMembers(covers());
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[1].name, "02.jpg");
  EXPECT_TRUE(form.coverNames[2].isEmpty());
  // Each member takes 18 bytes of fixed fields besides its name and data, after a 4-byte header,
  // so "02.jpg" adds 24 bytes plus its picture. An exact match shows the shorter file did not keep
  // the tail of the longer old one.
  std::uintmax_t expectedSize = 4;
  for (const PackedMember& m : members) expectedSize += 4 + 4 + 2 + 2 + m.name.size() + 4 + 2 + m.data.size();
  EXPECT_EQ(fs::file_size(covers()), expectedSize);
}

TEST_F(CompileButton, GathersTheLyricsOfEveryAlbum) {
  const fs::path rock = addAlbum("01 - Rock");
  // The record key comes from the album and song numbers, so "01 - Stone.dat" in album 01 gives
  // [ALBUM01SONG01]. Only .dat files count, so the mp3 is skipped.
  writeFile(rock / "01 - Stone.dat", "A\r\nB\r\n");
  // An empty .dat still gives a record, with empty text.
  writeFile(rock / "03 - Roll.dat", "");
  writeFile(rock / "02 - Song.mp3", "not lyrics");
  const fs::path pop = addAlbum("02 - Pop");
  // Text without a final CRLF gets one appended ("la la" becomes "la la\r\n"). Text already ending
  // in CRLF is kept as it is.
  writeFile(pop / "02 - Bubble.dat", "la la");

  ASSERT_TRUE(form.Command27.click());

  // Records come ordered by album, then by song.
  const std::vector<store::LyricsRecord> records = store::decodeLyricsDatabase(fileBytes(project / "ldat.qd"));
  const std::vector<store::LyricsRecord> expected = {
      {"[ALBUM01SONG01]", "A\r\nB\r\n"}, {"[ALBUM01SONG03]", ""}, {"[ALBUM02SONG02]", "la la\r\n"}};
  EXPECT_EQ(records, expected);
}

TEST_F(CompileButton, AFailedCompileSaysWhyKeepsTheOldFilesAndCanBeRepeated) {
  // An album picture that cannot be read as a file.
  fs::create_directories(addAlbum("01 - Rock") / "intro.jpg");
  // Both old files are written first, so the test can see that a failed compile leaves each of
  // them untouched.
  writeFile(covers(), "old covers");
  writeFile(project / "ldat.qd", "old lyrics");
  fakes.dialogs->expectMsgBox("Path/File access error", platform::vbOK);

  ASSERT_TRUE(form.Command27.click());

  EXPECT_EQ(fileText(covers()), "old covers");
  EXPECT_EQ(fileText(project / "ldat.qd"), "old lyrics");
  EXPECT_FALSE(form.messageWindow().Visible());
  // After a failure the compile button stays on, so the user can try again once the cause is gone.
  EXPECT_TRUE(form.Command27.Enabled());
  EXPECT_FALSE(form.cmdPreview.Enabled());
}

// Input the compile cannot read never passes for no lyrics or no pictures:
// the compile says why, cvrd.qd and ldat.qd stay as the last compile left
// them (neither is replaced without the other), and Run stays off until a
// compile succeeds.
TEST_F(CompileButton, InputThatCannotBeReadFailsTheCompileAndKeepsBothFiles) {
  const fs::path rock = addAlbum("01 - Rock"), pop = addAlbum("02 - Pop");
  writePicture(rock / "intro.jpg");
  writePicture(pop / "intro.gif");
  writeFile(rock / "01 - Stone.dat", "A\r\n");
  writeFile(pop / "01 - Bubble.dat", "la la\r\n");
  controls::WindowInput user(form);
  // A first good compile through real window input fixes the baseline bytes. Each case must leave
  // them untouched and then restore them.
  ASSERT_TRUE(user.clickOn(form.Command27));
  ASSERT_TRUE(form.cmdPreview.Enabled());
  const std::vector<std::uint8_t> lyrics = fileBytes(project / "ldat.qd"), covers = fileBytes(this->covers());
  ASSERT_EQ(store::decodeLyricsDatabase(lyrics).size(), 2u);

  // `away` lies outside the project. Renaming there takes a folder out of reach without deleting
  // it, and renaming back restores it.
  const fs::path away = fs::path(elsewhere.path().toStdString()) / "away";
  struct Case {
    const char* what;
    std::function<void()> damage, mend;
    QString message;
  };
  const Case cases[] = {
      {"the mirror folder removed", [&] { fs::rename(mirror, away); }, [&] { fs::rename(away, mirror); },
       "Path not found"},
      {"one album's mirror folder removed", [&] { fs::rename(pop, away); }, [&] { fs::rename(away, pop); },
       "Path not found"},
      {"an album's mirror folder a file",
       [&] {
         fs::rename(rock, away);
         // A plain file takes the album folder's name, so the path exists but is no folder.
         writeFile(rock, "not a folder");
       },
       [&] {
         // The plain file must go before the folder can take its name back.
         fs::remove(rock);
         fs::rename(away, rock);
       },
       "Path not found"},
      // Read before the covers are packed: a new cover does not go in alone.
      {"lyrics too long to be stored",
       [&] {
         // 32766 characters plus the CRLF appended to text that lacks one make 32768, one past the
         // limit the message names.
         writeFile(pop / "02 - Long.dat", std::string(32766, 'x'));
         // A bmp is looked for before the gif already there. So this cover would change cvrd.qd if
         // covers were packed before the lyrics were checked.
         writePicture(pop / "intro.bmp");
       },
       [&] {
         fs::remove(pop / "02 - Long.dat");
         fs::remove(pop / "intro.bmp");
       },
       "The lyrics of 02 - Long.dat cannot be stored: it is longer than 32767 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.damage();
    form.markProjectChanged();
    fakes.dialogs->expectMsgBox(c.message, platform::vbOK).withStyle(platform::vbOKOnly);
    ASSERT_TRUE(user.clickOn(form.Command27));
    EXPECT_TRUE(fakes.dialogs->allShown());
    EXPECT_EQ(fileBytes(project / "ldat.qd"), lyrics);
    EXPECT_EQ(fileBytes(this->covers()), covers);
    EXPECT_FALSE(form.cmdPreview.Enabled());
    EXPECT_TRUE(form.Command27.Enabled());
    EXPECT_FALSE(form.messageWindow().Visible());
    // acceptsUserInput shows that the failed compile handed the window back.
    EXPECT_TRUE(form.acceptsUserInput());

    // Once the input can be read again, the compile goes through.
    c.mend();
    ASSERT_TRUE(user.clickOn(form.Command27));
    // The mended input is the baseline input, so the output matches the first compile byte for
    // byte.
    EXPECT_EQ(fileBytes(project / "ldat.qd"), lyrics);
    EXPECT_EQ(fileBytes(this->covers()), covers);
    EXPECT_TRUE(form.cmdPreview.Enabled());
  }
}

// A lyrics database that cannot take its name (a full disk, a file another
// program holds) gives the old covers back: the disc never has new covers
// beside old lyrics, nothing set aside stays behind, and Run stays off.
TEST_F(CompileButton, ADatabaseThatCannotTakeItsNameGivesTheOldCoversBack) {
  const fs::path rock = addAlbum("01 - Rock");
  writePicture(rock / "intro.jpg");
  writeFile(rock / "01 - Stone.dat", "A\r\n");
  controls::WindowInput user(form);
  ASSERT_TRUE(user.clickOn(form.Command27));
  const std::vector<std::uint8_t> covers = fileBytes(this->covers()), lyrics = fileBytes(project / "ldat.qd");
  // Lists the names in the project folder, to show that nothing set aside during a compile is left
  // behind.
  const auto everything = [this] {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(project)) names.insert(entry.path().filename().string());
    return names;
  };
  const std::set<std::string> entries = everything();

  // A new cover and new lyrics.
  fs::remove(rock / "intro.jpg");
  // Swapping the jpg cover for a gif and adding a song changes both files, so a half-finished
  // compile would show in either.
  writePicture(rock / "intro.gif");
  writeFile(rock / "02 - Roll.dat", "B\r\n");
  form.markProjectChanged();
  {
    // Only renames onto ldat.qd fail, with ENOSPC, and only inside this block, which the box
    // reports as "Disk full".
    const testing_support::RefusedRename refused(project / "ldat.qd", ENOSPC);
    fakes.dialogs->expectMsgBox("Disk full", platform::vbOK).withStyle(platform::vbOKOnly);
    ASSERT_TRUE(user.clickOn(form.Command27));
  }
  EXPECT_TRUE(fakes.dialogs->allShown());
  EXPECT_EQ(fileBytes(this->covers()), covers);
  EXPECT_EQ(fileBytes(project / "ldat.qd"), lyrics);
  EXPECT_EQ(everything(), entries);
  EXPECT_FALSE(form.cmdPreview.Enabled());
  EXPECT_TRUE(form.Command27.Enabled());
  EXPECT_FALSE(form.messageWindow().Visible());
  EXPECT_TRUE(form.acceptsUserInput());

  // Once the database can take its name, the compile goes through.
  ASSERT_TRUE(user.clickOn(form.Command27));
  // Without the refusal the same input compiles: the gif is packed as "01.gif" and both songs get
  // lyrics records.
  ASSERT_EQ(packedMembers(this->covers()).size(), 1u);
  EXPECT_EQ(packedMembers(this->covers())[0].name, "01.gif");
  EXPECT_EQ(store::decodeLyricsDatabase(fileBytes(project / "ldat.qd")).size(), 2u);
  EXPECT_EQ(everything(), entries);
  EXPECT_TRUE(form.cmdPreview.Enabled());
}

// ---- Run ---------------------------------------------------------------------

class RunButton : public CompileButton {
 protected:
  // Run is enabled directly rather than by compiling. The launcher is named after the project, and
  // the player is QD.exe.
  void SetUp() override {
    CompileButton::SetUp();
    writeFile(project / "Alpha.exe", "launcher");
    writeFile(project / "QD.exe", "player");
    form.cmdPreview.setEnabled(true);
  }
  // The marker lives in the fakes' folder, outside the project.
  fs::path marker() const { return fakes.folder.path() / "qdd.qd"; }
  const std::vector<platform::ProcessStart>& started() { return fakes.launcher->started(); }
};

TEST_F(RunButton, FirstRunWritesTheMarkerAndStartsOnlyTheLauncher) {
  ASSERT_TRUE(form.cmdPreview.click());
  // With no marker yet, the run writes it as F and CRLF, and only the launcher starts, minimized,
  // in the project folder.
  EXPECT_EQ(fileText(marker()), "F\r\n");
  ASSERT_EQ(started().size(), 1u);
  EXPECT_EQ(started()[0].program.toStdString(), (project / "Alpha.exe").string());
  EXPECT_TRUE(started()[0].arguments.isEmpty());
  EXPECT_EQ(started()[0].style, platform::WindowStyle::Minimized);
  EXPECT_EQ(started()[0].workingDirectory.toStdString(), project.string());

  // Every later run starts the player, found whatever the case of its name.
  ASSERT_TRUE(form.cmdPreview.click());
  ASSERT_EQ(started().size(), 2u);
  EXPECT_EQ(started()[1].program.toStdString(), (project / "QD.exe").string());
  EXPECT_TRUE(started()[1].arguments.isEmpty());
  // With the marker present, the player starts instead, maximized.
  EXPECT_EQ(started()[1].style, platform::WindowStyle::Maximized);
  EXPECT_EQ(started()[1].workingDirectory.toStdString(), project.string());
}

TEST_F(RunButton, ALauncherThatDoesNotStartLeavesNoMarker) {
  struct Case {
    const char* what;
    bool removeLauncher;
    const char* reason;
  };
  // "missing" deletes the launcher, while "refused" keeps it but makes the fake launcher fail.
  // Each path gives its own reason in the message.
  for (const Case& c : {Case{"missing", true, "File not found"}, Case{"refused", false, "the program did not start"}}) {
    SCOPED_TRACE(c.what);
    if (c.removeLauncher) fs::remove(project / "Alpha.exe");
    fakes.launcher->setFailing(!c.removeLauncher);
    // Brings back the launcher the first case deleted, so only the failing start stops it.
    if (!c.removeLauncher) writeFile(project / "Alpha.exe", "launcher");
    fakes.dialogs->expectMsgBox(QString::fromStdString("Could not start " + (project / "Alpha.exe").string() + ": " +
                                                       c.reason + "."),
                                platform::vbOK);
    ASSERT_TRUE(form.cmdPreview.click());
    // A launcher that did not start writes no marker, so the next run tries the launcher again.
    EXPECT_FALSE(fs::exists(marker()));
  }
}

TEST_F(RunButton, AMissingPlayerIsReported) {
  writeFile(marker(), "F\r\n");
  fs::remove(project / "QD.exe");
  // With the player gone, the expected message spells its path with qd.exe in lower case.
  fakes.dialogs->expectMsgBox(QString::fromStdString("Could not start " + (project / "qd.exe").string() +
                                                     ": File not found."),
                              platform::vbOK);
  ASSERT_TRUE(form.cmdPreview.click());
  // Nothing is started: the missing player is reported before any start.
  EXPECT_TRUE(started().empty());
}

// ---- Browse, help and the developer buttons -------------------------------------

TEST_F(CompileButton, BrowseOpensTheProjectFolderOnTheDesktop) {
  ASSERT_TRUE(form.Command5.click());
  ASSERT_EQ(fakes.launcher->started().size(), 1u);
  const platform::ProcessStart& start = fakes.launcher->started()[0];
  // Browse hands the project folder to xdg-open, in a normal window.
  EXPECT_EQ(start.program, "xdg-open");
  EXPECT_EQ(start.arguments, QStringList{QString::fromStdString(project.string())});
  EXPECT_EQ(start.style, platform::WindowStyle::Normal);

  // With no project folder named, Browse starts nothing.
  form.sDirectory.clear();
  ASSERT_TRUE(form.Command5.click());
  EXPECT_EQ(fakes.launcher->started().size(), 1u);
}

TEST_F(CompileButton, BrowseSaysWhenNoProgramCouldShowTheFolder) {
  const QString noProgram =
      QStringLiteral("No program could show the folder ") + QString::fromStdString(project.string()) + ".";
  struct Case {
    const char* what;
    bool starts;                   // xdg-open is there
    std::optional<bool> succeeds;  // how it ends, once it has run
    bool said;
  };
  const Case cases[] = {
      {"no xdg-open", false, std::nullopt, true},
      {"xdg-open fails: no program for folders", true, false, true},
      {"a program shows it", true, true, false},
  };
  controls::WindowInput user(form);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakes.launcher->clear();
    // When `starts` is false the fake launcher refuses, so the box comes at once. Otherwise
    // xdg-open starts, and its outcome arrives later through `ended`.
    fakes.launcher->setFailing(!c.starts);
    const std::size_t boxes = fakes.dialogs->shown().size();
    if (c.said) fakes.dialogs->expectMsgBox(noProgram, platform::vbOK).withStyle(platform::vbOKOnly);
    ASSERT_TRUE(user.clickOn(form.Command5));
    ASSERT_EQ(fakes.launcher->started().size(), 1u);
    const platform::ProcessStart& start = fakes.launcher->started()[0];
    EXPECT_EQ(start.program, "xdg-open");
    // Only started cases have an outcome. The test calls the callback by hand, and only a false
    // outcome brings the box.
    if (c.succeeds) {
      EXPECT_EQ(fakes.dialogs->shown().size(), boxes);  // nothing is said while it runs
      ASSERT_TRUE(start.ended);
      start.ended(*c.succeeds);
    }
    EXPECT_TRUE(fakes.dialogs->allShown());
    EXPECT_EQ(fakes.dialogs->shown().size(), boxes + (c.said ? 1 : 0));
  }
}

TEST_F(CompileButton, InHelpModeEachButtonOnlyExplainsItself) {
  writePicture(addAlbum("01 - Rock") / "intro.jpg");
  form.cmdPreview.setEnabled(true);
  // infoTeller puts the form in help mode, where a click shows that control's help text instead of
  // running its command.
  form.infoTeller = true;
  const std::vector<HelpText> helps = {
      {&form.Command27, "Inorder to burn or simply run a project, you must compile it first."},
      {&form.cmdPreview, "Preview the project (Only if there are atleast one album present)."},
      {&form.Command5, "Opens the project library and view its files. These are the files you should burn on CD."}};
  ASSERT_NO_FATAL_FAILURE(clickEachForHelp(fakes.modals, helps));
  // No command ran: there are no compile files and no marker, nothing started, and the compile
  // button remains enabled.
  EXPECT_FALSE(fs::exists(covers()));
  EXPECT_FALSE(fs::exists(project / "ldat.qd"));
  EXPECT_FALSE(fs::exists(fakes.folder.path() / "qdd.qd"));
  EXPECT_TRUE(fakes.launcher->started().empty());
  EXPECT_TRUE(form.Command27.Enabled());
}

TEST_F(CompileButton, TheDeveloperButtonsUnpackTheCoversAndShowTheLyrics) {
  writePicture(addAlbum("01 - Rock") / "intro.jpg");
  writePicture(addAlbum("02 - Pop") / "intro.gif");
  writeFile(mirror / "01 - Rock" / "01 - Stone.dat", "A");
  ASSERT_TRUE(form.Command27.click());
  // The compile's copies in the mirror are removed, so only the unpacking can bring them back.
  fs::remove(mirror / "01.jpg");
  fs::remove(mirror / "02.gif");

  // Slot 5 is set to show that unpacking fills only the slots it has members for.
  form.coverNames.assign(30, QString());
  form.coverNames[5] = "kept";
  form.Command23.Click();
  EXPECT_EQ(form.coverNames[0], "01.jpg");
  EXPECT_EQ(form.coverNames[1], "02.gif");  // in file order, not by album
  EXPECT_EQ(form.coverNames[5], "kept");
  EXPECT_EQ(fileBytes(mirror / "01.jpg"), fileBytes(mirror / "01 - Rock" / "intro.jpg"));

  // Command26 shows each lyrics record as two boxes, key then text. "A" comes back with the CRLF
  // the compile appended.
  fakes.dialogs->expectMsgBox("[ALBUM01SONG01]", platform::vbOK);
  fakes.dialogs->expectMsgBox("A\r\n", platform::vbOK);
  form.Command26.Click();
  // After use, both developer buttons are hidden.
  EXPECT_FALSE(form.Command26.Visible());
  EXPECT_FALSE(form.Command23.Visible());
}

}  // namespace
}  // namespace authoring_test
