// Work off the interface thread: what a waiting handler co_awaits (Aside, and
// fetch() and fetchAll() built on it), and the workers that run it.
//
// A handler that awaits work suspends; the work runs on a worker thread with
// its handler's deadline and abort; once it is done the runtime resumes the
// handler on the interface thread. A handler whose window goes meanwhile is
// never resumed: its transfers are aborted and its coroutine destroyed.
#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "core/http.h"
#include "core/text.h"
#include "runtime/task.h"

namespace qv {

class Window;

// What every wait of one handler shares: the deadline of the wait under way
// and the abort its window's close pulls. A handler has one budget of
// waiting time (the default fetch deadline) for all its waits together: each
// wait's deadline is what is left of it, counted from when a worker takes the
// work up, so time the handler spends on its own steps (a box the seller
// reads) is not counted, nor the time its work waits for a thread.
struct WaitContext {
  http::Clock::time_point deadline;
  std::shared_ptr<http::Abort> abort;
  // Options for a fetch of this handler.
  http::Options fetchOptions() const;
  // The context of work that starts now with the whole budget.
  static WaitContext startingNow(std::shared_ptr<http::Abort> abort);
  // A handler's whole budget of waiting time.
  static http::Clock::duration budget();
};

// Runs work on a bounded pool of threads and hands each result back to the
// interface thread. Work goes in one of three lanes, each with threads of its
// own, so that fetches waiting a minute on slow servers never hold up a
// picture's decode (nor the other way round), and pictures that decode in a
// moment never wait behind long decodes. A lane starts a thread for work
// whenever more work waits than it has idle threads, up to its most; work
// beyond that waits its turn, in order.
class Workers : public QObject {
 public:
  enum class Lane { Decode, QuickDecode, Fetch };
  Workers() = default;
  ~Workers() override;
  // Runs `work` on a thread of the lane, then `then` on the interface
  // thread, unless the workers stop first. Work that throws has ended: its
  // `then` still runs.
  void start(std::function<void()> work, std::function<void()> then, Lane lane = Lane::Decode);
  // Ends the threads: work under way is finished (it must have been told to
  // end), work not yet begun is dropped, and no `then` runs any more.
  void joinAll();
  // Pieces of work started whose `then` has not run yet.
  int running() const;
  // Most threads a lane has.
  static int threadsOf(Lane lane);

 private:
  struct Job {
    std::function<void()> work;
    std::function<void()> then;
  };
  struct LaneThreads {
    std::deque<std::shared_ptr<Job>> waiting;
    std::vector<std::thread> threads;
    int idle = 0;
  };
  void serve(Lane lane);
  void finished(const std::shared_ptr<Job>& job);
  LaneThreads& lane(Lane which) {
    return which == Lane::Fetch ? fetch_ : which == Lane::QuickDecode ? quickDecode_ : decode_;
  }

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  LaneThreads decode_, quickDecode_, fetch_;
  std::set<Job*> outstanding_;  // started, `then` not run yet
};

// A bound on the memory that work off the interface thread takes at once,
// shared by every piece of work that draws on it: each reserves what it is
// about to take before it takes it, and gives it back when it is done.
class MemoryBudget {
 public:
  explicit MemoryBudget(std::int64_t bytes) : total_(bytes) {}
  // What a piece of work holds of the budget, given back when it goes.
  class Share {
   public:
    Share() = default;
    Share(Share&& other) noexcept : budget_(std::exchange(other.budget_, nullptr)), bytes_(other.bytes_) {}
    Share& operator=(Share&& other) noexcept {
      if (this != &other) {
        giveBack();
        budget_ = std::exchange(other.budget_, nullptr);
        bytes_ = other.bytes_;
      }
      return *this;
    }
    ~Share() { giveBack(); }
    explicit operator bool() const { return budget_ != nullptr; }

   private:
    friend class MemoryBudget;
    Share(MemoryBudget* budget, std::int64_t bytes) : budget_(budget), bytes_(bytes) {}
    void giveBack();
    MemoryBudget* budget_ = nullptr;
    std::int64_t bytes_ = 0;
  };
  // Reserves `bytes`, keeping `spare` of the budget free for others: at once
  // where there is room, else once the work holding it gives enough back. No
  // share when the work could never fit (alone, with the spare kept), or once
  // `givenUp` is set while it waits.
  Share reserve(std::int64_t bytes, std::int64_t spare, const std::atomic<bool>& givenUp);

 private:
  const std::int64_t total_;
  std::mutex mutex_;
  std::condition_variable room_;
  std::int64_t reserved_ = 0;
};

namespace detail {
// One piece of a handler's work on its way through a worker.
struct AsideJob {
  virtual ~AsideJob() = default;
  virtual void run(const WaitContext& context) = 0;
  std::coroutine_handle<> awaiting;  // interface thread only; null once abandoned
  void* handler = nullptr;           // the suspended handler it belongs to
  // When a worker took it up: its wait counts from then. Written by the
  // worker before the job comes back.
  http::Clock::time_point began{};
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
