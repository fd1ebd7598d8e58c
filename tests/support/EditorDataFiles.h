#pragma once
// The data files that the control reads from its host program's folder when it is created (the
// KOW03 function templates), for tests that give the control a folder of their own.
#include <QString>

// Copies them from the staged program folder into `folder`; false when one cannot be copied.
bool StageEditorDataFiles(const QString& folder);
