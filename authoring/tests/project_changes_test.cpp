// Creating and deleting projects when things go wrong: a step that fails
// (a full disk), a list whose lock cannot be taken, a program killed at any
// step of a change, a picker that is behind the list. A change is done whole
// or not at all, and nothing a failed or killed change leaves blocks a name.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "change_record.h"
#include "file_io.h"
#include "project_changes.h"
#include "project_list.h"
#include "projects_fixture.h"
#include "store_error.h"
#include "system/app_paths.h"

namespace authoring_test {
namespace {

const char kStalePick[] = "This project was changed or deleted by another program; nothing was deleted.";

// Every entry of `folder`, hidden ones too; none when it is missing.
std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every entry under `folder`, by its path below it: a file's bytes, a
// link's target, "<folder>" for a folder.
std::map<std::string, std::string> treeOf(const fs::path& folder) {
  std::map<std::string, std::string> tree;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string below = fs::relative(it->path(), folder).string();
    if (it->is_symlink())
      tree[below] = "-> " + fs::read_symlink(it->path()).string();
    else if (it->is_directory())
      tree[below] = "<folder>";
    else
      tree[below] = std::string(std::istreambuf_iterator<char>(std::ifstream(it->path(), std::ios::binary).rdbuf()), {});
  }
  return tree;
}

// `what` happens at the step `at` of every create and delete while this
// lives.
class AtStep {
 public:
  AtStep(const std::string& at, const std::function<void()>& what) {
    project_changes::testing::setStepHook([at, what](std::string_view step) {
      if (step == at) what();
    });
  }
  ~AtStep() { project_changes::testing::setStepHook({}); }
  AtStep(const AtStep&) = delete;
  AtStep& operator=(const AtStep&) = delete;
};

// The step `at` fails as on a full disk.
struct FailingStep : AtStep {
  explicit FailingStep(const std::string& at) : AtStep(at, [] { throw store::StoreError("Disk full"); }) {}
};

// Another program on the same program folder, killed at one step of a
// create or a delete: it creates <prefix>0, and with `deletes` <prefix>1
// too and deletes <prefix>0.
void runKilledProgram(const fs::path& program, const fs::path& location, const std::string& killedAt, bool deletes,
                      const QString& prefix = QStringLiteral("P"));

class ProjectChanges : public ProjectsTest {
 protected:
  // No project anywhere, then another program killed at `killedAt`.
  void noProjectsAndAProgramKilledAt(const std::string& killedAt, bool deletes) {
    for (const fs::path& folder : {location, fakes.folder.handle()}) {
      fs::remove_all(folder);
      fs::create_directory(folder);
    }
    writeBytes(listFile(), std::string("\0\0", 2));
    runKilledProgram(fakes.folder.path(), location, killedAt, deletes);
  }

  void SetUp() override {
    ProjectsTest::SetUp();
    QApplication::processEvents();  // the window comes up active
  }

  fs::path listFile() const { return fakes.folder.path() / "qdd.dat"; }

  // What the user and the disk show of the projects: the picker, the list
  // file, the location and Handle, each entry by name.
  struct Seen {
    Pairs picker, listed;
    std::vector<std::string> location, handle;
    bool operator==(const Seen&) const = default;
  };
  Seen seen() const {
    return {picker(), listedProjects(), entriesOf(location), entriesOf(fakes.folder.handle())};
  }
  friend void PrintTo(const Seen& s, std::ostream* out) {
    *out << testing::PrintToString(s.picker) << " listed " << testing::PrintToString(s.listed) << " location "
         << testing::PrintToString(s.location) << " Handle " << testing::PrintToString(s.handle);
  }

