#pragma once
// Stand-ins for the C library's rename() and link() in a test program that
// links refused_calls.cpp: every call is passed on to the system, unless a
// test refuses it while one of these lives.

#include <filesystem>

namespace testing_support {

// A rename onto `target` fails with `error` (a file another program holds,
// a full disk).
class RefusedRename {
 public:
  RefusedRename(const std::filesystem::path& target, int error);
  ~RefusedRename();
  RefusedRename(const RefusedRename&) = delete;
  RefusedRename& operator=(const RefusedRename&) = delete;
};

// Every link() fails as on a file system that gives a file no second name
// (FAT).
class RefusedLinks {
 public:
  RefusedLinks();
  ~RefusedLinks();
  RefusedLinks(const RefusedLinks&) = delete;
  RefusedLinks& operator=(const RefusedLinks&) = delete;
};

}  // namespace testing_support
