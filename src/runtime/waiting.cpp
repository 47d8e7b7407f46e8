#include "runtime/waiting.h"

#include <algorithm>
#include <chrono>

namespace qv {

http::Options WaitContext::fetchOptions() const {
  http::Options options = http::defaultOptions();
  options.until = deadline;
  return options;
}

Workers::~Workers() { joinAll(); }

int Workers::threadsOf(Lane lane) {
  // A fetch mostly waits on its server: enough threads for every window to
  // fetch at once. A decode works the processor: one thread a core, few. A
  // quick decode is over in a moment: two keep up with every window's own.
  if (lane == Lane::Fetch) return 16;
  if (lane == Lane::QuickDecode) return 2;
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2U, 4U));
}

void Workers::start(std::function<void()> work, std::function<void()> then, Lane which) {
  auto job = std::make_shared<Job>(Job{std::move(work), std::move(then)});
  std::lock_guard lock(mutex_);
  outstanding_.insert(job.get());
  LaneThreads& l = lane(which);
  l.waiting.push_back(std::move(job));
  // The idle threads take what they can (a thread woken earlier counts as
  // idle until it has taken its work); a new thread takes the rest.
  if (l.idle > 0) wake_.notify_all();
  if (static_cast<int>(l.waiting.size()) > l.idle && static_cast<int>(l.threads.size()) < threadsOf(which))
    l.threads.emplace_back([this, which] { serve(which); });
}

// A thread of a lane: takes the lane's work in order until the workers stop.
void Workers::serve(Lane which) {
  std::unique_lock lock(mutex_);
  LaneThreads& l = lane(which);
  for (;;) {
    ++l.idle;
    wake_.wait(lock, [&] { return stopping_ || !l.waiting.empty(); });
    --l.idle;
    if (stopping_) return;
    std::shared_ptr<Job> job = std::move(l.waiting.front());
    l.waiting.pop_front();
    lock.unlock();
    try {
      job->work();
    } catch (...) {
      // The work failed; its `then` finds no result.
    }
    // Handed back on the interface thread; dropped when the workers go first.
    QMetaObject::invokeMethod(this, [this, job] { finished(job); }, Qt::QueuedConnection);
    job.reset();
    lock.lock();
  }
}

void Workers::finished(const std::shared_ptr<Job>& job) {
  {
    std::lock_guard lock(mutex_);
    if (!outstanding_.erase(job.get())) return;  // the workers stopped meanwhile
  }
  try {
    if (job->then) job->then();
  } catch (...) {
    // What failed here is not a handler's step (a waiting handler's failure
    // is caught where it runs): a picture that could not be shown stays blank.
  }
}

void Workers::joinAll() {
  std::vector<std::thread> all;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (LaneThreads* l : {&decode_, &quickDecode_, &fetch_}) {
      l->waiting.clear();
      for (auto& t : l->threads) all.push_back(std::move(t));
      l->threads.clear();
    }
    outstanding_.clear();
  }
  wake_.notify_all();
  for (auto& t : all) t.join();
  std::lock_guard lock(mutex_);
  stopping_ = false;
}

int Workers::running() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(outstanding_.size());
}

void MemoryBudget::Share::giveBack() {
  if (!budget_) return;
  {
    std::lock_guard lock(budget_->mutex_);
    budget_->reserved_ -= bytes_;
  }
  budget_->room_.notify_all();
  budget_ = nullptr;
}

MemoryBudget::Share MemoryBudget::reserve(std::int64_t bytes, std::int64_t spare, const std::atomic<bool>& givenUp) {
  bytes = std::max<std::int64_t>(bytes, 0);
  if (bytes > total_ - spare) return {};
  std::unique_lock lock(mutex_);
  // Looked at again now and then: nothing wakes the wait when it is given up.
  while (reserved_ + bytes > total_ - spare) {
    if (givenUp.load()) return {};
    room_.wait_for(lock, std::chrono::milliseconds(10));
  }
  if (givenUp.load()) return {};
  reserved_ += bytes;
  return {this, bytes};
}

http::Clock::duration WaitContext::budget() { return std::chrono::seconds(std::max(1L, http::defaultOptions().deadlineSeconds)); }

WaitContext WaitContext::startingNow(std::shared_ptr<http::Abort> abort) {
  return {http::Clock::now() + budget(), std::move(abort)};
}

Aside<Bytes> fetch(Bytes address) {
  return Aside<Bytes>([address = std::move(address)](const WaitContext& context) {
    return http::get(address, context.fetchOptions(), context.abort.get());
  });
}

Aside<std::vector<Bytes>> fetchAll(std::vector<Bytes> addresses) {
  return Aside<std::vector<Bytes>>([addresses = std::move(addresses)](const WaitContext& context) {
    return http::getAll(addresses, context.fetchOptions(), context.abort.get());
  });
}

}  // namespace qv
