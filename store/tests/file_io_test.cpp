/*
 * These tests drive the store's file layer: splitting lines, Windows-1252 text files, atomic
 * writes and copies, scratch files, whole-file reads, file locks, error texts, the writeAll loop,
 * and replacing two files as one. Some tests change how system calls behave. scriptedWrite feeds
 * writeAll a script of answers, and the fsync() defined here records which folders were synced.
 * The rename() and link() in refused_calls.cpp fail while a RefusedRename or RefusedLinks lives.
 * The globals writeAnswers, bytesWritten and foldersSynced are set by a test before its calls and
 * reset afterwards.
 */
#include "file_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <new>
#include <optional>

#include "address_space_bound.h"
#include "refused_calls.h"
#include "store_error.h"
#include "temp_folder.h"

using namespace store;
using testing_support::readBytes;
using testing_support::toBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

// A CRLF, a lone LF and a lone CR each end one line, and a final line end adds no empty line. So
// "" gives no lines and "\r\n\r\n" gives two empty ones, while "\n\r" is two ends, which gives the
// empty middle line of "A\n\rB".
TEST(FileIo, SplitsLinesAtEveryLineEnd) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}},
      {"A", {"A"}},
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\nB", {"A", "B"}},
      {"A\rB\r", {"A", "B"}},
      {"\r\n\r\n", {"", ""}},
      {"A\n\rB", {"A", "", "B"}},
  };
  for (const auto& [bytes, lines] : cases) EXPECT_EQ(splitLines(bytes), lines) << testing::PrintToString(bytes);
}

TEST(FileIo, TextLinesAreWindows1252WithCrLf) {
  TempFolder dir;
  // The third argument names the content; it must appear in the error when a line cannot be
  // written.
  writeTextLines(dir / "t.txt", {"Grüße", "", "€5"}, "lyrics");
  EXPECT_EQ(readBytes(dir / "t.txt"), "Gr\xFC\xDF" "e\r\n\r\n\x80" "5\r\n");
  EXPECT_EQ(readTextLines(dir / "t.txt"), (std::vector<std::string>{"Grüße", "", "€5"}));

  // A line that has no Windows-1252 form must throw before the old file is touched, so the bytes
  // read afterwards are still the first write's.
  try {
    writeTextLines(dir / "t.txt", {"fine", "日本"}, "lyrics");
    FAIL();
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("lyrics"), std::string::npos);
  }
  EXPECT_EQ(readBytes(dir / "t.txt"), "Gr\xFC\xDF" "e\r\n\r\n\x80" "5\r\n") << "old file kept";
}