  // Alpha with an album, a song and the song's lyrics in the mirror.
  void createAlphaWithASong() {
    createWithTheMouse("Alpha");
    fs::create_directory(projectAt("Alpha") / "01 - Rock");
    writeBytes(projectAt("Alpha") / "01 - Rock" / "01 - Song.mp3", "mp3");
    fs::create_directory(mirrorOf("Alpha") / "01 - Rock");
    writeBytes(mirrorOf("Alpha") / "01 - Rock" / "01 - Song.dat", "lyrics");
  }
  void expectAlphaWhole() {
    EXPECT_EQ(bytesOf(projectAt("Alpha") / "01 - Rock" / "01 - Song.mp3"), "mp3");
    EXPECT_TRUE(fs::exists(projectAt("Alpha") / "dat.qd"));
    EXPECT_EQ(bytesOf(mirrorOf("Alpha") / "01 - Rock" / "01 - Song.dat"), "lyrics");
    expectUnmarked("Alpha");
  }
  // No mark of a change is left in the project's folders.
  void expectUnmarked(const std::string& name) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(projectAt(name) / change_record::kMarkFile)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(mirrorOf(name) / change_record::kMarkFile)));
  }
  // The one record folder under Handle.
  fs::path recordFolder() const {
    for (const std::string& name : entriesOf(fakes.folder.handle()))
      if (name.starts_with(".unfinished change ")) return fakes.folder.handle() / name;
    return {};
  }
};

// ---- Failures
// ------------------------------------------------------------------

TEST_F(ProjectChanges, ACreateThatFailsAtAnyStepLeavesNothingAndTheNameFree) {
  createWithTheMouse("Beta");
  const Seen before = seen();
  for (const char* failing : {"create: project folder made", "create: mirror folder made", "create: folders made",
                              "create: project named", "create: mirror named"}) {
    SCOPED_TRACE(failing);
    {
      const FailingStep fails(failing);
      createWithTheMouse("Alpha", "Disk full", "Error");
    }
    EXPECT_TRUE(form.sDirectory.isEmpty());
    EXPECT_EQ(seen(), before);
  }
  // With room again, the name is free.
  createWithTheMouse("Alpha");
  EXPECT_EQ(listedProjects(), (Pairs{at("Beta"), at("Alpha")}));
  EXPECT_TRUE(fs::exists(projectAt("Alpha") / "Alpha.exe"));
  expectUnmarked("Alpha");
}

// A folder of the name that someone made while the project was being built
// is never taken over, nor removed: the create is refused and leaves only
// that folder.
TEST_F(ProjectChanges, AFolderOfTheNameMadeMeanwhileStopsTheCreateAndStays) {
  {
    const AtStep meanwhile("create: folders made", [&] {
      fs::create_directory(projectAt("Alpha"));
      writeBytes(projectAt("Alpha") / "mine.txt", "kept");
    });
    createWithTheMouse("Alpha", "Project may have been already created. please choose a diferent name.", "Quendrel");
  }
  EXPECT_EQ(entriesOf(location), std::vector<std::string>{"Alpha"});
  EXPECT_EQ(entriesOf(projectAt("Alpha")), std::vector<std::string>{"mine.txt"});
  EXPECT_TRUE(entriesOf(fakes.folder.handle()).empty());
  EXPECT_TRUE(listedProjects().empty());
  EXPECT_TRUE(form.sDirectory.isEmpty());
}

TEST_F(ProjectChanges, ADeleteThatFailsAtAnyStepChangesNothing) {
  createAlphaWithASong();
  createWithTheMouse("Beta");
  const Seen before = [&] {
    chooseWithTheMouse("Alpha");
    return seen();
  }();
  for (const char* failing : {"delete: record made", "delete: project marked", "delete: project put aside",
                              "delete: mirror marked", "delete: mirror put aside"}) {
    SCOPED_TRACE(failing);
    {
      const FailingStep fails(failing);
      deleteWithTheMouse("Alpha", "Disk full");
    }
    EXPECT_EQ(seen(), before);
    expectAlphaWhole();
  }
  // Open finds it whole.
  ASSERT_TRUE(user.clickOn(form.cmdOpenExistProj));
  EXPECT_EQ(form.lblProjectName.Caption(), "Alpha");
  ASSERT_EQ(form.List1.ListCount(), 1);
}

