#pragma once
// The pages of the control's form, in page order: one tab sheet per type code, each holding one
// editor frame. An editor frame joins the control with one line in EditorPages.cpp. The control
// builds a page's frame when the page is first activated.
#include <vector>

#include "FrameTelvar.h"

class QWidget;

struct TEditorPage {
  const char* SheetName;  // "ts" followed by the upper-case type code
  const char* FrameName;  // objectName of the frame instance
  TFrameTelvar* (*Create)(QWidget* sheet);
  // For a frame whose language setter can fail (it reads files): throws what the setter would throw
  // for the language identifier, without building the frame; `firstCall` as the setter's first
  // call while the form is built. The control asks it for a frame it has not built yet, where the
  // built frame's setter would run. Null for frames whose setter cannot fail.
  void (*CheckLanguage)(int languageId, bool firstCall) = nullptr;
};

// Builds a frame the way the form's loading does: the standard constructor, with the sheet as
// parent (the form then sets its LanguageId to 0).
template <class TFrame>
TFrameTelvar* CreateFormFrame(QWidget* sheet) {
  return new TFrame(sheet);
}

// The pages the control serves, in page order.
const std::vector<TEditorPage>& EditorPages();
