// The scheduler's calls on a thread of their own.
#include "platform/printing/scheduler_line.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

namespace corv {
namespace {

// How often a wait for an answer asks the wait check.
constexpr auto kCheckStep = std::chrono::milliseconds(10);

}  // namespace

// What the line's thread and its owner share; the thread keeps it for as
// long as it runs, so a line that is gone leaves its thread nothing freed.
struct SchedulerLine::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> calls;
  uint64_t finished = 0;  // calls returned so far
  bool closing = false;   // the owner has gone: end after the calls taken

  void Serve() {
    for (;;) {
      std::function<void()> call;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return closing || !calls.empty(); });
        if (calls.empty()) {
          return;
        }
        call = std::move(calls.front());
        calls.pop_front();
      }
      call();
      call = nullptr;  // what it holds goes before the owner hears of it
      {
        const std::lock_guard lock(mutex);
        ++finished;
      }
      changed.notify_all();
    }
  }
};

SchedulerLine::SchedulerLine() = default;

SchedulerLine::~SchedulerLine() {
  if (shared_) {
    {
      const std::lock_guard lock(shared_->mutex);
      shared_->closing = true;
    }
    shared_->changed.notify_all();
  }
}

bool SchedulerLine::Run(std::function<void()> call, std::chrono::milliseconds limit,
                        const WaitEnds& ends) {
  if (lost_) {
    return false;
  }
  if (!shared_) {
    shared_ = std::make_shared<Shared>();
    // Detached: a call the scheduler never answers must not hold up the
    // owner's end, nor the program's.
    std::thread([shared = shared_] { shared->Serve(); }).detach();
  }
  uint64_t ticket = 0;
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->calls.push_back(std::move(call));
    ticket = shared_->finished + shared_->calls.size();
  }
  shared_->changed.notify_all();
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    {
      std::unique_lock lock(shared_->mutex);
      if (shared_->changed.wait_for(lock, kCheckStep,
                                    [&] { return shared_->finished >= ticket; })) {
        return true;
      }
    }
    const bool late = std::chrono::steady_clock::now() >= deadline;
    if (late || (ends && ends())) {
      lost_ = true;
      timedOut_ = late;
      return false;
    }
  }
}

}  // namespace corv