// A lock file that no one may open (here a link, which the lock never
// follows) refuses every change before anything is made or removed.
TEST_F(ProjectChanges, AListWhoseLockCannotBeTakenRefusesTheChangeBeforeAnything) {
  createAlphaWithASong();
  createWithTheMouse("Beta");
  chooseWithTheMouse("Alpha");
  fs::remove(fakes.folder.path() / "qdd.dat.lock");
  fs::create_symlink(fakes.folder.path() / "elsewhere.lock", fakes.folder.path() / "qdd.dat.lock");
  const Seen before = seen();
  const std::string list = bytesOf(listFile());
  const char* refusal =
      "The lock file qdd.dat.lock of the project list cannot be opened: Permission denied; nothing was changed.";
  createWithTheMouse("Gamma", refusal, "Error");
  chooseWithTheMouse("Alpha");
  EXPECT_EQ(seen(), before);
  deleteWithTheMouse("Alpha", refusal);
  EXPECT_EQ(seen(), before);
  expectAlphaWhole();
  EXPECT_EQ(bytesOf(listFile()), list);
  EXPECT_FALSE(fs::exists(fakes.folder.path() / "elsewhere.lock"));
}

// ---- A full disk
// ----------------------------------------------------------------

// The program folder and the location of the projects on one small disk, as
// a home folder that fills up and is grown later.
TEST_F(ProjectChanges, OnAFullDiskCreateAndDeleteChangeNothingAndBothWorkOnceThereIsRoom) {
  const fs::path program = fakes.folder.path();
  SmallDisk disk(program, "400k");
  if (!disk.mounted()) GTEST_SKIP() << "no small disk can be mounted here";
  for (const auto& [name, bytes] : templates()) writeBytes(program / name, bytes);
  fs::create_directory(fakes.folder.handle());
  writeBytes(listFile(), std::string("\0\0", 2));
  location = program / "Home";
  fs::create_directory(location);
  form.Dir1.setPath(QString::fromStdString(location.string()));
  form.loadProjectList();
  createWithTheMouse("P1");
  createWithTheMouse("P2");
  disk.fill(program / "filler");

  chooseWithTheMouse("P1");
  const Seen before = seen();
  deleteWithTheMouse("P1", "Disk full");
  EXPECT_EQ(seen(), before);
  EXPECT_TRUE(fs::exists(projectAt("P1") / "dat.qd"));
  createWithTheMouse("P3", "Disk full", "Error");
  EXPECT_EQ(seen(), before);

  ASSERT_TRUE(disk.resize("4m"));
  createWithTheMouse("P3");
  deleteWithTheMouse("P1");
  EXPECT_EQ(listedProjects(), (Pairs{at("P2"), at("P3")}));
  EXPECT_EQ(entriesOf(location), (std::vector<std::string>{"P2", "P3"}));
  EXPECT_EQ(entriesOf(fakes.folder.handle()), (std::vector<std::string>{"P2", "P3"}));
}

// ---- Another program
// -----------------------------------------------------------

// Another program deleted Alpha and made a new Alpha elsewhere, whose mirror
// holds lyrics that exist nowhere else. This picker still shows the old one:
// its delete takes nothing of the new one.
TEST_F(ProjectChanges, DeletingWhatAStalePickerShowsTakesNothingOfAnotherProgramsProject) {
  createWithTheMouse("Alpha");
  createWithTheMouse("Beta");
  chooseWithTheMouse("Alpha");
  const fs::path elsewhere = fs::path(place.path().toStdString()) / "Other" / "Alpha";
  {
    // The other program, through the same store and folder code.
    ASSERT_TRUE(project_changes::deleteProject("Alpha", projectAt("Alpha").string()).deleted);
    fs::create_directories(elsewhere);
    writeBytes(elsewhere / "dat.qd", bytesOf(projectAt("Beta") / "dat.qd"));
    fs::create_directory(mirrorOf("Alpha"));
    writeBytes(mirrorOf("Alpha") / "01 - Song.dat", "only here");
    store::changeProjectList(listFile(), [&](std::vector<store::ProjectListEntry>& entries) {
      entries.push_back({"Alpha", elsewhere.string()});
      return true;
    });
  }
  deleteWithTheMouse("Alpha", kStalePick);
  EXPECT_EQ(bytesOf(mirrorOf("Alpha") / "01 - Song.dat"), "only here");
  EXPECT_TRUE(fs::exists(elsewhere / "dat.qd"));
  const Pairs now = {at("Beta"), {"Alpha", elsewhere.string()}};
  EXPECT_EQ(listedProjects(), now);
  EXPECT_EQ(picker(), now);
}

