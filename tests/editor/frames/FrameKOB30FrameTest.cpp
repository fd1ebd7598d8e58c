// The KOB30 frame on its own, without the control: its constructors.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>

#include "frames/FrameKOB30.h"

namespace {
TEST(FrameKOB30, CreateWithLanguageSetsTheTypeCode) {
  TFrameKOB30 frame(1, nullptr);
  EXPECT_EQ(frame.ProgId(), QStringLiteral("KOP30"));
  EXPECT_EQ(frame.LanguageId(), 1);
  EXPECT_EQ(frame.gb1->title(), QStringLiteral("Display :"));
  EXPECT_EQ(frame.gb1->objectName(), QStringLiteral("KOB30_gb1"));
  TFrameKOB30 formFrame;
  EXPECT_EQ(formFrame.ProgId(), QString());
  EXPECT_EQ(formFrame.Identity.edEtageText->text(), QStringLiteral("XX"));
}
}  // namespace
