// Form definitions: the data every window is built from.
//
// A form file (forms/<WindowName>.form, UTF-8) has one line per item:
//
//   window <Name> place=x,y size=wxh [title="..."] [created=H] [destroying=H] [keydown=H]
//   <Kind> <name> x,y wxh [in=<parent>[/page]] [tag=n] [text="..."] [picture=file] [onN=Handler] ...
//   menu <name> items="a|b" on="HandlerA|HandlerB"
//
// Blank lines and lines starting with '#' are ignored. Values may be quoted
// ("..." with \" \\ \r \n \t escapes); unquoted values end at white space.
// Component lines keep the order of the file: a parent comes before its children.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct ComponentDef {
  std::string kind;    // "LabelEx", "EditboxEx", "Timer", ...
  std::string name;    // object name, as handlers address it
  int x = 0, y = 0, width = 0, height = 0;
  std::string parent;  // empty: the window itself
  int page = 0;        // page of a tab control parent (1-based), 0 otherwise
  std::map<std::string, std::string> attrs;     // every other key=value (UTF-8)
  std::map<std::string, std::string> handlers;  // event key ("0", "4", "tick") -> handler name
  int line = 0;                                 // line in the form file, for messages

  const std::string* attr(const std::string& key) const;
  std::string attrOr(const std::string& key, const std::string& fallback = {}) const;
  int intAttr(const std::string& key, int fallback = 0) const;
};

struct MenuDef {
  std::string name;
  std::vector<std::string> items;     // captions (UTF-8)
  std::vector<std::string> handlers;  // one per item; empty for none
};

struct FormDef {
  std::string name;  // window name, e.g. "LauncherWindow"
  int x = 0, y = 0, width = 0, height = 0;
  std::string title;
  std::map<std::string, std::string> handlers;  // "created", "destroying", "keydown"
  std::map<std::string, std::string> attrs;     // other window settings, e.g. skin=native
  std::vector<ComponentDef> components;
  std::vector<MenuDef> menus;

  const ComponentDef* component(const std::string& name) const;
};

// Parses a form file. Throws std::runtime_error naming the line on bad syntax.
FormDef parseForm(const std::string& utf8Source);

// Splits one line into tokens, honouring quotes and escapes.
std::vector<std::string> tokenizeFormLine(const std::string& line);

// The runtime's class for a component kind of the forms ("EditboxEx" ->
// "EditBox"); empty for a kind the runtime does not know. The one list of
// kinds: the runtime's factory and the typed-form compiler both go by it.
std::string_view componentClass(std::string_view kind);

}  // namespace qv
