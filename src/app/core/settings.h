// The settings file: an INI file of "[section]" lines and "key=value" lines,
// read and written one key at a time.
//
// Reading follows the INI conventions the program's settings were designed
// around:
// - Every argument ends at its first zero byte, as a C string would.
// - Leading bytes of 32 or less are skipped in path, section and key, trailing
//   spaces are ignored in section and key; if any of them is then empty, the
//   result is empty and nothing is read.
// - Section and key names match without regard to the case of ASCII letters;
//   two-byte GBK characters match byte for byte. Spaces around names in the
//   file are ignored. The first matching section, and in it the first
//   matching key, count.
// - A value is everything after the first '=' of its line, without the spaces
//   around it and without one pair of enclosing double or single quotes. It
//   is cut to kMaxValue bytes, never inside a two-byte character.
// - Lines end in "\r\n" or "\n"; lines starting with ';' are comments.
// - A missing or unreadable file, section or key, and a key holding nothing,
//   all read as the empty text.
//
// Writing changes the file as little as it can: the line of an existing key
// is replaced by "key=value" (with the caller's spelling of the key); a new
// key goes on a new line after the last key of its section; a new section
// "[section]" with its key is added at the end of the file, which is created
// when missing. Every other byte stays as it was, and new lines take the line
// end the file already uses ("\r\n" for a new file). The new contents replace
// the file in one step (files::replaceFile), so a failed write leaves the old
// file whole.
// - A value is cut at its first line break or zero byte, so that it cannot
//   add lines of its own to the file.
// - Names the file could not read back are refused (false, nothing written):
//   a section containing ']' or a line break, a key containing '=' or a line
//   break or starting with ';' or '[', and a name ending in half a two-byte
//   character.
#pragma once

#include "app/core/text.h"

#include <cstddef>
#include <string_view>

namespace qv::settings {

// The longest value a read gives back, in bytes.
inline constexpr std::size_t kMaxValue = 10239;

Bytes read(std::string_view path, std::string_view section, std::string_view key);

// True when the file now holds the value.
bool write(std::string_view path, std::string_view section, std::string_view key,
           std::string_view value);

}  // namespace qv::settings