// ---- Killed programs
// -----------------------------------------------------------

void runKilledProgram(const fs::path& program, const fs::path& location, const std::string& killedAt, bool deletes,
                      const QString& prefix) {
  QTemporaryDir barrier;
  ASSERT_TRUE(barrier.isValid());
  store::writeFileAtomically(fs::path(barrier.path().toStdString()) / "go", std::string_view());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("QUENDREL_PROBE_KILLED_AT", QString::fromStdString(killedAt));
  QProcess probe;
  probe.setProcessEnvironment(environment);
  probe.start(PROJECTS_PROBE, {QString::fromStdString(program.string()), QString::fromStdString(location.string()),
                               barrier.path(), prefix, deletes ? "2" : "1"});
  ASSERT_TRUE(probe.waitForFinished(60000));
  ASSERT_EQ(probe.exitStatus(), QProcess::CrashExit) << probe.readAllStandardError().toStdString();
}

TEST_F(ProjectChanges, ACreateKilledAtAnyStepLeavesNothingThatBlocksItsName) {
  const struct {
    const char* killedAt;
    bool listed;  // the list was written: the project is made
  } cases[] = {
      {"create: project folder made", false},
      {"create: mirror folder made", false},
      {"create: folders made", false},
      {"create: project named", false},
      {"create: mirror named", false},
      {"create: list written", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.killedAt);
    ASSERT_NO_FATAL_FAILURE(noProjectsAndAProgramKilledAt(c.killedAt, false));
    // The next program deals with what the killed one left as it starts.
    Form5 next;
    next.Load();
    EXPECT_EQ(next.listProjects.ListCount(), c.listed ? 1 : 0);
    EXPECT_EQ(entriesOf(location), c.listed ? std::vector<std::string>{"P0"} : std::vector<std::string>{});
    EXPECT_EQ(entriesOf(fakes.folder.handle()), c.listed ? std::vector<std::string>{"P0"} : std::vector<std::string>{});
    if (c.listed) {
      EXPECT_EQ(entriesOf(location / "P0"), (std::vector<std::string>{"AUTORUN.INF", "P0.exe", "QD.exe", "dat.qd",
                                                                       "qd.001", "qd.042", "qd.090", "qd.095"}));
    }
  }
  // A window that was up all along: its create finds the done one's name
  // taken, and frees the name a killed one had put its folders under.
  createWithTheMouse("P0", "Project may have been already created. please choose a diferent name.", "Quendrel");
  ASSERT_NO_FATAL_FAILURE(runKilledProgram(fakes.folder.path(), location, "create: mirror named", false, "R"));
  ASSERT_TRUE(fs::exists(projectAt("R0")));
  createWithTheMouse("R0");
  EXPECT_EQ(listedProjects(), (Pairs{at("P0"), at("R0")}));
  EXPECT_EQ(entriesOf(location), (std::vector<std::string>{"P0", "R0"}));
  EXPECT_EQ(entriesOf(fakes.folder.handle()), (std::vector<std::string>{"P0", "R0"}));
}

