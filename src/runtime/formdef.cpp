/*
 * Parses the line-based form text into a FormDef and maps component kinds to runtime classes. Each
 * non-blank, non-comment line is tokenized, and its first token chooses a window, a menu or a
 * component entry. Components are stored in file order and looked up by name with a linear search,
 * which lets the parser check that a parent appears above its children and that no name repeats.
 * Syntax errors become std::runtime_error carrying the line number.
 */
#include "runtime/formdef.h"

#include <sstream>
#include <stdexcept>
#include <utility>

namespace qv {

// The pointer points into the map, so it stays valid only while this definition lives unchanged;
// nullptr means the key is absent.
const std::string* ComponentDef::attr(const std::string& key) const {
  auto it = attrs.find(key);
  return it == attrs.end() ? nullptr : &it->second;
}

std::string ComponentDef::attrOr(const std::string& key, const std::string& fallback) const {
  const std::string* v = attr(key);
  return v ? *v : fallback;
}

int ComponentDef::intAttr(const std::string& key, int fallback) const {
  const std::string* v = attr(key);
  // A missing or empty value gives the fallback. Otherwise stoi reads a leading number and ignores
  // trailing text, so "12px" gives 12, and non-numeric text throws.
  if (!v || v->empty()) return fallback;
  return std::stoi(*v);
}

// Returns the first component with that name, or nullptr.
const ComponentDef* FormDef::component(const std::string& n) const {
  for (const auto& c : components)
    if (c.name == n) return &c;
  return nullptr;
}

// A quote may open in the middle of a token, so title="Hi there" becomes the single token title=Hi
// there. "" gives an empty token, because opening the quote marks a token as started.
std::vector<std::string> tokenizeFormLine(const std::string& line) {
  std::vector<std::string> out;
  std::string cur;
  bool inToken = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      // A backslash as the last character of the line is kept literally, and the still-open quote
      // then throws below.
      if (c == '\\' && i + 1 < line.size()) {
        char e = line[++i];
        cur += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
      } else if (c == '"') {
        quoted = false;
      } else {
        cur += c;
      }
    } else if (c == '"') {
      quoted = inToken = true;
    } else if (c == ' ' || c == '\t') {
      // Runs of spaces or tabs produce no empty tokens, because a token is pushed only when one is
      // open.
      if (inToken) out.push_back(std::move(cur)), cur.clear(), inToken = false;
    } else {
      cur += c;
      inToken = true;
    }
  }
  if (quoted) throw std::runtime_error("unterminated quote");
  if (inToken) out.push_back(std::move(cur));
  return out;
}

namespace {

// Every bar ends a piece, and the last piece is always pushed. "a|b|" gives {"a","b",""}, and ""
// gives {""}.
std::vector<std::string> splitBar(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == '|') out.push_back(cur), cur.clear();
    else cur += c;
  }
  out.push_back(cur);
  return out;
}

// "10,20" with ',' sets a=10 and b=20 and returns true. "10,20px" returns false because the second
// number stops short of the end. a and b may already be written when false is returned.
bool parsePair(const std::string& s, char sep, int& a, int& b) {
  size_t p = s.find(sep);
  if (p == std::string::npos) return false;
  try {
    size_t n1 = 0, n2 = 0;
    a = std::stoi(s.substr(0, p), &n1);
    b = std::stoi(s.substr(p + 1), &n2);
    return n1 == p && n2 == s.size() - p - 1;
  } catch (const std::exception&) {
    return false;
  }
}

// Splits at the first '=', so a value may itself contain '='. "k=" gives an empty value; a token
// with no '=' or one starting with '=' throws.
std::pair<std::string, std::string> keyValue(const std::string& token) {
  size_t eq = token.find('=');
  if (eq == std::string::npos || eq == 0) throw std::runtime_error("expected key=value, got '" + token + "'");
  return {token.substr(0, eq), token.substr(eq + 1)};
}

}  // namespace

