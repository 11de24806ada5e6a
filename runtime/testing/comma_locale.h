#pragma once
// A locale whose decimal point is a comma, as a German user's, set for the
// whole C library (LC_ALL) while an instance lives, as a window program's
// start sets the user's.

#include <optional>
#include <string>

namespace runtime_testing {

// The installed de_DE.UTF-8 when there is one; else de_DE.UTF-8 compiled by
// localedef from the system's locale sources (package locales) into a
// temporary folder of its own, found through LOCPATH. On failure the locale
// stays as it was and error() says why.
class CommaLocale {
 public:
  CommaLocale();
  // The locale and LOCPATH as they were, the temporary folder removed.
  ~CommaLocale();
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  bool active() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  bool setAndCheck();
  std::string compileInto(const std::string& folder);

  std::string previousLocale_;
  std::optional<std::string> previousLocpath_;
  bool locpathSet_ = false;
  std::string folder_;
  std::string error_;
};

}  // namespace runtime_testing
