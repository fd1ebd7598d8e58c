/*
 * Checks DecodeJpeg and SplashPicture against real JPEG bytes: the bundled splash picture,
 * pictures encoded here in memory, and damaged or oversized files. SplashBytes reads the splash
 * resource's raw bytes, and Encode writes any QImage as JPEG into a byte array. Together they feed
 * DecodeJpeg with good input, cut-down input and altered input. Failures must give a null image
 * and a non-empty error text.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

#include "dialogs/JpegImage.h"

namespace {
QByteArray SplashBytes() {
  (void)SplashPicture();  // registers the program's pictures
  QFile file(":/telvar/splash.jpg");
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

QByteArray Encode(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Quality 95 keeps the decoded colours within the tolerance of 8 that the checks use.
  EXPECT_TRUE(image.save(&buffer, "JPG", 95));
  return bytes;
}
}  // namespace

TEST(DecodeJpeg, TheSplashPictureDecodes) {
  const QImage image = SplashPicture();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(480, 300));
  // Dark blue at the top left, as drawn.
  const QColor corner = image.pixelColor(2, 2);
  EXPECT_LT(corner.red(), 60);
  EXPECT_GT(corner.blue(), corner.red());
}

TEST(DecodeJpeg, ColoursAndGreyPicturesComeOutAsRgb) {
  QImage colour(40, 20, QImage::Format_RGB32);
  colour.fill(QColor(200, 30, 40));
  QImage grey(16, 16, QImage::Format_Grayscale8);
  grey.fill(128);
  // A grey picture must come back with equal red, green and blue near 128.
  for (const QImage& source : {colour, grey}) {
    QString error;
    const QImage decoded = DecodeJpeg(Encode(source), &error);
    ASSERT_FALSE(decoded.isNull()) << error.toStdString();
    EXPECT_EQ(decoded.size(), source.size());
    const QColor want = source.pixelColor(5, 5), got = decoded.pixelColor(5, 5);
    EXPECT_NEAR(got.red(), want.red(), 8);
    EXPECT_NEAR(got.green(), want.green(), 8);
    EXPECT_NEAR(got.blue(), want.blue(), 8);
  }
}

TEST(DecodeJpeg, DamagedPicturesAreRefusedWithoutEndingTheProgram) {
  const QByteArray good = SplashBytes();
  ASSERT_GT(good.size(), 1000);
  const QByteArray cases[] = {
      QByteArray(),
      QByteArray("not a picture at all"),
      good.left(2),           // only the start marker
      good.left(100),         // header cut short
      QByteArray(good).replace(0, 2, "\xFF\xD9"),  // wrong start marker
  };
  for (const QByteArray& bytes : cases) {
    QString error;
    EXPECT_TRUE(DecodeJpeg(bytes, &error).isNull()) << bytes.size();
    EXPECT_FALSE(error.isEmpty()) << bytes.size();
  }
}

TEST(DecodeJpeg, TruncatedScanDataStillGivesAPicture) {
  const QByteArray good = SplashBytes();
  // Half the bytes keep the headers whole and cut only into the scan data.
  const QImage image = DecodeJpeg(good.left(good.size() / 2));
  EXPECT_EQ(image.size(), QSize(480, 300));  // libjpeg fills the missing rows
}

TEST(DecodeJpeg, OversizedPictureIsRefused) {
  QByteArray bytes = Encode(QImage(16, 16, QImage::Format_RGB32));
  // Rewrite the frame header's height and width to 40000 x 40000.
  const int sof = bytes.indexOf("\xFF\xC0");
  ASSERT_GT(sof, 0);
  // The frame header holds the height in the two bytes after marker, length and precision, then
  // the width, both big-endian: 0x9C40 is 40000.
  bytes[sof + 5] = char(0x9C);
  bytes[sof + 6] = char(0x40);
  bytes[sof + 7] = char(0x9C);
  bytes[sof + 8] = char(0x40);
  QString error;
  EXPECT_TRUE(DecodeJpeg(bytes, &error).isNull());
  EXPECT_EQ(error, "picture too large");
}
