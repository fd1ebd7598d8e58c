/*
 * Wraps a QTemporaryDir, which removes the folder with its contents when destroyed, and resolves
 * relative names against it for fixtures.
 */
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

TempDir::TempDir() {
  if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
}

QString TempDir::path(const QString& relative) const {
  return relative.isEmpty() ? dir_.path() : dir_.filePath(relative);
}

QString TempDir::write(const QString& relative, const QByteArray& bytes) const {
  const QString full = path(relative);
  // Parent folders are made first, so "a/b/c.txt" needs no mkpath of its own.
  QDir().mkpath(QFileInfo(full).absolutePath());
  QFile f(full);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write fixture " + full.toStdString());
  return full;
}

QByteArray TempDir::read(const QString& relative) const {
  QFile f(path(relative));
  // A missing or unreadable file reads as empty bytes.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TempDir::exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }
