#pragma once
// The library's count of live control objects and server locks; the library may be unloaded only
// when both are zero. The control object counts itself, the class factory counts the locks, the
// exports ask.

void ServerObjectCreated();
void ServerObjectDestroyed();
// A lock taken (true) or given back (false); giving back more than were taken changes nothing.
void ServerLocked(bool lock);
bool ServerInUse();
