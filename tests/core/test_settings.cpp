/*
 * Tests the settings module, which reads and writes key=value entries in INI-style files held as
 * GBK bytes. The free functions settings::read and settings::write each take the path and act on
 * one key. settings::Document loads a file once, answers get and set from memory, and writes back
 * on save; load and save report errno values. Each test builds files in a TempFolder, calls these
 * functions, then compares the values returned, the exact file bytes, and the folder listing,
 * which shows that no temporary file was left behind. Failure paths that could hang, use up memory
 * or need other privileges run in forked children.
 */
#include "core/settings.h"
#include "core/files.h"
#include "core/temp_folder.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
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

// Appends eol after every line, the last one included. With "\r\n", {"a","b"} gives "a\r\nb\r\n".
// The result ends in a line break unless lines is empty.
Bytes joinLines(const std::vector<Bytes>& lines, const Bytes& eol) {
  Bytes joined;
  for (const Bytes& line : lines) joined += line + eol;
  return joined;
}

// Covers quoting, blank values, duplicate keys, comments, a line without '=', GBK names whose
// trail byte looks like ASCII, and a second [General] section. The read and write tests build it
// with each line ending.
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

// One lookup and the value it must produce. An empty expected value stands both for a missing key
// and for a key whose value is empty, because read gives "" in both cases.
struct ReadCase {
  Bytes section, key, expected;
};

// The cases show how names and values are read. ASCII letters in names match without regard to
// case. One pair of matching double or single quotes is removed, but "Mixed" keeps both of its
// unmatched quotes. The first duplicate key wins. A line without '=' defines no key. A ';' line is
// a comment under either spelling of its name.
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
  // Each literal is copied into a Bytes, so the same cases run once on a CRLF file and once on an
  // LF file.
  for (const Bytes eol : {"\r\n", "\n"}) {
    TempFolder dir;
    const Bytes path = dir / "config.ini";
    ASSERT_TRUE(files::writeFile(path, joinLines(kSample, eol)));
    for (const ReadCase& c : cases) {
      // Labels each failure with its section, its key and the line-end form in use.
      SCOPED_TRACE("[" + c.section + "] " + c.key + (eol == "\n" ? " (\\n lines)" : ""));
      EXPECT_EQ(settings::read(path, c.section, c.key), c.expected);
    }
    // The path is trimmed like a name, so leading space and control bytes before it still reach
    // the file.
    EXPECT_EQ(settings::read(" \x02" + path, "General", "Name"), "plain value");
    // A blank path, a missing file and a folder all read as "", the same as a missing key.
    EXPECT_EQ(settings::read("  ", "General", "Name"), "");
    EXPECT_EQ(settings::read(dir / "missing.ini", "General", "Name"), "");
    EXPECT_EQ(settings::read(dir.path(), "General", "Name"), "");
  }
}

// A stored value longer than kMaxValue is cut to that many bytes. A quoted value of exactly max
// bytes between its quotes comes back whole, without the quotes. A two-byte GBK character is never
// split. With max-1 'a's the character would need bytes max and max+1, so it is dropped and max-1
// bytes remain. With max-2 'a's it ends exactly at byte max and is kept.
TEST(Settings, ReadGivesAtMostTheBufferLimit) {
  const size_t max = settings::kMaxValue;
  // Pins the limit, so a change to the constant shows up here first.
  ASSERT_EQ(max, 10239u);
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
    // Each case overwrites the same file, replacing the previous case's content.
    ASSERT_TRUE(files::writeFile(path, "[s]\r\nk=" + c.stored + "\r\n"));
    EXPECT_EQ(settings::read(path, "s", "k"), c.expected) << "stored " << c.stored.size() << " bytes";
  }
}

// `after` is the exact file content expected once the write is done. `readBack` is what read then
// returns, which differs from `value` when the value has quotes, a line break or a zero byte.
struct WriteCase {
  const char* what;
  std::optional<Bytes> before;  // nullopt: no file
  Bytes section, key, value;
  Bytes after;
  Bytes readBack;
};

