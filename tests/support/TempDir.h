#pragma once
// A fresh folder per test, removed afterwards, with helpers to lay out fixture files.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempDir {
 public:
  TempDir();
  // Absolute path of a file or folder inside, without a trailing slash.
  QString path(const QString& relative = {}) const;
  // Writes bytes to a file inside, creating folders as needed; returns its absolute path.
  QString write(const QString& relative, const QByteArray& bytes) const;
  QByteArray read(const QString& relative) const;
  bool exists(const QString& relative) const;

 private:
  QTemporaryDir dir_;
};
