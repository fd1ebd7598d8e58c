#pragma once
// A FIFO that nobody writes: a reader that opens it waits for ever. So that such a reader fails its
// test instead of hanging it, a watchdog opens and closes the FIFO's write end after a few seconds,
// which lets the reader go on with nothing read; Fired() then says that a reader was stuck on it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

class TStuckFifo {
 public:
  explicit TStuckFifo(const QString& path) : path_(QFile::encodeName(path)) {
    if (::mkfifo(path_.constData(), 0600) != 0) throw std::runtime_error("cannot create a FIFO");
    watchdog_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      if (done_.wait_for(lock, std::chrono::seconds(5), [this] { return finished_; })) return;
      // Opening the write end succeeds only while a reader waits: only that counts as stuck (a
      // loaded machine may simply take longer than the grace time). Try until the test ends.
      while (!finished_) {
        const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          fired_ = true;
          ::close(fd);
        }
        done_.wait_for(lock, std::chrono::milliseconds(50), [this] { return finished_; });
      }
    });
  }
  ~TStuckFifo() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    watchdog_.join();
  }
  TStuckFifo(const TStuckFifo&) = delete;
  TStuckFifo& operator=(const TStuckFifo&) = delete;

  bool Fired() const { return fired_; }

 private:
  QByteArray path_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::atomic<bool> fired_{false};
  std::thread watchdog_;
};