// The cases show where write puts things. A new file or an empty file gets CRLF. Otherwise the
// file's own line ending is used. A missing line end is added before a new section. A new key goes
// right after the section's last key line, ahead of comments and blank lines. A new key placed
// after an unterminated last line gets no line end of its own. An existing key's line is replaced
// whole, in the caller's spelling. The value is cut at its first line break or zero byte.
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
    // Only config.ini may remain, so a temporary or backup file left behind fails the case.
    EXPECT_EQ(dir.entries(), std::set<std::string>{"config.ini"});
  }
}

// Only the one key line changes. Every other byte, including comments, duplicates and GBK lines,
// must stay as it was in both line-end forms.
TEST(Settings, WriteLeavesEveryOtherByteOfARealFile) {
  for (const Bytes eol : {"\r\n", "\n"}) {
    TempFolder dir;
    const Bytes path = dir / "config.ini";
    const Bytes before = joinLines(kSample, eol);
    ASSERT_TRUE(files::writeFile(path, before));
    ASSERT_TRUE(settings::write(path, "general", "NAME", "new"));
    Bytes expected = before;
    const Bytes line = "Name=  plain value  ";
    // find returns the first occurrence, which is the [General] line; the line under [Other] reads
    // "Name=other".
    expected.replace(expected.find(line), line.size(), "NAME=new");
    EXPECT_EQ(files::readFile(path), expected);
    EXPECT_EQ(settings::read(path, "General", "Name"), "new");
  }
}

// These are names that could not be found again once written. They include empty or blank names,
// ']' or a line break in a section, and '=', a leading ';', brackets or a line break in a key.
// They also include a name ending in a lone byte of 0x80 or more. Each refused write must leave
// the file byte for byte as it was.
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
  // A blank path, a missing parent folder and a folder as the path all fail without creating
  // anything.
  EXPECT_FALSE(settings::write("", "S", "k", "v"));
  EXPECT_FALSE(settings::write(dir / "missing/config.ini", "S", "k", "v"));
  EXPECT_FALSE(settings::write(dir.path(), "S", "k", "v"));  // a folder, not a file
  EXPECT_EQ(dir.entries(), std::set<std::string>{"config.ini"});
}

