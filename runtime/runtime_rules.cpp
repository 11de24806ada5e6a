/*
 * Holds the number, text and random rules that every caller shares. Val strips blanks, then reads
 * either an &H/&O whole number or a decimal with an optional exponent, and hands the collected
 * text to strtod_l in the C locale so that the user's decimal comma never applies. Str writes
 * through to_chars, which takes no notice of the locale either. Random keeps a 24-bit state that
 * an installed source function bypasses. The pending-events hook is one function-local static:
 * setPendingEventsHandler replaces it and letPendingEventsRun calls it when it is set.
 */
#include "runtime_rules.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace runtime {

namespace {
// The C locale, whose decimal point is the point: a window program's start
// sets the user's locale, which may make it a comma.
locale_t cLocale() {
  // Made once on the first call and kept for the program's life; strtod_l below reads with it.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return c;
}
}  // namespace

double Val(std::string_view text) {
  // Blanks go before anything else is read, so "12 34" reads as 1234; '\r' is kept, so "29128\r\n"
  // stops at the CR.
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') s += c;

  std::size_t i = 0;
  // Without a prefix, i stays 0 and the decimal reading below starts at the first character.
  if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
    const bool hex = s[1] == 'H' || s[1] == 'h';
    std::uint64_t v = 0;
    std::size_t digits = 0;
    for (i = 2; i < s.size(); ++i) {
      int d;
      char c = s[i];
      if (c >= '0' && c <= '9') d = c - '0';
      else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else break;
      // An octal literal ends at an 8 or 9: "&O19" reads as 1.
      if (!hex && d > 7) break;
      v = hex ? (v << 4) | d : (v << 3) | d;
      // Only the low 32 bits are kept, so extra digits push the high ones out instead of
      // overflowing.
      v &= 0xFFFFFFFFull;
      ++digits;
    }
    // Short literals are 16-bit values, longer ones 32-bit, both signed.
    if (hex ? digits <= 4 : digits <= 6) return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    // Reached with more than four hex or six octal digits: "&H10000" gives 65536, while "&HFFFF"
    // took the 16-bit path above and gives -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  }

  std::string number;
  // A sign counts only in front: "1-2" reads 1 and stops at the '-'.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
  bool anyDigit = false, point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') { number += c; anyDigit = true; }
    else if (c == '.' && !point) { number += c; point = true; }
    else break;
  }
  // "", "-", "." and "abc" have no digit and give 0.
  if (!anyDigit) return 0.0;
  // D is rewritten to e for strtod. An exponent without digits is dropped, so "2e" reads as 2.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    std::size_t firstDigit = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') exponent += s[j++];
    if (j > firstDigit) number += exponent;
  }
  return strtod_l(number.c_str(), nullptr, cLocale());
}

std::string Str(long long value) {
  std::string digits = std::to_string(value);
  return value < 0 ? digits : " " + digits;
}

std::string Str(double value) {
  // Whole values below 1e15 fit a long long and go through the integer form: 255.0 gives " 255".
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
    return Str(static_cast<long long>(value));
  // Fifteen significant digits with an upper-case exponent, as "%.15G" in
  // the C locale, whatever the user's.
  char buf[40];
  // The general form with precision 15 drops trailing zeros and writes at least two exponent
  // digits: 2.5e-7 becomes "2.5e-07" before upper-casing.
  const std::to_chars_result written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  std::string s(buf, written.ptr);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');  // the exponent's e, inf, nan
  // Str writes no zero before the point ("0.5" is ".5").
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return value < 0 ? s : " " + s;
}

// Floor, so a negative value goes down: Int(-2.1) is -3.
double Int(double value) { return std::floor(value); }

long long roundHalfEven(double value) { return static_cast<long long>(std::nearbyint(value)); }

std::string twoDigits(int value) {
  std::string s = std::to_string(value);
  // Negative values and values of 10 or more are left as they are: -5 gives "-5".
  return (value >= 0 && value < 10) ? "0" + s : s;
}

Random::Random(std::uint32_t seed) : state_(seed & 0xFFFFFF) {}

void Random::randomize(double seed) {
  std::uint64_t bits;
  static_assert(sizeof bits == sizeof seed);
  std::memcpy(&bits, &seed, sizeof bits);
  // Folds the double's 64 bits into 32 by xoring the two halves.
  std::uint32_t mixed = static_cast<std::uint32_t>(bits ^ (bits >> 32));
  // Bits 0-15 of the fold become state bits 8-23 and bits 16-23 become bits 0-7, xored with the
  // old state's low byte. The result therefore depends on the state it replaces.
  state_ = ((mixed & 0xFFFF) << 8 | ((mixed >> 16) & 0xFF)) ^ (state_ & 0xFF);
  state_ &= 0xFFFFFF;
}

double Random::next() {
  // An installed source takes over completely, and the state does not advance.
  if (source_) return source_();
  // 24-bit linear congruential generator.
  state_ = (state_ * 1140671485u + 12820163u) & 0xFFFFFFu;
  // Dividing by 2^24 maps states 0 to 16777215 into [0, 1).
  return static_cast<double>(state_) / 16777216.0;
}

// With next() at 0.999 and n at 10, Int(9.99) gives 9.
int Random::below(int n) { return static_cast<int>(Int(next() * n)); }

void Random::setSource(std::function<double()> source) { source_ = std::move(source); }

namespace {
std::function<void()>& pendingEventsHandler() {
  // Empty until a handler is set; letPendingEventsRun tests it before calling.
  static std::function<void()> handler;
  return handler;
}
}  // namespace

void letPendingEventsRun() {
  if (auto& h = pendingEventsHandler()) h();
}

void setPendingEventsHandler(std::function<void()> handler) {
  // Passing nullptr empties the hook again, so letPendingEventsRun does nothing.
  pendingEventsHandler() = std::move(handler);
}

}  // namespace runtime
