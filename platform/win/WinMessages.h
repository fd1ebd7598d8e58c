#pragma once
// Window messages: a window handle names a receiver that lives on the user-interface thread;
// PostMessage may be called from any thread and returns at once; the receiver's handler runs
// later, on the thread of the receiver, one message at a time.
//
// The poster may hand over an owner of data the message points to (for example the block an
// LPARAM points to); it is released after the handler has returned, or when the message cannot be
// delivered (unknown handle, receiver gone).
#include <QObject>
#include <functional>
#include <memory>

#include "win/WinTypes.h"

using TWinMessageHandler = std::function<void(UINT msg, WPARAM wParam, LPARAM lParam)>;

// Creates a receiver owned by `owner` (it goes when the owner goes, or with DestroyWindowHandle)
// and returns its handle. Call it on the owner's thread; the handler is called on that thread for
// every message posted to the handle.
HWND CreateWindowHandle(QObject* owner, TWinMessageHandler handler);

// Releases a handle at once; messages still queued for it are dropped. Call it on the owner's thread.
void DestroyWindowHandle(HWND hwnd);

// True while the handle names a live receiver.
bool IsWindow(HWND hwnd);

// Queues a message for the receiver that `hwnd` names. Thread-safe. Returns false (and releases
// `keepAlive` at once) when no receiver has that handle.
bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                 std::shared_ptr<const void> keepAlive = {});
