// Window messages: delivery on the receiver's thread, ownership of the data a message keeps alive.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <thread>
#include <vector>

#include "win/WinMessages.h"

namespace {

// One handler call: the message, its two parameters, and whether it ran on the application's main
// thread.
struct Received {
  UINT msg;
  WPARAM w;
  LPARAM l;
  bool onUiThread;
};

// Processes events until the condition holds or the time is up.
template <class Pred>
bool waitUntil(Pred pred, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!pred()) {
    if (t.elapsed() > ms) return false;
    // Events are processed for up to 5 ms so that posted messages are delivered on this thread;
    // the 1 ms sleep keeps the loop from spinning.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

// Counts how many blocks are still alive.
struct Block {
  // The shared counter rises on construction and falls on destruction, so it shows whether a
  // posted block is still alive.
  explicit Block(std::atomic<int>& alive) : alive_(alive) { ++alive_; }
  ~Block() { --alive_; }
  std::atomic<int>& alive_;
  int value = 42;
};

class WinMessagesTest : public ::testing::Test {
 protected:
  QObject owner;
  std::vector<Received> got;
  // owner is declared before hwnd, so it already exists when the handle is created in member
  // order.
  HWND hwnd = CreateWindowHandle(&owner, [this](UINT m, WPARAM w, LPARAM l) {
    got.push_back({m, w, l, QThread::currentThread() == qApp->thread()});
  });
};

TEST_F(WinMessagesTest, MessagesPostedFromAnotherThreadArriveInOrderOnTheUiThread) {
  std::thread poster([this] {
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(PostMessage(hwnd, 0x8014, i, -i));
  });
  // Joining first means all 100 messages are queued before any is processed, so the order checked
  // is the order of posting.
  poster.join();
  ASSERT_TRUE(waitUntil([&] { return got.size() == 100; }));
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(got[i].msg, 0x8014u);
    EXPECT_EQ(got[i].w, WPARAM(i));
    EXPECT_EQ(got[i].l, LPARAM(-i));
    EXPECT_TRUE(got[i].onUiThread);
  }
}

TEST_F(WinMessagesTest, TheBlockALParamPointsToLivesUntilTheHandlerReturned) {
  std::atomic<int> alive{0};
  int seen = 0;
  QObject owner2;
  HWND h2 = CreateWindowHandle(&owner2, [&](UINT, WPARAM, LPARAM l) {
    EXPECT_EQ(alive.load(), 1);
    seen = reinterpret_cast<const Block*>(l)->value;
  });
  {
    auto block = std::make_shared<Block>(alive);
    const LPARAM l = reinterpret_cast<LPARAM>(block.get());
    std::thread([&, block = std::move(block)]() mutable {
      PostMessage(h2, 0x8014, 0, l, std::move(block));
    }).join();
  }
  // The block was moved into the thread and the thread has ended, yet the block is still alive:
  // the posted message holds it until the handler has returned, and then the count falls to 0.
  EXPECT_EQ(alive.load(), 1);
  ASSERT_TRUE(waitUntil([&] { return seen == 42; }));
  EXPECT_EQ(alive.load(), 0);
}

TEST_F(WinMessagesTest, UnknownOrDestroyedHandlesRefuseTheMessageAndReleaseItsBlock) {
  std::atomic<int> alive{0};
  EXPECT_FALSE(PostMessage(reinterpret_cast<HWND>(uintptr_t(0x7fffffff)), 1, 0, 0,
                           std::make_shared<Block>(alive)));
  // A refused message releases its block at once.
  EXPECT_EQ(alive.load(), 0);

  EXPECT_TRUE(IsWindow(hwnd));
  DestroyWindowHandle(hwnd);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(PostMessage(hwnd, 1, 0, 0, std::make_shared<Block>(alive)));
  EXPECT_EQ(alive.load(), 0);
  QCoreApplication::processEvents();
  // Nothing was delivered, neither to the destroyed handle nor otherwise.
  EXPECT_TRUE(got.empty());
}

TEST_F(WinMessagesTest, MessagesQueuedForAReceiverThatGoesAreDroppedAndReleased) {
  std::atomic<int> alive{0};
  int calls = 0;
  {
    QObject shortLived;
    HWND h = CreateWindowHandle(&shortLived, [&](UINT, WPARAM, LPARAM) { ++calls; });
    EXPECT_TRUE(PostMessage(h, 1, 0, 0, std::make_shared<Block>(alive)));
    EXPECT_EQ(alive.load(), 1);
  }
  // Destroying the receiver releases the block of its still-queued message, and its handler is
  // never called.
  EXPECT_EQ(alive.load(), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(calls, 0);
}

TEST_F(WinMessagesTest, AHandlerMayDestroyItsOwnHandle) {
  int calls = 0;
  QObject o;
  HWND h = nullptr;
  h = CreateWindowHandle(&o, [&](UINT, WPARAM, LPARAM) {
    ++calls;
    DestroyWindowHandle(h);
  });
  PostMessage(h, 1, 0, 0);
  // The handler destroys its own handle on the first message, so the second is never delivered and
  // calls stays 1.
  PostMessage(h, 2, 0, 0);
  ASSERT_TRUE(waitUntil([&] { return calls >= 1; }));
  QCoreApplication::processEvents();
  // Runs any pending deferred deletions before the final checks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(IsWindow(h));
}

}  // namespace
