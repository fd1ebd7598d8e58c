// The pages of the tests' variant of the control library: two instances of the tests' frame after
// the product's pages.
#include "EditorPages.h"
#include "FrameTest.h"

void AppendExtraEditorPages(std::vector<TEditorPage>& pages) {
  pages.push_back({"tsTST01", "FrameTST011", &CreateFormFrame<TFrameTest>});
  pages.push_back({"tsTST02", "FrameTST021", &CreateFormFrame<TFrameTest>});
}