TEST_F(ProjectChanges, ADeleteKilledAtAnyStepIsUndoneOrFinishedByTheNextProgram) {
  const struct {
    const char* killedAt;
    bool deleted;  // the list was written without it
  } cases[] = {
      {"delete: record made", false},
      {"delete: project marked", false},
      {"delete: project put aside", false},
      {"delete: mirror marked", false},
      {"delete: mirror put aside", false},
      {"delete: list written", true},
      {"delete: project removed", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.killedAt);
    ASSERT_NO_FATAL_FAILURE(noProjectsAndAProgramKilledAt(c.killedAt, true));
    // This window changes the list next: it finds P0 as it was, or gone.
    form.loadProjectList();
    createWithTheMouse("Q");
    const std::vector<std::string> left =
        c.deleted ? std::vector<std::string>{"P1", "Q"} : std::vector<std::string>{"P0", "P1", "Q"};
    EXPECT_EQ(entriesOf(location), left);
    EXPECT_EQ(entriesOf(fakes.folder.handle()), left);
    EXPECT_EQ(listedProjects().size(), left.size());
    if (!c.deleted) {
      EXPECT_TRUE(fs::exists(projectAt("P0") / "P0.exe"));
      expectUnmarked("P0");
      deleteWithTheMouse("P0");
      EXPECT_FALSE(fs::exists(projectAt("P0")));
    }
  }
}

// ---- Records of killed changes that cannot be trusted
// ----------------------------------------------------

// Records as a killed change leaves them, crafted in the program's own
// format, and the folders they name. The next start acts only on folders
// that a change made or put aside, at the places its kind uses.
class AbandonedRecords : public ProjectChanges {
 protected:
  static constexpr char kToken[] = "0123456789abcdef0123456789abcdef";

  void SetUp() override {
    ProjectChanges::SetUp();
    fs::create_directories(fakes.folder.handle());
  }
  fs::path elsewhere() const { return fs::path(place.path().toStdString()) / "Other"; }
  fs::path recordIn() const { return fakes.folder.handle() / ".unfinished change Test01"; }

  // A record folder whose change is gone, holding `bytes` as its record.
  void abandoned(const std::string& bytes) {
    fs::create_directories(recordIn());
    writeBytes(recordIn() / "record", bytes);
  }
  void abandoned(const change_record::Record& r) { abandoned(change_record::encode(r)); }
  // A folder with files of the user's in it and in a subfolder.
  static fs::path usersFolder(const fs::path& folder) {
    fs::create_directories(folder / "sub");
    writeBytes(folder / "a.txt", "mine");
    writeBytes(folder / "sub" / "b.txt", "mine too");
    return folder;
  }
  // `folder`'s identity as a change records it.
  static change_record::FolderId idOf(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::optional<change_record::FolderId> id = change_record::idOf(fd);
    ::close(fd);
    return id.value_or(change_record::FolderId{});
  }
  // As if the change had made or marked `folder`.
  static void marked(const fs::path& folder) { writeBytes(folder / change_record::kMarkFile, kToken); }
  change_record::Record createOf(const std::string& name, const fs::path& folder) const {
    return {"create", name, folder.string(), (folder.parent_path() / ("." + name + ".unfinished-abcdef")).string(),
            idOf(folder), mirrorOf(name).string(), {}, kToken};
  }
  change_record::Record deleteOf(const std::string& name, const fs::path& aside) const {
    return {"delete", name, projectAt(name).string(), aside.string(), idOf(aside), {}, {}, kToken};
  }

  // Everything the test's folders hold, the record folder aside.
  std::map<std::string, std::string> everything(bool withRecord = true) const {
    std::map<std::string, std::string> all;
    for (const fs::path& root : {fs::path(place.path().toStdString()), fakes.folder.path()})
      for (auto& [below, what] : treeOf(root))
        if (withRecord || !(root / below).string().starts_with(recordIn().string())) all[(root / below).string()] = what;
    return all;
  }
  // What the next program does first as it starts.
  static void nextStart() { const project_changes::LockedList dealtWith; }
  void startAfresh() {
    for (const fs::path& folder : {location, fakes.folder.handle(), elsewhere()}) {
      fs::remove_all(folder);
      fs::create_directory(folder);
    }
    writeBytes(listFile(), std::string("\0\0", 2));
  }
};

