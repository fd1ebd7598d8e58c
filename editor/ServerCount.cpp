// The library's count of live control objects and server locks.
#include "ServerCount.h"

#include <atomic>

namespace {
std::atomic<long> liveObjects{0};
std::atomic<long> serverLocks{0};
}  // namespace

void ServerObjectCreated() { ++liveObjects; }
void ServerObjectDestroyed() { --liveObjects; }

void ServerLocked(bool lock) {
  if (lock)
    ++serverLocks;
  else if (serverLocks.load() > 0)
    --serverLocks;
}

bool ServerInUse() { return liveObjects.load() != 0 || serverLocks.load() != 0; }
