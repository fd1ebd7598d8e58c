// The KOB31 frame on its own, without the control: its constructors and published operations.
#include <gtest/gtest.h>

#include <QGroupBox>

#include "widgets/CheckListBox.h"
#include "frames/FrameKOB31.h"

namespace {
TEST(FrameKOB31, CreateWithLanguageSetsTheTypeCode) {
  // Language id 1 gives type code KOP31 and English captions; the default constructor leaves the
  // type code empty.
  TFrameKOB31 frame(1, nullptr);
  EXPECT_EQ(frame.ProgId(), QStringLiteral("KOP31"));
  EXPECT_EQ(frame.LanguageId(), 1);
  EXPECT_EQ(frame.gb1->title(), QStringLiteral("Display :"));
  TFrameKOB31 formFrame;
  EXPECT_EQ(formFrame.ProgId(), QString());
}

TEST(FrameKOB31, GetValueFromCheckListBoxBitwise) {
  TFrameKOB31 frame;
  // Language 0 fills clbQpxPnl5 with items before any are checked.
  frame.SetLanguageId(0);
  TCheckListBox* list = frame.findChild<TCheckListBox*>(QStringLiteral("clbQpxPnl5"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(TFrameKOB31::GetValueFromCheckListBoxBitwise(list), 0);
  list->SetChecked(6, true);
  list->SetChecked(2, true);
  // Items 6 and 2 checked give 0x04, bit 2 alone: only the lower item's bit is returned, as in
  // TwoLettersWriteTheFirst.
  EXPECT_EQ(TFrameKOB31::GetValueFromCheckListBoxBitwise(list), 0x04);
}
}  // namespace
