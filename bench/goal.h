#pragma once
// A benchmark's goal, an upper bound on one of its figures, and its verdict:
// the benchmark's last line and exit code.

#include <cstdio>
#include <string>

namespace bench {

// The value with two decimals, or with as many more as it takes to tell it
// from `bound` ("4.9996" against 5, where two decimals would show "5.00").
inline std::string beside(double value, double bound) {
  std::string shown;
  for (int decimals = 2; decimals <= 9; ++decimals) {
    char v[64], b[64];
    std::snprintf(v, sizeof v, "%.*f", decimals, value);
    std::snprintf(b, sizeof b, "%.*f", decimals, bound);
    shown = v;
    if (shown != b || value == bound) break;
  }
  return shown;
}

// Prints whether `what` (its value and unit) met the goal of at most `bound`
// as the last line, and gives the exit code: 0 met, 2 missed.
inline int verdict(const char* what, double value, double bound, const char* unit) {
  const bool met = value <= bound;
  std::printf("Goal %s: %s is %s%s, %s at most %.2f%s.\n", met ? "met" : "missed", what, beside(value, bound).c_str(),
              unit, met ? "within the goal of" : "above the goal of", bound, unit);
  return met ? 0 : 2;
}

}  // namespace bench
