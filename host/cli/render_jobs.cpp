#include "host/cli/render_jobs.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace korvath {
namespace {

class FrameQueue {
 public:
  FrameQueue(long count, long ahead) : count_(count), ahead_(ahead) {}

  // The next frame to render, or -1 when none is left or the run stopped. A job waits while
  // it is too far ahead of the writer, so that finished frames do not pile up.
  long Take() {
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [&] { return stopped_ || next_ >= count_ || next_ < written_ + ahead_; });
    if (stopped_ || next_ >= count_) return -1;
    return next_++;
  }
  void Finish(long k, host::RenderResult result) {
    std::lock_guard<std::mutex> lock(mutex_);
    done_[k] = std::move(result);
    ready_.notify_all();
  }
  host::RenderResult Await(long k) {
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [&] { return done_.count(k) != 0; });
    host::RenderResult r = std::move(done_[k]);
    done_.erase(k);
    written_ = k + 1;
    room_.notify_all();
    return r;
  }
  void Stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    room_.notify_all();
  }

 private:
  const long count_, ahead_;
  std::mutex mutex_;
  std::condition_variable room_, ready_;
  long next_ = 0, written_ = 0;
  bool stopped_ = false;
  std::map<long, host::RenderResult> done_;
};

}  // namespace

bool RenderFramesInOrder(host::Instance& first, int jobs, const std::function<host::Instance*(int)>& instance_of,
                         long count, const std::function<A_long(long)>& time_of,
                         const std::function<bool(long, host::RenderResult&)>& deliver) {
  FrameQueue queue(count, 2L * jobs);
  std::vector<std::thread> threads;
  for (int j = 0; j < jobs; ++j) {
    try {
      threads.emplace_back([&, j] {
        host::Instance* inst = j == 0 ? &first : instance_of(j);
        if (inst == nullptr) return;
        for (long k; (k = queue.Take()) >= 0;) queue.Finish(k, inst->Render(time_of(k)));
      });
    } catch (const std::system_error&) {
      break;  // fewer jobs
    }
  }
  bool completed = true;
  for (long k = 0; k < count; ++k) {
    // No thread could start: the frames render here.
    host::RenderResult r = threads.empty() ? first.Render(time_of(k)) : queue.Await(k);
    if (!deliver(k, r)) {
      completed = false;
      break;
    }
  }
  queue.Stop();
  for (std::thread& t : threads) t.join();
  return completed;
}

}  // namespace korvath
