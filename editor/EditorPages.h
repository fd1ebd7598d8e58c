#pragma once
// The pages of the control's form, in page order: one tab sheet per type code, each holding one
// editor frame. An editor frame joins the control with one line in EditorPages.cpp.
#include <vector>

#include "FrameTelvar.h"

class QWidget;

struct TEditorPage {
  const char* SheetName;  // "ts" followed by the upper-case type code
  const char* FrameName;  // objectName of the frame instance
  TFrameTelvar* (*Create)(QWidget* sheet);
};

// Builds a frame the way the form's loading does: the standard constructor, with the sheet as
// parent (the form then sets its LanguageId to 0).
template <class TFrame>
TFrameTelvar* CreateFormFrame(QWidget* sheet) {
  return new TFrame(sheet);
}

// The pages the control serves, in page order.
const std::vector<TEditorPage>& EditorPages();
