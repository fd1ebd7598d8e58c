#pragma once
// A folder list: the folders from the root down to the current folder, then the current folder's
// sub-folders. Activating an entry (double click, Enter) makes it the current folder.
#include <QListWidget>

class TFolderList : public QListWidget {
  Q_OBJECT

 public:
  explicit TFolderList(QWidget* parent = nullptr);

  // Makes path the current folder; returns false and changes nothing when it is no folder.
  bool SetDirectory(const QString& path);
  // The current folder, absolute, without a trailing '/' (except the root); empty before any folder was set.
  QString Directory() const { return directory_; }

 private:
  void Refill();
  QString directory_;
};
