/*
 * Global switches are shared by the guard classes and the rename() and link() defined here in
 * place of the C library's. Each guard sets its switch when made and clears it when destroyed.
 * Calls that are not refused go straight to the system call.
 */
#include "refused_calls.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace testing_support {
namespace {

std::string refusedTarget;
int renameError = 0;
bool linksRefused = false;

}  // namespace

RefusedRename::RefusedRename(const std::filesystem::path& target, int error) {
  refusedTarget = target.string();
  renameError = error;
}

RefusedRename::~RefusedRename() { refusedTarget.clear(); }

RefusedLinks::RefusedLinks() { linksRefused = true; }

RefusedLinks::~RefusedLinks() { linksRefused = false; }

}  // namespace testing_support

extern "C" int rename(const char* from, const char* to) {
  using namespace testing_support;
  // Only a rename whose destination string equals the target exactly is refused; the same file
  // spelled another way goes through.
  if (!refusedTarget.empty() && refusedTarget == to) {
    errno = renameError;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

extern "C" int link(const char* from, const char* to) {
  if (testing_support::linksRefused) {
    errno = EPERM;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}
