// Work off the interface thread: what a waiting handler co_awaits (Aside, and
// fetch() and fetchAll() built on it), and the workers that run it.
//
// A handler that awaits work suspends; the work runs on a worker thread with
// its handler's deadline and abort; once it is done the runtime resumes the
// handler on the interface thread. A handler whose window goes meanwhile is
// never resumed: its transfers are aborted and its coroutine destroyed.
#pragma once

#include <QObject>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "core/http.h"
#include "core/text.h"
#include "runtime/task.h"

namespace qv {

class Window;

// What every wait of one handler shares: the handler's one overall deadline,
// counted from its start, and the abort its window's close pulls.
struct WaitContext {
  http::Clock::time_point deadline;
  std::shared_ptr<http::Abort> abort;
  // Options for a fetch of this handler.
  http::Options fetchOptions() const;
  // The context of a handler that starts now: its deadline the default
  // fetch deadline from now.
  static WaitContext startingNow(std::shared_ptr<http::Abort> abort);
};

// Runs work on worker threads and hands each result back to the interface
// thread. Each piece of work has a thread of its own (a fetch may wait a
// minute and must not hold up a decode); the threads are joined as their
// results come back, and all of them when the workers go.
class Workers : public QObject {
 public:
  Workers() = default;
  ~Workers() override;
  // Runs `work` on a new thread, then `then` on the interface thread, unless
  // the workers go first.
  void start(std::function<void()> work, std::function<void()> then);
  // Joins every thread; work still running must have been told to end.
  void joinAll();
  int running() const;

 private:
  struct Worker {
    std::thread thread;
    std::function<void()> then;
  };
  void finished(Worker* worker);
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Worker>> workers_;
};

namespace detail {
// One piece of a handler's work on its way through a worker.
struct AsideJob {
  virtual ~AsideJob() = default;
  virtual void run(const WaitContext& context) = 0;
  std::coroutine_handle<> awaiting;  // interface thread only; null once abandoned
  void* handler = nullptr;           // the suspended handler it belongs to
};
// Starts the job for the handler now running; false outside a waiting
// handler (the job then ran here, on this thread, before this returns).
bool startAside(const std::shared_ptr<AsideJob>& job, std::coroutine_handle<> awaiting);
}  // namespace detail

// co_await Aside<R>(work): runs work(context) on a worker thread and gives
// its result (or throws what it threw) back in the handler. `work` must not
// touch widgets, components or anything else of the interface thread's.
template <class R>
class [[nodiscard]] Aside {
 public:
  explicit Aside(std::function<R(const WaitContext&)> work) : job_(std::make_shared<Job>(std::move(work))) {}
  Aside(Aside&&) = default;
  ~Aside() {
    if (job_) job_->awaiting = nullptr;  // the handler went while the work ran
  }
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> awaiting) { return detail::startAside(job_, awaiting); }
  R await_resume() {
    if (job_->failure) std::rethrow_exception(job_->failure);
    return std::move(*job_->result);
  }

 private:
  struct Job : detail::AsideJob {
    explicit Job(std::function<R(const WaitContext&)> w) : work(std::move(w)) {}
    void run(const WaitContext& context) override {
      try {
        result.emplace(work(context));
      } catch (...) {
        failure = std::current_exception();
      }
    }
    std::function<R(const WaitContext&)> work;
    std::optional<R> result;
    std::exception_ptr failure;
  };
  std::shared_ptr<Job> job_;
};

// The body of a GET of `address` (see http::get), fetched while the handler
// waits. Outside a handler it is fetched on the spot.
Aside<Bytes> fetch(Bytes address);
// The bodies of GETs of all the addresses, fetched at the same time, in the
// order of the addresses.
Aside<std::vector<Bytes>> fetchAll(std::vector<Bytes> addresses);

}  // namespace qv
