#pragma once
// The editor control's COM identity, shared by the program and the control library.
#include "ComTypes.h"

class QWidget;

// {A8E23EA0-176E-4948-88D8-2EF98E03B8F3}
inline constexpr GUID LIBID_AF_TRXEdit = {
    0xA8E23EA0, 0x176E, 0x4948, {0x88, 0xD8, 0x2E, 0xF9, 0x8E, 0x03, 0xB8, 0xF3}};
// {38A4644A-716C-41CC-9313-34D5A15231FE}
inline constexpr IID IID_IActiveForm_TRXEdit = {
    0x38A4644A, 0x716C, 0x41CC, {0x93, 0x13, 0x34, 0xD5, 0xA1, 0x52, 0x31, 0xFE}};
// {51ABC1C7-2185-4C0D-BF71-62AE69FDCEF4}
inline constexpr IID DIID_IActiveForm_TRXEditEvents = {
    0x51ABC1C7, 0x2185, 0x4C0D, {0xBF, 0x71, 0x62, 0xAE, 0x69, 0xFD, 0xCE, 0xF4}};
// {96A7CE2C-9148-47C8-A15C-0C37E1F3550F}
inline constexpr CLSID CLSID_ActiveForm_TRXEdit = {
    0x96A7CE2C, 0x9148, 0x47C8, {0xA1, 0x5C, 0x0C, 0x37, 0xE1, 0xF3, 0x55, 0x0F}};

// The program identifier the control registers under.
inline constexpr char16_t ProgID_ActiveForm_TRXEdit[] = u"AF_TRXEdit.ActiveForm_TRXEdit";

// {D1AB07DE-25C5-485C-ACF9-1EA9964BF0EB}
inline constexpr IID IID_IQtWidgetHost = {
    0xD1AB07DE, 0x25C5, 0x485C, {0xAC, 0xF9, 0x1E, 0xA9, 0x96, 0x4B, 0xF0, 0xEB}};

// Hands a control's window to its host, which embeds it (sets its parent) in its own window.
// The control creates the window on the first call, which must come from the thread of the
// running QApplication (E_UNEXPECTED otherwise). The window stays the control's: it is deleted
// when the control's last reference is released, unless its host has deleted it before.
struct IQtWidgetHost : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetWidget(QWidget** widget) = 0;

 protected:
  ~IQtWidgetHost() = default;
};
