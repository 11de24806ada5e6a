/*
 * Gives the C library a locale with a decimal comma for the object's life. It tries the installed
 * de_DE.UTF-8 first. If that cannot be set or keeps the point, it compiles one with localedef into
 * a fresh temporary folder, points LOCPATH there and tries again. The members record what was
 * changed, so the destructor undoes exactly that. An empty error_ means the comma locale is in
 * force.
 */
#include "comma_locale.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

// Handed to posix_spawnp so that localedef runs with this process's environment.
extern char** environ;

namespace runtime_testing {

namespace {
constexpr const char* kName = "de_DE.UTF-8";
}  // namespace

CommaLocale::CommaLocale() {
  // Copied now, because later setlocale calls may overwrite the string it returns.
  previousLocale_ = std::setlocale(LC_ALL, nullptr);
  // A LOCPATH already set is remembered, so the destructor restores it instead of unsetting it.
  if (const char* locpath = std::getenv("LOCPATH")) previousLocpath_ = locpath;
  if (setAndCheck()) return;

  std::string folder = (std::filesystem::temp_directory_path() / "quendrel-locale-XXXXXX").string();
  // mkdtemp replaces the trailing six X's in place, which is why the string's own buffer is
  // passed.
  if (!::mkdtemp(folder.data())) {
    error_ = "no temporary folder for the locale: " + std::string(std::strerror(errno));
    return;
  }
  folder_ = folder;
  // An empty answer means localedef wrote the locale.
  error_ = compileInto(folder_);
  if (!error_.empty()) return;
  ::setenv("LOCPATH", folder_.c_str(), 1);
  // Set only here, so the destructor touches LOCPATH only when this constructor changed it.
  locpathSet_ = true;
  if (!setAndCheck())
    error_ = std::string("localedef made ") + kName + " in " + folder_ + ", yet it could not be set";
}

CommaLocale::~CommaLocale() {
  // LOCPATH first: with it set the C library finds no locale of the system.
  if (locpathSet_) {
    if (previousLocpath_) ::setenv("LOCPATH", previousLocpath_->c_str(), 1);
    else ::unsetenv("LOCPATH");
  }
  // Also runs after a failed constructor, where it leaves the saved locale as it was.
  std::setlocale(LC_ALL, previousLocale_.c_str());
  if (!folder_.empty()) {
    std::error_code ignored;
    // The error_code form, so that a folder that cannot be removed raises no exception from the
    // destructor.
    std::filesystem::remove_all(folder_, ignored);
  }
}

bool CommaLocale::setAndCheck() {
  if (!std::setlocale(LC_ALL, kName)) return false;
  // A de_DE that sets but keeps the point is of no use to the tests, so it is undone and counted
  // as a failure.
  if (std::strcmp(std::localeconv()->decimal_point, ",") == 0) return true;
  std::setlocale(LC_ALL, previousLocale_.c_str());
  return false;
}

// localedef -i de_DE -f UTF-8 <folder>/de_DE.UTF-8, its chatter dropped.
std::string CommaLocale::compileInto(const std::string& folder) {
  const std::string target = folder + "/" + kName;
  std::vector<std::string> args = {"localedef", "-i", "de_DE", "-f", "UTF-8", target};
  std::vector<char*> argv;
  // argv points into the strings of args, which must therefore outlive the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawnp looks localedef up through PATH and answers an error number rather than setting
  // errno.
  const int spawned = posix_spawnp(&pid, "localedef", &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return "localedef could not be started: " + std::string(std::strerror(spawned));
  int status = 0;
  // Waits again only when a signal interrupted the wait.
  while (::waitpid(pid, &status, 0) == -1 && errno == EINTR) {
  }
  // 1 is warnings only, the locale written all the same.
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
    return "localedef could not compile de_DE (are the locale sources of package locales installed?)";
  return {};
}

}  // namespace runtime_testing
