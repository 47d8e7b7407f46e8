// Filling a snippet template in place: a placeholder is found from a start
// position and replaced where it was found, the number of bytes replaced
// being the placeholder's own length.
//
// Start positions: kFromStart and after() are known to begin a character, so
// a search from them looks at no byte before them. Any other start (a
// generator's fixed byte position) is searched as text::find searches, the
// characters walked from the first byte.
#pragma once

#include <string_view>
#include <vector>

#include "core/text.h"

namespace qv {

class Template {
 public:
  // Where a search starts. Any byte position will do: the characters are then
  // walked as text::find walks them. kFromStart and after() are known to begin
  // a character, so a search from them looks at no byte before them.
  struct Start {
    constexpr Start(long byte) : position(byte) {}  // NOLINT: any byte position
    long position;
    bool beginsCharacter = false;
  };

  // The first byte always begins a character.
  static const Start kFromStart;

  // The position right after `placeholder` found at `at`: a found position
  // begins a character and a placeholder is whole characters, so the next
  // character begins there (and stays there while only later bytes change).
  static constexpr Start after(long at, std::string_view placeholder);

  explicit Template(Bytes text) : text_(std::move(text)) {}

  // Position of the first `placeholder` from `from`, or -1.
  long find(std::string_view placeholder, Start from) const;

  // Replaces the placeholder's bytes at `at`, a position find gave, with
  // `value`; a placeholder not found (at -1) changes nothing.
  void replaceAt(long at, std::string_view placeholder, std::string_view value);

  // Replaces the first `placeholder` from `from`, `times` times, each search
  // from `from` again. A placeholder not found leaves the text as it is and
  // ends the replacing.
  void replace(std::string_view placeholder, std::string_view value, Start from = kFromStart, int times = 1);

  // Puts `item` in front of the first `placeholder` from `from`, which stays;
  // nothing when it is not found.
  void insertBefore(std::string_view placeholder, std::string_view item, Start from = kFromStart);
  // Each item in turn in front of the first `placeholder` from `from`, found
  // anew for each (so an item holding the word moves the later ones).
  void insertEach(std::string_view placeholder, const std::vector<Bytes>& items, Start from = kFromStart);

  const Bytes& text() const { return text_; }
  Bytes take() { return std::move(text_); }

 private:
  static constexpr Start known(long position) {
    Start s(position);
    s.beginsCharacter = true;
    return s;
  }

  Bytes text_;
};

inline constexpr Template::Start Template::kFromStart = Template::known(1);

constexpr Template::Start Template::after(long at, std::string_view placeholder) {
  return known(at + static_cast<long>(placeholder.size()));
}

}  // namespace qv
