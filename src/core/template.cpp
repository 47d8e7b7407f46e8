/*
 * Fills a template's text in place: each edit finds the placeholder from a Start through
 * text::find, then rewrites text_ at that 1-based position with text::replaceAt; a miss (-1)
 * leaves the text unchanged.
 */
#include "core/template.h"

namespace qv {

long Template::find(std::string_view placeholder, Start from) const {
  // A known character start is also passed as charStart, so no byte before it is read.
  return from.beginsCharacter ? text::find(text_, placeholder, from.position, from.position)
                              : text::find(text_, placeholder, from.position);
}

void Template::replaceAt(long at, std::string_view placeholder, std::string_view value) {
  if (at > 0) text_ = text::replaceAt(text_, at, static_cast<long>(placeholder.size()), value);
}

void Template::replace(std::string_view placeholder, std::string_view value, Start from, int times) {
  for (int i = 0; i < times; ++i) {
    const long at = find(placeholder, from);
    if (at < 1) return;
    replaceAt(at, placeholder, value);
  }
}

void Template::insertBefore(std::string_view placeholder, std::string_view item, Start from) {
  const long at = find(placeholder, from);
  // Removing 0 bytes keeps the placeholder right after the inserted item.
  if (at > 0) text_ = text::replaceAt(text_, at, 0, item);
}

void Template::insertEach(std::string_view placeholder, const std::vector<Bytes>& items, Start from) {
  for (const Bytes& item : items) insertBefore(placeholder, item, from);
}

}  // namespace qv
