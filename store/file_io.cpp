#include "file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <random>

#include "ansi_text.h"
#include "store_error.h"

namespace store {
namespace {

mode_t defaultFileMode() {
  static mode_t mode = [] {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

[[noreturn]] void throwErrno(int error) { throw StoreError(describeErrno(error)); }

// The temporary files of AtomicFileWriter: "." + the final name + "." and
// the six letters or digits mkstemp() chose.
const char kTemporarySuffix[] = ".XXXXXX";

bool isTemporaryNameOf(const std::string& entry, const std::string& fileName) {
  const std::string prefix = "." + fileName + ".";
  if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) return false;
  return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

// After a rename the folder holds the new name only in memory until it is
// synced. The file is in place by then: a folder that cannot be opened or
// synced changes nothing of that, so it is not reported as a failed write.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  while (::fsync(fd) != 0 && errno == EINTR) {
  }
  ::close(fd);
}

}  // namespace

int writeAll(int fd, std::span<const std::uint8_t> bytes, std::size_t& done, WriteCall call) {
  done = 0;
  while (done < bytes.size()) {
    const ssize_t n = call(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

Bytes readWholeFile(const fs::path& path) {
  // Not blocking on open: a pipe under a collection file's name must not
  // hang the program; it is refused below like every other non-file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throwErrno(errno);
  // Closed however the read ends: one that runs out of memory leaves no
  // descriptor open.
  const Fd closer(fd);
  struct stat st{};
  if (::fstat(fd, &st) != 0) throwErrno(errno);
  // Folders, devices (an endless /dev/zero) and pipes are no collection files.
  if (!S_ISREG(st.st_mode)) throw StoreError("Path/File access error");
  // Read straight into the result; a file that grows meanwhile is read to its end.
  Bytes bytes(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0) + 1);
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) bytes.resize(bytes.size() * 2);
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throwErrno(errno);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

AtomicFileWriter::AtomicFileWriter(const fs::path& path) : path_(path) {
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  tempPath_ = (folder / ("." + path.filename().string() + kTemporarySuffix)).string();
  fd_ = ::mkstemp(tempPath_.data());
  // The folder itself is missing: the path, not the file, is not found.
  if (fd_ < 0) throwErrno(errno == ENOENT ? ENOTDIR : errno);
  if (::fchmod(fd_, defaultFileMode()) != 0) fail(errno);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(tempPath_.c_str());
  }
}

void AtomicFileWriter::fail(int error) {
  ::close(fd_);
  ::unlink(tempPath_.c_str());
  fd_ = -1;
  throwErrno(error);
}

void AtomicFileWriter::write(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 65536) {
    flushBuffer();
    std::size_t done = 0;
    if (const int error = writeAll(fd_, bytes, done)) fail(error);
    return;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  if (buffer_.size() >= 65536) flushBuffer();
}

void AtomicFileWriter::flushBuffer() {
  std::size_t done = 0;
  if (const int error = writeAll(fd_, buffer_, done)) fail(error);
  buffer_.clear();
}

void AtomicFileWriter::appendFile(const fs::path& source,
                                  const std::function<void(std::uint64_t size)>& beforeContents) {
  int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) throwErrno(errno);
  const Fd closer(in);
  struct stat st{};
  if (::fstat(in, &st) != 0) throwErrno(errno);
  if (!S_ISREG(st.st_mode)) throw StoreError("Path/File access error");
  const auto size = static_cast<std::uint64_t>(st.st_size);
  beforeContents(size);
  flushBuffer();
  // In-kernel copy where the file systems allow it, plain reads otherwise.
  std::uint64_t left = size;
  while (left > 0) {
    ssize_t n = ::copy_file_range(in, nullptr, fd_, nullptr, left, 0);
    if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (n == 0) break;
    left -= static_cast<std::uint64_t>(n);
  }
  std::uint8_t buf[65536];
  while (left > 0) {
    ssize_t n = ::read(in, buf, std::min<std::uint64_t>(left, sizeof buf));
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (n == 0) break;
    write(std::span<const std::uint8_t>(buf, static_cast<std::size_t>(n)));
    flushBuffer();
    left -= static_cast<std::uint64_t>(n);
  }
  // The file shrank while it was copied: the length field written before it is wrong.
  if (left > 0) fail(EIO);
}

void AtomicFileWriter::commit() {
  flushBuffer();
  if (::fdatasync(fd_) != 0) fail(errno);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(tempPath_.c_str());
    throwErrno(e);
  }
  if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
    int e = errno;
    ::unlink(tempPath_.c_str());
    throwErrno(e);
  }
  fs::path folder = path_.parent_path();
  syncFolder(folder.empty() ? fs::path(".") : folder);
}

void AtomicFileWriter::keepTimeAndModeOf(const fs::path& source) {
  struct stat st{};
  if (::stat(source.c_str(), &st) != 0) fail(errno);
  flushBuffer();
  const struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
  if (::futimens(fd_, times) != 0) fail(errno);
  if (::fchmod(fd_, st.st_mode & 0777) != 0) fail(errno);
}

void copyFileAtomically(const fs::path& from, const fs::path& to) {
  AtomicFileWriter out(to);
  out.appendFile(from, [](std::uint64_t) {});
  out.keepTimeAndModeOf(from);
  out.commit();
}

namespace {

// Both name the same file: `fd`, held open, keeps its file's inode number
// from going to another file, so that device and inode prove it.
bool namesFileOf(const fs::path& path, int fd) {
  struct stat named{}, held{};
  return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &held) == 0 && named.st_dev == held.st_dev &&
         named.st_ino == held.st_ino;
}

