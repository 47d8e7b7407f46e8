// The three windows that keep their fields in config.ini (the shop footer, the
// service centre and the page-view refresher), through their real handlers and
// a real file in the test's program folder: a window reads the file once when
// it opens and writes it once when it saves; a file that cannot be read gives
// the window's own texts and is left as it is; a save that fails tells the
// seller why, once.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <optional>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/files.h"
#include "core/files_testing.h"
#include "core/settings.h"
#include "core/temp_folder.h"
#include "support/gui.h"

namespace qv {
namespace {

struct SettingsWindow {
  const char* name;
  WindowNumber number;
  std::vector<long long> tags;  // of the edit boxes kept in the file
  const char* saveButton;       // null for a window that saves as it closes
  const char* stored;           // its section with one key, as the file holds it
  const char* shown;            // what the box with the first tag then shows
};

void PrintTo(const SettingsWindow& w, std::ostream* out) { *out << w.name; }

std::vector<long long> tagRange(long long from, long long to) {
  std::vector<long long> tags;
  for (long long t = from; t <= to; ++t) tags.push_back(t);
  return tags;
}

const SettingsWindow kWindows[] = {
    {"ShopFooter", WindowNumber::ShopFooter, tagRange(101, 124), nullptr, "[店铺尾页]\r\n类目1=首页\r\n", "首页"},
    {"ServiceCentre", WindowNumber::ServiceCentre, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, -3, -5, -7, -9}, "按钮EX_保存",
     "[客服中心]\r\n客服昵称1=小美\r\n", "小美"},
    {"PageRefresh", WindowNumber::PageRefresh, tagRange(1, 5), nullptr, "[刷流量工具]\r\n网址1=http://127.0.0.1/a\r\n",
     "http://127.0.0.1/a"},
};

// Opens of a file in a folder and renames onto it, as the kernel reports them.
class FileEvents {
 public:
  explicit FileEvents(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    watching_ = fd_ >= 0 && inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE | IN_MOVED_TO) >= 0;
  }
  ~FileEvents() {
    if (fd_ >= 0) close(fd_);
  }
  bool watching() const { return watching_; }

  struct Counts {
    int opened = 0, replaced = 0;
  };
  // What happened to `name` since the last call. Each open is followed by its
  // close, so no two reports in a row are alike and the kernel merges none.
  Counts take(const char* name) {
    Counts counts;
    alignas(inotify_event) char buffer[65536];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        if (e->len > 0 && std::strcmp(e->name, name) == 0) {
          if (e->mask & IN_OPEN) ++counts.opened;
          if (e->mask & IN_MOVED_TO) ++counts.replaced;
        }
        p += sizeof(inotify_event) + e->len;
      }
    }
    return counts;
  }

 private:
  int fd_;
  bool watching_ = false;
};

// Should a reader wait for a writer at a pipe for more than two seconds, lets
// it go on (again and again, by opening the pipe for writing) and records that
// it had to. A window that waits for its settings then fails the test instead
// of hanging it.
class PipeWatchdog {
 public:
  explicit PipeWatchdog(std::string path) : path_(std::move(path)), thread_([this] { run(); }) {}
  ~PipeWatchdog() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  bool hadTo() const { return hadTo_; }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(lock, std::chrono::seconds(2), [&] { return stop_; })) return;
    while (!stop_) {
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        hadTo_ = true;
        ::close(fd);
      }
      wake_.wait_for(lock, std::chrono::milliseconds(10), [&] { return stop_; });
    }
  }

  std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::atomic<bool> hadTo_{false};
  std::thread thread_;
};

// Kind, size and, for a small regular file, the bytes of what is at `path`.
std::string snapshot(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return "missing";
  std::string s = std::to_string(st.st_mode & S_IFMT) + " " + std::to_string(st.st_size);
  if (S_ISREG(st.st_mode) && st.st_size < 65536) s += " " + files::readFile(path);
  return s;
}

class SettingsWindowTest : public ::testing::TestWithParam<SettingsWindow>, protected test::ProgramFixture {
 protected:
  void TearDown() override {
    test::ModalAnswerer answer;  // a save that fails still tells
    for (Window* open : runtime.openWindows()) runtime.destroyWindow(open->number());
    test::waitFor([&] { return runtime.openWindows().empty(); });
  }

  std::string folder() const { return programFolder.path().toStdString(); }
  void open() {
    runtime.loadWindow(GetParam().number);
    w = runtime.window(GetParam().number);
    ASSERT_TRUE(w);
  }
  // As the window saves: its save button, or its closing.
  void save() {
    if (GetParam().saveButton) {
      w->get<Button>(GetParam().saveButton).click();
      return;
    }
    runtime.destroyWindow(GetParam().number);
    ASSERT_TRUE(test::waitFor([&] { return !runtime.window(GetParam().number); }));
    w = nullptr;
  }
  void close() {
    runtime.destroyWindow(GetParam().number);
    ASSERT_TRUE(test::waitFor([&] { return !runtime.window(GetParam().number); }));
    w = nullptr;
  }
  std::vector<Bytes> texts() const {
    std::vector<Bytes> t;
    for (long long tag : GetParam().tags) t.push_back(w->byTag<EditBox>(tag).text());
    return t;
  }