// Two writes to one name must leave a single entry in the folder, so no temporary survives either
// write. The mode must be what a plain create with 0666 gives under the current umask.
TEST(FileIo, AtomicWritesLeaveNoTemporaryFilesAndNormalPermissions) {
  TempFolder dir;
  writeFileAtomically(dir / "a", std::string_view("one"));
  writeFileAtomically(dir / "a", std::string_view("two"));
  EXPECT_EQ(readBytes(dir / "a"), "two");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  struct stat st{};
  ASSERT_EQ(::stat((dir / "a").c_str(), &st), 0);
  // The umask can only be read by setting it, so it is set to 0 and put back at once.
  mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

// A symlink at the target must make writeScratchFile throw rather than write through it, so
// "outside" keeps its bytes. A plain existing file is replaced whole, and the shorter new content
// leaves none of the old tail.
TEST(FileIo, ScratchFilesNeverWriteThroughALink) {
  TempFolder dir;
  writeBytes(dir / "outside", "keep");
  std::filesystem::create_symlink(dir / "outside", dir / "member.jpg");
  const std::string bytes = "evil";
  EXPECT_THROW(writeScratchFile(dir / "member.jpg", {reinterpret_cast<const std::uint8_t*>(bytes.data()), 4}),
               StoreError);
  EXPECT_EQ(readBytes(dir / "outside"), "keep");
  writeBytes(dir / "plain", "a longer old text");
  writeScratchFile(dir / "plain", {reinterpret_cast<const std::uint8_t*>(bytes.data()), 4});
  EXPECT_EQ(readBytes(dir / "plain"), "evil");
}

// A disc too full for a member leaves no part of it behind.
TEST(FileIo, AScratchFileThatCannotBeWrittenWhollyIsRemoved) {
  TempFolder dir;
  struct rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of ending the
  // process.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered, so the old limits can be restored. 5000 bytes against a
  // 1000-byte limit makes the write stop partway.
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::vector<std::uint8_t> bytes(5000, 7);
  EXPECT_THROW(writeScratchFile(dir / "member.jpg", bytes), StoreError);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(std::filesystem::exists(dir / "member.jpg"));
}

TEST(FileIo, CopiesKeepTheLastWriteTimeAndPermissions) {
  TempFolder dir;
  writeBytes(dir / "source", "support file");
  // The source is dated 400 days back, so a copy that took a fresh time would show at once.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  std::filesystem::last_write_time(dir / "source", old);
  writeBytes(dir / "target", "an older, longer installed file");
  copyFileAtomically(dir / "source", dir / "target");
  EXPECT_EQ(readBytes(dir / "target"), "support file");
  EXPECT_EQ(std::filesystem::last_write_time(dir / "target"), old);
  std::filesystem::permissions(dir / "source", std::filesystem::perms::owner_all | std::filesystem::perms::group_read);
  copyFileAtomically(dir / "source", dir / "runnable");
  EXPECT_EQ(std::filesystem::status(dir / "runnable").permissions(),
            std::filesystem::perms::owner_all | std::filesystem::perms::group_read);
  std::filesystem::remove(dir / "runnable");
  // A missing source must throw and leave the target as the last copy made it. The count of 2
  // (source and target) shows that no temporary stayed behind.
  EXPECT_THROW(copyFileAtomically(dir / "missing", dir / "target"), StoreError);
  EXPECT_EQ(readBytes(dir / "target"), "support file");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// A file too big to hold fails its read for want of memory, and leaves no
// descriptor open behind it.
TEST(FileIo, AReadThatRunsOutOfMemoryLeavesNoFileOpen) {
  if (!testing_support::kAllocationsCanFail) GTEST_SKIP() << "allocations end the process in this build";
  TempFolder dir;
  // The sparse file claims 1 << 40 bytes while taking almost no disk, so under the address-space
  // bound no buffer for it can be allocated.
  testing_support::writeSparseFile(dir / "huge", std::uintmax_t(1) << 40);
  // Both counts include the iterator's own descriptor alike, so they compare.
  const auto openFiles = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
  };
  const auto before = openFiles();
  bool outOfMemory = false;
  {
    // The bound lives only in this block, so the later count and expectations run with normal
    // memory.
    const testing_support::AddressSpaceBound bound;
    ASSERT_TRUE(bound.held());
    try {
      readWholeFile(dir / "huge");
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
    }
  }
  EXPECT_TRUE(outOfMemory);
  EXPECT_EQ(openFiles(), before);
}

// A FIFO can block an open or a read until a writer comes, and /dev/zero never ends. Both, one
// reached by a symlink, must fail with StoreError, and the failed copy must leave no "copy"
// behind.
TEST(FileIo, DevicesAndPipesAreRefusedWithoutWaiting) {
  TempFolder dir;
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero");
  for (const char* name : {"pipe", "zero"}) {
    EXPECT_THROW(readWholeFile(dir / name), StoreError) << name;
    EXPECT_THROW(copyFileAtomically(dir / name, dir / "copy"), StoreError) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "copy"));
}

TEST(FileIo, AFileLockKeepsEveryOtherHolderOutUntilItGoes) {
  TempFolder dir;
  // Another open file stands for another process: flock tells them apart alike.
  const auto othersMayLock = [&] {
    // There is no O_CREAT, so a missing lock file counts as not lockable.
    const int fd = ::open((dir / "list.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    // LOCK_NB makes a held lock fail at once instead of blocking the test.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return locked;
  };
  {
    const FileLock lock(dir / "list.lock");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "list.lock"));
    EXPECT_FALSE(othersMayLock());
  }
  EXPECT_TRUE(othersMayLock());
  // The file stays, so that the next holder locks the same one.
  EXPECT_TRUE(std::filesystem::exists(dir / "list.lock"));
  // With the parent folder missing, the lock file cannot be made, and the constructor must throw.
  EXPECT_THROW(FileLock(dir / "no" / "list.lock"), StoreError);
}

TEST(FileIo, ErrorsCarryTheFamiliarDescriptions) {
  TempFolder dir;
  // A throw becomes its text and a normal return becomes "no error", so each expectation shows
  // which happened.
  auto message = [](auto&& f) {
    try {
      f();
    } catch (const StoreError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { readWholeFile(dir / "missing"); }), "File not found");
  // Reading a folder is an access error, not a missing file.
  EXPECT_EQ(message([&] { readWholeFile(dir.path()); }), "Path/File access error");
  EXPECT_EQ(message([&] { writeFileAtomically(dir / "no" / "x", std::string_view("x")); }), "Path not found");
  writeBytes(dir / "file", "x");
  // A path that goes through a regular file is reported like a missing folder.
  EXPECT_EQ(message([&] { writeFileAtomically(dir / "file" / "x", std::string_view("x")); }), "Path not found");
}

