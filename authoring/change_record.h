#pragma once
// The record of one create or delete of a project (project_changes.h): the
// file "record" in the change's own folder under Handle, written before
// anything it names is made or moved. It names the folders of the change
// and tells them from any other folder that may come to have their names:
// each carries a mark file holding the change's random token, and the record
// holds each folder's device, inode and birth time.
//
// Format: the magic line, then the fields below, each after a NUL byte.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace change_record {

// The mark file in each folder of a change while the change runs.
inline constexpr char kMarkFile[] = ".quendrel-change-mark";
// Where a change keeps the project's mirror, in its own folder.
inline constexpr char kMirrorInRecordFolder[] = "mirror";

// A folder as the change found or made it. The birth time is zero where the
// file system keeps none.
struct FolderId {
  dev_t device = 0;
  ino_t inode = 0;
  std::int64_t bornSeconds = 0;
  std::uint32_t bornNanoseconds = 0;
  bool known() const { return inode != 0; }
  bool operator==(const FolderId&) const = default;
};

// The folder open as `fd`; nullopt when it cannot be told.
std::optional<FolderId> idOf(int fd);

// A create builds `projectAside` (".<name>.unfinished-XXXXXX" beside
// `folder`) and the mirror in the record's folder, and gives them the names
// `folder` and `mirror`; a delete moves `folder` to `projectAside`
// (".<name>.deleting-XXXXXX") and `mirror` into the record's folder.
struct Record {
  std::string kind;  // "create" or "delete"
  std::string name;
  std::string folder;
  std::string projectAside;  // empty: a delete with no project folder to deal with
  FolderId projectId;        // unknown while a create's folder is being made
  std::string mirror;        // empty: a delete with no mirror
  FolderId mirrorId;
  std::string token;  // what the marks of this change hold

  bool isCreate() const { return kind == "create"; }
};

// A random token for a new change.
std::string newToken();
// The hidden name beside `folder` for a create ("unfinished") or a delete
// ("deleting"), with a random ending.
std::string asideName(const std::string& folder, const std::string& name, bool create);

std::string encode(const Record& record);
// Nullopt for bytes that are not a whole record of this format.
std::optional<Record> decode(const std::string& bytes);

// True when every path of `record` is one a change of its kind makes or
// moves: `folder` an absolute path without "." or ".." whose last part is
// the project's name, `projectAside` the hidden name of its kind beside it,
// `mirror` the project's folder in `handle`. Nothing is looked up on disk.
bool namesOnlyItsOwnPlaces(const Record& record, const std::string& handle);

}  // namespace change_record
