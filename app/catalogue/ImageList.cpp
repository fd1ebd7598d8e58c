/*
 * Keeps same-sized pictures in four parallel vectors (images, makers, pixmaps, icons) that AddSlot
 * grows together, so one index names one picture in each. Pictures enter through Fit, optionally
 * keyed by Masked; one added with a maker stays null until Image first asks for it. Pixmap builds
 * on Image and Icon builds on Pixmap, and each fills its slot on first request, which is why these
 * const getters write mutable members.
 */
#include "catalogue/ImageList.h"

#include <array>

namespace {

// The pictures are drawn as 16 x 16 character maps; each character stands for one colour.
using PixelArt = std::array<const char*, 16>;

// Unlisted characters, such as '.', become the fuchsia background; 'Y' is the exact yellow that
// recolouring looks for.
QRgb ArtColour(char c) {
  switch (c) {
    case 'Y': return kChipYellow;
    case 'K': return qRgb(32, 32, 32);     // outline
    case 'G': return qRgb(150, 150, 150);  // pins
    case 'W': return qRgb(255, 255, 255);  // paper
    case 'B': return qRgb(30, 90, 200);    // arrow
    case 'D': return qRgb(30, 110, 50);    // dark green
    case 'L': return qRgb(120, 200, 120);  // light green
    case 'F': return qRgb(200, 170, 90);   // folder
    default: return kChipFuchsia;          // background
  }
}

// Reads art[y][x], so each of the 16 rows must hold at least 16 characters; every colour here is
// opaque, so the image has no transparency until it is masked.
QImage Draw(const PixelArt& art) {
  QImage image(16, 16, QImage::Format_ARGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) image.setPixel(x, y, ArtColour(art[y][x]));
  return image;
}

// Module: a chip with its pins.
constexpr PixelArt kModule = {
    "................",
    "................",
    "...KKKKKKKKKK...",
    ".GGKYYYYYYYYKGG.",
    "...KYYYYYYYYK...",
    ".GGKYKKYYYYYKGG.",
    "...KYKKYYYYYK...",
    ".GGKYYYYYYYYKGG.",
    "...KYYYYYYYYK...",
    ".GGKYYYYYYYYKGG.",
    "...KYYYYYYYYK...",
    ".GGKYYYYYYYYKGG.",
    "...KYYYYYYYYK...",
    "...KKKKKKKKKK...",
    "................",
    "................",
};

// Data template: a sheet with data rows.
constexpr PixelArt kDataTemplate = {
    "..KKKKKKKKK.....",
    "..KWWWWWWWKK....",
    "..KWWWWWWWKWK...",
    "..KWYYYYYWKKKK..",
    "..KWWWWWWWWWWK..",
    "..KWYYYYYYYYWK..",
    "..KWWWWWWWWWWK..",
    "..KWYYYYYYYYWK..",
    "..KWWWWWWWWWWK..",
    "..KWYYYYYYYYWK..",
    "..KWWWWWWWWWWK..",
    "..KWYYYYYYYYWK..",
    "..KWWWWWWWWWWK..",
    "..KWWWWWWWWWWK..",
    "..KKKKKKKKKKKK..",
    "................",
};

// Program template: an arrow loading into a chip.
constexpr PixelArt kProgramTemplate = {
    "......BBBB......",
    "......BBBB......",
    "......BBBB......",
    "....BBBBBBBB....",
    ".....BBBBBB.....",
    "......BBBB......",
    ".......BB.......",
    "...KKKKKKKKKK...",
    ".GGKYYYYYYYYKGG.",
    "...KYYYYYYYYK...",
    ".GGKYYYYYYYYKGG.",
    "...KYYYYYYYYK...",
    ".GGKYYYYYYYYKGG.",
    "...KYYYYYYYYK...",
    "...KKKKKKKKKK...",
    "................",
};

// Data-template group: a folder.
constexpr PixelArt kDataTemplateGroup = {
    "................",
    "................",
    ".KKKKK..........",
    "KYYYYYK.........",
    "KYYYYYYKKKKKKKK.",
    "KYYYYYYYYYYYYYK.",
    "KKKKKKKKKKKKKKKK",
    "KYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYK",
    "KKKKKKKKKKKKKKKK",
    "................",
    "................",
};

// Program-template root: a green box holding a chip.
constexpr PixelArt kProgramRoot = {
    "................",
    "KKKKKKKKKKKKKKKK",
    "KDDDDDDDDDDDDDDK",
    "KDLLLLLLLLLLLLDK",
    "KDLGKKKKKKKKGLDK",
    "KDLGKWWWWWWKGLDK",
    "KDLLKWWWWWWKLLDK",
    "KDLGKWWWWWWKGLDK",
    "KDLLKWWWWWWKLLDK",
    "KDLGKWWWWWWKGLDK",
    "KDLLKKKKKKKKLLDK",
    "KDLLLLLLLLLLLLDK",
    "KDDDDDDDDDDDDDDK",
    "KKKKKKKKKKKKKKKK",
    "................",
    "................",
};

// A plain folder.
constexpr PixelArt kFolder = {
    "................",
    "................",
    ".KKKKK..........",
    "KFFFFFK.........",
    "KFFFFFFKKKKKKKK.",
    "KFFFFFFFFFFFFFK.",
    "KKKKKKKKKKKKKKKK",
    "KFFFFFFFFFFFFFFK",
    "KFFFFFFFFFFFFFFK",
    "KFFFFFFFFFFFFFFK",
    "KFFFFFFFFFFFFFFK",
    "KFFFFFFFFFFFFFFK",
    "KFFFFFFFFFFFFFFK",
    "KKKKKKKKKKKKKKKK",
    "................",
    "................",
};

}  // namespace

