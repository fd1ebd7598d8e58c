// The tree pictures and their recolouring per module type.
#include <gtest/gtest.h>

#include "catalogue/ImageList.h"
#include "catalogue/ModuleClass.h"

namespace {

int CountPixels(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

TEST(ImageLists, OwnPicturesHaveTheirSizeAndCount) {
  const TImageList tree = TImageList::TreeImages();
  const TImageList chips = TImageList::ChipImages();
  EXPECT_EQ(tree.Count(), 2);
  ASSERT_EQ(chips.Count(), 4);
  for (int i = 0; i < chips.Count(); ++i) {
    EXPECT_EQ(chips.Image(i).size(), QSize(16, 16));
    // Every chip picture has areas for the type colour and a fuchsia background.
    EXPECT_GT(CountPixels(chips.Image(i), kChipYellow), 10) << i;
    EXPECT_GT(CountPixels(chips.Image(i), kChipFuchsia), 10) << i;
  }
  // The tree's own pictures are drawn with their background transparent.
  EXPECT_EQ(tree.Image(0).pixel(0, 0), 0u);
  EXPECT_TRUE(tree.Image(2).isNull());
  EXPECT_TRUE(tree.Image(-1).isNull());
}

TEST(ImageLists, EntryAppendsRecolouredChips) {
  TImageList tree = TImageList::TreeImages();
  const TImageList chips = TImageList::ChipImages();
  const int32_t blueColorRef = 0x00FF0000;  // 0x00BBGGRR: blue 255
  TModuleClass entry("KOP301", "Tableau", blueColorRef, &tree, &chips);
  EXPECT_EQ(entry.ImageIndex, 2);
  ASSERT_EQ(tree.Count(), 6);
  for (int i = 0; i < 4; ++i) {
    const QImage source = chips.Image(i);
    const QImage copy = tree.Image(2 + i);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const QRgb s = source.pixel(x, y);
        const QRgb c = copy.pixel(x, y);
        if (s == kChipYellow)
          EXPECT_EQ(c, qRgb(0, 0, 255)) << i << " " << x << "," << y;
        else if (s == kChipFuchsia)
          EXPECT_EQ(qAlpha(c), 0) << i << " " << x << "," << y;
        else
          EXPECT_EQ(c, s) << i << " " << x << "," << y;
      }
  }
  TModuleClass second("KOP311", "x", 255, &tree, &chips);
  EXPECT_EQ(second.ImageIndex, 6);
  EXPECT_EQ(CountPixels(tree.Image(6), qRgb(255, 0, 0)), CountPixels(chips.Image(0), kChipYellow));
}

// A type's recoloured pictures are drawn when they are first asked for, each on its own, and then
// kept: the catalogue of many types draws none of them at start.
TEST(ImageLists, RecolouredChipsAreDrawnWhenFirstAskedFor) {
  TImageList tree = TImageList::TreeImages();
  const TImageList chips = TImageList::ChipImages();
  TModuleClass entry("KOP301", "Tableau", 0x00FF0000, &tree, &chips);
  ASSERT_EQ(tree.Count(), 6);
  EXPECT_EQ(tree.MadeCount(), 2);  // the tree's own two
  const QIcon icon = tree.Icon(3);
  EXPECT_FALSE(icon.isNull());
  EXPECT_EQ(tree.MadeCount(), 3);
  EXPECT_EQ(tree.Icon(3).pixmap(16, 16).cacheKey(), icon.pixmap(16, 16).cacheKey());
  EXPECT_EQ(tree.Image(3).pixel(4, 3), qRgb(0, 0, 255));  // the sheet's first data row
  EXPECT_EQ(tree.MadeCount(), 3);
  tree.Image(5);
  EXPECT_EQ(tree.MadeCount(), 4);
  tree.Clear();
  EXPECT_EQ(tree.MadeCount(), 0);
}

TEST(ImageLists, NearYellowIsNotRecoloured) {
  TImageList tree;
  TImageList chips;
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(qRgb(255, 255, 1));
  image.setPixel(3, 3, kChipYellow);
  image.setPixel(4, 4, qRgb(254, 255, 0));
  chips.Add(image);
  AppendRecolouredChips(tree, chips, 0x00336699);
  const QImage copy = tree.Image(0);
  EXPECT_EQ(copy.pixel(3, 3), qRgb(0x99, 0x66, 0x33));
  EXPECT_EQ(copy.pixel(4, 4), qRgb(254, 255, 0));
  EXPECT_EQ(copy.pixel(0, 0), qRgb(255, 255, 1));
}

// A tree row's picture is painted through the application's pixmap cache, which files it under the
// identity of the icon's pixmap: asked again, the list hands out the same pixmap, so a repaint finds
// what the first paint filed instead of filing a new copy. After Clear the slots start afresh.
TEST(ImageLists, AnIconIsMadeOnceAndPaintedFromTheCacheAgain) {
  TImageList list = TImageList::ChipImages();
  const qint64 painted = list.Icon(1).pixmap(16, 16).cacheKey();
  EXPECT_EQ(list.Icon(1).pixmap(16, 16).cacheKey(), painted);
  EXPECT_EQ(list.Pixmap(1).cacheKey(), list.Pixmap(1).cacheKey());
  EXPECT_NE(list.Icon(0).pixmap(16, 16).cacheKey(), painted);
  EXPECT_TRUE(list.Icon(4).isNull());
  EXPECT_TRUE(list.Pixmap(-1).isNull());

  list.Clear();
  EXPECT_TRUE(list.Icon(1).isNull());
  QImage red(16, 16, QImage::Format_ARGB32);
  red.fill(qRgb(255, 0, 0));
  list.Add(red);
  EXPECT_EQ(list.Icon(0).pixmap(16, 16).toImage().pixel(5, 5), qRgb(255, 0, 0));
}

}  // namespace
