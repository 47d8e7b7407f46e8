// Compiles a form into a C++ header, the way uic serves a .ui file: one typed
// member per component that has an id= in the form, bound by name once when
// the window's handler makes the form object.
//
//   qv_formc forms/CarouselWindow.form out/CarouselWindow_form.h
//
// For `EditboxEx 编辑框EX_间隙 ... id=gap` the header holds
//
//   namespace qv::form {
//   struct CarouselWindow {
//     explicit CarouselWindow(Window& w);
//     EditBox& gap;
//     ...
//   };
//   }
//
// An id of the form name[i] puts the component at index i (from 0) of the
// array member `name`; the indices of one array run from 0 without gaps and
// its components are of one class. A bad id stops the build.
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/formdef.h"

namespace {

using qv::ComponentDef;
using qv::FormDef;

const std::set<std::string> kReserved = {
    "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "class", "const",
    "constexpr", "continue", "default", "delete", "do", "double", "else", "enum", "explicit", "export",
    "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable",
    "namespace", "new", "noexcept", "not", "nullptr", "operator", "or", "private", "protected", "public",
    "register", "return", "short", "signed", "sizeof", "static", "struct", "switch", "template", "this",
    "throw", "true", "try", "typedef", "typename", "union", "unsigned", "using", "virtual", "void",
    "volatile", "while"};

bool isIdentifier(const std::string& s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return !kReserved.count(s) && s.find("__") == std::string::npos && !(s[0] == '_' && s.size() > 1 && std::isupper(static_cast<unsigned char>(s[1])));
}

// A C++ string literal of UTF-8 text (the form's names are UTF-8, like the sources).
std::string literal(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

struct Member {
  std::string id;
  std::string cls;
  std::vector<const ComponentDef*> rows;  // one for a single member; the array's entries in index order
  bool array = false;
};

[[noreturn]] void fail(const ComponentDef& c, const std::string& why) {
  throw std::runtime_error("line " + std::to_string(c.line) + " (" + c.name + "): " + why);
}

std::vector<Member> members(const FormDef& form) {
  std::vector<Member> out;
  std::map<std::string, size_t> byId;
  std::map<std::string, std::map<int, const ComponentDef*>> entries;
  for (const ComponentDef& c : form.components) {
    const std::string* id = c.attr("id");
    if (!id) continue;
    std::string name = *id;
    int index = -1;
    if (auto open = name.find('['); open != std::string::npos) {
      const std::string digits = name.substr(open + 1, name.size() - open - 2);
      if (name.back() != ']' || digits.empty() || digits.size() > 3 ||
          digits.find_first_not_of("0123456789") != std::string::npos || (digits.size() > 1 && digits[0] == '0'))
        fail(c, "id " + name + " is not name or name[index]");
      index = std::stoi(digits);
      name = name.substr(0, open);
    }
    if (!isIdentifier(name)) fail(c, "id " + name + " is not a C++ name");
    const std::string cls(qv::componentClass(c.kind));
    if (cls.empty()) fail(c, "no class for kind " + c.kind);
    auto [it, fresh] = byId.emplace(name, out.size());
    if (fresh) out.push_back({name, cls, {}, index >= 0});
    Member& m = out[it->second];
    if (!fresh && (!m.array || index < 0)) fail(c, "id " + name + " is used twice");
    if (m.cls != cls) fail(c, "id " + name + " mixes " + m.cls + " and " + cls);
    if (index >= 0 && !entries[name].emplace(index, &c).second) fail(c, "id " + *id + " is used twice");
    if (index < 0) m.rows.push_back(&c);
  }
  for (Member& m : out) {
    if (!m.array) continue;
    int expected = 0;
    for (const auto& [index, c] : entries[m.id]) {
      if (index != expected++) fail(*c, "array " + m.id + " has no entry " + std::to_string(expected - 1));
      m.rows.push_back(c);
    }
  }
  return out;
}

std::string header(const FormDef& form) {
  if (!isIdentifier(form.name)) throw std::runtime_error("window " + form.name + " is not a C++ name");
  const std::vector<Member> ms = members(form);
  std::ostringstream h;
  h << "// Made by qv_formc from forms/" << form.name << ".form; edit the form, not this file.\n"
    << "#pragma once\n\n#include <array>\n\n#include \"runtime/components.h\"\n#include \"runtime/runtime.h\"\n#include \"runtime/web_browser.h\"\n\n"
    << "namespace qv::form {\n\n"
    << "#ifndef QV_FORM_ROWS\n#define QV_FORM_ROWS\n"
    << "// The components of one repeated row set, by index from 0.\n"
    << "template <class T, std::size_t N>\nstruct Rows {\n  std::array<T*, N> items;\n"
    << "  T& operator[](std::size_t i) const { return *items.at(i); }\n"
    << "  static constexpr std::size_t size() { return N; }\n};\n#endif\n\n"
    << "struct " << form.name << " {\n"
    << "  explicit " << form.name << "(Window& w)";
  const char* sep = "\n      : ";
  for (const Member& m : ms) {
    h << sep << m.id;
    sep = ",\n        ";
    if (!m.array) {
      h << "(w.get<" << m.cls << ">(" << literal(m.rows[0]->name) << "))";
      continue;
    }
    h << "{{";
    for (size_t i = 0; i < m.rows.size(); ++i)
      h << (i ? ", " : "") << "&w.get<" << m.cls << ">(" << literal(m.rows[i]->name) << ")";
    h << "}}";
  }
  if (ms.empty()) h << " { (void)w; }\n\n";
  else h << " {}\n\n";
  for (const Member& m : ms) {
    if (m.array) h << "  Rows<" << m.cls << ", " << m.rows.size() << "> " << m.id << ";\n";
    else h << "  " << m.cls << "& " << m.id << ";\n";
  }
  h << "};\n\n}  // namespace qv::form\n";
  return h.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qv_formc <form> <header>\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the form");
    std::stringstream source;
    source << in.rdbuf();
    const std::string text = header(qv::parseForm(source.str()));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
