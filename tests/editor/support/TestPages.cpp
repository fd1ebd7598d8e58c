// The pages of the tests' variant of the control library: two instances of the tests' frame and
// one of the tests' KOB frame after the product's pages.
#include "EditorPages.h"
#include "FrameKobTest.h"
#include "FrameTest.h"

void AppendExtraEditorPages(std::vector<TEditorPage>& pages) {
  pages.push_back({"tsTST01", "FrameTST011", &CreateFormFrame<TFrameTest>});
  pages.push_back({"tsTST02", "FrameTST021", &CreateFormFrame<TFrameTest>});
  pages.push_back({"tsTKB01", "FrameTKB011", &CreateFormFrame<TFrameKobTest>});
}
