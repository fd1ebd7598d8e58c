#pragma once
// A list of small pictures of one size, as the trees use them: pictures are appended and found by
// index. Pictures are kept as images (no display needed); a picture appended as a maker is made on
// the first request of it and kept. A picture's pixmap and icon are made on the first request and
// kept, so every later request hands out the same pixmap. The views cache
// what they paint of an icon under its pixmap's identity: a new pixmap for every paint would add
// a new entry to the application's pixmap cache each time a tree row is painted.
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <functional>
#include <vector>

class TImageList {
 public:
  explicit TImageList(int width = 16, int height = 16);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return int(images_.size()); }

  // Appends a picture as it is (scaled to the list's size when it has another); returns its index.
  int Add(const QImage& image);
  // Appends a picture in which every pixel of exactly the colour `transparent` becomes transparent.
  int AddMasked(const QImage& image, QColor transparent);
  // Appends the place of a picture that `make` draws when the picture is first asked for (by Image,
  // Pixmap or Icon), then masked as AddMasked does; returns its index.
  int AddMaskedLater(std::function<QImage()> make, QColor transparent);

  // The picture at an index, made now when it was appended as a maker; a null image for an index
  // outside the list.
  QImage Image(int index) const;
  // How many pictures are made (appended as they are, or asked for since).
  int MadeCount() const;
  // The picture as a pixmap and as an icon, made once per picture (only with a GUI application).
  QPixmap Pixmap(int index) const;
  QIcon Icon(int index) const;

  void Clear();

  // The tree image list with its own two pictures: 0 marks the program-template root, 1 a folder.
  static TImageList TreeImages();
  // The four chip pictures, in this order: module, data template, program template, data-template
  // group. Their type-coloured areas are exact yellow (255, 255, 0); the background is fuchsia
  // (255, 0, 255).
  static TImageList ChipImages();

 private:
  QImage Fit(const QImage& image) const;
  QImage Masked(const QImage& image, QColor transparent) const;
  int AddSlot(QImage image, std::function<QImage()> make);

  // What draws a picture that is not made yet.
  struct TMaker {
    std::function<QImage()> Make;
    QColor Transparent;
  };

  int width_;
  int height_;
  // One slot per picture; a picture appended as a maker stays null until it is made.
  mutable std::vector<QImage> images_;
  mutable std::vector<TMaker> makers_;
  // Made on request, one slot per picture; a null pixmap or icon is not made yet.
  mutable std::vector<QPixmap> pixmaps_;
  mutable std::vector<QIcon> icons_;
};

// Exact colours of the chip pictures.
inline constexpr QRgb kChipYellow = 0xFFFFFF00;
inline constexpr QRgb kChipFuchsia = 0xFFFF00FF;
