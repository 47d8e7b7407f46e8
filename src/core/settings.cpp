#include "core/settings.h"

#include "core/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <map>
#include <unordered_map>
#include <utility>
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

// The line that starts at `start`.
Line lineAt(std::string_view file, size_t start) {
  const size_t newline = file.find('\n', start);
  size_t end = newline == std::string_view::npos ? file.size() : newline;
  const size_t next = newline == std::string_view::npos ? file.size() : newline + 1;
  if (newline != std::string_view::npos && end > start && file[end - 1] == '\r') --end;
  Line line = classify(file.substr(start, end - start));
  line.start = start;
  line.end = end;
  line.next = next;
  return line;
}

// The name as it is compared: ASCII letters in lower case, the two bytes of a
// GBK character as they are. Names sameName() finds equal fold alike.
template <class Out>
void fold(std::string_view s, Out&& out) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (isLeadByte(s[i])) {
      out(s[i]);
      if (i + 1 < s.size()) out(s[++i]);
    } else {
      out(asciiLower(s[i]));
    }
  }
}

Bytes folded(std::string_view s) {
  Bytes f;
  f.reserve(s.size());
  fold(s, [&](char c) { f += c; });
  return f;
}

uint32_t nameHash(std::string_view s) {
  uint32_t h = 2166136261u;  // FNV-1a
  fold(s, [&](char c) { h = (h ^ static_cast<unsigned char>(c)) * 16777619u; });
  return h;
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

// (hash of a name, place): sorted, the places of equal hashes in file order.
using NameIndex = std::vector<std::pair<uint32_t, uint32_t>>;

}  // namespace

// The file as read, and the changes set() made to it, kept apart: the lines
// of the file are found through indexes of its section and key lines, and
// save() writes the file's bytes with the changes put in.
struct Document::Contents {
  struct Section {
    long ordinal = -1;  // the section's place in `headers`; -1 for a section set() added
    Bytes name;         // the name of a section set() added
    NameIndex keys;     // (hash of the name, start) of the section's key lines
    size_t anchor = 0;  // start of the section's last key line, else of its own line
    std::vector<Bytes> added;                   // "key=value" lines set() added, in order
    std::unordered_map<Bytes, size_t> addedAt;  // their folded keys
  };
  struct Replacement {
    Bytes entry;  // "key=value"
    size_t end;   // where the replaced text ends in the file
  };

  Bytes path;
  int error = 0;
  Bytes file;
  Bytes eol;                     // the line end of new lines
  std::vector<uint32_t> headers;  // starts of the section lines, in file order
  NameIndex headerIndex;          // (hash of the name, place in `headers`)
  std::map<long, Section> sections;  // sections of the file, indexed when first used
  std::deque<Section> appended;      // sections set() added at the end, in order
  std::unordered_map<Bytes, size_t> appendedAt;
  std::map<size_t, Replacement> replaced;  // key lines of the file, by start
  bool changed = false;
  // The file's last line had no line end and has been given one (by a line
  // after it). A "\n" then makes a '\r' at its end part of its line end.
  bool lastLineEnded = false;

  void load() {
    error = files::readFileInto(path, file, kMaxFileSize);
    eol = Bytes(lineEnd(file));
    for (size_t start = 0; start < file.size();) {
      size_t first = start;
      while (first < file.size() && file[first] != '\n' && isSpace(file[first])) ++first;
      const size_t newline = file.find('\n', start);
      if (first < file.size() && file[first] == '[') {
        const Line line = lineAt(file, start);
        if (line.kind == Line::Section) {
          headerIndex.emplace_back(nameHash(line.name), static_cast<uint32_t>(headers.size()));
          headers.push_back(static_cast<uint32_t>(start));
        }
      }
      start = newline == Bytes::npos ? file.size() : newline + 1;
    }
    std::sort(headerIndex.begin(), headerIndex.end());
  }

