// Text operations on byte strings in the GBK convention.
//
// Every text the program handles (form captions, templates, settings, clipboard
// snippets) is a byte string in which a byte of 0x80 or more starts a two-byte
// character. Positions are 1-based byte positions and lengths count bytes.
// Characters outside GBK are kept by encoding as GB18030 (identical to GBK on
// every GBK character).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

using Bytes = std::string;  // GB18030/GBK bytes

namespace text {

// Position (1-based) of `sought` in `text`, searching from `start`, or -1.
// A start below 1 counts as 1. Matches are tried only where a character begins:
// walking from the first byte, a byte of 0x80 or more takes the next byte along.
// An empty `sought` gives 1 while text remains from `start`, else -1.
// A search looks back from `start` only to the nearest byte below 0x80 (a
// character always begins right after one) and then at the bytes it passes.
long find(std::string_view text, std::string_view sought, long start = 1);

// find(text, sought, start) for a caller that knows that `charStart` begins a
// character: a position an earlier find returned, or a position at or before
// the end of a replaceAt made there (the walk of the characters before the
// replaced bytes is unchanged). No byte before charStart is looked at, so a
// search that goes on after the last match costs only the bytes it passes. A
// charStart below 1 counts as 1, a start below charStart as charStart. The
// characters are walked from charStart, so for a sought that is not empty a
// charStart inside a character gives what find gives on the text from
// charStart on; an empty sought gives 1 while text remains from start.
long find(std::string_view text, std::string_view sought, long start, long charStart);

// Every `sought` found from the start, each search going on right after the
// replacement put in for the last one, replaced by `replacement`, in one pass:
// the same as replacing the first one found from 1 and then, while one is
// found from the end of the replacement, that one (an empty `sought` changes
// nothing).
Bytes replaceEach(std::string_view text, std::string_view sought, std::string_view replacement);

// Removes `count` bytes at 1-based `start` and inserts `replacement` there.
// start and count are clipped to the text; a start past the end appends.
Bytes replaceAt(std::string_view text, long start, long count, std::string_view replacement);

Bytes left(std::string_view text, long n);
Bytes right(std::string_view text, long n);
// Up to n bytes from 1-based start; empty for n <= 0 or a start outside the text.
Bytes mid(std::string_view text, long start, long n);

// Pieces between delimiters; empty pieces are kept except a trailing one.
// Delimiters are found as `find` finds them, at character starts only.
// An empty delimiter gives the whole text as one piece (none for an empty text).
std::vector<Bytes> split(std::string_view text, std::string_view delimiter);

// Removes ASCII spaces and full-width spaces (A1 A1) at both ends, walking the
// characters from the front (so B0 A1 at the end is a character, not a space).
Bytes trim(std::string_view text);

// Reads the leading decimal number. Full-width A3 A1..A3 FE read as ASCII
// 0x21..0x7E and A1 A1 as a space first. The number is read as strtod reads a
// decimal in the "C" locale (leading white space, sign, digits, fraction,
// exponent); hexadecimal, "inf" and "nan" are no number. No number gives 0.
double toNumber(std::string_view text);
// The same, cut toward zero; saturates at the limits of long long.
long long toInteger(std::string_view text);

// Numbers as the program writes them into texts.
Bytes fromNumber(double value);        // "%.13g"
Bytes fromInteger(long long value);    // decimal
Bytes fromBool(bool value);            // "真" / "假"
// "%X": a value that fits 32 bits shows its 32-bit two's complement (-1 gives
// "FFFFFFFF"); a wider one its 64-bit bits.
Bytes toHex(long long value);

// Uniform whole number in [min, max], both ends included (seeded from the clock).
long long random(long long min, long long max);

// Conversion at the boundary to UTF-8 (Qt, source literals), through GB18030.
// Each byte that cannot be converted becomes '?' (fromUtf8) or U+FFFD (toUtf8).
Bytes fromUtf8(std::string_view utf8);
std::string toUtf8(std::string_view gbk);

}  // namespace text

// Source literals are UTF-8; `gbk("中文")` gives their GBK bytes.
inline Bytes gbk(std::string_view utf8) { return text::fromUtf8(utf8); }

// A snippet template from its lines as UTF-8 source literals, in GBK: each line
// but the last ends in \r\n, so a line written with a trailing \r ends in \r\r\n.
Bytes templateLines(std::initializer_list<std::string_view> utf8Lines);

}  // namespace qv
