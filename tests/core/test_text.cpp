// Byte-level text operations in the GBK convention.
#include "core/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "core/temp_folder.h"

namespace qv::text {
namespace {

// start and expected are 1-based byte positions; -1 means not found.
struct FindCase {
  const char* name;
  std::string_view text, sought;
  long start, expected;
};

// find steps through characters from the first byte. A byte of 0x80 or more that has a byte after
// it forms a two-byte character, and a match starting on that second byte is skipped. For example,
// in B0 B0 B0 'a' 'b' the pairs are B0 B0 and B0 'a', so "ab" at 4 falls inside a character and
// the result is -1. A start below 1 counts as 1.
TEST(TextFind, Table) {
  const FindCase cases[] = {
      {"plain", "abcabc", "bc", 1, 2},
      {"from start", "abcabc", "bc", 3, 5},
      {"start on match", "abcabc", "bc", 5, 5},
      {"not found", "abcabc", "x", 1, -1},
      {"start zero", "abc", "a", 0, 1},
      {"start negative", "abc", "a", -7, 1},
      {"start past end", "abc", "c", 4, -1},
      {"sought longer than rest", "abc", "cd", 3, -1},
      {"full-width space after a character", "\xB0\xA1\xA1\xA1x", "\xA1\xA1", 1, 3},
      {"trail byte equal to ASCII", "\x81\x41" "A", "A", 1, 3},
      {"trail only match", "\x81\x41", "A", 1, -1},
      {"start inside a character", "\xB0\xA1\xA1\xA1", "\xA1\xA1", 2, 3},
      {"odd run of lead bytes", "\xB0\xB0\xB0" "ab", "ab", 1, -1},
      {"even run of lead bytes", "\xB0\xB0" "ab", "ab", 1, 3},
      {"lone lead byte at end", "a\xB0", "\xB0", 1, 2},
      {"empty sought", "abc", "", 1, 1},
      {"empty sought from start", "abc", "", 3, 1},
      {"empty sought start zero", "abc", "", 0, 1},
      {"empty sought past end", "abc", "", 4, -1},
      {"empty text", "", "", 1, -1},
      {"start after an odd run of lead bytes", "x\xB0\xB0\xB0" "ab", "b", 5, 6},
      {"start after an even run of lead bytes", "x\xB0\xB0" "ab", "ab", 4, 4},
      {"start after a run from the first byte", "\xB0\xB0\xB0" "ab", "b", 4, 5},
      {"trail bytes below 0x80 before the start", "\x81\x41\x81\x41" "AA", "A", 3, 5},
      {"match on the second byte skipped, next one found", "\x81" "AB" "AB", "AB", 1, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(find(c.text, c.sought, c.start), c.expected) << c.name;
  }
}

// The search as it was first written: every call walks the characters from
// the first byte. The faster searches must give exactly its results.
long referenceFind(std::string_view text, std::string_view sought, long start) {
  // Converts start to a 0-based offset, treating anything below 1 as 1.
  const size_t from = static_cast<size_t>(std::max(start, 1L) - 1);
  // A start past the end gives -1 even for an empty sought string.
  if (from >= text.size()) return -1;
  // An empty sought string gives 1 whatever the start, as the table's "empty sought from start"
  // case expects.
  if (sought.empty()) return 1;
  // Steps by 2 over a byte of 0x80 or more unless it is the last byte. A lone last byte is
  // therefore a character of its own, which is why "a\xB0" finds "\xB0" at 2.
  for (size_t i = 0; i < text.size(); i += static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < text.size() ? 2 : 1) {
    // Only character starts at or after `from` are tried. compare clips at the text's end, so a
    // sought string running past it does not match.
    if (i >= from && text.compare(i, sought.size(), sought) == 0) return static_cast<long>(i) + 1;
  }
  return -1;
}

// The 1-based positions where a character begins.
std::vector<long> characterStarts(std::string_view text) {
  // Uses the same step rule as referenceFind; "\xB0\xA1" "a" gives {1, 3}.
  std::vector<long> starts;
  for (size_t i = 0; i < text.size(); i += static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < text.size() ? 2 : 1)
    starts.push_back(static_cast<long>(i) + 1);
  return starts;
}

// charStart is a position the caller asserts begins a character, so find may walk from there
// instead of from the first byte.
struct FindKnownCase {
  const char* name;
  std::string_view text, sought;
  long start, charStart, expected;
};

// The search begins at the later of start and the known start, and a known start below 1 counts as
// 1. The walk trusts the known start even when it lies inside a character. In B0 'A' 'B', walking
// from 2 finds "AB" at 2, while walking from 1 pairs B0 with 'A' and hides it.
TEST(TextFind, FromAKnownCharacterStart) {
  const FindKnownCase cases[] = {
      {"match at the known start", "ab\xB0\xA1" "ab", "ab", 5, 5, 5},
      {"known start before the start", "\xB0\xA1" "ab" "\xB0\xA1" "ab", "ab", 4, 3, 7},
      {"start inside a character after it", "\xB0\xA1\xA1\xA1", "\xA1\xA1", 2, 1, 3},
      {"trail byte below 0x80 after it", "x\x81\x41" "A", "A", 2, 2, 4},
      {"odd run of lead bytes after it", "\xB0\xB0\xB0" "ab" "ab", "ab", 2, 2, 4},
      {"start before it counts as it", "abab", "ab", 1, 3, 3},
      {"known start below 1", "ab", "b", 1, -5, 2},
      {"past the end", "abc", "c", 4, 3, -1},
      {"known start past the end", "abc", "c", 1, 4, -1},
      {"empty sought", "abc", "", 2, 2, 1},
      // Inside a character the walk begins all the same where it is told to.
      {"walked from a known start inside a character", "\xB0" "AB", "AB", 2, 2, 2},
      {"the same from the first byte", "\xB0" "AB", "AB", 2, 1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(find(c.text, c.sought, c.start, c.charStart), c.expected) << c.name;
  }
}

struct ReplaceEachCase {
  const char* name;
  std::string_view text, sought, replacement, expected;
};

// Matches are replaced left to right, and the walk continues after each inserted value, so a value
// is never searched again. In "ABB" with "AB" replaced by "xA", the text becomes "xAB". The walk
// resumes at 3, so the "AB" formed across the value is not found.
TEST(TextReplaceEach, Table) {
  const ReplaceEachCase cases[] = {
      {"every one", "a{x}b{x}c{x}", "{x}", "1", "a1b1c1"},
      {"none", "abc", "{x}", "1", "abc"},
      {"longer value", "<{x}>", "{x}", "value", "<value>"},
      {"empty value", "a;b;;c", ";", "", "abc"},
      {"empty sought", "abc", "", "x", "abc"},
      {"empty text", "", "{x}", "1", ""},
      {"side by side", "aaaa", "aa", "X", "XX"},
      {"an odd one left", "aaa", "aa", "X", "Xa"},
      {"two-byte characters", "{x}\xB0\xA1{x}", "{x}", "\xB0\xA1", "\xB0\xA1\xB0\xA1\xB0\xA1"},
      {"a word after a lead byte is passed over", "\x81{x}{x}", "{x}", "1", "\x81{x}1"},
      {"the value is not searched again", "{x}{x}", "{x}", "[{x}]", "[{x}][{x}]"},
      {"a match reaching into the value is not found", "ABB", "AB", "xA", "xAB"},
      // The value's lone last byte of 0x80 or more takes the next byte along.
      {"a value ending in a lead byte", "{x}{x}", "{x}", "\xB0", "\xB0{x}"},
      {"a value ending in a lead byte at the end", "a{x}", "{x}", "\xB0", "a\xB0"},
      {"a value ending in a whole character", "{x}{x}", "{x}", "\xB0\xB0", "\xB0\xB0\xB0\xB0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(replaceEach(c.text, c.sought, c.replacement), c.expected) << c.name;
  }
}

// Replacing every one as it was first written: find from 1, replace, and
// find again from the end of the replacement.
Bytes referenceReplaceEach(std::string_view text, std::string_view sought, std::string_view replacement) {
  // Each search restarts at position 1, so character alignment is always worked out from the first
  // byte, inserted values included.
  Bytes s(text);
  if (sought.empty()) return s;
  for (long at = referenceFind(s, sought, 1); at > 0;
       at = referenceFind(s, sought, at + static_cast<long>(replacement.size())))
    s = replaceAt(s, at, static_cast<long>(sought.size()), replacement);
  return s;
}

std::vector<Bytes> referenceSplit(std::string_view text, std::string_view delimiter) {
  std::vector<Bytes> pieces;
  // An empty text gives no pieces, and an empty delimiter gives the whole text as one piece.
  if (text.empty()) return pieces;
  if (delimiter.empty()) return {Bytes(text)};
  long from = 1;
  for (long at; (at = referenceFind(text, delimiter, from)) > 0;) {
    // The piece runs from `from` up to the byte before the match.
    pieces.emplace_back(text.substr(from - 1, at - from));
    from = at + static_cast<long>(delimiter.size());
  }
  // A last piece is added only if bytes remain after the last delimiter, so "a,," gives {"a", ""}
  // and not three pieces.
  if (static_cast<size_t>(from) <= text.size()) pieces.emplace_back(text.substr(from - 1));
  return pieces;
}

// Random texts of a few bytes that are lead and trail bytes by turns (A1, B0,
// and 'a', which can be a character or the second byte of one) against the
// walk from the first byte.
TEST(TextFind, RandomTextsAgreeWithTheWalkFromTheFirstByte) {
  // A fixed seed makes every failure repeat.
  std::mt19937 random(9);
  const std::string_view alphabet = "ab\xA1\xB0";
  auto pick = [&](size_t n) {
    Bytes s;
    for (size_t i = 0; i < n; ++i) s += alphabet[random() % alphabet.size()];
    return s;
  };
  for (int round = 0; round < 20000; ++round) {
    // Texts are 0 to 23 bytes long, and sought strings and values 0 to 3 bytes, all drawn from a
    // four-byte alphabet.
    const Bytes t = pick(random() % 24);
    const Bytes sought = pick(random() % 4);
    const Bytes value = pick(random() % 4);
    // The start ranges over -1 up to size+1, covering values below 1 and past the end.
    const long start = static_cast<long>(random() % (t.size() + 3)) - 1;
    SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(t) << " sought "
                                    << testing::PrintToString(sought) << " start " << start);
    const long expected = referenceFind(t, sought, start);
    ASSERT_EQ(text::find(t, sought, start), expected);
    // Every real character start up to the effective start must give the same answer when passed
    // as the known start.
    for (long known : characterStarts(t)) {
      if (known > std::max(start, 1L)) break;
      ASSERT_EQ(text::find(t, sought, start, known), expected) << "known start " << known;
    }
    // Any byte may be the known start, even one inside a character.
    const long inside = static_cast<long>(random() % (t.size() + 1)) + 1;  // any byte, maybe inside a character
    // The check is skipped for an empty sought string, which gives 1 regardless, and for starts
    // before `inside`.
    if (!sought.empty() && start >= inside) {
      // The expected answer is the walk over the text from `inside` onward. A hit at 2 in that
      // suffix, with inside 3, is position 4 in the whole text.
      const long there = referenceFind(std::string_view(t).substr(inside - 1), sought, start - inside + 1);
      ASSERT_EQ(text::find(t, sought, start, inside), there < 0 ? -1 : there + inside - 1) << "walked from " << inside;
    }
    ASSERT_EQ(replaceEach(t, sought, value), referenceReplaceEach(t, sought, value))
        << "value " << testing::PrintToString(value);
    ASSERT_EQ(split(t, sought), referenceSplit(t, sought));
  }
}

struct ReplaceCase {
  const char* name;
  std::string_view text;
  long start, count;
  std::string_view replacement, expected;
};

// A start below 1 counts as 1, a start past the end appends, a negative count inserts without
// removing anything, and a count running past the end is clipped.
TEST(TextReplaceAt, Table) {
  const ReplaceCase cases[] = {
      {"middle", "abcdef", 3, 2, "XY", "abXYef"},
      {"insert", "abcdef", 3, 0, "-", "ab-cdef"},
      {"count clipped", "abcdef", 5, 99, "Z", "abcdZ"},
      {"start below 1", "abcdef", -3, 1, "Z", "Zbcdef"},
      {"count negative", "abcdef", 2, -4, "Z", "aZbcdef"},
      {"start just past end", "abc", 4, 2, "Z", "abcZ"},
      {"start far past end", "abc", 100, 2, "Z", "abcZ"},
      {"empty text", "", 1, 1, "Z", "Z"},
      {"delete all", "abc", 1, 3, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(replaceAt(c.text, c.start, c.count, c.replacement), c.expected) << c.name;
  }
}

// Positions are 1-based. left and right give "" for counts of zero or less. mid gives "" for start
// 0 or a start past the end.
TEST(TextSlices, LeftRightMid) {
  EXPECT_EQ(left("abcdef", 2), "ab");
  EXPECT_EQ(left("abc", 10), "abc");
  EXPECT_EQ(left("abc", 0), "");
  EXPECT_EQ(left("abc", -1), "");
  EXPECT_EQ(right("abcdef", 2), "ef");
  EXPECT_EQ(right("abc", 10), "abc");
  EXPECT_EQ(right("abc", 0), "");
  EXPECT_EQ(right("abc", -5), "");
  EXPECT_EQ(mid("abcdef", 2, 3), "bcd");
  EXPECT_EQ(mid("abcdef", 5, 10), "ef");
  EXPECT_EQ(mid("abcdef", 6, 1), "f");
  EXPECT_EQ(mid("abcdef", 7, 1), "");
  EXPECT_EQ(mid("abcdef", 0, 3), "");
  EXPECT_EQ(mid("abcdef", 2, 0), "");
  EXPECT_EQ(mid("", 1, 1), "");
}

// A delimiter at the very end adds no empty piece, and a lone "," gives one empty piece.
TEST(TextSplit, Table) {
  using V = std::vector<Bytes>;
  const struct {
    std::string_view text, delimiter;
    V expected;
  } cases[] = {
      {"a,,b,", ",", {"a", "", "b"}},
      {"a,b", ",", {"a", "b"}},
      {",a", ",", {"", "a"}},
      {"a,,", ",", {"a", ""}},
      {",", ",", {""}},
      {"", ",", {}},
      {"abc", ",", {"abc"}},
      {"abc", "", {"abc"}},
      {"", "", {}},
      {"a\r\nb\r\n", "\r\n", {"a", "b"}},
      // A delimiter byte that is the second half of a character does not split.
      {"\x81|x|y", "|", {"\x81|x", "y"}},
  };
  for (const auto& c : cases) EXPECT_EQ(split(c.text, c.delimiter), c.expected) << c.text;
}

// Removes ASCII spaces and A1 A1 pairs at either end, but only where the pair is a whole character
// found by walking from the first byte. In "\xA1 " the A1 pairs with the space, so nothing is
// removed.
TEST(TextTrim, Table) {
  const struct {
    std::string_view text, expected;
  } cases[] = {
      {"  ab c  ", "ab c"},
      {"\xA1\xA1 x\xA1\xA1", "x"},
      {"\xA1\xA1\xA1\xA1", ""},
      {"   ", ""},
      {"", ""},
      {"\xB0\xA1", "\xB0\xA1"},                      // ends in A1 but is one character
      {"\xB0\xA1\xA1\xA1", "\xB0\xA1"},              // then a full-width space
      {" \xB0\xA1\xA1\xA1 ", "\xB0\xA1"},
      {"x\xA1", "x\xA1"},                           // a lone A1 at the end is no space
      {"\xA1 ", "\xA1 "},                           // A1 takes the space as its pair
      {"\t x \n", "\t x \n"},                        // only spaces are removed
  };
  for (const auto& c : cases) EXPECT_EQ(trim(c.text), c.expected) << c.text;
}

// Full-width digits, sign and point count like ASCII ones, and leading ASCII whitespace is
// skipped. The longest decimal prefix is read, and a bare exponent marker is dropped. Hex, inf and
// nan give 0.
TEST(TextNumbers, ToNumber) {
  const struct {
    std::string_view text;
    double expected;
  } cases[] = {
      {"\xA3\xB1\xA3\xB2\xA3\xB3\xA3\xAE\xA3\xB5", 123.5},  // full-width 123.5
      {"\xA1\xA1" "42", 42},
      {"\xA3\xAD" "7", -7},                 // full-width minus
      {"  -12abc", -12},
      {"+3.25", 3.25},
      {".5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"1E-2", 0.01},
      {"2e", 2},
      {"2e+", 2},
      {"\t\n 8", 8},
      {"abc", 0},
      {"0x1A", 0},
      {"inf", 0},
      {"nan", 0},
      {"-", 0},
      {".", 0},
      {"", 0},
      {"\xB0\xA1" "5", 0},                  // a character before the number
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(toNumber(c.text), c.expected) << c.text;
  EXPECT_TRUE(std::isinf(toNumber("1e999")));
}

// A German locale, whose numbers have a decimal comma, built for the test into
// a folder of its own (few machines have it installed); the number setting
// and LOCPATH go back to what they were afterwards.
class GermanNumbers {
 public:
  GermanNumbers() {
    // Builds the compiled locale into the test's own folder.
    const std::string command = "localedef -i de_DE -f UTF-8 '" + folder_ / "de_DE.UTF-8" + "' >/dev/null 2>&1";
    // If the build fails, nothing has been changed and active_ stays false.
    if (std::system(command.c_str()) != 0) return;
    if (const char* path = std::getenv("LOCPATH")) oldPath_ = path;
    setenv("LOCPATH", folder_.path().c_str(), 1);  // read by setlocale on each call
    // A null locale name asks for the current setting without changing it.
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    oldNumeric_ = numeric ? numeric : "C";
    active_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  }
  // Restores the numeric locale first, while LOCPATH still points at the built locale, then puts
  // LOCPATH back.
  ~GermanNumbers() {
    std::setlocale(LC_NUMERIC, oldNumeric_.c_str());
    if (oldPath_) setenv("LOCPATH", oldPath_->c_str(), 1);
    else unsetenv("LOCPATH");
  }
  bool active() const { return active_; }

 private:
  // Declared first, so it exists before the constructor body uses it and is destroyed only after
  // the destructor body has run.
  test::TempFolder folder_;
  std::optional<std::string> oldPath_;
  std::string oldNumeric_ = "C";
  bool active_ = false;
};

// Under a locale whose decimal point is ',', toNumber still reads '.' and stops at ','. fromNumber
// still writes '.'.
TEST(TextNumbers, DecimalPointIgnoresLocale) {
  GermanNumbers german;
  ASSERT_TRUE(german.active()) << "localedef (packages libc-bin and locales) could not build de_DE.UTF-8";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_DOUBLE_EQ(toNumber("485.5"), 485.5);
  EXPECT_DOUBLE_EQ(toNumber("485,5"), 485);
  EXPECT_EQ(toInteger("3,9"), 3);
  EXPECT_EQ(fromNumber(485.5), "485.5");
}

// Truncates toward zero and saturates at the long long limits, infinity included.
TEST(TextNumbers, ToInteger) {
  EXPECT_EQ(toInteger("-3.9"), -3);
  EXPECT_EQ(toInteger("3.9"), 3);
  EXPECT_EQ(toInteger("\xA3\xB1\xA3\xB0"), 10);
  EXPECT_EQ(toInteger("abc"), 0);
  EXPECT_EQ(toInteger("1e30"), LLONG_MAX);
  EXPECT_EQ(toInteger("-1e30"), LLONG_MIN);
  EXPECT_EQ(toInteger("1e999"), LLONG_MAX);
}

// The cases fit %.13g formatting. Exponent form appears once the decimal exponent reaches 13 or
// drops below -4, so 1234567890123 prints whole while 123456789012345 does not.
TEST(TextNumbers, FromNumber) {
  const struct {
    double value;
    std::string_view expected;
  } cases[] = {
      {485.5, "485.5"},
      {-100, "-100"},
      {0.1 + 0.2, "0.3"},
      {1e15, "1e+15"},
      {1e20, "1e+20"},
      {123456789012345, "1.234567890123e+14"},
      {1234567890123, "1234567890123"},
      {0, "0"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(fromNumber(c.value), c.expected) << c.value;
}

// toHex prints values that fit in 32 bits as two's complement in up to 8 digits, so -1 gives
// FFFFFFFF. Wider negative values use 16 digits.
TEST(TextNumbers, FromIntegerBoolHex) {
  EXPECT_EQ(fromInteger(0), "0");
  EXPECT_EQ(fromInteger(-42), "-42");
  EXPECT_EQ(fromInteger(LLONG_MIN), "-9223372036854775808");
  EXPECT_EQ(fromBool(true), gbk("真"));
  EXPECT_EQ(fromBool(false), gbk("假"));
  EXPECT_EQ(fromBool(true), "\xD5\xE6");
  EXPECT_EQ(toHex(255), "FF");
  EXPECT_EQ(toHex(0), "0");
  EXPECT_EQ(toHex(0xABCDEF), "ABCDEF");
  EXPECT_EQ(toHex(-1), "FFFFFFFF");
  EXPECT_EQ(toHex(INT32_MIN), "80000000");
  EXPECT_EQ(toHex(0x1FFFFFFFFLL), "1FFFFFFFF");
  EXPECT_EQ(toHex(-0x100000000LL), "FFFFFFFF00000000");
}

// Both bounds are included, and bounds given in reverse order are accepted.
TEST(TextRandom, BoundsIncluded) {
  std::set<long long> seen;
  for (int i = 0; i < 2000; ++i) {
    const long long v = random(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 7);
    seen.insert(v);
  }
  // 2000 draws are expected to reach all five values from 3 to 7.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(random(9, 9), 9);
  const long long swapped = random(5, 1);
  EXPECT_GE(swapped, 1);
  EXPECT_LE(swapped, 5);
  const long long wide = random(LLONG_MIN, LLONG_MAX);  // no overflow on the full range
  (void)wide;
}

TEST(TextUtf8, Conversion) {
  EXPECT_EQ(fromUtf8("中文"), "\xD6\xD0\xCE\xC4");
  EXPECT_EQ(toUtf8("\xD6\xD0\xCE\xC4"), "中文");
  EXPECT_EQ(fromUtf8("€"), "\xA2\xE3");
  EXPECT_EQ(fromUtf8("　"), "\xA1\xA1");
  EXPECT_EQ(fromUtf8(""), "");
  EXPECT_EQ(fromUtf8(std::string_view("a\0b", 3)), std::string("a\0b", 3));
  for (std::string_view s : {"𠀀", "€", "Ab 中文，「」\r\n", "😀x"}) {
    const Bytes g = fromUtf8(s);
    EXPECT_EQ(toUtf8(g), s) << s;
  }
  // This character needs four bytes, not two.
  EXPECT_EQ(fromUtf8("𠀀").size(), 4u);
  // A long text crosses the conversion's inner buffer.
  std::string longText;
  // Each "中a" is 3 bytes once converted, so 5000 copies give 15000 bytes.
  for (int i = 0; i < 5000; ++i) longText += "中a";
  EXPECT_EQ(toUtf8(fromUtf8(longText)), longText);
  EXPECT_EQ(fromUtf8(longText).size(), 15000u);
}

// Each invalid UTF-8 byte becomes its own '?'. Invalid GBK becomes U+FFFD, and a 0x7F after a lead
// byte is kept while the lead byte is replaced.
TEST(TextUtf8, InvalidBytesAreReplaced) {
  EXPECT_EQ(fromUtf8("a\xFF" "b"), "a?b");
  EXPECT_EQ(fromUtf8("\xE4\xB8"), "??");          // truncated sequence
  EXPECT_EQ(fromUtf8("\xC0\xAF" "x"), "??x");     // overlong form
  EXPECT_EQ(toUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(toUtf8("a\xB0"), "a\xEF\xBF\xBD");     // lead byte at the end
  EXPECT_EQ(toUtf8("\x81\x7F" "c"), "\xEF\xBF\xBD\x7F" "c");
}

TEST(TextTemplateLines, LinesJoinedByCrLfInGbk) {
  EXPECT_EQ(templateLines({}), "");
  EXPECT_EQ(templateLines({"a"}), "a");
  EXPECT_EQ(templateLines({"a ", ""}), "a \r\n");  // an empty last line: the text ends in its line break
  EXPECT_EQ(templateLines({"x\r", "▽ "}), "x\r\r\n\xA8\x8C ");
}

}  // namespace
}  // namespace qv::text
