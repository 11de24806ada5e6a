/*
 * Turns a record of one change to bytes and back, and checks that a record read back names only
 * the places its kind of change may touch. encode writes the magic text and then eight fields,
 * each after a NUL byte; decode accepts only bytes of exactly that shape, with a known kind and a
 * 32-digit hex token. Folder identities travel as "device:inode:seconds:nanoseconds" text, which
 * idText writes and idFromText reads. idOf gets an identity from an open folder, and newToken and
 * asideName draw random text. namesOnlyItsOwnPlaces compares paths as text only.
 */
#include "change_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <random>
#include <vector>

namespace change_record {

namespace {

const char kMagic[] = "Quendrel project change 2";
const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
const std::size_t kEndingLength = 6;
const std::size_t kTokenLength = 32;

// `count` is how many leading characters of `letters` may be drawn, so callers pass the alphabet's
// length without its final NUL.
std::string randomText(const char* letters, std::size_t count, std::size_t length) {
  static std::random_device source;
  std::string out;
  for (std::size_t i = 0; i < length; ++i) out += letters[source() % count];
  return out;
}

std::string idText(const FolderId& id) {
  // An unknown identity (inode 0) is written as empty text, which idFromText reads back as a
  // default FolderId.
  if (!id.known()) return {};
  return std::to_string(id.device) + ":" + std::to_string(id.inode) + ":" + std::to_string(id.bornSeconds) + ":" +
         std::to_string(id.bornNanoseconds);
}

// Nullopt for a text that is no identity; an empty text is an unknown one.
std::optional<FolderId> idFromText(const std::string& text) {
  if (text.empty()) return FolderId{};
  std::vector<unsigned long long> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = text.find(':', start);
    const std::string part = text.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    // Nineteen digits is at most 9999999999999999999, below 2^64, so stoull can neither overflow
    // nor throw here.
    if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || part.size() > 19)
      return std::nullopt;
    parts.push_back(std::stoull(part));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  // Inode 0 marks the unknown identity, which only empty text may stand for, so "0:0:0:0" is
  // refused.
  if (parts.size() != 4 || parts[1] == 0) return std::nullopt;
  return FolderId{static_cast<dev_t>(parts[0]), static_cast<ino_t>(parts[1]), static_cast<std::int64_t>(parts[2]),
                  static_cast<std::uint32_t>(parts[3])};
}

// For "/home/song" this gives "/home". With no slash, npos reaches substr and the whole path comes
// back; lastPartOf then also gets the whole path, because npos + 1 wraps to 0.
std::string parentOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

std::string lastPartOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool isPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Absolute, each part a plain name.
bool isCleanAbsolutePath(const std::string& path) {
  if (path.size() < 2 || path[0] != '/') return false;
  std::size_t start = 1;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    if (!isPlainName(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start)))
      return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// For folder "/home/song" and a create, "/home/.song.unfinished-a1B2c3" matches: same parent, the
// stem, then exactly six letters from kLetters.
bool isAsideOf(const std::string& aside, const std::string& folder, const std::string& name, bool create) {
  const std::string stem = "." + name + (create ? ".unfinished-" : ".deleting-");
  const std::string last = lastPartOf(aside);
  return parentOf(aside) == parentOf(folder) && last.size() == stem.size() + kEndingLength &&
         last.starts_with(stem) && last.find_first_not_of(kLetters, stem.size()) == std::string::npos;
}

}  // namespace

std::optional<FolderId> idOf(int fd) {
  struct statx st{};
  // AT_EMPTY_PATH with "" makes statx describe `fd` itself. Anything but a folder gives nullopt.
  if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO | STATX_BTIME, &st) != 0 ||
      !S_ISDIR(st.stx_mode))
    return std::nullopt;
  FolderId id{makedev(st.stx_dev_major, st.stx_dev_minor), st.stx_ino};
  // The birth time is taken only when the file system reports it; otherwise both parts stay zero.
  if (st.stx_mask & STATX_BTIME) {
    id.bornSeconds = st.stx_btime.tv_sec;
    id.bornNanoseconds = st.stx_btime.tv_nsec;
  }
  return id;
}

std::string newToken() { return randomText("0123456789abcdef", 16, kTokenLength); }

std::string asideName(const std::string& folder, const std::string& name, bool create) {
  return parentOf(folder) + "/." + name + (create ? ".unfinished-" : ".deleting-") +
         randomText(kLetters, sizeof kLetters - 1, kEndingLength);
}

std::string encode(const Record& r) {
  std::string out = kMagic;
  for (const std::string& field :
       {r.kind, r.name, r.folder, r.projectAside, idText(r.projectId), r.mirror, idText(r.mirrorId), r.token}) {
    out += '\0';
    out += field;
  }
  return out;
}

std::optional<Record> decode(const std::string& bytes) {
  // The first element takes the magic. Each NUL opens the next field, so a whole record yields
  // nine fields: the magic plus eight.
  std::vector<std::string> fields(1);
  for (char c : bytes) {
    if (c == '\0')
      fields.emplace_back();
    else
      fields.back() += c;
  }
  if (fields.size() != 9 || fields[0] != kMagic) return std::nullopt;
  const std::optional<FolderId> projectId = idFromText(fields[5]);
  const std::optional<FolderId> mirrorId = idFromText(fields[7]);
  if (!projectId || !mirrorId) return std::nullopt;
  Record r{fields[1], fields[2], fields[3], fields[4], *projectId, fields[6], *mirrorId, fields[8]};
  if ((r.kind != "create" && r.kind != "delete") || r.token.size() != kTokenLength ||
      r.token.find_first_not_of("0123456789abcdef") != std::string::npos)
    return std::nullopt;
  return r;
}

bool namesOnlyItsOwnPlaces(const Record& r, const std::string& handle) {
  if (!isPlainName(r.name) || !isCleanAbsolutePath(r.folder) || lastPartOf(r.folder) != r.name) return false;
  // Only a delete may leave the aside or the mirror empty; a create must name both.
  const bool asideRight = r.projectAside.empty() ? !r.isCreate() : isAsideOf(r.projectAside, r.folder, r.name, r.isCreate());
  const bool mirrorRight = r.mirror.empty() ? !r.isCreate() : r.mirror == handle + "/" + r.name;
  return asideRight && mirrorRight;
}

}  // namespace change_record
