// The settings file: an INI file of "[section]" lines and "key=value" lines.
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
//   all read as the empty text. A file that is not a regular file (a folder,
//   a device, a pipe; a symbolic link to a regular file is read through) or is
//   larger than kMaxFileSize is unreadable.
//
// Writing changes the file as little as it can: the line of an existing key
// is replaced by "key=value" (with the caller's spelling of the key); a new
// key goes on a new line after the last key of its section; a new section
// "[section]" with its key is added at the end of the file, which is created
// when missing. Every other byte stays as it was, and new lines take the line
// end the file already uses ("\r\n" for a new file). The new contents replace
// the file in one step (files::replaceFile), so a failed write leaves the old
// file whole. A file that exists but cannot be read is never written over.
// - A value is cut at its first line break or zero byte, so that it cannot
//   add lines of its own to the file.
// - Names the file could not read back are refused (false, nothing written):
//   a section containing ']' or a line break, a key containing '=' or a line
//   break or starting with ';' or '[', and a name ending in half a two-byte
//   character.
#pragma once

#include "core/text.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace qv::settings {

// The longest value a read gives back, in bytes.
inline constexpr std::size_t kMaxValue = 10239;
// The largest settings file that is read, in bytes.
inline constexpr std::size_t kMaxFileSize = std::size_t{64} << 20;

// One key read from the file.
Bytes read(std::string_view path, std::string_view section, std::string_view key);

// One key written to the file. True when the file now holds the value.
bool write(std::string_view path, std::string_view section, std::string_view key,
           std::string_view value);

// The file read once, for a window that reads or writes many keys: get() and
// set() work on the contents in memory, save() writes them back in one step.
// Any series of get() and set() calls followed by save() gives the same
// values and leaves the same bytes as the same series of read() and write()
// calls would, at the cost of one read and one write of the file.
class Document {
 public:
  // Reads the file; a missing file reads as an empty one.
  explicit Document(std::string_view path);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // 0 when the file was read or is missing, else the errno value of why it
  // could not be read (EISDIR for a folder, EINVAL for another file that is
  // not a regular file, EFBIG for one over kMaxFileSize).
  int loadError() const;

  // What read() would give.
  Bytes get(std::string_view section, std::string_view key) const;
  // Changes the contents as write() would change the file; false when write()
  // would refuse (names the file could not read back, an empty path, a file
  // that could not be read).
  bool set(std::string_view section, std::string_view key, std::string_view value);

  // Writes the contents back when set() changed them. 0 on success (also
  // when there was nothing to write), else the errno value of the failure;
  // a file that could not be read gives its loadError() and is left alone.
  int save();

 private:
  struct Contents;
  std::unique_ptr<Contents> contents_;
};

}  // namespace qv::settings
