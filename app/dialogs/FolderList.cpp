/*
 * Fills a list with the chain of folders from the root down to the current one, indented two
 * spaces per level, and then the current folder's sub-folders one level deeper. Each row keeps its
 * full path under a private role. Activating a row passes that path to SetDirectory, which makes
 * it absolute and clean and rebuilds every row.
 */
#include "dialogs/FolderList.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>

namespace {
constexpr int kPathRole = Qt::UserRole + 1;
}

TFolderList::TFolderList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (item) SetDirectory(item->data(kPathRole).toString());
  });
}

bool TFolderList::SetDirectory(const QString& path) {
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  if (!info.isDir()) return false;
  directory_ = QDir::cleanPath(info.absoluteFilePath());
  Refill();
  return true;
}

void TFolderList::Refill() {
  clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

  // The chain of folders from the root down to the current one.
  QStringList chain;
  // Walks up with cdUp until the root or until cdUp fails, prepending each folder so the root
  // comes first: for /a/b the chain is /, /a, /a/b.
  for (QDir dir(directory_);; ) {
    chain.prepend(dir.absolutePath());
    if (dir.isRoot() || !dir.cdUp()) break;
  }
  int depth = 0;
  for (const QString& folder : chain) {
    const QString name = folder == "/" ? folder : QFileInfo(folder).fileName();
    auto* item = new QListWidgetItem(open, QString(depth * 2, ' ') + name, this);
    item->setData(kPathRole, folder);
    ++depth;
  }
  // The current folder is the last chain row, so it is the one selected; depth now equals the
  // chain's length, which puts sub-folders one level below it.
  setCurrentRow(count() - 1);

  // The sub-folders of the current one.
  const QDir current(directory_);
  for (const QString& sub : current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* item = new QListWidgetItem(closed, QString(depth * 2, ' ') + sub, this);
    item->setData(kPathRole, current.absoluteFilePath(sub));
  }
}