  Window* w = nullptr;
};

TEST_P(SettingsWindowTest, ReadsTheFileOnceAndWritesItOnce) {
  const Bytes other = gbk("[其他]\r\n甲=1\r\n; 说明\r\n");
  ASSERT_TRUE(files::writeFile(files::settingsPath(), other + gbk(GetParam().stored)));
  FileEvents events(folder());
  ASSERT_TRUE(events.watching());

  open();
  EXPECT_EQ(w->byTag<EditBox>(GetParam().tags.front()).text(), gbk(GetParam().shown));
  FileEvents::Counts counts = events.take("config.ini");
  EXPECT_EQ(counts.opened, 1) << "reads on opening";
  EXPECT_EQ(counts.replaced, 0);

  test::ModalAnswerer answer;
  save();
  counts = events.take("config.ini");
  EXPECT_EQ(counts.opened, 1) << "reads on saving";
  EXPECT_EQ(counts.replaced, 1) << "writes on saving";
  EXPECT_EQ(answer.seen.count, 0);
  EXPECT_EQ(files::readFile(files::settingsPath()).find(other), 0u);
}

// Files the window can neither read nor save: it opens with its own texts,
// leaves the file as it was and tells, once per save, why the settings were
// not kept. So does a save that fails part way.
TEST_P(SettingsWindowTest, ASaveThatFailsTellsWhyOnceAndLeavesTheFile) {
  open();
  const std::vector<Bytes> defaults = texts();
  close();
  files::removeFile(files::settingsPath());

  const struct {
    const char* what;
    std::function<void(const std::string& folder)> make;
    const char* reason;
    bool pipe = false;
    bool diskFull = false;
  } cases[] = {
      {"a folder named config.ini", [](const std::string& f) { ASSERT_EQ(mkdir((f + "/config.ini").c_str(), 0777), 0); },
       "程序文件夹里有一个同名的文件夹"},
      {"a pipe", [](const std::string& f) { ASSERT_EQ(mkfifo((f + "/config.ini").c_str(), 0666), 0); },
       "它不是普通文件", true},
      {"over 64 MiB",
       [](const std::string& f) {
         const std::string path = f + "/config.ini";
         ASSERT_TRUE(files::writeFile(path, "[a]\r\nb=c\r\n"));
         ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(settings::kMaxFileSize) + 1), 0);
       },
       "文件太大"},
      {"a program folder that is a file",
       [](const std::string& f) {
         ASSERT_TRUE(files::writeFile(f + "/program", "a file"));
         files::setProgramFolderForTesting(f + "/program");
       },
       "它所在的路径不是文件夹"},
      {"a disk that fills while saving (a file size limit)",
       [](const std::string& f) {
         ASSERT_TRUE(files::writeFile(f + "/config.ini", "[a]\r\n" + Bytes(6000, ';') + "\r\n"));
       },
       "文件太大", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder place;
    files::setProgramFolderForTesting(place.path());
    c.make(place.path());
    const std::string path = files::settingsPath();
    const std::string before = snapshot(path);

    test::ModalAnswerer answer;
    std::optional<PipeWatchdog> watchdog;
    if (c.pipe) watchdog.emplace(path);
    open();
    EXPECT_EQ(texts(), defaults);
    EXPECT_EQ(answer.seen.count, 0) << "nothing to tell on opening";

    rlimit saved;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved);
    if (c.diskFull) {
      rlimit small = saved;
      small.rlim_cur = 4096;
      setrlimit(RLIMIT_FSIZE, &small);
    }
    save();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(answer.seen.count, 1);
    EXPECT_EQ(answer.seen.text, QStringLiteral("设置未能保存到 config.ini：") + QString::fromUtf8(c.reason) +
                                    QStringLiteral("！"));
    EXPECT_EQ(answer.seen.runtimeIcon, QMessageBox::Warning);
    EXPECT_EQ(answer.seen.title, QStringLiteral("信息："));
    if (watchdog) { EXPECT_FALSE(watchdog->hadTo()) << "the window waited at the pipe"; }
    watchdog.reset();
    EXPECT_EQ(snapshot(path), before);
    if (w) close();
    files::setProgramFolderForTesting(folder());
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, SettingsWindowTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<SettingsWindow>& info) { return info.param.name; });

}  // namespace
}  // namespace qv