// A name beside `path` that the temporary files of AtomicFileWriter could
// have: "." + the name + "." + six letters or digits.
fs::path temporaryNameBeside(const fs::path& path) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string name = "." + path.filename().string() + ".";
  for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
  return path.parent_path() / name;
}

// The errors of a file system that gives a file no second name (FAT).
bool noSecondLinks(int error) { return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK; }

// What a path held before it is replaced, kept under a temporary name beside
// it: a second link to it, or, where the file system has no second links, a
// copy. Gone with this object unless it was put back.
class SetAside {
 public:
  explicit SetAside(const fs::path& path) : path_(path) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return;
      throwErrno(errno);
    }
    // A folder is never replaced by a file: that rename fails, and changes nothing.
    if (S_ISDIR(st.st_mode)) return;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const fs::path name = temporaryNameBeside(path);
      // link() takes no existing name and follows no link.
      if (::link(path.c_str(), name.c_str()) == 0) {
        held_ = ::open(name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (held_ < 0) {
          const int error = errno;
          ::unlink(name.c_str());
          throwErrno(error);
        }
        link_ = name;
        return;
      }
      if (errno == EEXIST) continue;
      if (!noSecondLinks(errno) || !S_ISREG(st.st_mode)) throwErrno(errno);
      copy_.emplace(path);
      copy_->appendFile(path, [](std::uint64_t) {});
      copy_->keepTimeAndModeOf(path);
      return;
    }
    throwErrno(EEXIST);
  }
  ~SetAside() {
    if (held_ < 0) return;
    if (link_ && namesFileOf(*link_, held_)) ::unlink(link_->c_str());
    ::close(held_);
  }
  SetAside(const SetAside&) = delete;
  SetAside& operator=(const SetAside&) = delete;

  // Gives the path back what it held, in place of the file `replacement`
  // holds open; a file another program put there meanwhile stays.
  void putBack(int replacement) {
    if (!namesFileOf(path_, replacement)) return;
    if (link_) {
      if (namesFileOf(*link_, held_) && ::rename(link_->c_str(), path_.c_str()) == 0) link_.reset();
    } else if (copy_) {
      try {
        copy_->commit();
      } catch (const StoreError&) {
        // The new file stays: the error that brought the change back is the one told.
      }
      copy_.reset();
      return;
    } else {
      ::unlink(path_.c_str());
    }
    const fs::path folder = path_.parent_path();
    syncFolder(folder.empty() ? fs::path(".") : folder);
  }

 private:
  fs::path path_;
  std::optional<fs::path> link_;
  int held_ = -1;  // the linked file, for its identity
  std::optional<AtomicFileWriter> copy_;
};

}  // namespace

void commitTogether(AtomicFileWriter& first, AtomicFileWriter& second) {
  SetAside previous(first.path_);
  // The new file, held open so that it can be told from any other.
  const int made = ::dup(first.fd_);
  if (made < 0) throwErrno(errno);
  const Fd closer(made);
  first.commit();
  try {
    second.commit();
  } catch (const StoreError&) {
    previous.putBack(made);
    throw;
  }
}

void writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
  AtomicFileWriter out(path);
  out.write(bytes);
  out.commit();
}

void writeFileAtomically(const fs::path& path, std::string_view bytes) {
  writeFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void writeScratchFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) throwErrno(errno == ELOOP ? EACCES : errno);
  // The file is ours from here on: a part of a member is of no use to anyone.
  const auto fail = [&path](int error) {
    ::unlink(path.c_str());
    throwErrno(error);
  };
  std::size_t done = 0;
  if (const int error = writeAll(fd, bytes, done)) {
    ::close(fd);
    fail(error);
  }
  if (::close(fd) != 0) fail(errno);
}

FileLock::FileLock(const fs::path& path) {
  // Not through a link: the lock is on a file of the folder itself.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
    fd_ = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0) throwErrno(errno == ELOOP ? EACCES : errno);
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    int e = errno;
    ::close(fd_);
    throwErrno(e);
  }
}

// Closing the file lets the lock go.
FileLock::~FileLock() { ::close(fd_); }

void removeAbandonedTemporaryFiles(const fs::path& path) {
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const std::string fileName = path.filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    if (isTemporaryNameOf(it->path().filename().string(), fileName) &&
        it->symlink_status(typeEc).type() == fs::file_type::regular)
      ::unlink(it->path().c_str());
  }
}

std::vector<std::string> splitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0, i = 0;
  while (i < bytes.size()) {
    char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(bytes.substr(start, i - start));
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

std::vector<std::string> readTextLines(const fs::path& path) {
  Bytes bytes = readWholeFile(path);
  std::vector<std::string> lines =
      splitLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  for (auto& line : lines) line = runtime::fromAnsi(line);
  return lines;
}

std::string toAnsiOrThrow(std::string_view utf8, std::string_view what) {
  if (auto ansi = runtime::toAnsi(utf8)) return *std::move(ansi);
  std::string bad = runtime::firstUnrepresentable(utf8);
  throw StoreError("The " + std::string(what) + " cannot be stored: the character \"" + bad +
                   "\" is not part of the Windows-1252 code page.");
}

void writeTextLines(const fs::path& path, const std::vector<std::string>& lines,
                    std::string_view what) {
  std::string out;
  for (const auto& line : lines) {
    out += toAnsiOrThrow(line, what);
    out += "\r\n";
  }
  writeFileAtomically(path, out);
}

}  // namespace store
