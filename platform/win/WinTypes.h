#pragma once
// The plain types of window messages, usable from C and C++ code without Qt.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// A window handle: names one receiver of window messages. Handles are never reused.
typedef struct HWND__* HWND;
typedef uint32_t UINT;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;

// First message number of the range an application may use for its own messages.
#define WM_APP 0x8000u

#ifdef __cplusplus
}
#endif
