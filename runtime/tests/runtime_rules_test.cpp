/*
 * Checks the runtime rules: how much text Val reads, the sign blank of Str, floor and half-even
 * rounding, twoDigits, the range and repeatability of Random, and the pending-events hook. Val and
 * Str are run again under a comma locale, because a window program's start may install one.
 */
#include "runtime_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "comma_locale.h"

using namespace runtime;

TEST(RuntimeRules, ValReadsAsMuchNumberAsThereIs) {
  // Traced cases: "1.2.3" stops at the second point and gives 1.2; "&HFFFF" has four digits, takes
  // the signed 16-bit path and gives -1; "&H10000" has five and gives 65536.
  const std::pair<const char*, double> cases[] = {
      {"", 0},          {"abc", 0},       {" 128", 128},   {"  12 34", 1234}, {"29127", 29127},
      {"29128\r\n", 29128}, {"-5", -5},   {"+7", 7},       {"1.5", 1.5},      {".5", 0.5},
      {"1.2.3", 1.2},   {"12abc", 12},    {"1e3", 1000},   {"1D2", 100},      {"2e", 2},
      {"&HFF", 255},    {"&hff", 255},    {"&HFFFF", -1},  {"&H10000", 65536}, {"&O17", 15},
      {"\t9\n9", 99},   {"-", 0},         {"1-2", 1},
  };
  for (auto [text, value] : cases) EXPECT_DOUBLE_EQ(Val(text), value) << '"' << text << '"';
}

TEST(RuntimeRules, StrKeepsTheSignPosition) {
  EXPECT_EQ(Str(128), " 128");
  EXPECT_EQ(Str(0), " 0");
  EXPECT_EQ(Str(-3), "-3");
  EXPECT_EQ(Str(2.5), " 2.5");
  EXPECT_EQ(Str(0.25), " .25");
  EXPECT_EQ(Str(-0.5), "-.5");
  EXPECT_EQ(Str(255.0), " 255");
}

// A window program's start sets the user's locale for the C library; the
// rules stay those of the point, whatever its decimal point is.
TEST(RuntimeRules, ValAndStrTakeThePointInACommaLocale) {
  const runtime_testing::CommaLocale comma;
  // Stops the test when neither the installed nor a compiled de_DE could be set, printing the
  // reason.
  ASSERT_TRUE(comma.active()) << comma.error();
  // "1,5" gives 1, because even here a comma ends the number.
  const std::pair<const char*, double> read[] = {
      {"1.5", 1.5}, {"-0.25", -0.25}, {"29127.5", 29127.5}, {"1,5", 1}, {"2.5E3", 2500}, {".5D1", 5},
  };
  for (auto [text, value] : read) EXPECT_DOUBLE_EQ(Val(text), value) << '"' << text << '"';
  // No zero is written before the point, and the exponent is upper-case with at least two digits.
  const std::pair<double, const char*> written[] = {
      {1.5, " 1.5"}, {-0.25, "-.25"}, {1.0 / 3, " .333333333333333"}, {2.5e-7, " 2.5E-07"}, {-1e20, "-1E+20"},
  };
  for (auto [value, text] : written) EXPECT_EQ(Str(value), text) << value;
}

TEST(RuntimeRules, IntRoundingAndTwoDigits) {
  EXPECT_EQ(Int(2.7), 2);
  EXPECT_EQ(Int(-2.1), -3);
  // Only true halves go to the even neighbour: 2.5 gives 2 and -1.5 gives -2, while 2.6 gives 3.
  const std::pair<double, long long> halves[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.6, 3}};
  for (auto [v, r] : halves) EXPECT_EQ(roundHalfEven(v), r) << v;
  EXPECT_EQ(twoDigits(0), "00");
  EXPECT_EQ(twoDigits(7), "07");
  EXPECT_EQ(twoDigits(10), "10");
  EXPECT_EQ(twoDigits(30), "30");
}

TEST(RuntimeRules, RandomStaysInRangeAndCanBeScripted) {
  Random rnd;
  rnd.randomize(12345.678);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    double v = rnd.next();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    // Over 2000 draws, each of the 30 values of below(30) is expected to appear.
    seen.insert(rnd.below(30));
  }
  EXPECT_EQ(seen.size(), 30u) << "every box number is drawn";
  // Both start from the same default state, so the same randomize seed must give the same first
  // value.
  Random a, b;
  a.randomize(1.0);
  b.randomize(1.0);
  EXPECT_EQ(a.next(), b.next()) << "the same seed gives the same sequence";

  std::vector<double> script = {0.0, 0.999, 0.5};
  std::size_t i = 0;
  // Each call takes the next scripted value; below(10) is Int(v * 10), so 0.999 gives 9.
  rnd.setSource([&] { return script[i++]; });
  EXPECT_EQ(rnd.below(10), 0);
  EXPECT_EQ(rnd.below(10), 9);
  EXPECT_EQ(rnd.below(10), 5);
}

TEST(RuntimeRules, PendingEventsGoToTheInstalledHandler) {
  int calls = 0;
  // No handler is installed yet, so this call must do nothing.
  letPendingEventsRun();
  setPendingEventsHandler([&] { ++calls; });
  letPendingEventsRun();
  letPendingEventsRun();
  // Clearing the handler leaves the last call uncounted, so calls stays at 2.
  setPendingEventsHandler(nullptr);
  letPendingEventsRun();
  EXPECT_EQ(calls, 2);
}
