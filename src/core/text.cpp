#include "core/text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <mutex>
#include <random>
#include <stdexcept>

#include <iconv.h>

namespace qv::text {

namespace {

// Bytes taken by the character starting at `i`: a byte of 0x80 or more takes
// the next one along (when there is one).
size_t charLength(std::string_view s, size_t i) {
  return static_cast<unsigned char>(s[i]) >= 0x80 && i + 1 < s.size() ? 2 : 1;
}

bool isSpaceAt(std::string_view s, size_t i, size_t len) {
  return (len == 1 && s[i] == ' ') || (len == 2 && s[i] == '\xA1' && s[i + 1] == '\xA1');
}

bool isLead(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Whether 0-based `at` (below the text's size) begins a character, given that
// `known` (at most `at`) does. A character begins right after any byte below
// 0x80 (it was a character of its own or the second byte of one), so only the
// run of bytes of 0x80 or more before `at`, back to such a byte or to `known`,
// decides: each of them takes the next one along, so `at` begins a character
// when the run is even.
bool startsCharacter(std::string_view text, size_t at, size_t known) {
  size_t run = at;
  while (run > known && isLead(text[run - 1])) --run;
  return (at - run) % 2 == 0;
}

// 0-based offset of `sought` (not empty) at the first character start at or
// after 0-based `from`, where 0-based `known` (at most `from`) begins a
// character; npos when there is none. Bytes before `known` are not looked at,
// and the search looks at each byte from there a bounded number of times.
size_t findFrom(std::string_view text, std::string_view sought, size_t from, size_t known) {
  if (from >= text.size()) return std::string_view::npos;
  // Inside a character, the search starts at the next one (`from` is then
  // below the last byte, which the character's first byte takes along).
  if (!startsCharacter(text, from, known)) ++from;
  known = from;
  for (size_t at; (at = text.find(sought, known)) != std::string_view::npos; known = at + 1) {
    if (startsCharacter(text, at, known)) return at;
    // `at` is the second byte of a character, so the next one starts after it.
  }
  return std::string_view::npos;
}

// Whether the character walk of `s`, begun at its first byte and with more
// bytes following it, ends one byte past its end: its last character's first
// byte takes the byte after `s` along.
bool takesByteAfter(std::string_view s) {
  return !s.empty() && isLead(s.back()) && startsCharacter(s, s.size() - 1, 0);
}

// Full-width forms A3 A1..A3 FE become ASCII 0x21..0x7E, A1 A1 a space.
Bytes narrowFullWidth(std::string_view s) {
  Bytes out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t len = charLength(s, i);
    const auto second = len == 2 ? static_cast<unsigned char>(s[i + 1]) : 0;
    if (len == 2 && s[i] == '\xA3' && second >= 0xA1 && second <= 0xFE) {
      out += static_cast<char>(second - 0x80);
    } else if (isSpaceAt(s, i, len)) {
      out += ' ';
    } else {
      out.append(s, i, len);
    }
    i += len;
  }
  return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the decimal number at the start of `s` in strtod's decimal syntax
// (sign, digits, fraction, exponent), or 0 when there is none.
size_t decimalLength(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  for (; i < s.size() && isDigit(s[i]); ++i) ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    for (; i < s.size() && isDigit(s[i]); ++i) ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && isDigit(s[j])) {
      while (j < s.size() && isDigit(s[j])) ++j;
      i = j;
    }
  }
  return i;
}

// strtod in the "C" locale, so a decimal point is always '.' whatever
// locale the user interface has set.
double parseDecimal(const std::string& number) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtod_l(number.c_str(), nullptr, cLocale);
}

// Converts with iconv, writing `replacement` for each byte that cannot be
// converted (an invalid or truncated sequence) and going on after it.
std::string convert(iconv_t cd, std::string_view input, std::string_view replacement) {
  std::string out;
  out.reserve(input.size() * 3 / 2);
  char buf[4096];
  char* in = const_cast<char*>(input.data());  // iconv does not write through it
  size_t inLeft = input.size();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  while (inLeft > 0) {
    char* dst = buf;
    size_t outLeft = sizeof buf;
    const size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
    const int err = errno;
    out.append(buf, static_cast<size_t>(dst - buf));
    if (rc != static_cast<size_t>(-1) || err == E2BIG) continue;
    if (err != EILSEQ && err != EINVAL) throw std::runtime_error("text conversion failed");
    out += replacement;
    ++in;
    --inLeft;
  }
  char* dst = buf;
  size_t outLeft = sizeof buf;
  iconv(cd, nullptr, nullptr, &dst, &outLeft);  // any pending shift state
  out.append(buf, static_cast<size_t>(dst - buf));
  return out;
}

// One descriptor per direction and thread, opened on first use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("no text conversion from ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

}  // namespace

long find(std::string_view text, std::string_view sought, long start) { return find(text, sought, start, 1); }

long find(std::string_view text, std::string_view sought, long start, long charStart) {
  const size_t known = static_cast<size_t>(std::max(charStart, 1L) - 1);
  const size_t from = std::max(static_cast<size_t>(std::max(start, 1L) - 1), known);
  if (from >= text.size()) return -1;
  if (sought.empty()) return 1;
  const size_t at = findFrom(text, sought, from, known);
  return at == std::string_view::npos ? -1 : static_cast<long>(at) + 1;
}

