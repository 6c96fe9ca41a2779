// The calls to the CUPS scheduler, made on a thread of the line's own so
// that waiting for an answer is bounded: by a time-out, and by the caller's
// wait check (Esc in the full-screen program, a stop signal on the command
// line), asked every few milliseconds. libcups waits on its sockets with no
// way out (a scheduler stopped with SIGSTOP accepts connections and never
// answers) and opens connections of its own, so a call cannot be cut short;
// a call given up is left to end on the line's thread whenever the
// scheduler answers, or never, and the line takes no more calls. A call
// therefore owns everything it touches (shared pointers, copies), so that
// nothing it uses goes away under it.
//
//   SchedulerLine line;
//   auto answer = line.Ask([dest] { return Lookup(*dest); }, kLookupLimit, waitEnds);
//   if (!answer) ... not ready: the scheduler did not answer in time, or Esc
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace corv {

class SchedulerLine {
 public:
  using WaitEnds = std::function<bool()>;

  SchedulerLine();
  // The line's thread ends once the call it runs returns.
  ~SchedulerLine();
  SchedulerLine(const SchedulerLine&) = delete;
  SchedulerLine& operator=(const SchedulerLine&) = delete;

  // Runs `call` on the line's thread and waits up to `limit` for it,
  // asking `ends` (when it is set) every few milliseconds: false when the
  // wait was given up (the time ran out, or `ends` said so) or an earlier
  // call was; the line is then lost.
  bool Run(std::function<void()> call, std::chrono::milliseconds limit, const WaitEnds& ends = {});

  // The answer of `call`, or nothing when Run gave it up.
  template <typename Call>
  auto Ask(Call call, std::chrono::milliseconds limit, const WaitEnds& ends = {})
      -> std::optional<decltype(call())> {
    using Answer = decltype(call());
    auto answer = std::make_shared<std::optional<Answer>>();
    if (!Run(AskTask<Call, Answer>{std::move(call), answer}, limit, ends)) {
      return std::nullopt;
    }
    return std::move(*answer);
  }

  // Whether a call was given up (the scheduler has not answered it).
  bool Lost() const { return lost_; }
  // Whether the last call given up was given up because its time ran out
  // (rather than at the wait check's word).
  bool TimedOut() const { return timedOut_; }

 private:
  // A call and the place of its answer. The answer goes first, while what
  // the call holds (the library that frees it) is still there: a call given
  // up dies on the line's thread with nobody to take its answer.
  template <typename Call, typename Answer>
  struct AskTask {
    Call call;
    std::shared_ptr<std::optional<Answer>> answer;
    void operator()() { *answer = call(); }
  };

  struct Shared;
  std::shared_ptr<Shared> shared_;
  bool lost_ = false;
  bool timedOut_ = false;
};

}  // namespace corv