// Runs `write` as an ordinary user when the tests run as root, who may write
// into any folder.
bool writeUnprivileged(const Bytes& path) {
  // A user other than root is already kept out by the folder's permissions, so the call runs
  // directly.
  if (geteuid() != 0) return settings::write(path, "S", "k", "new");
  // The id change happens in a child process, so the test process keeps its privileges.
  const pid_t child = fork();
  if (child == 0) {
    // The group must be changed first, because once the user id is dropped the process may no
    // longer change its group.
    const bool ok = setgid(65534) == 0 && setuid(65534) == 0 && settings::write(path, "S", "k", "new");
    // _exit skips exit handlers and gtest teardown, which belong to the parent.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Success only if the child exited normally with status 0. A crash or a failed id switch counts
  // as failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The file itself may be written by anyone (0666) but the folder may not (0555), so the expected
// failure comes from the folder alone.
TEST(Settings, WriteIntoReadOnlyFolderFailsAndKeepsTheFile) {
  TempFolder dir;
  const Bytes path = dir / "config.ini";
  const Bytes before = "[S]\r\nk=old\r\n";
  ASSERT_TRUE(files::writeFile(path, before));
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  EXPECT_FALSE(writeUnprivileged(path));
  EXPECT_EQ(files::readFile(path), before);
  EXPECT_EQ(dir.entries(), std::set<std::string>{"config.ini"});

  // The same user succeeds once the folder may be written.
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  // The file must now hold exactly the new value, with nothing else changed.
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
  // The current limit is kept so it can be put back.
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  // The default action of SIGXFSZ ends the process. Ignoring it makes the oversized write return
  // an error instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // An 8192-byte value cannot fit under a 4096-byte limit.
  const bool written = settings::write(path, "S", "k", Bytes(8192, 'x'));
  // The limit and handler are restored before any EXPECT, so a failing check cannot leave them in
  // force for later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(files::readFile(path), before);
  EXPECT_EQ(dir.entries(), std::set<std::string>{"config.ini"});
}

// Many keys read and set through one Document, then saved, against the same
// calls one key at a time on a second copy of the file: every value read, every
// answer and the bytes left must agree. The files have the shapes whose edges
// a change in memory could get wrong: no line end after the last line (also
// after a '\r'), duplicate sections, sections without keys, keys before any
// section, comments after the last key.
TEST(SettingsDocument, AgreesWithReadingAndWritingOneKeyAtATime) {
  const std::vector<Bytes> files = {
      "",
      "[S]\r\nk=1\r\na=2\r\n; after\r\n\r\n[T]\r\nb=3\r\n",
      "[S]\nk=1\n[s]\nk=dup\n[T]\n",
      "k=before\n[S]\nK = \" q \"\n\n;c\n[U]",
      "[S]\r\nk=1",
      "[S]\nk=1\r",
      "[T]\nb=1\n[S]\nk=v\r",
      "[S]",
      "[S]\r",
      "x=1\r",
      "[T]\n[S]\n;last",
      "[" + kServiceCentre + "]\r\nQQ1=1\r\n\x81\x41=2\r\n",
  };
  const std::vector<Bytes> sections = {"S", "s", "T", "U", "New", kServiceCentre};
  const std::vector<Bytes> keys = {"k", "K", "a", "b", "QQ1", "\x81\x41", "\x81\x61", "n"};
  const std::vector<Bytes> values = {"1", "", "  x  ", "\"q\"", "v\r\n[X]", "\xBF\xCD"};
  // A fixed seed makes every round repeat, and `calls` records the sequence for the failure
  // message.
  std::mt19937 random(7);
  auto pick = [&](const std::vector<Bytes>& from) { return from[random() % from.size()]; };
  TempFolder dir;
  const Bytes once = dir / "once.ini", each = dir / "each.ini";
  for (int round = 0; round < 400; ++round) {
    // The 400 rounds cycle through the files in order, about 33 rounds each.
    const Bytes before = files[static_cast<size_t>(round) % files.size()];
    std::ostringstream calls;
    calls << "file " << ::testing::PrintToString(before);
    ASSERT_TRUE(files::writeFile(once, before));
    ASSERT_TRUE(files::writeFile(each, before));
    // The document loads once.ksh each.ini changes call by call through read and write.
    settings::Document document(once);
    // Each round makes between 1 and 8 calls.
    for (int n = 1 + static_cast<int>(random() % 8); n > 0; --n) {
      const Bytes section = pick(sections), key = pick(keys);
      if (random() % 3 == 0) {
        calls << " get[" << section << "]" << key;
        // The document must already show its own earlier sets, because each.ini has had every
        // earlier write applied to it.
        ASSERT_EQ(document.get(section, key), settings::read(each, section, key)) << calls.str();
      } else {
        const Bytes value = pick(values);
        calls << " set[" << section << "]" << key << "=" << value;
        ASSERT_EQ(document.set(section, key, value), settings::write(each, section, key, value)) << calls.str();
      }
    }
    // save returns 0 on success, otherwise an errno value.
    ASSERT_EQ(document.save(), 0) << calls.str();
    ASSERT_EQ(files::readFile(once), files::readFile(each)) << calls.str();
  }
}

// The child's report of what a Document made of a file that cannot be saved.
struct Outcome {
  // The defaults stand until the parent parses the child's report.
  int loadError = -1, saveError = -1;
  bool set = false;
  Bytes got;
};

// Loads, reads, sets and saves in a child process, so that a file read
// without end or waited for can only fail the test, not hang it or take the
// machine's memory.
std::optional<Outcome> inChild(const Bytes& path, const std::function<void()>& prepare) {
  int report[2];
  // The pipe carries one line of text from the child to the parent.
  if (pipe(report) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    // If the child blocks, for example opening a pipe that has no writer, SIGALRM ends it after 5
    // seconds. The parent then sees no normal exit.
    alarm(5);
#if !QV_ASAN  // an address-space limit would stop the sanitizer's own mappings
    // Caps the address space at the current VmSize plus 512 MiB. VmSize is in kB, hence the shift
    // by 10; for example, 20000 kB gives 20480000 + 536870912 bytes. An endless read then throws
    // instead of taking the machine's memory.
    rlimit memory{};
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmSize:", 0) == 0) memory.rlim_cur = memory.rlim_max = (std::stoull(line.substr(7)) << 10) + (512ull << 20);
    setrlimit(RLIMIT_AS, &memory);
#endif
    try {
      // prepare runs before the Document exists, so limits it sets apply to both the load and the
      // save.
      prepare();
      settings::Document document(path);
      Outcome o;
      o.loadError = document.loadError();
      o.got = document.get("S", "k");
      o.set = document.set("S", "k", "new");
      o.saveError = document.save();
      // The fields are joined by spaces with `got` last, so `got` may itself contain spaces.
      const std::string line = std::to_string(o.loadError) + " " + std::to_string(o.saveError) + " " +
                               std::to_string(o.set) + " " + o.got;
      if (write(report[1], line.data(), line.size())) {}
    } catch (...) {
      // The parent sees exit status 1 and returns nullopt.
      _exit(1);  // out of memory
    }
    _exit(0);
  }
  // The parent closes its write end, so read sees end of file once the child exits.
  close(report[1]);
  std::string line;
  char buffer[256];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) line.append(buffer, static_cast<size_t>(n));
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A signal, an alarm or a thrown exception in the child all become nullopt.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  Outcome o;
  int set = 0;
  std::istringstream in(line);
  in >> o.loadError >> o.saveError >> set;
  o.set = set != 0;
  // Skips the single space that comes before `got`.
  in.get();
  // Reads up to a zero byte, that is, the whole rest of the line, spaces and line breaks included.
  std::getline(in, o.got, '\0');
  return o;
}

// What the file system shows of a path: its kind, size, link target and bytes.
std::string snapshot(const Bytes& path) {
  struct stat st;
  // lstat describes a link itself, not its target.
  if (lstat(path.c_str(), &st) != 0) return "missing";
  // Records the file type bits and the size.
  std::string s = std::to_string(st.st_mode & S_IFMT) + " " + std::to_string(st.st_size);
  char target[4096];
  // readlink does not add a terminating zero and returns -1 on error. Its count is therefore used
  // as the length and clamped at 0.
  if (S_ISLNK(st.st_mode)) s += " -> " + std::string(target, static_cast<size_t>(std::max<ssize_t>(0, readlink(path.c_str(), target, sizeof target))));
  // Contents are recorded only for small regular files. The large sparse case is compared by type
  // and size alone.
  if (S_ISREG(st.st_mode) && st.st_size < 4096) s += " " + files::readFile(path);
  return s;
}

// Files that cannot be read whole, or written: each reads as empty, is left
// exactly as it was, and the save tells why. None of them may hang or eat
// memory (a link to /dev/zero once read without end, a pipe waited for a
// writer).
TEST(SettingsDocument, FilesThatCannotBeSavedStayAndTellWhy) {
  // The 5000 ';' bytes make the file larger than the 4096-byte limit the last case sets, so no
  // save of it can fit.
  const Bytes small = "[S]\r\nk=old\r\n" + Bytes(5000, ';') + "\r\n";
  const struct {
    const char* what;
    const char* at;  // the file's path in the test's folder
    std::function<void(const TempFolder& dir, const Bytes& path)> make;
    int loadError, saveError;
    Bytes got;
    // By default the child does nothing before loading.
    std::function<void()> inChildFirst = [] {};
  } cases[] = {
      {"link to /dev/zero", "config.ini",
       [](const TempFolder&, const Bytes& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }, EINVAL, EINVAL, ""},
      {"pipe", "config.ini", [](const TempFolder&, const Bytes& p) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); },
       EINVAL, EINVAL, ""},
      {"folder", "config.ini", [](const TempFolder&, const Bytes& p) { ASSERT_EQ(mkdir(p.c_str(), 0777), 0); },
       EISDIR, EISDIR, ""},
      {"over the size limit", "config.ini",
       [](const TempFolder&, const Bytes& p) {
         ASSERT_TRUE(files::writeFile(p, "[S]\r\nk=old\r\n"));
         // Extends the file to one byte past kMaxFileSize; the added bytes are zeros.
         ASSERT_EQ(truncate(p.c_str(), static_cast<off_t>(settings::kMaxFileSize) + 1), 0);
       },
       EFBIG, EFBIG, ""},
      {"in a file, not a folder", "program/config.ini",
       [](const TempFolder& dir, const Bytes&) { ASSERT_TRUE(files::writeFile(dir / "program", "a file")); },
       ENOTDIR, ENOTDIR, ""},
      {"in a missing folder", "gone/config.ini", [](const TempFolder&, const Bytes&) {}, ENOENT, ENOENT, ""},
      {"disk full while writing (a file size limit)", "config.ini",
       [&](const TempFolder&, const Bytes& p) { ASSERT_TRUE(files::writeFile(p, small)); }, 0, EFBIG, "old",
       [] {
         // In the child only, so the limit and the ignored signal never reach the test process.
         // Loading still succeeds because reading is not limited, and only the save hits EFBIG.
         signal(SIGXFSZ, SIG_IGN);
         const rlimit limit{4096, 4096};
         setrlimit(RLIMIT_FSIZE, &limit);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const Bytes path = dir / c.at;
    c.make(dir, path);
    // Snapshot and listing are taken before the child runs, so the checks afterwards show that
    // nothing changed.
    const std::string before = snapshot(path);
    const auto entries = dir.entries();
    const std::optional<Outcome> o = inChild(path, c.inChildFirst);
    if (!o) {
      ADD_FAILURE() << "it hung or ran out of memory";
      continue;
    }
    EXPECT_EQ(o->loadError, c.loadError);
    EXPECT_EQ(o->got, c.got);
    // set is accepted only after a successful load or for a missing file; every other load error
    // refuses changes.
    EXPECT_EQ(o->set, c.loadError == 0 || c.loadError == ENOENT);
    EXPECT_EQ(o->saveError, c.saveError);
    EXPECT_EQ(snapshot(path), before);
    EXPECT_EQ(dir.entries(), entries) << "no temporary file is left";
  }
}

// A link to a regular file is read through, and written as before.
TEST(SettingsDocument, ALinkToARegularFileIsReadAndWritten) {
  TempFolder dir;
  ASSERT_TRUE(files::writeFile(dir / "real.ini", "[S]\r\nk=old\r\n"));
  ASSERT_EQ(symlink((dir / "real.ini").c_str(), (dir / "config.ini").c_str()), 0);
  settings::Document document(dir / "config.ini");
  EXPECT_EQ(document.loadError(), 0);
  EXPECT_EQ(document.get("S", "k"), "old");
  EXPECT_TRUE(document.set("S", "k", "new"));
  EXPECT_EQ(document.save(), 0);
  // A fresh read through the link sees the saved value.
  EXPECT_EQ(settings::read(dir / "config.ini", "S", "k"), "new");
}

}  // namespace
}  // namespace qv