  // The first entry of `index` whose line, read by `nameOf`, bears `name`.
  template <class NameOf>
  static const uint32_t* lookUp(const NameIndex& index, std::string_view name, NameOf nameOf) {
    const uint32_t hash = nameHash(name);
    for (auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(hash, uint32_t{0}));
         it != index.end() && it->first == hash; ++it)
      if (sameName(nameOf(it->second), name)) return &it->second;
    return nullptr;
  }

  Section& fileSection(long ordinal) {
    auto [it, isNew] = sections.try_emplace(ordinal);
    Section& s = it->second;
    if (!isNew) return s;
    s.ordinal = ordinal;
    const size_t header = headers[static_cast<size_t>(ordinal)];
    const size_t end = static_cast<size_t>(ordinal) + 1 < headers.size() ? headers[static_cast<size_t>(ordinal) + 1]
                                                                          : file.size();
    s.anchor = header;
    for (size_t start = lineAt(file, header).next; start < end;) {
      const Line line = lineAt(file, start);
      if (line.kind == Line::Key) {
        s.keys.emplace_back(nameHash(line.name), static_cast<uint32_t>(start));
        s.anchor = start;
      }
      start = line.next;
    }
    std::sort(s.keys.begin(), s.keys.end());
    return s;
  }

  // The first section of that name, null when there is none.
  Section* findSection(std::string_view name) {
    if (const uint32_t* ordinal =
            lookUp(headerIndex, name, [&](uint32_t i) { return lineAt(file, headers[i]).name; }))
      return &fileSection(*ordinal);
    const auto it = appendedAt.find(folded(name));
    return it == appendedAt.end() ? nullptr : &appended[it->second];
  }

  // Start of the section's first key line of that name in the file.
  const uint32_t* fileKey(const Section& s, std::string_view key) const {
    return lookUp(s.keys, key, [&](uint32_t start) { return lineAt(file, start).name; });
  }

  std::string_view valueOf(const Section& s, std::string_view key) const {
    if (const uint32_t* start = fileKey(s, key)) {
      const auto r = replaced.find(*start);
      return r != replaced.end() ? classify(r->second.entry).value : lineAt(file, *start).value;
    }
    const auto it = s.addedAt.find(folded(key));
    return it == s.addedAt.end() ? std::string_view{} : classify(s.added[it->second]).value;
  }

  // The section's anchor is the file's last line, without a line end.
  bool anchoredAtLastLine(const Section& s) const {
    const Line line = lineAt(file, s.anchor);
    return line.next == line.end;
  }

  void replace(size_t start, Bytes entry) {
    const auto it = replaced.find(start);
    if (it != replaced.end()) {
      it->second.entry = std::move(entry);
      return;
    }
    const Line line = lineAt(file, start);
    size_t end = line.end;
    if (line.next == line.end && lastLineEnded && eol == "\n" && file[end - 1] == '\r') --end;
    replaced.emplace(start, Replacement{std::move(entry), end});
  }

  void set(std::string_view section, std::string_view key, Bytes entry) {
    Section* s = findSection(section);
    if (!s) {
      if (!file.empty() && file.back() != '\n') lastLineEnded = true;
      appendedAt.emplace(folded(section), appended.size());
      Section& added = appended.emplace_back();
      added.name = Bytes(section);
      added.addedAt.emplace(folded(key), 0);
      added.added.push_back(std::move(entry));
    } else if (const uint32_t* start = fileKey(*s, key)) {
      replace(*start, std::move(entry));
    } else if (const auto it = s->addedAt.find(folded(key)); it != s->addedAt.end()) {
      s->added[it->second] = std::move(entry);
    } else {
      if (s->ordinal >= 0 && anchoredAtLastLine(*s)) lastLineEnded = true;
      s->addedAt.emplace(folded(key), s->added.size());
      s->added.push_back(std::move(entry));
    }
    changed = true;
  }

  // The file with the changes put in.
  Bytes render() const {
    struct Change {
      size_t at;
      int order;  // at the same place, new lines go before a replaced one
      const Section* section;
      const Replacement* replacement;
    };
    std::vector<Change> changes;
    size_t size = file.size();
    for (const auto& [ordinal, s] : sections) {
      if (s.added.empty()) continue;
      const Line anchor = lineAt(file, s.anchor);
      changes.push_back({anchor.next, 0, &s, nullptr});
      for (const Bytes& entry : s.added) size += entry.size() + eol.size();
    }
    for (const auto& [start, r] : replaced) {
      changes.push_back({start, 1, nullptr, &r});
      size += r.entry.size();
    }
    for (const Section& s : appended) {
      size += s.name.size() + 2 + 2 * eol.size();
      for (const Bytes& entry : s.added) size += entry.size() + eol.size();
    }
    std::sort(changes.begin(), changes.end(),
              [](const Change& a, const Change& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });

    Bytes out;
    out.reserve(size);
    size_t copied = 0;
    for (const Change& c : changes) {
      out.append(file, copied, c.at - copied);
      copied = c.at;
      if (c.replacement) {
        out += c.replacement->entry;
        copied = c.replacement->end;
      } else if (c.at == file.size() && anchoredAtLastLine(*c.section)) {
        for (const Bytes& entry : c.section->added) out += eol + entry;
      } else {
        for (const Bytes& entry : c.section->added) out += entry + eol;
      }
    }
    out.append(file, copied);
    if (!appended.empty() && !out.empty() && out.back() != '\n') out += eol;
    for (const Section& s : appended) {
      out += "[" + s.name + "]" + eol;
      for (const Bytes& entry : s.added) out += entry + eol;
    }
    return out;
  }
};

Document::Document(std::string_view path) : contents_(std::make_unique<Contents>()) {
  contents_->path = Bytes(argument(path));
  if (!contents_->path.empty()) contents_->load();
}

Document::~Document() = default;

int Document::loadError() const { return contents_->error; }

Bytes Document::get(std::string_view section, std::string_view key) const {
  section = name(section);
  key = name(key);
  if (contents_->path.empty() || section.empty() || key.empty()) return {};
  const Contents::Section* s = contents_->findSection(section);
  if (!s) return {};
  return Bytes(limited(withoutQuotes(contents_->valueOf(*s, key))));
}

bool Document::set(std::string_view section, std::string_view key, std::string_view value) {
  section = name(section);
  key = name(key);
  value = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));
  if (contents_->path.empty() || section.empty() || key.empty()) return false;
  if (!readableSection(section) || !readableKey(key)) return false;
  if (contents_->error != 0 && contents_->error != ENOENT) return false;  // never overwrite what could not be read
  contents_->set(section, key, Bytes(key) + "=" + Bytes(value));
  return true;
}

int Document::save() {
  const int error = contents_->error;
  if (error != 0 && error != ENOENT) return error;
  if (!contents_->changed) return 0;
  if (files::replaceFile(contents_->path, contents_->render())) return 0;
  return errno != 0 ? errno : EIO;
}

Bytes read(std::string_view path, std::string_view section, std::string_view key) {
  path = argument(path);
  section = name(section);
  key = name(key);
  if (path.empty() || section.empty() || key.empty()) return {};
  return Document(path).get(section, key);
}

bool write(std::string_view path, std::string_view section, std::string_view key, std::string_view value) {
  Document file(path);
  return file.set(section, key, value) && file.save() == 0;
}

}  // namespace qv::settings