TImageList::TImageList(int width, int height) : width_(width), height_(height) {}

QImage TImageList::Fit(const QImage& image) const {
  // Converting to ARGB32 first lets Masked read each scan line as 32-bit QRgb values.
  QImage fitted = image.convertToFormat(QImage::Format_ARGB32);
  // A picture of another size, say 32 x 32, is scaled to exactly width_ x height_ without
  // smoothing, so pixels are copied, not blended.
  if (fitted.width() != width_ || fitted.height() != height_)
    fitted = fitted.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return fitted;
}

QImage TImageList::Masked(const QImage& image, QColor transparent) const {
  QImage masked = Fit(image);
  // Alpha is ignored on both sides: fuchsia 0xFFFF00FF gives the key 0x00FF00FF, and a pixel whose
  // low 24 bits match becomes 0, fully transparent.
  const QRgb key = transparent.rgb() & 0x00FFFFFF;
  for (int y = 0; y < masked.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
    for (int x = 0; x < masked.width(); ++x)
      if ((line[x] & 0x00FFFFFF) == key) line[x] = 0;
  }
  return masked;
}

int TImageList::AddSlot(QImage image, std::function<QImage()> make) {
  // The four vectors always grow together, so Count, taken from images_, is also the size of the
  // others and gives the new slot's index.
  images_.push_back(std::move(image));
  makers_.push_back({std::move(make), QColor()});
  pixmaps_.emplace_back();
  icons_.emplace_back();
  return Count() - 1;
}

int TImageList::Add(const QImage& image) { return AddSlot(Fit(image), nullptr); }

int TImageList::AddMasked(const QImage& image, QColor transparent) {
  return AddSlot(Masked(image, transparent), nullptr);
}

int TImageList::AddMaskedLater(std::function<QImage()> make, QColor transparent) {
  // AddSlot stores a default colour, so the key colour is set on the new last maker afterwards;
  // the image slot stays null until Image runs the maker.
  const int index = AddSlot(QImage(), std::move(make));
  makers_.back().Transparent = transparent;
  return index;
}

QImage TImageList::Image(int index) const {
  if (index < 0 || index >= Count()) return {};
  TMaker& maker = makers_[size_t(index)];
  // Runs only once per slot: after the reset Make is empty, so later calls return the stored image
  // and MadeCount counts the slot.
  if (maker.Make) {
    images_[size_t(index)] = Masked(maker.Make(), maker.Transparent);
    maker = {};  // made once; what it held (its source pictures) is let go
  }
  return images_[size_t(index)];
}

int TImageList::MadeCount() const {
  int made = 0;
  for (const TMaker& maker : makers_) made += maker.Make ? 0 : 1;
  return made;
}

QPixmap TImageList::Pixmap(int index) const {
  if (index < 0 || index >= Count()) return {};
  QPixmap& pixmap = pixmaps_[size_t(index)];
  // A null image, for example from a maker that drew nothing, leaves the slot null, so the next
  // call tries again.
  if (pixmap.isNull()) {
    const QImage image = Image(index);
    if (!image.isNull()) pixmap = QPixmap::fromImage(image);
  }
  return pixmap;
}

QIcon TImageList::Icon(int index) const {
  if (index < 0 || index >= Count()) return {};
  QIcon& icon = icons_[size_t(index)];
  if (icon.isNull()) {
    const QPixmap pixmap = Pixmap(index);
    if (!pixmap.isNull()) icon = QIcon(pixmap);
  }
  return icon;
}

void TImageList::Clear() {
  images_.clear();
  makers_.clear();
  pixmaps_.clear();
  icons_.clear();
}

TImageList TImageList::TreeImages() {
  TImageList list;
  // Masked with fuchsia so the character maps' background is transparent; index 0 is the
  // program-template root and 1 the folder.
  list.AddMasked(Draw(kProgramRoot), QColor::fromRgb(kChipFuchsia));
  list.AddMasked(Draw(kFolder), QColor::fromRgb(kChipFuchsia));
  return list;
}

TImageList TImageList::ChipImages() {
  TImageList list;
  // Kept unmasked so fuchsia and exact yellow survive; AppendRecolouredChips swaps the yellow and
  // keys out the fuchsia in each copy.
  list.Add(Draw(kModule));
  list.Add(Draw(kDataTemplate));
  list.Add(Draw(kProgramTemplate));
  list.Add(Draw(kDataTemplateGroup));
  return list;
}
