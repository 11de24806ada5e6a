#include "project_changes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "change_record.h"
#include "file_io.h"
#include "pack_file.h"
#include "path_helpers.h"
#include "program_folder.h"
#include "project_data.h"
#include "store_error.h"
#include "system/file_services.h"

namespace project_changes {

namespace fs = std::filesystem;

namespace {

std::function<void(std::string_view)>& stepHook() {
  static std::function<void(std::string_view)> hook;
  return hook;
}

void step(std::string_view name) {
  if (stepHook()) stepHook()(name);
}

std::string listPath() { return store::setPath(program_folder::path(), store::kProjectListFileName); }

const char kJournalPrefix[] = ".unfinished change ";
const char kRecordFile[] = "record";

using change_record::FolderId;
using change_record::Record;

using store::Fd;

std::string parentOf(const std::string& path) {
  const std::string parent = fs::path(path).parent_path().string();
  return parent.empty() ? std::string("/") : parent;
}

bool isLink(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The folder `name` of the open folder `parentFd`, never through a link.
Fd openFolderAt(int parentFd, const std::string& name) {
  return Fd(::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// What the mark file of the open folder `fd` holds; nullopt when there is
// none, or no plain file of that name.
std::optional<std::string> markOf(int fd) {
  const Fd mark(::openat(fd, change_record::kMarkFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st{};
  if (!mark || ::fstat(mark.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  char bytes[64];
  const ssize_t n = ::read(mark.get(), bytes, sizeof bytes);
  if (n < 0) return std::nullopt;
  return std::string(bytes, static_cast<std::size_t>(n));
}

// Writes the change's mark into the open folder `fd`, through to the disk.
void writeMark(int fd, const std::string& token) {
  const Fd mark(
      ::openat(fd, change_record::kMarkFile, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  std::size_t done = 0;
  int error = 0;
  if (!mark)
    error = errno;
  else if (const int failed = store::writeAll(
               mark.get(), {reinterpret_cast<const std::uint8_t*>(token.data()), token.size()}, done))
    error = failed;
  else if (::fdatasync(mark.get()) != 0)
    error = errno;
  if (error) throw store::StoreError(store::describeErrno(error));
}

// A folder that a change names, looked at without following a link at its
// place (a link on the way to it is followed: a location in a linked home
// folder is still that location).
struct ChangeFolder {
  enum Is {
    kMissing,  // nothing there that is a folder
    kMarked,   // the change's: its identity, its mark
    kBare,     // the change's, with nothing in it but (a part of) its mark
    kForeign,  // any other folder, left as it is
    kUnreachable,  // its folder cannot be opened (a drive not mounted): later
  };
  std::string path;
  Fd parent;
  std::string name;
  Fd folder;
  Is is = kMissing;
};

// The folder at `path` as the change `r` knew it by `id`. Only a folder the
// change makes itself, at the name it makes it under, is known before its
// identity is recorded (`madeThere`): by holding nothing but the mark.
ChangeFolder look(const std::string& path, const FolderId& id, const Record& r, bool madeThere) {
  ChangeFolder f{path, Fd(::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
                 fs::path(path).filename().string(), Fd(), ChangeFolder::kMissing};
  if (!f.parent) {
    f.is = ChangeFolder::kUnreachable;
    return f;
  }
  f.folder = openFolderAt(f.parent.get(), f.name);
  if (!f.folder) {
    struct stat st{};
    const bool somethingThere = ::fstatat(f.parent.get(), f.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    f.is = somethingThere ? ChangeFolder::kForeign : ChangeFolder::kMissing;
    return f;
  }
  const std::optional<FolderId> now = change_record::idOf(f.folder.get());
  const bool sameId = id.known() && now && *now == id;
  const std::optional<std::string> mark = markOf(f.folder.get());
  std::vector<std::string> names;
  const bool bare = platform::namesIn(f.folder.get(), names) &&
                    (names.empty() || (names == std::vector<std::string>{change_record::kMarkFile} && mark &&
                                       r.token.starts_with(*mark)));
  // Where the file system keeps no birth time, an empty folder is the
  // change's only by its mark.
  const bool bornKnown = id.bornSeconds != 0 || id.bornNanoseconds != 0;
  if (sameId && mark == r.token)
    f.is = ChangeFolder::kMarked;
  else if (bare && ((sameId && (bornKnown || !names.empty())) || (!id.known() && madeThere)))
    f.is = ChangeFolder::kBare;
  else
    f.is = ChangeFolder::kForeign;
  return f;
}

bool isChanges(const ChangeFolder& f) { return f.is == ChangeFolder::kMarked || f.is == ChangeFolder::kBare; }

// The mark goes from a folder of the change; true unless it stays.
bool unmark(const ChangeFolder& f) {
  if (f.is == ChangeFolder::kUnreachable) return false;
  return !isChanges(f) || ::unlinkat(f.folder.get(), change_record::kMarkFile, 0) == 0 || errno == ENOENT;
}

// removeProjectFolder's rule for what the open folder `fd` holds, but for
// `keep`: its files, then each subfolder's files and the subfolder; false
// as soon as one cannot go.
bool removeProjectContentsAt(int fd, const char* keep) {
  std::vector<std::string> names;
  if (!platform::namesIn(fd, names)) return false;
  std::vector<std::string> folders;
  for (const std::string& name : names) {
    if (keep && name == keep) continue;
    struct stat st{};
    if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    // A link to a folder goes itself; what it points at is no part of the
    // project.
    if (S_ISDIR(st.st_mode))
      folders.push_back(name);
    else if (::unlinkat(fd, name.c_str(), 0) != 0)
      return false;
  }
  for (const std::string& name : folders) {
    const Fd sub = openFolderAt(fd, name);
    std::vector<std::string> inside;
    if (!sub || !platform::namesIn(sub.get(), inside)) return false;
    for (const std::string& entry : inside) {
      struct stat st{};
      if (::fstatat(sub.get(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode) &&
          ::unlinkat(sub.get(), entry.c_str(), 0) != 0)
        return false;
    }
    // A subfolder that holds folders of its own cannot go.
    if (::unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0) return false;
  }
  return true;
}

// Everything the open folder `fd` holds but `keep`; false when some stays.
bool removeContentsAt(int fd, const char* keep) {
  std::vector<std::string> names;
  if (!platform::namesIn(fd, names)) return false;
  for (const std::string& name : names)
    if (name != keep && platform::removeEntryAt(fd, name)) return false;
  return true;
}

// A folder of the change goes, its mark last, so that what a kill leaves of
// it is still known as the change's; `projectRule`: by removeProjectFolder's
// rule. True unless some of the change's folder stays; any other folder
// stays as it is.
bool remove(const ChangeFolder& f, bool projectRule = false) {
  if (!isChanges(f)) return f.is != ChangeFolder::kUnreachable;
  const char* mark = change_record::kMarkFile;
  if (f.is == ChangeFolder::kMarked &&
      !(projectRule ? removeProjectContentsAt(f.folder.get(), mark) : removeContentsAt(f.folder.get(), mark)))
    return false;
  return unmark(f) && ::unlinkat(f.parent.get(), f.name.c_str(), AT_REMOVEDIR) == 0;
}

// A folder of the change takes the name `to`, never over anything; true
// unless the change's folder stays where it is.
bool moveTo(const ChangeFolder& f, const std::string& to) {
  if (!isChanges(f)) return f.is != ChangeFolder::kUnreachable;
  return !platform::renameNoReplace(f.path, to);
}

// Never over an existing entry.
void rename(const std::string& from, const std::string& to) {
  if (auto refused = platform::renameNoReplace(from, to)) throw store::StoreError(*refused);
}

// A hidden name beside `folder` that nothing has.
std::string freeAsideName(const std::string& folder, const std::string& name, bool create) {
  for (;;) {
    std::string candidate = change_record::asideName(folder, name, create);
    struct stat st{};
    if (::lstat(candidate.c_str(), &st) != 0 && errno == ENOENT) return candidate;
  }
}

// The folder `path` itself, never a link at its place.
Fd openFolder(const std::string& path) {
  const Fd parent(::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return parent ? openFolderAt(parent.get(), fs::path(path).filename().string()) : Fd();
}

// The identity of the folder `path`, which is there.
FolderId idOfFolder(const std::string& path) {
  const Fd folder = openFolder(path);
  const std::optional<FolderId> id = folder ? change_record::idOf(folder.get()) : std::nullopt;
  if (!id) throw store::StoreError(store::describeErrno(folder ? EIO : errno));
  return *id;
}

// Makes the folder `path`, named in the record already, and marks it as the
// change's; its identity.
FolderId makeMarkedFolder(const std::string& path, const std::string& token, std::string_view madeStep) {
  if (::mkdir(path.c_str(), 0777) != 0) throw store::StoreError(store::describeErrno(errno));
  step(madeStep);
  const Fd folder = openFolder(path);
  if (!folder) throw store::StoreError(store::describeErrno(errno));
  writeMark(folder.get(), token);
  return idOfFolder(path);
}

// Marks a project's folder `path` as the delete's, while it is still the
// folder whose identity the record holds.
void markForDeletion(const std::string& path, const FolderId& id, const std::string& token) {
  const Fd folder = openFolder(path);
  if (!folder || change_record::idOf(folder.get()) != id) throw store::StoreError(store::describeErrno(ENOENT));
  writeMark(folder.get(), token);
}

// Everything a create made, wherever it is; true when nothing of it is left
// outside its record folder.
bool undoCreation(const Record& r, const std::string& mirrorAside) {
  bool gone = remove(look(r.projectAside, r.projectId, r, true));
  gone = remove(look(r.folder, r.projectId, r, false)) && gone;
  gone = remove(look(mirrorAside, r.mirrorId, r, true)) && gone;
  return remove(look(r.mirror, r.mirrorId, r, false)) && gone;
}

// A create whose list was written: its folders lose their marks.
bool finishCreation(const Record& r) {
  return unmark(look(r.folder, r.projectId, r, false)) && unmark(look(r.mirror, r.mirrorId, r, false));
}

// A delete whose list was not written: the folders go back to their places
// and lose their marks.
bool undoDeletion(const Record& r, const std::string& mirrorAside) {
  bool back = true;
  if (!r.projectAside.empty()) {
    back = moveTo(look(r.projectAside, r.projectId, r, false), r.folder);
    back = unmark(look(r.folder, r.projectId, r, false)) && back;
  }
  if (!r.mirror.empty()) {
    back = moveTo(look(mirrorAside, r.mirrorId, r, false), r.mirror) && back;
    back = unmark(look(r.mirror, r.mirrorId, r, false)) && back;
  }
  return back;
}

// A delete whose list was written: the folders put aside go. The files of
// the project folder that cannot go stay at its place, unmarked. True
// unless some of the delete's folders stay.
bool finishDeletion(const Record& r, const std::string& mirrorAside) {
  bool done = true;
  if (!r.projectAside.empty()) {
    const ChangeFolder aside = look(r.projectAside, r.projectId, r, false);
    if (!remove(aside, true)) done = moveTo(aside, r.folder);
    done = unmark(look(r.folder, r.projectId, r, false)) && done;
  }
  // A mirror that does not go whole stays with the record, for the next
  // change to remove.
  if (!r.mirror.empty()) done = remove(look(mirrorAside, r.mirrorId, r, false)) && done;
  return done;
}

// A mirror holding a folder inside one of its folders, which the delete
// cannot remove whole.
bool holdsDeeperFolders(const std::string& mirror) {
  std::error_code ec;
  for (fs::directory_iterator sub(mirror, ec), end; !ec && sub != end; sub.increment(ec)) {
    std::error_code typeEc;
    if (sub->symlink_status(typeEc).type() != fs::file_type::directory) continue;
    for (fs::directory_iterator inner(sub->path(), ec); !ec && inner != end; inner.increment(ec))
      if (inner->symlink_status(typeEc).type() == fs::file_type::directory) return true;
  }
  return false;
}

// A folder itself, not a link to one.
bool isPlainFolder(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// ---- The record of a change ---------------------------------------------------

class Journal {
 public:
  // A new record folder under Handle, locked by this object; only under the
  // list lock, so that no one takes it for a dead change's before it is.
  Journal() {
    std::string path = store::setPath(program_folder::handle(), std::string(kJournalPrefix) + "XXXXXX");
    if (!::mkdtemp(path.data())) throw store::StoreError(store::describeErrno(errno));
    folder_ = path;
    mirrorAside_ = (folder_ / change_record::kMirrorInRecordFolder).string();
    fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      if (fd_ < 0) ::rmdir(folder_.c_str());
      else remove();
      throw store::StoreError(store::describeErrno(error));
    }
  }
  ~Journal() {
    if (fd_ >= 0) ::close(fd_);
  }
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // The record folder `folder` of a change whose program is gone; nullptr
  // while its change still runs, or when it is no folder.
  static std::unique_ptr<Journal> ofDeadChange(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return nullptr;
    }
    return std::unique_ptr<Journal>(new Journal(folder, fd));
  }

  // Where the change keeps the project's mirror.
  const std::string& mirrorAside() const { return mirrorAside_; }

  // The record of this change, as last written.
  Record record;
  // Reaches the disk before this returns.
  void write() { store::writeFileAtomically(folder_ / kRecordFile, change_record::encode(record)); }

  // False when the folder holds no record: its change was killed before it
  // made or moved anything.
  bool hasRecord() const {
    struct stat st{};
    return ::fstatat(fd_, kRecordFile, &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
  }
  // The record as written; nullopt when it cannot be read whole.
  std::optional<Record> read() const {
    const Fd file(::openat(fd_, kRecordFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st{};
    if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 65536) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    if (::read(file.get(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return std::nullopt;
    return change_record::decode(bytes);
  }
  // True when every folder `r` names is one of its kind's own places, and
  // none of them is a link.
  bool trusts(const Record& r) const {
    if (!change_record::namesOnlyItsOwnPlaces(r, program_folder::handle())) return false;
    for (const std::string& path : {r.folder, r.projectAside, r.mirror, mirrorAside_})
      if (!path.empty() && isLink(path)) return false;
    return true;
  }

  // The record and the folder, when nothing else is left in it; false when
  // the folder stays.
  bool remove() {
    store::removeAbandonedTemporaryFiles(folder_ / kRecordFile);
    if (::unlinkat(fd_, kRecordFile, 0) != 0 && errno != ENOENT) return false;
    return ::rmdir(folder_.c_str()) == 0;
  }

 private:
  Journal(fs::path folder, int fd)
      : folder_(std::move(folder)), mirrorAside_((folder_ / change_record::kMirrorInRecordFolder).string()), fd_(fd) {}

  fs::path folder_;
  std::string mirrorAside_;
  int fd_ = -1;
};

namespace {

// Runs under the list lock: the changes of killed programs, finished or
// undone as the list tells. A record that cannot be read, or that names a
// folder no change of its kind makes or moves, is left as it is with all
// its folder holds, for the user: acting on it could remove or move what
// the change never made.
void finishAbandonedChanges(const Entries& listed) {
  std::error_code ec;
  for (fs::directory_iterator it(program_folder::handle(), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->path().filename().string().starts_with(kJournalPrefix)) continue;
    const std::unique_ptr<Journal> journal = Journal::ofDeadChange(it->path());
    if (!journal) continue;
    if (!journal->hasRecord()) {
      journal->remove();
      continue;
    }
    const std::optional<Record> record = journal->read();
    if (!record || !journal->trusts(*record)) continue;
    const Record& r = *record;
    const bool isListed =
        std::find(listed.begin(), listed.end(), store::ProjectListEntry{r.name, r.folder}) != listed.end();
    bool done;
    if (r.isCreate())
      done = isListed ? finishCreation(r) : undoCreation(r, journal->mirrorAside());
    else
      done = isListed ? undoDeletion(r, journal->mirrorAside()) : finishDeletion(r, journal->mirrorAside());
    // A record whose folders could not be dealt with stays for the next one.
    if (done) journal->remove();
  }
}

}  // namespace

// ---- The list under its lock ------------------------------------------------

LockedList::LockedList() : lock_(listPath()), entries_(lock_.read()) { finishAbandonedChanges(entries_); }

void LockedList::write(const Entries& entries) {
  lock_.write(entries);
  entries_ = entries;
}

// ---- Create ------------------------------------------------------------------

Creation::Creation(const std::string& name, const std::string& projectFolder, const Check& check) : check_(check) {
  LockedList list;
  if (!check_(list.entries())) {
    wanted_ = false;
    return;
  }
  std::error_code ec;
  fs::create_directories(program_folder::handle(), ec);
  if (ec) store::throwFileError(ec);
  Record planned{"create", name, projectFolder, freeAsideName(projectFolder, name, true), {},
                 program_folder::mirror(QString::fromStdString(name)), {}, change_record::newToken()};
  // A project whose record the next start could not trust is not begun.
  if (!change_record::namesOnlyItsOwnPlaces(planned, program_folder::handle()))
    throw store::StoreError(store::describeErrno(EINVAL));
  journal_ = std::make_unique<Journal>();
  Record& r = journal_->record;
  r = planned;
  try {
    // The record names both folders before either is made, so that none is
    // made unrecorded; their identities follow once they are there.
    journal_->write();
    r.projectId = makeMarkedFolder(r.projectAside, r.token, "create: project folder made");
    r.mirrorId = makeMarkedFolder(journal_->mirrorAside(), r.token, "create: mirror folder made");
    journal_->write();
    step("create: folders made");
  } catch (...) {
    if (undoCreation(r, journal_->mirrorAside())) journal_->remove();
    journal_.reset();
    throw;
  }
}

Creation::~Creation() {
  if (!journal_ || committed_) return;
  if (undoCreation(journal_->record, journal_->mirrorAside())) journal_->remove();
}

const std::string& Creation::projectFolder() const { return journal_->record.projectAside; }

const std::string& Creation::mirror() const { return journal_->mirrorAside(); }

std::optional<Entries> Creation::commit() {
  const Record& r = journal_->record;
  LockedList list;
  if (!check_(list.entries())) {
    wanted_ = false;
    if (undoCreation(r, journal_->mirrorAside())) journal_->remove();
    journal_.reset();
    return std::nullopt;
  }
  // A failure from here on leaves the folders to the destructor, which
  // finds them by what they are, at their names or not.
  rename(r.projectAside, r.folder);
  step("create: project named");
  rename(journal_->mirrorAside(), r.mirror);
  step("create: mirror named");
  Entries entries = list.entries();
  entries.push_back({r.name, r.folder});
  list.write(entries);
  committed_ = true;
  step("create: list written");
  // What a mark stays in is left to the next change, with the record.
  if (finishCreation(r)) journal_->remove();
  return entries;
}

// ---- Delete ------------------------------------------------------------------

Deletion deleteProject(const std::string& name, const std::string& folder) {
  LockedList list;
  const store::ProjectListEntry entry{name, folder};
  Entries entries = list.entries();
  const auto it = std::find(entries.begin(), entries.end(), entry);
  if (it == entries.end()) return {false, entries};
  entries.erase(it);

  const std::string mirror = program_folder::mirror(QString::fromStdString(name));
  const bool namedRight = store::isPlainFileName(name) &&
                          change_record::namesOnlyItsOwnPlaces({"delete", name, folder, {}, {}, {}, {}, {}},
                                                               program_folder::handle());
  // Only a folder of the project's name that holds a dat.qd, itself and not
  // a link to one: a damaged list must not send the delete into any other
  // folder.
  const bool hasProject =
      namedRight && isPlainFolder(folder) && store::FileExists(store::setPath(folder, store::kProjectDataFileName));
  const bool hasMirror = namedRight && isPlainFolder(mirror);
  if (hasMirror && holdsDeeperFolders(mirror))
    throw store::StoreError("The project's folder in Handle holds folders of its own and cannot be removed; "
                            "nothing was deleted.");
  if (!hasProject && !hasMirror) {
    list.write(entries);
    return {true, entries};
  }

  Journal journal;
  Record& r = journal.record;
  r.kind = "delete";
  r.name = name;
  r.folder = folder;
  r.token = change_record::newToken();
  try {
    if (hasProject) {
      r.projectAside = freeAsideName(folder, name, false);
      r.projectId = idOfFolder(folder);
    }
    if (hasMirror) {
      r.mirror = mirror;
      r.mirrorId = idOfFolder(mirror);
    }
    // The record, with the identities of both folders, reaches the disk
    // before either is marked or moved.
    journal.write();
    step("delete: record made");
    if (hasProject) {
      markForDeletion(folder, r.projectId, r.token);
      step("delete: project marked");
      rename(folder, r.projectAside);
    }
    step("delete: project put aside");
    if (hasMirror) {
      markForDeletion(mirror, r.mirrorId, r.token);
      step("delete: mirror marked");
      rename(mirror, journal.mirrorAside());
    }
    step("delete: mirror put aside");
    list.write(entries);
  } catch (...) {
    // What cannot go back stays recorded, for the next change to put back.
    if (undoDeletion(r, journal.mirrorAside())) journal.remove();
    throw;
  }
  step("delete: list written");
  const bool done = finishDeletion(r, journal.mirrorAside());
  step("delete: project removed");
  if (done) journal.remove();
  return {true, list.entries()};
}

bool removeProjectFolder(const std::string& folder) {
  const Fd opened = folder.empty() ? Fd() : openFolder(folder);
  return opened && removeProjectContentsAt(opened.get(), nullptr) && ::rmdir(folder.c_str()) == 0;
}

namespace testing {
void setStepHook(std::function<void(std::string_view step)> hook) { stepHook() = std::move(hook); }
}  // namespace testing

}  // namespace project_changes