// ---- Writing a whole buffer

namespace {

// What the stand-in for write() answers, call by call: the count of bytes
// it takes (at most those it is asked to write) or, below 0, an error number.
std::vector<ssize_t> writeAnswers;
std::string bytesWritten;

// Each call takes the next answer off the front. A negative answer sets errno to its negation and
// returns -1; otherwise at most count bytes are recorded and reported. Running out of answers
// fails the test and returns EIO, so writeAll cannot loop without end.
ssize_t scriptedWrite(int, const void* bytes, std::size_t count) {
  if (writeAnswers.empty()) {
    ADD_FAILURE() << "write() called after its last answer";
    errno = EIO;
    return -1;
  }
  const ssize_t answer = writeAnswers.front();
  writeAnswers.erase(writeAnswers.begin());
  if (answer < 0) {
    errno = static_cast<int>(-answer);
    return -1;
  }
  const std::size_t taken = std::min(static_cast<std::size_t>(answer), count);
  bytesWritten.append(static_cast<const char*>(bytes), taken);
  return static_cast<ssize_t>(taken);
}

}  // namespace

TEST(FileIo, AWholeBufferGoesOutThroughInterruptionsAndPartsAndAWriteOfNothingIsAFullDisk) {
  const std::string text = "0123456789";
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  struct Case {
    const char* what;
    std::vector<ssize_t> answers;
    int error;
    std::size_t done;
  };
  // EINTR answers are retried and take no bytes. In {4, 0}, four bytes go out and the write of
  // nothing then ends the loop as ENOSPC with done at 4. An error after a part keeps its own
  // number and the count so far.
  const Case cases[] = {
      {"in one call", {10}, 0, 10},
      {"interrupted before and between", {-EINTR, 4, -EINTR, -EINTR, 6}, 0, 10},
      {"a few bytes a call", {3, 3, 3, 3}, 0, 10},
      {"nothing written after a part", {4, 0}, ENOSPC, 4},
      {"nothing written at all", {0}, ENOSPC, 0},
      {"an error after a part", {7, -EIO}, EIO, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeAnswers = c.answers;
    bytesWritten.clear();
    // done starts at 99, so a path that never sets it shows up.
    std::size_t done = 99;
    EXPECT_EQ(writeAll(-1, bytes, done, scriptedWrite), c.error);
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(bytesWritten, text.substr(0, c.done));
    // An empty script shows every expected call was made; any extra call is caught by
    // scriptedWrite.
    EXPECT_TRUE(writeAnswers.empty()) << "calls left unmade";
  }
  writeAnswers.clear();
  std::size_t done = 99;
  // The script is empty, so any call at all would add a failure.
  EXPECT_EQ(writeAll(-1, {}, done, scriptedWrite), 0) << "nothing to write makes no call";
  EXPECT_EQ(done, 0u);

  // The system's own full disk.
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  // Every write to /dev/full fails with ENOSPC, so nothing is counted.
  EXPECT_EQ(writeAll(full, bytes, done), ENOSPC);
  EXPECT_EQ(done, 0u);
  ::close(full);
}

// ---- Durability of a replace

namespace {

// The folders fsync() was called on while a test watches, each with what
// its file "watched" held at that moment.
std::vector<std::pair<std::string, std::string>>* foldersSynced = nullptr;

}  // namespace

// Stands in for the C library's fsync() in this test program: every call is
// passed on, and a test can see which folders were synced and when.
extern "C" int fsync(int fd) {
  // Only folders are recorded. The /proc/self/fd link gives the folder's path, and "watched" is
  // read at that moment to show whether the rename had already taken place. The call goes on
  // through syscall() so this function is not entered again.
  struct stat st{};
  if (foldersSynced && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    char path[4096];
    // readlink does not end the text with a null, so only the n bytes it reports are used.
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
    if (n > 0) {
      const std::string folder(path, static_cast<std::size_t>(n));
      foldersSynced->emplace_back(folder, readBytes(std::filesystem::path(folder) / "watched"));
    }
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

// A rename reaches the disk only with its folder: the folder is synced once
// the new file has its name.
TEST(FileIo, AnAtomicReplaceSyncsItsFolderOnceTheNewFileHasItsName) {
  TempFolder dir;
  writeBytes(dir / "watched", "old");
  std::vector<std::pair<std::string, std::string>> synced;
  foldersSynced = &synced;
  // The write and the copy each must sync the folder once. Both records hold "new", so the write's
  // sync came after its rename.
  writeFileAtomically(dir / "watched", std::string_view("new"));
  copyFileAtomically(dir / "watched", dir / "copy");
  foldersSynced = nullptr;
  // The /proc links give a resolved path, so the expected folder is made canonical to match them.
  const std::string folder = std::filesystem::canonical(dir.path()).string();
  EXPECT_EQ(synced, (std::vector<std::pair<std::string, std::string>>{{folder, "new"}, {folder, "new"}}));
}

// ---- Two files replaced as one

namespace {

// Every entry of the folder with what it holds ("folder" for a folder).
std::map<std::string, std::string> contentsOf(const std::filesystem::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    contents[entry.path().filename().string()] = entry.is_directory() ? "folder" : readBytes(entry.path());
  return contents;
}

}  // namespace

// The second file that cannot take its name (a full disk, a file another
// program holds) gives the first path back what it held: both are as they
// were, and nothing set aside stays behind, on a file system with second
// links or without them.
TEST(FileIo, TwoFilesReplacedAsOneAreBothOldWhenTheSecondCannotTakeItsName) {
  // firstThere false means cvrd.qd is made anew. linksRefused makes every link() fail. secondFails
  // refuses the rename onto ldat.qd with EBUSY.
  const struct {
    const char* what;
    bool firstThere, linksRefused, secondFails;
  } cases[] = {
      {"both replaced", true, false, false},
      {"both replaced without second links", true, true, false},
      {"the first made anew", false, false, false},
      {"the second fails", true, false, true},
      {"the second fails without second links", true, true, true},
      {"the second fails, the first had been missing", false, false, true},
  };
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    std::map<std::string, std::string> before{{"ldat.qd", "old lyrics"}};
    if (c.firstThere) before["cvrd.qd"] = "old covers";
    for (const auto& [name, bytes] : before) writeBytes(dir / name, bytes);
    if (c.firstThere) {
      // An unusual mode and an old time on the first file let the check after a failure show that
      // the old file's time and mode came back with its bytes.
      std::filesystem::permissions(dir / "cvrd.qd", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_write |
                                                        std::filesystem::perms::group_read);
      std::filesystem::last_write_time(dir / "cvrd.qd", old);
    }
    {
      // The writers live in this block, so they are gone before the folder is compared. The
      // refusals are set after the writes, so only the calls that commitTogether makes meet them.
      AtomicFileWriter first(dir / "cvrd.qd"), second(dir / "ldat.qd");
      first.write(toBytes("new covers"));
      second.write(toBytes("new lyrics"));
      std::optional<testing_support::RefusedRename> refusedRename;
      if (c.secondFails) refusedRename.emplace(dir / "ldat.qd", EBUSY);
      std::optional<testing_support::RefusedLinks> refusedLinks;
      if (c.linksRefused) refusedLinks.emplace();
      if (c.secondFails)
        EXPECT_THROW(commitTogether(first, second), StoreError);
      else
        EXPECT_NO_THROW(commitTogether(first, second));
    }
    const std::map<std::string, std::string> after{{"cvrd.qd", "new covers"}, {"ldat.qd", "new lyrics"}};
    // After a failure the folder must equal before exactly: no set-aside or temporary name
    // survives, and a first file that had been missing is missing again.
    EXPECT_EQ(contentsOf(dir.path()), c.secondFails ? before : after);
    if (c.secondFails && c.firstThere) {
      EXPECT_EQ(std::filesystem::last_write_time(dir / "cvrd.qd"), old);
      EXPECT_EQ(std::filesystem::status(dir / "cvrd.qd").permissions(),
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                    std::filesystem::perms::group_read);
    }
  }

  // A folder in the second's place, as the user may leave one.
  TempFolder dir;
  writeBytes(dir / "cvrd.qd", "old covers");
  // A folder at the second's name makes its rename fail without any refusal, and the second writer
  // was given no bytes.
  std::filesystem::create_directory(dir / "ldat.qd");
  {
    AtomicFileWriter first(dir / "cvrd.qd"), second(dir / "ldat.qd");
    first.write(toBytes("new covers"));
    EXPECT_THROW(commitTogether(first, second), StoreError);
  }
  EXPECT_EQ(contentsOf(dir.path()), (std::map<std::string, std::string>{{"cvrd.qd", "old covers"}, {"ldat.qd", "folder"}}));
}
