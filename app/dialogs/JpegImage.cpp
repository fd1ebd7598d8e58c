/*
 * Decodes JPEG bytes from memory into an RGB888 QImage with libjpeg and loads the built-in splash
 * picture. A fatal libjpeg error jumps through setjmp/longjmp back into DecodeInto, which destroys
 * the decompressor and copies the formatted message out. DecodeJpeg turns that message into its
 * error string. The picture's size, its component count and the image allocation are checked
 * before any scanline is read.
 */
#include "dialogs/JpegImage.h"

#include <QFile>
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace {
// pub must stay the first member: ErrorExit casts libjpeg's error pointer back to the whole struct
// to reach jump and message.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg's default ends the process; ours returns to the decoder instead.
[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings (a truncated picture, for one) are not printed.
void OutputMessage(j_common_ptr) {}

// Only plain data lives in this frame across setjmp; the image is reached through a pointer.
bool DecodeInto(const unsigned char* bytes, unsigned long size, QImage* out, char* message) {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.output_message = OutputMessage;
  err.message[0] = '\0';
  // setjmp returns nonzero when ErrorExit jumps back here; the decompressor is then destroyed and
  // the message handed to the caller.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes, size);
  jpeg_read_header(&cinfo, TRUE);
  // Asking for RGB output lets libjpeg convert to three components, which the check below and the
  // RGB888 rows need.
  cinfo.out_color_space = JCS_RGB;
  // A zero side, or one over kJpegMaxSide, is refused before any buffer is allocated: 8193 by 1 is
  // refused.
  if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > kJpegMaxSide ||
      cinfo.image_height > kJpegMaxSide) {
    jpeg_destroy_decompress(&cinfo);
    std::snprintf(message, JMSG_LENGTH_MAX, "picture too large");
    return false;
  }
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 3) {
    jpeg_destroy_decompress(&cinfo);
    std::snprintf(message, JMSG_LENGTH_MAX, "unsupported colour format");
    return false;
  }
  *out = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
  if (out->isNull()) {
    jpeg_destroy_decompress(&cinfo);
    std::snprintf(message, JMSG_LENGTH_MAX, "out of memory");
    return false;
  }
  // Each scanline is written straight into its image row, which holds at least output_width times
  // 3 bytes.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out->scanLine(int(cinfo.output_scanline));
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}
}  // namespace

QImage DecodeJpeg(const QByteArray& data, QString* error) {
  if (data.isEmpty()) {
    if (error) *error = "empty picture";
    return {};
  }
  QImage image;
  char message[JMSG_LENGTH_MAX];
  if (!DecodeInto(reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()),
                  &image, message)) {
    if (error) *error = QString::fromLatin1(message);
    return {};
  }
  if (error) error->clear();
  return image;
}

static void InitPictureResources() {
  // The static initialiser registers the resource once, on the first call only.
  static const bool registered = [] {
    Q_INIT_RESOURCE(telvar_app);
    return true;
  }();
  (void)registered;
}

QImage SplashPicture() {
  InitPictureResources();
  QFile file(":/telvar/splash.jpg");
  if (!file.open(QIODevice::ReadOnly)) return {};
  // A missing resource gives a null image, and a damaged picture gives one too, through
  // DecodeJpeg.
  return DecodeJpeg(file.readAll());
}
