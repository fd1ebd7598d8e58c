// Feeds the picture decoder arbitrary bytes: it must refuse what it cannot read, never crash or exit.
#include <cstddef>
#include <cstdint>

#include "dialogs/JpegImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QString error;
  const QImage image = DecodeJpeg(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &error);
  if (!image.isNull()) (void)image.pixel(image.width() - 1, image.height() - 1);
  return 0;
}