// A record that names a folder no change of its kind makes or moves, or a
// link where a folder should be, or cannot be read whole: nothing at all is
// done, the record folder stays, and so it is at every start.
TEST_F(AbandonedRecords, ARecordNamingOtherPlacesOrLinksOrUnreadableIsLeftAsItIs) {
  const std::string truncated = [&] {
    const std::string whole = change_record::encode(createOf("Docs", location / "Docs"));
    return whole.substr(0, whole.size() / 2);
  }();
  const struct {
    const char* what;
    std::function<std::string()> arrange;  // the record
  } cases[] = {
      {"a create whose folder is reached through ..",
       [&] {
         const fs::path docs = usersFolder(elsewhere() / "Docs");
         marked(docs);
         change_record::Record r = createOf("Docs", docs);
         const fs::path handle = fakes.folder.handle();
         r.folder = (handle / docs.lexically_relative(handle)).string();
         r.projectAside = (handle / elsewhere().lexically_relative(handle) / ".Docs.unfinished-abcdef").string();
         return change_record::encode(r);
       }},
      {"a create whose folder is not of the project's name",
       [&] {
         const fs::path letters = usersFolder(elsewhere() / "Letters");
         marked(letters);
         change_record::Record r = createOf("Docs", letters);
         r.folder = letters.string();
         return change_record::encode(r);
       }},
      {"a create whose mirror is not in Handle",
       [&] {
         const fs::path docs = usersFolder(elsewhere() / "Docs");
         marked(docs);
         change_record::Record r = createOf("Docs", location / "Docs");
         r.mirror = docs.string();
         r.mirrorId = idOf(docs);
         return change_record::encode(r);
       }},
      {"a finished delete whose folder put aside is no hidden name beside it",
       [&] {
         store::writeProjectList(listFile(), {{"Alpha", projectAt("Alpha").string()}});
         const fs::path foreign = usersFolder(elsewhere() / "Foreign");
         marked(foreign);
         return change_record::encode(deleteOf("Alpha", foreign));
       }},
      {"a finished delete whose folder put aside is a link to a folder of files",
       [&] {
         const fs::path target = usersFolder(elsewhere() / "Target");
         marked(target);
         const fs::path aside = location / ".Alpha.deleting-abcdef";
         fs::create_directory_symlink(target, aside);
         return change_record::encode(deleteOf("Alpha", aside));
       }},
      {"an undone delete whose mirror put aside is a link",
       [&] {
         store::writeProjectList(listFile(), {{"Alpha", projectAt("Alpha").string()}});
         const fs::path target = usersFolder(elsewhere() / "Target");
         marked(target);
         fs::create_directories(recordIn());
         fs::create_directory_symlink(target, recordIn() / "mirror");
         return change_record::encode(change_record::Record{"delete", "Alpha", projectAt("Alpha").string(), {}, {},
                                                            mirrorOf("Alpha").string(), idOf(target), kToken});
       }},
      {"a record cut short",
       [&] {
         marked(usersFolder(location / ".Docs.unfinished-abcdef"));
         return truncated;
       }},
      {"a record of the earlier format, which knows no marks",
       [&] {
         const fs::path docs = usersFolder(location / "Docs");
         const change_record::FolderId id = idOf(docs);
         const std::string fields[] = {"Quendrel project change 1", "create", "Docs", docs.string(),
                                       (location / ".Docs.unfinished-abcdef").string(),
                                       std::to_string(id.device) + ":" + std::to_string(id.inode),
                                       mirrorOf("Docs").string(), (recordIn() / "mirror").string(), ""};
         std::string bytes = fields[0];
         for (std::size_t i = 1; i < std::size(fields); ++i) bytes += std::string(1, '\0') + fields[i];
         return bytes;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    startAfresh();
    abandoned(c.arrange());
    const auto before = everything();
    nextStart();
    EXPECT_EQ(everything(), before);
    nextStart();
    EXPECT_EQ(everything(), before);
  }
}

// A record the next start may act on, whose places hold folders the change
// never made or marked, with their real identities: every one of them stays
// where it is, as it is.
TEST_F(AbandonedRecords, FoldersTheChangeDidNotMarkStayWhateverTheirIdentity) {
  const struct {
    const char* what;
    std::function<change_record::Record()> arrange;
  } cases[] = {
      {"a create whose folder is a folder of the user's elsewhere",
       [&] { return createOf("Docs", usersFolder(elsewhere() / "Docs")); }},
      {"a create whose folder is the user's, in the location",
       [&] {
         change_record::Record r = createOf("Docs", usersFolder(location / "Docs"));
         usersFolder(mirrorOf("Docs"));
         r.mirrorId = idOf(mirrorOf("Docs"));
         return r;
       }},
      {"a create whose hidden folder holds the user's files",
       [&] {
         change_record::Record r = createOf("Docs", location / "Docs");
         r.projectId = idOf(usersFolder(r.projectAside));
         return r;
       }},
      {"a listed project's undone delete whose folders are missing, foreign folders at its hidden names",
       [&] {
         store::writeProjectList(listFile(), {{"Alpha", projectAt("Alpha").string()}});
         change_record::Record r = deleteOf("Alpha", usersFolder(location / ".Alpha.deleting-abcdef"));
         r.mirror = mirrorOf("Alpha").string();
         r.mirrorId = idOf(usersFolder(recordIn() / "mirror"));
         return r;
       }},
      {"a finished delete whose hidden folder is the user's",
       [&] { return deleteOf("Alpha", usersFolder(location / ".Alpha.deleting-abcdef")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    startAfresh();
    fs::create_directories(recordIn());
    abandoned(c.arrange());
    const auto before = everything(false);
    nextStart();
    EXPECT_EQ(everything(false), before);
  }
}

// A create killed right after its folder took the project's name, before
// the list was written. The user removes that unlisted folder and makes one
// of the same name, which may well get the old inode number: it stays.
TEST_F(AbandonedRecords, AFolderMadeWhereAKilledCreatesFolderWasStays) {
  startAfresh();
  ASSERT_NO_FATAL_FAILURE(runKilledProgram(fakes.folder.path(), location, "create: project named", false));
  const fs::path p0 = projectAt("P0");
  const auto oldInode = fs::status(p0).type() == fs::file_type::directory ? idOf(p0).inode : 0;
  ASSERT_NE(oldInode, 0u);
  fs::remove_all(p0);
  // A few tries at the old inode number; the folder stays whatever it got.
  std::vector<fs::path> misses;
  for (int i = 0; i < 20; ++i) {
    fs::create_directory(p0);
    // Other programs may take the number meanwhile: the last try stays.
    if (idOf(p0).inode == oldInode || i == 19) break;
    misses.push_back(place.path().toStdString() + "/miss" + std::to_string(i));
    fs::rename(p0, misses.back());
  }
  for (const fs::path& miss : misses) fs::remove(miss);
  writeBytes(p0 / "mine.txt", "kept");
  nextStart();
  EXPECT_EQ(entriesOf(p0), std::vector<std::string>{"mine.txt"});
  EXPECT_EQ(entriesOf(location), std::vector<std::string>{"P0"});
  EXPECT_TRUE(entriesOf(fakes.folder.handle()).empty());
  EXPECT_TRUE(listedProjects().empty());
}

// A delete killed once the mirror was put aside, whose record was then cut
// short: what it holds cannot be told, so the project's folder stays hidden
// where it is, the mirror in the record folder and the entry in the list,
// for the user to put back; every start leaves them so, and other changes
// go on.
TEST_F(AbandonedRecords, ADeleteWhoseRecordIsCutShortLeavesTheProjectForTheUser) {
  startAfresh();
  ASSERT_NO_FATAL_FAILURE(runKilledProgram(fakes.folder.path(), location, "delete: mirror put aside", true));
  const fs::path record = recordFolder();
  ASSERT_FALSE(record.empty());
  ASSERT_TRUE(fs::is_directory(record / "mirror"));
  const std::string bytes = bytesOf(record / "record");
  writeBytes(record / "record", bytes.substr(0, bytes.size() - 5));
  const auto before = everything();
  nextStart();
  EXPECT_EQ(everything(), before);
  Form5 next;
  next.Load();
  EXPECT_EQ(everything(), before);
  EXPECT_EQ(next.listProjects.ListCount(), 2);  // P0 and P1
  const std::vector<std::string> location0 = entriesOf(location);
  ASSERT_EQ(location0.size(), 2u);
  EXPECT_TRUE(location0[0].starts_with(".P0.deleting-"));
  EXPECT_TRUE(fs::exists(location / location0[0] / "P0.exe"));

  form.loadProjectList();
  createWithTheMouse("Q");
  chooseWithTheMouse("P0");
  deleteWithTheMouse("P0");
  EXPECT_EQ(listedProjects(), (Pairs{at("P1"), at("Q")}));
  // Nor does it block the name.
  createWithTheMouse("P0");
  EXPECT_EQ(listedProjects(), (Pairs{at("P1"), at("Q"), at("P0")}));
  std::map<std::string, std::string> recordKept;
  for (const auto& [path, what] : before)
    if (path.starts_with(record.string() + "/")) recordKept[fs::relative(path, record).string()] = what;
  EXPECT_EQ(treeOf(record), recordKept);
  EXPECT_TRUE(fs::exists(location / location0[0] / "P0.exe"));
}

// A location reached through a linked folder, as a linked home folder: a
// killed change there is undone or finished as anywhere else.
TEST_F(AbandonedRecords, AKilledChangeInALocationReachedThroughALinkIsDealtWith) {
  const fs::path real = fs::path(place.path().toStdString()) / "Real";
  fs::create_directories(real / "Music");
  fs::create_directory_symlink(real, fs::path(place.path().toStdString()) / "Home");
  const fs::path linked = fs::path(place.path().toStdString()) / "Home" / "Music";
  for (const char* killedAt : {"create: project named", "delete: list written"}) {
    SCOPED_TRACE(killedAt);
    startAfresh();
    fs::remove_all(real / "Music");
    fs::create_directory(real / "Music");
    ASSERT_NO_FATAL_FAILURE(runKilledProgram(fakes.folder.path(), linked, killedAt, killedAt[0] == 'd'));
    nextStart();
    const bool deletes = killedAt[0] == 'd';
    EXPECT_EQ(entriesOf(real / "Music"), deletes ? std::vector<std::string>{"P1"} : std::vector<std::string>{});
    EXPECT_EQ(entriesOf(fakes.folder.handle()), deletes ? std::vector<std::string>{"P1"} : std::vector<std::string>{});
  }
}

// The folder a delete put aside is removed without following a link at
// its place or inside it.
TEST(RemoveProjectFolder, NeverFollowsALink) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path root(dir.path().toStdString());
  fs::create_directories(root / "precious");
  std::ofstream(root / "precious" / "keep.txt") << "x";
  fs::create_directory_symlink(root / "precious", root / "link");
  EXPECT_FALSE(project_changes::removeProjectFolder((root / "link").string()));
  fs::create_directories(root / "project" / "album");
  fs::create_directory_symlink(root / "precious", root / "project" / "album" / "link");
  fs::create_directory_symlink(root / "precious", root / "project" / "link");
  EXPECT_TRUE(project_changes::removeProjectFolder((root / "project").string()));
  EXPECT_FALSE(fs::exists(root / "project"));
  EXPECT_EQ(treeOf(root / "precious"), (std::map<std::string, std::string>{{"keep.txt", "x"}}));
}

}  // namespace
}  // namespace authoring_test
