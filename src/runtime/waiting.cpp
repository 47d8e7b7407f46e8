#include "runtime/waiting.h"

#include <algorithm>
#include <chrono>
#include <atomic>

namespace qv {

http::Options WaitContext::fetchOptions() const {
  http::Options options = http::defaultOptions();
  options.until = deadline;
  return options;
}

Workers::~Workers() { joinAll(); }

void Workers::start(std::function<void()> work, std::function<void()> then) {
  auto owned = std::make_unique<Worker>();
  Worker* worker = owned.get();
  worker->then = std::move(then);
  std::lock_guard lock(mutex_);
  workers_.push_back(std::move(owned));
  worker->thread = std::thread([this, worker, work = std::move(work)] {
    work();
    // Delivered on the interface thread; dropped when the workers go first
    // (they join this thread before they go).
    QMetaObject::invokeMethod(this, [this, worker] { finished(worker); }, Qt::QueuedConnection);
  });
}

void Workers::finished(Worker* worker) {
  std::unique_ptr<Worker> done;
  {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(workers_.begin(), workers_.end(), [&](const auto& w) { return w.get() == worker; });
    if (it == workers_.end()) return;
    done = std::move(*it);
    workers_.erase(it);
  }
  done->thread.join();  // it has nothing left to do but end
  if (done->then) done->then();
}

void Workers::joinAll() {
  std::vector<std::unique_ptr<Worker>> all;
  {
    std::lock_guard lock(mutex_);
    all.swap(workers_);
  }
  for (auto& w : all)
    if (w->thread.joinable()) w->thread.join();
}

int Workers::running() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(workers_.size());
}

WaitContext WaitContext::startingNow(std::shared_ptr<http::Abort> abort) {
  const long seconds = std::max(1L, http::defaultOptions().deadlineSeconds);
  return {http::Clock::now() + std::chrono::seconds(seconds), std::move(abort)};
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