FormDef parseForm(const std::string& source) {
  FormDef form;
  std::istringstream in(source);
  std::string line;
  int lineNo = 0;
  // Always throws, so code after a fail call never runs for that line.
  auto fail = [&](const std::string& what) {
    throw std::runtime_error("form line " + std::to_string(lineNo) + ": " + what);
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // Drops the carriage return of CRLF line ends so that it does not end up in the last token.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    // A '#' counts as a comment only as the first non-blank character; a '#' later in the line is
    // ordinary text.
    if (first == std::string::npos || line[first] == '#') continue;
    std::vector<std::string> t;
    try {
      t = tokenizeFormLine(line);
    } catch (const std::exception& e) {
      fail(e.what());
    }
    if (t.size() < 2) fail("too few fields");
    try {
      if (t[0] == "window") {
        form.name = t[1];
        for (size_t i = 2; i < t.size(); ++i) {
          auto [k, v] = keyValue(t[i]);
          if (k == "place") { if (!parsePair(v, ',', form.x, form.y)) fail("bad place"); }
          else if (k == "size") { if (!parsePair(v, 'x', form.width, form.height)) fail("bad size"); }
          else if (k == "title") form.title = v;
          else if (k == "created" || k == "destroying" || k == "keydown") form.handlers[k] = v;
          else form.attrs[k] = v;
        }
      } else if (t[0] == "menu") {
        MenuDef m;
        m.name = t[1];
        for (size_t i = 2; i < t.size(); ++i) {
          auto [k, v] = keyValue(t[i]);
          if (k == "items") m.items = splitBar(v);
          else if (k == "on") m.handlers = splitBar(v);
          else fail("unknown menu key " + k);
        }
        // Pads with empty names or truncates, so the menu has exactly one handler per item, and an
        // item without a handler gets an empty name.
        m.handlers.resize(m.items.size());
        form.menus.push_back(std::move(m));
      } else {
        // The third and fourth tokens are positional place and size, for example "Label1 10,20
        // 80x24".
        if (t.size() < 4) fail("component needs kind, name, place and size");
        ComponentDef c;
        c.kind = t[0];
        c.name = t[1];
        c.line = lineNo;
        if (!parsePair(t[2], ',', c.x, c.y)) fail("bad place " + t[2]);
        if (!parsePair(t[3], 'x', c.width, c.height)) fail("bad size " + t[3]);
        for (size_t i = 4; i < t.size(); ++i) {
          auto [k, v] = keyValue(t[i]);
          if (k == "in") {
            size_t slash = v.find('/');
            c.parent = v.substr(0, slash);
            // "Tabs/2" gives parent Tabs and page 2. Without a slash the page stays 0, and a
            // non-numeric page throws, which is reported as a bad number.
            if (slash != std::string::npos) c.page = std::stoi(v.substr(slash + 1));
            // Lookup covers only components already parsed, so a parent must be defined on an
            // earlier line.
            if (!form.component(c.parent)) fail("parent " + c.parent + " is not defined above");
          } else if (k.size() > 2 && k.compare(0, 2, "on") == 0) {
            c.handlers[k.substr(2)] = v;
          } else {
            c.attrs[k] = v;
          }
        }
        // The duplicate check runs after the attributes, so an error in them is reported first.
        if (form.component(c.name)) fail("component " + c.name + " defined twice");
        form.components.push_back(std::move(c));
      }
    } catch (const std::invalid_argument&) {
      fail("bad number");
    } catch (const std::out_of_range&) {
      fail("number out of range");
    }
  }
  if (form.name.empty()) throw std::runtime_error("form has no window line");
  return form;
}

// A linear search of a fixed table in which several form kinds share a class, for example both
// LabelEx and TransparentLabel map to Label. An unknown kind returns an empty view.
std::string_view componentClass(std::string_view kind) {
  static constexpr std::pair<std::string_view, std::string_view> kClasses[] = {
      {"WindowEx", "Frame"},         {"ButtonEx", "Button"},           {"SuperbuttonEx", "Button"},
      {"Button", "Button"},          {"LabelEx", "Label"},             {"Label", "Label"},
      {"TransparentLabel", "Label"}, {"PictureEx", "Picture"},         {"EditboxEx", "EditBox"},
      {"EditBox", "EditBox"},        {"ComboboxEx", "ComboBox"},       {"ComboBox", "ComboBox"},
      {"ChoiceboxEx", "CheckBox"},   {"RadiobuttonsEx", "CheckBox"},   {"MinutesboxEx", "GroupBox"},
      {"GroupBox", "GroupBox"},      {"SelectthefolderEx", "TabControl"}, {"ProgressBar", "ProgressBar"},
      {"Timer", "Timer"},            {"FontDialog", "FontDialog"},     {"ColourPicker", "ColourPicker"},
      {"WebBrowser", "WebBrowser"},
  };
  for (const auto& [k, cls] : kClasses)
    if (k == kind) return cls;
  return {};
}

}  // namespace qv
