/*
 * Tests the INI reader and writer on real files in a temporary folder. Reading is checked against
 * one sample file, written once with CRLF and once with LF line ends, for case, whitespace,
 * quotes, duplicates, comments, GBK names and the value length limit. Writing is checked byte for
 * byte against the file before and after. Each write case also reads the value back and checks
 * that the folder holds only config.ini. Refused and failed writes must return false and leave the
 * old file as it was.
 */
#include "app/core/settings.h"
#include "app/core/files.h"
#include "app/core/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qv {
namespace {

using test::TempFolder;

// GBK bytes of 客服中心.
const Bytes kServiceCentre = "\xBF\xCD\xB7\xFE\xD6\xD0\xD0\xC4";

// Every line gets `eol`, the last one included, so the sample never ends without a line end.
Bytes joinLines(const std::vector<Bytes>& lines, const Bytes& eol) {
  Bytes joined;
  for (const Bytes& line : lines) joined += line + eol;
  return joined;
}

// One file serves all the read cases. Each line probes one rule, such as quote stripping, a
// duplicate key, a line without '=', a second [General] section, and GBK names whose second byte
// is 'A' or ']'.
const std::vector<Bytes> kSample = {
    "; comment=not a key",
    "[General]",
    "Name=  plain value  ",
    "Quoted=\"  spaced  \"",
    "Single='x'",
    "Mixed=\"x'",
    "OneQuote=\"",
    "Empty=",
    "Blank=   ",
    "  Indented  =  v  ",
    "Eq=a=b",
    "Dup=first",
    "Dup=second",
    ";Commented=no",
    "NoEquals",
    "",
    "[ " + kServiceCentre + " ]",
    "QQ1=12345",
    "\x81\x41" "=upper trail byte",  // a GBK character whose second byte is 'A'
    "[\x81\x5D]",                    // a GBK character whose second byte is ']'
    "k=bracket section",
    "[General]",
    "Later=in the second General section",
    "[Other]",
    "Name=other",
};

struct ReadCase {
  Bytes section, key, expected;
};

TEST(Settings, ReadsLikeTheIniConventions) {
  const std::vector<ReadCase> cases = {
      {"General", "Name", "plain value"},
      {"gENERAL", "NAME", "plain value"},
      {"\t\x01 General ", "\n Name\t", "plain value"},  // leading control bytes, trailing spaces
      {"General", "Quoted", "  spaced  "},
      {"General", "Single", "x"},
      {"General", "Mixed", "\"x'"},
      {"General", "OneQuote", "\""},
      {"General", "Empty", ""},
      {"General", "Blank", ""},
      {"General", "Indented", "v"},
      {"General", "Eq", "a=b"},
      {"General", "Dup", "first"},
      {"General", "Commented", ""},
      {"General", ";Commented", ""},
      {"General", "NoEquals", ""},
      {"General", "Later", ""},  // only the first matching section counts
      {"General", "Missing", ""},
      {"Missing", "Name", ""},
      {"Other", "Name", "other"},
      {kServiceCentre, "QQ1", "12345"},
      {kServiceCentre, "qq1", "12345"},
      {kServiceCentre, "\x81\x41", "upper trail byte"},
      {kServiceCentre, "\x81\x61", ""},  // trail bytes are not letters
      {"\x81\x5D", "k", "bracket section"},
      {" \t", "Name", ""},
      {"General", "\x1F", ""},
  };
  // Both line ends must give the same values. Each pass uses its own folder.
  for (const Bytes eol : {"\r\n", "\n"}) {
    TempFolder dir;
    const Bytes path = dir / "config.ini";
    ASSERT_TRUE(files::writeFile(path, joinLines(kSample, eol)));
    for (const ReadCase& c : cases) {
      SCOPED_TRACE("[" + c.section + "] " + c.key + (eol == "\n" ? " (\\n lines)" : ""));
      EXPECT_EQ(settings::read(path, c.section, c.key), c.expected);
    }
    // The path is trimmed of leading blank and control bytes before it is opened.
    EXPECT_EQ(settings::read(" \x02" + path, "General", "Name"), "plain value");
    // A blank path, a missing file and a folder all read as an empty value rather than an error.
    EXPECT_EQ(settings::read("  ", "General", "Name"), "");
    EXPECT_EQ(settings::read(dir / "missing.ini", "General", "Name"), "");
    EXPECT_EQ(settings::read(dir.path(), "General", "Name"), "");
  }
}

TEST(Settings, ReadGivesAtMostTheBufferLimit) {
  const size_t max = settings::kMaxValue;
  ASSERT_EQ(max, 10239u);
  // With max 10239: 10238 'a's plus a two-byte character need 10240 bytes, so the whole character
  // is dropped, while 10237 'a's plus the character need exactly 10239 and fit. A quoted value of
  // max bytes comes back whole, because the quotes are not counted.
  const struct {
    Bytes stored;
    Bytes expected;
  } cases[] = {
      {Bytes(max, 'a'), Bytes(max, 'a')},
      {Bytes(max + 1, 'a'), Bytes(max, 'a')},
      {Bytes(3 * max, 'a'), Bytes(max, 'a')},
      {"\"" + Bytes(max, 'q') + "\"", Bytes(max, 'q')},
      {Bytes(max - 1, 'a') + "\xBF\xCD", Bytes(max - 1, 'a')},  // a character is never cut in half
      {Bytes(max - 2, 'a') + "\xBF\xCD", Bytes(max - 2, 'a') + "\xBF\xCD"},
  };
  TempFolder dir;
  const Bytes path = dir / "config.ini";
  for (const auto& c : cases) {
    ASSERT_TRUE(files::writeFile(path, "[s]\r\nk=" + c.stored + "\r\n"));
    EXPECT_EQ(settings::read(path, "s", "k"), c.expected) << "stored " << c.stored.size() << " bytes";
  }
}

// One write case: the file's bytes before (none when there is no file), the call's arguments, the
// exact bytes expected after, and what a read then gives.
struct WriteCase {
  const char* what;
  std::optional<Bytes> before;  // nullopt: no file
  Bytes section, key, value;
  Bytes after;
  Bytes readBack;
};

// The cases show where a write puts things. A new section goes at the end, with a line end in the
// file's style inserted after an unterminated last line. A new key goes after the section's last
// key, ahead of the comments and blank lines before the next section. An existing key is rewritten
// as key=value in the caller's spelling. Only the first of duplicate keys or sections changes, and
// a value is cut at its first line break or zero byte.
TEST(Settings, WriteChangesOnlyWhatItMust) {
  const std::vector<WriteCase> cases = {
      {"new file", std::nullopt, "S", "k", "v", "[S]\r\nk=v\r\n", "v"},
      {"empty file", "", "S", "k", "v", "[S]\r\nk=v\r\n", "v"},
      {"new section after a last line without line end", "[A]\r\nx=1", "S", "k", "v",
       "[A]\r\nx=1\r\n[S]\r\nk=v\r\n", "v"},
      {"new section in a \\n file", "[A]\nx=1\n", "S", "k", "v", "[A]\nx=1\n[S]\nk=v\n", "v"},
      {"new key after the section's last key", "[S]\r\na=1\r\n; about T\r\n\r\n[T]\r\nb=2\r\n", "S", "k",
       "v", "[S]\r\na=1\r\nk=v\r\n; about T\r\n\r\n[T]\r\nb=2\r\n", "v"},
      {"\\n file starting with a blank line", "\n[A]\n", "S", "k", "v", "\n[A]\n[S]\nk=v\n", "v"},
      {"new key in a section without keys", "[S]\n\n[T]\n", "s", "k", "v", "[S]\nk=v\n\n[T]\n", "v"},
      {"new key after a last line without line end", "[S]\r\na=1", "S", "k", "v", "[S]\r\na=1\r\nk=v", "v"},
      {"existing key in the caller's spelling", "[S]\r\n  Key = old \r\nz=9\r\n", "s", "KEY", "new",
       "[S]\r\nKEY=new\r\nz=9\r\n", "new"},
      {"first of duplicate keys", "[S]\na=1\na=2\n", "S", "a", "v", "[S]\na=v\na=2\n", "v"},
      {"first of duplicate sections", "[S]\na=1\n[S]\nb=2\n", "S", "b", "v",
       "[S]\na=1\nb=v\n[S]\nb=2\n", "v"},
      {"empty value", "[S]\r\nk=old\r\n", "S", "k", "", "[S]\r\nk=\r\n", ""},
      {"value cut at its line break", "[S]\r\nk=old\r\n", "S", "k", "v1\r\n[X]\r\ny=2",
       "[S]\r\nk=v1\r\n", "v1"},
      {"value cut at a zero byte", "", "S", "k", Bytes("v\0w", 3), "[S]\r\nk=v\r\n", "v"},
      {"quoted value", "", "S", "k", "\" q \"", "[S]\r\nk=\" q \"\r\n", " q "},
      {"leading control bytes in names", "[S]\r\nk=old\r\n", "\t\x01 S", "\n k ", "v", "[S]\r\nk=v\r\n",
       "v"},
      {"GBK names", "[" + kServiceCentre + "]\r\nQQ1=1\r\n", kServiceCentre, "QQ2", "\xBF\xCD",
       "[" + kServiceCentre + "]\r\nQQ1=1\r\nQQ2=\xBF\xCD\r\n", "\xBF\xCD"},
      {"GBK section with ']' as second byte", "", "\x81\x5D", "k", "v", "[\x81\x5D]\r\nk=v\r\n", "v"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const Bytes path = dir / "config.ini";
    if (c.before) {
      ASSERT_TRUE(files::writeFile(path, *c.before));
    }
    EXPECT_TRUE(settings::write(path, c.section, c.key, c.value));
    EXPECT_EQ(files::readFile(path), c.after);
    EXPECT_EQ(settings::read(path, c.section, c.key), c.readBack);
    // No temporary or backup file may be left beside the settings file.
    EXPECT_EQ(dir.entries(), std::set<std::string>{"config.ini"});
  }
}

// Across the whole sample the only difference must be the matched line, replaced by NAME=new in
// the caller's spelling. Every other byte stays, comments and duplicates included.
TEST(Settings, WriteLeavesEveryOtherByteOfARealFile) {
  for (const Bytes eol : {"\r\n", "\n"}) {
    TempFolder dir;
    const Bytes path = dir / "config.ini";
    const Bytes before = joinLines(kSample, eol);
    ASSERT_TRUE(files::writeFile(path, before));
    ASSERT_TRUE(settings::write(path, "general", "NAME", "new"));
    Bytes expected = before;
    const Bytes line = "Name=  plain value  ";
    expected.replace(expected.find(line), line.size(), "NAME=new");
    EXPECT_EQ(files::readFile(path), expected);
    EXPECT_EQ(settings::read(path, "General", "Name"), "new");
  }
}

// Each refused name is one the reader would trim, split or fail to match, such as a blank name,
// ']' or a line break in a section, or '=', a leading ';' or '[' in a key. The file must stay
// untouched after every refusal.
TEST(Settings, RefusesNamesTheFileCouldNotReadBack) {
  const std::vector<std::pair<Bytes, Bytes>> cases = {
      {"", "k"},    {"S", ""},       {" \t", "k"},    {"a]b", "k"},  {"a\nb", "k"}, {"a\rb", "k"},
      {"S", "a=b"}, {"S", ";k"},     {"S", "[k]"},    {"S", "k\nx"}, {"\xB0", "k"}, {"S", "k\xB0"},
  };
  TempFolder dir;
  const Bytes path = dir / "config.ini";
  const Bytes before = "[S]\r\nk=old\r\n";
  ASSERT_TRUE(files::writeFile(path, before));
  for (const auto& [section, key] : cases) {
    EXPECT_FALSE(settings::write(path, section, key, "v")) << "[" << section << "] " << key;
    EXPECT_EQ(files::readFile(path), before);
  }
  // Bad paths are refused too: an empty path, a path inside a missing folder, and a folder itself.
  // None of them creates a file.
  EXPECT_FALSE(settings::write("", "S", "k", "v"));
  EXPECT_FALSE(settings::write(dir / "missing/config.ini", "S", "k", "v"));
  EXPECT_FALSE(settings::write(dir.path(), "S", "k", "v"));  // a folder, not a file
  EXPECT_EQ(dir.entries(), std::set<std::string>{"config.ini"});
}

// Runs `write` as an ordinary user when the tests run as root, who may write
// into any folder.
bool writeUnprivileged(const Bytes& path) {
  // A non-root user already cannot write into a 0555 folder, so write is called directly.
  if (geteuid() != 0) return settings::write(path, "S", "k", "new");
  const pid_t child = fork();
  if (child == 0) {
    // The group is dropped before the user, because after setuid a non-root process can no longer
    // change its group. Any failed step exits with 1.
    const bool ok = setgid(65534) == 0 && setuid(65534) == 0 && settings::write(path, "S", "k", "new");
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Only a normal exit with status 0 counts as a successful write; a crash counts as a failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(Settings, WriteIntoReadOnlyFolderFailsAndKeepsTheFile) {
  TempFolder dir;
  const Bytes path = dir / "config.ini";
  const Bytes before = "[S]\r\nk=old\r\n";
  ASSERT_TRUE(files::writeFile(path, before));
  // The file stays writable while its folder does not, so the expected failure shows that a write
  // needs to create an entry in the folder, not only rewrite the file.
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  EXPECT_FALSE(writeUnprivileged(path));
  EXPECT_EQ(files::readFile(path), before);
  EXPECT_EQ(dir.entries(), std::set<std::string>{"config.ini"});

  // The same user succeeds once the folder may be written.
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  EXPECT_TRUE(writeUnprivileged(path));
  EXPECT_EQ(files::readFile(path), "[S]\r\nk=new\r\n");
}

TEST(Settings, WriteThatRunsOutOfSpaceKeepsTheFile) {
  TempFolder dir;
  const Bytes path = dir / "config.ini";
  const Bytes before = "[S]\r\nk=old\r\n";
  ASSERT_TRUE(files::writeFile(path, before));

  // A file size limit makes the write fail part way, as a full disk would.
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  // SIGXFSZ is ignored before the limit is lowered, because its default action would end the test
  // process. Ignored, the oversized write fails instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // An 8192-byte value cannot fit under the 4096-byte limit.
  const bool written = settings::write(path, "S", "k", Bytes(8192, 'x'));
  // The limit and the handler are restored before the result is checked, so later tests run with
  // the originals.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(files::readFile(path), before);
  EXPECT_EQ(dir.entries(), std::set<std::string>{"config.ini"});
}

}  // namespace
}  // namespace qv
