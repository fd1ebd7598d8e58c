// The pages of the control's form, in page order: one line per page, its sheet, its frame's name and
// how the frame is made; the order of the lines is the order of the pages and of SupportedEditors.
#include "EditorPages.h"

#include "frames/FrameDUV02.h"
#include "frames/FrameFloorDoors.h"
#include "frames/FrameHEV66.h"
#include "frames/FrameKOB20.h"
#include "frames/FrameKOB21.h"
#include "frames/FrameKOB22.h"
#include "frames/FrameKOB30.h"
#include "frames/FrameKOB31.h"
#include "frames/FrameKOB50.h"
#include "frames/FrameKOW03.h"
#include "frames/FrameOptionBytes.h"
#include "frames/FramePYR24.h"
#include "frames/FramePYR01.h"
#include "frames/FramePYR31.h"
#include "frames/FrameTAV.h"

#ifdef TELVAR_EXTRA_EDITOR_PAGES
// A build with extra pages (the tests' variant of the library) appends them after these.
void AppendExtraEditorPages(std::vector<TEditorPage>& pages);
#endif

const std::vector<TEditorPage>& EditorPages() {
  static const std::vector<TEditorPage> pages = [] {
    std::vector<TEditorPage> list = {
        {"tsKOP30", "FrameKOB301", &CreateFormFrame<TFrameKOB30>},
        {"tsKOP31", "FrameKOB311", &CreateFormFrame<TFrameKOB31>},
        {"tsKOP21", "FrameKOB211", &CreateFormFrame<TFrameKOB21>},
        {"tsTAV12", "FrameTAV121", &CreateFormFrame<TFrameTAV12>},
        {"tsKOP22", "FrameKOB221", &CreateFormFrame<TFrameKOB22>},
        {"tsPYR01", "FramePYR011", &CreateFormFrame<TFramePYR01>},
        {"tsPYR31", "FramePYR311", &CreateFormFrame<TFramePYR31>},
        {"tsHEV66", "FrameHEV661", &CreateFormFrame<TFrameHEV66>},
        {"tsKOW02", "FrameKOW021", &CreateFormFrame<TFrameKOW02>},
        {"tsGUW02", "FrameGUW021", &CreateFormFrame<TFrameGUW02>},
        {"tsKOP20", "FrameKOB201", &CreateFormFrame<TFrameKOB20>},
        {"tsKOP50", "FrameKOB501", &CreateFormFrame<TFrameKOB50>},
        {"tsKOP32", "FrameKOB302", &CreateFormFrame<TFrameKOB30>},
        {"tsKOP33", "FrameKOB312", &CreateFormFrame<TFrameKOB31>},
        {"tsPYR24", "FramePYR24", &CreateFormFrame<TFramePYR24>},
        {"tsKOW03", "FrameKOW031", &CreateFormFrame<TFrameKOW03>, &TKow03Templates::Check},
        {"tsGUW03", "FrameGUW031", &CreateFormFrame<TFrameGUW03>},
        {"tsTAV14", "FrameTAV141", &CreateFormFrame<TFrameTAV14>},
        {"tsSOF01", "FrameSOF011", &CreateFormFrame<TFrameSOF01>},
        {"tsPYR45", "FramePYR451", &CreateFormFrame<TFramePYR45>},
        {"tsDUV02", "FrameDUV021", &CreateFormFrame<TFrameDUV02>},
    };
#ifdef TELVAR_EXTRA_EDITOR_PAGES
    AppendExtraEditorPages(list);
#endif
    return list;
  }();
  return pages;
}
