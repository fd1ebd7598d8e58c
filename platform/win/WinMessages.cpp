#include "win/WinMessages.h"

#include <QCoreApplication>
#include <QEvent>
#include <mutex>
#include <unordered_map>

namespace {

QEvent::Type messageEventType() {
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

// One posted message; the data it keeps alive goes with it.
class TWinMessageEvent final : public QEvent {
 public:
  TWinMessageEvent(UINT msg, WPARAM w, LPARAM l, std::shared_ptr<const void> keep)
      : QEvent(messageEventType()), msg_(msg), wParam_(w), lParam_(l), keep_(std::move(keep)) {}
  UINT msg_;
  WPARAM wParam_;
  LPARAM lParam_;
  std::shared_ptr<const void> keep_;
};

class TMessageWindow;

// Handles to receivers. The lock is held while a message is posted, and a receiver leaves the
// table (under the lock) before it is destroyed, so a poster never reaches a dead receiver.
struct Registry {
  std::mutex lock;
  std::unordered_map<uintptr_t, TMessageWindow*> windows;
  uintptr_t next = 1;
};

Registry& registry() {
  static Registry* r = new Registry;  // never destroyed: posters may outlive static destruction
  return *r;
}

class TMessageWindow final : public QObject {
 public:
  TMessageWindow(QObject* owner, TWinMessageHandler handler)
      : QObject(owner), handler_(std::move(handler)) {
    Registry& r = registry();
    std::lock_guard g(r.lock);
    id_ = r.next++;
    r.windows.emplace(id_, this);
  }
  ~TMessageWindow() override { unregister(); }

  void unregister() {
    Registry& r = registry();
    std::lock_guard g(r.lock);
    r.windows.erase(id_);
  }

  uintptr_t id() const { return id_; }
  void release() { released_ = true; deleteLater(); }

 protected:
  void customEvent(QEvent* e) override {
    if (released_ || e->type() != messageEventType()) return;
    auto* m = static_cast<TWinMessageEvent*>(e);
    if (handler_) handler_(m->msg_, m->wParam_, m->lParam_);
  }

 private:
  TWinMessageHandler handler_;
  uintptr_t id_ = 0;
  bool released_ = false;
};

}  // namespace

HWND CreateWindowHandle(QObject* owner, TWinMessageHandler handler) {
  auto* w = new TMessageWindow(owner, std::move(handler));
  return reinterpret_cast<HWND>(w->id());
}

void DestroyWindowHandle(HWND hwnd) {
  TMessageWindow* w = nullptr;
  {
    Registry& r = registry();
    std::lock_guard g(r.lock);
    auto it = r.windows.find(reinterpret_cast<uintptr_t>(hwnd));
    if (it == r.windows.end()) return;
    w = it->second;
    r.windows.erase(it);
  }
  // Possibly called from inside the receiver's own handler: delete it later.
  w->release();
}

bool IsWindow(HWND hwnd) {
  Registry& r = registry();
  std::lock_guard g(r.lock);
  return r.windows.count(reinterpret_cast<uintptr_t>(hwnd)) != 0;
}

bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                 std::shared_ptr<const void> keepAlive) {
  Registry& r = registry();
  std::unique_lock g(r.lock);
  auto it = r.windows.find(reinterpret_cast<uintptr_t>(hwnd));
  if (it == r.windows.end()) {
    g.unlock();
    keepAlive.reset();
    return false;
  }
  QCoreApplication::postEvent(it->second,
                              new TWinMessageEvent(msg, wParam, lParam, std::move(keepAlive)));
  return true;
}
