#include "app/core/settings.h"

#include "app/core/files.h"

#include <cerrno>
#include <vector>

namespace qv::settings {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

bool isLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view upToZero(std::string_view s) { return s.substr(0, s.find('\0')); }

// An argument as the INI calls take it: up to a zero byte, without leading
// bytes of 32 or less (and, for names, without trailing spaces).
std::string_view argument(std::string_view s) {
  s = upToZero(s);
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
  return s;
}

std::string_view name(std::string_view s) { return trim(argument(s)); }

// Position of the byte `c` where a character begins, or npos.
size_t findChar(std::string_view s, char c) {
  for (size_t i = 0; i < s.size(); i += isLeadByte(s[i]) ? 2 : 1)
    if (s[i] == c) return i;
  return std::string_view::npos;
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal but for the case of ASCII letters; the two bytes of a GBK character
// are compared as they are.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (isLeadByte(a[i])) {
      if (a[i] != b[i] || (i + 1 < a.size() && a[i + 1] != b[i + 1])) return false;
      ++i;
    } else if (asciiLower(a[i]) != asciiLower(b[i])) {
      return false;
    }
  }
  return true;
}

struct Line {
  enum Kind { Other, Section, Key } kind = Other;
  size_t start = 0;
  size_t end = 0;   // where the text of the line ends, before its line end
  size_t next = 0;  // where the next line starts
  std::string_view name, value;
};

Line classify(std::string_view text) {
  Line line;
  const std::string_view content = trim(text);
  if (content.empty() || content.front() == ';') return line;
  if (content.front() == '[') {
    const size_t close = findChar(content.substr(1), ']');
    if (close != std::string_view::npos) {
      line.kind = Line::Section;
      line.name = trim(content.substr(1, close));
    }
    return line;
  }
  const size_t equals = findChar(content, '=');
  if (equals != std::string_view::npos) {
    line.kind = Line::Key;
    line.name = trim(content.substr(0, equals));
    line.value = trim(content.substr(equals + 1));
  }
  return line;
}

std::vector<Line> parse(std::string_view file) {
  std::vector<Line> lines;
  for (size_t start = 0; start < file.size();) {
    const size_t newline = file.find('\n', start);
    size_t end = newline == std::string_view::npos ? file.size() : newline;
    const size_t next = newline == std::string_view::npos ? file.size() : newline + 1;
    if (newline != std::string_view::npos && end > start && file[end - 1] == '\r') --end;
    Line line = classify(file.substr(start, end - start));
    line.start = start;
    line.end = end;
    line.next = next;
    lines.push_back(line);
    start = next;
  }
  return lines;
}

struct Place {
  int section = -1;  // the line of the first matching section
  int key = -1;      // the line of the first matching key in it
  int lastKey = -1;  // the last key line of that section
};

Place locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
  Place place;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const Line& line = lines[i];
    if (line.kind == Line::Section) {
      if (place.section >= 0) break;
      if (sameName(line.name, section)) place.section = i;
    } else if (line.kind == Line::Key && place.section >= 0) {
      place.lastKey = i;
      if (place.key < 0 && sameName(line.name, key)) place.key = i;
    }
  }
  return place;
}

std::string_view withoutQuotes(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// At most kMaxValue bytes, ending where a character ends.
std::string_view limited(std::string_view v) {
  size_t n = 0;
  while (n < v.size()) {
    const size_t step = isLeadByte(v[n]) && n + 1 < v.size() ? 2 : 1;
    if (n + step > kMaxValue) break;
    n += step;
  }
  return v.substr(0, n);
}

// The line end the file already uses; "\r\n" for a file without one.
std::string_view lineEnd(std::string_view file) {
  const size_t newline = file.find('\n');
  if (newline == std::string_view::npos) return "\r\n";
  return newline > 0 && file[newline - 1] == '\r' ? "\r\n" : "\n";
}

// No half of a two-byte character at the end, which would take the next byte along.
bool wholeCharacters(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) i += isLeadByte(s[i]) ? 2 : 1;
  return i == s.size();
}

bool readableSection(std::string_view s) {
  return wholeCharacters(s) && findChar(s, ']') == std::string_view::npos &&
         s.find_first_of("\r\n") == std::string_view::npos;
}

bool readableKey(std::string_view k) {
  return wholeCharacters(k) && k.front() != ';' && k.front() != '[' &&
         k.find_first_of("=\r\n") == std::string_view::npos;
}

}  // namespace

Bytes read(std::string_view path, std::string_view section, std::string_view key) {
  path = argument(path);
  section = name(section);
  key = name(key);
  if (path.empty() || section.empty() || key.empty()) return {};
  const Bytes file = files::readFile(path);
  const std::vector<Line> lines = parse(file);
  const Place place = locate(lines, section, key);
  if (place.key < 0) return {};
  return Bytes(limited(withoutQuotes(lines[place.key].value)));
}

bool write(std::string_view path, std::string_view section, std::string_view key, std::string_view value) {
  path = argument(path);
  section = name(section);
  key = name(key);
  value = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));
  if (path.empty() || section.empty() || key.empty()) return false;
  if (!readableSection(section) || !readableKey(key)) return false;

  Bytes file;
  const int error = files::readFileInto(path, file);
  if (error != 0 && error != ENOENT) return false;  // never overwrite what could not be read

  const std::vector<Line> lines = parse(file);
  const Place place = locate(lines, section, key);
  const Bytes eol(lineEnd(file));
  const Bytes entry = Bytes(key) + "=" + Bytes(value);
  if (place.key >= 0) {
    const Line& line = lines[place.key];
    file.replace(line.start, line.end - line.start, entry);
  } else if (place.section >= 0) {
    const Line& after = lines[place.lastKey >= 0 ? place.lastKey : place.section];
    if (after.next == after.end)  // the last line of the file, without a line end
      file.insert(after.end, eol + entry);
    else
      file.insert(after.next, entry + eol);
  } else {
    if (!file.empty() && file.back() != '\n') file += eol;
    file += "[" + Bytes(section) + "]" + eol + entry + eol;
  }
  return files::replaceFile(path, file);
}

}  // namespace qv::settings