Bytes replaceEach(std::string_view text, std::string_view sought, std::string_view replacement) {
  if (sought.empty()) return Bytes(text);
  const bool takesNext = takesByteAfter(replacement);
  Bytes out;
  out.reserve(text.size());
  size_t copied = 0;  // bytes of `text` dealt with
  size_t from = 0, known = 0;
  for (size_t at; (at = findFrom(text, sought, from, known)) != std::string_view::npos;) {
    out.append(text.substr(copied, at - copied)).append(replacement);
    copied = from = at + sought.size();
    // The search goes on right after the replacement; its characters are
    // walked from `at`, so the byte after it may be taken into its last one.
    known = takesNext && from < text.size() ? from + 1 : from;
    from = known;
  }
  out.append(text.substr(copied));
  return out;
}

Bytes replaceAt(std::string_view text, long start, long count, std::string_view replacement) {
  const size_t at = std::min(static_cast<size_t>(std::max(start, 1L) - 1), text.size());
  const size_t removed = std::min(static_cast<size_t>(std::max(count, 0L)), text.size() - at);
  Bytes out;
  out.reserve(text.size() - removed + replacement.size());
  out.append(text.substr(0, at)).append(replacement).append(text.substr(at + removed));
  return out;
}

Bytes left(std::string_view text, long n) {
  if (n <= 0) return {};
  return Bytes(text.substr(0, static_cast<size_t>(n)));
}

Bytes right(std::string_view text, long n) {
  if (n <= 0) return {};
  const size_t len = std::min(static_cast<size_t>(n), text.size());
  return Bytes(text.substr(text.size() - len));
}

Bytes mid(std::string_view text, long start, long n) {
  if (n <= 0 || start < 1 || static_cast<size_t>(start) > text.size()) return {};
  return Bytes(text.substr(static_cast<size_t>(start) - 1, static_cast<size_t>(n)));
}

std::vector<Bytes> split(std::string_view text, std::string_view delimiter) {
  std::vector<Bytes> pieces;
  if (text.empty()) return pieces;
  if (delimiter.empty()) return {Bytes(text)};
  size_t from = 0;
  for (size_t at, known = 0; (at = findFrom(text, delimiter, from, known)) != std::string_view::npos;) {
    pieces.emplace_back(text.substr(from, at - from));
    known = at;
    from = at + delimiter.size();
  }
  if (from < text.size()) pieces.emplace_back(text.substr(from));
  return pieces;
}

Bytes trim(std::string_view text) {
  // One walk from the front finds the first and the end of the last character
  // that is not a space, so a trail byte of A1 is never mistaken for half of
  // a full-width space.
  size_t first = text.size();
  size_t end = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t len = charLength(text, i);
    if (!isSpaceAt(text, i, len)) {
      first = std::min(first, i);
      end = i + len;
    }
    i += len;
  }
  return first < end ? Bytes(text.substr(first, end - first)) : Bytes();
}

double toNumber(std::string_view text) {
  const Bytes narrow = narrowFullWidth(text);
  std::string_view s = narrow;
  while (!s.empty() && (s.front() == ' ' || (s.front() >= '\t' && s.front() <= '\r'))) {
    s.remove_prefix(1);
  }
  const size_t len = decimalLength(s);
  return len ? parseDecimal(std::string(s.substr(0, len))) : 0.0;
}

long long toInteger(std::string_view text) {
  const double value = std::trunc(toNumber(text));
  // 2^63 is exact as a double; anything at or beyond the range saturates.
  constexpr double limit = 9223372036854775808.0;
  if (value >= limit) return LLONG_MAX;
  if (value < -limit) return LLONG_MIN;
  return static_cast<long long>(value);
}

Bytes fromNumber(double value) {
  // to_chars with a precision writes exactly what printf("%.13g") writes in
  // the "C" locale, independent of the locale set for the user interface.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 13);
  return Bytes(buf, r.ptr);
}

Bytes fromInteger(long long value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return Bytes(buf, r.ptr);
}

Bytes fromBool(bool value) { return value ? "\xD5\xE6" : "\xBC\xD9"; }

Bytes toHex(long long value) {
  // A value that fits a 32-bit integer is shown as that integer's bits, so -1
  // gives "FFFFFFFF"; a wider negative value shows its 64-bit bits.
  const unsigned long long bits =
      value >= INT32_MIN && value <= INT32_MAX
          ? static_cast<unsigned long long>(static_cast<uint32_t>(static_cast<int32_t>(value)))
          : static_cast<unsigned long long>(value);
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
  Bytes out(buf, r.ptr);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 32) : c; });
  return out;
}

long long random(long long min, long long max) {
  static std::mutex mutex;
  static std::mt19937_64 generator(
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  if (min > max) std::swap(min, max);
  std::uniform_int_distribution<long long> pick(min, max);
  const std::lock_guard lock(mutex);
  return pick(generator);
}

namespace {
// Text below 0x80 reads the same in both encodings: it needs no converter.
bool isAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
}  // namespace

Bytes fromUtf8(std::string_view utf8) {
  if (isAscii(utf8)) return Bytes(utf8);
  thread_local const Converter converter("GB18030", "UTF-8");
  return convert(converter.get(), utf8, "?");
}

std::string toUtf8(std::string_view gbk) {
  if (isAscii(gbk)) return std::string(gbk);
  thread_local const Converter converter("UTF-8", "GB18030");
  return convert(converter.get(), gbk, "\xEF\xBF\xBD");
}

}  // namespace qv::text

namespace qv {

Bytes templateLines(std::initializer_list<std::string_view> utf8Lines) {
  std::string utf8;
  for (const std::string_view* line = utf8Lines.begin(); line != utf8Lines.end(); ++line) {
    if (line != utf8Lines.begin()) utf8 += "\r\n";
    utf8 += *line;
  }
  return gbk(utf8);
}

}  // namespace qv
