#pragma once
// JPEG pictures of the program's windows, decoded with libjpeg.
#include <QByteArray>
#include <QImage>
#include <QString>

// Pictures larger than this in either direction are refused.
inline constexpr int kJpegMaxSide = 8192;

// Decodes a JPEG picture to an RGB image. A damaged or unsupported picture gives a null image and,
// when error is given, the decoder's reason; it never ends the program.
QImage DecodeJpeg(const QByteArray& data, QString* error = nullptr);

// The picture of the splash window and the about box, built into the program.
QImage SplashPicture();
