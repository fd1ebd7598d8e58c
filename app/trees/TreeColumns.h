#pragma once
// The columns of a tree view take the width their contents need (their header's caption, their
// cells) whenever the tree's contents change, within two fifths of the window each; the last column
// takes the rest. A column whose width the user has set keeps it until the program ends.
#include <QObject>
#include <QSet>

class QTimer;
class QTreeView;

class TTreeColumns : public QObject {
 public:
  // Sizes the columns of `view` from now on; belongs to the view. The view has its model.
  explicit TTreeColumns(QTreeView* view);

  // Sizes the columns the user has not set at once.
  void Fit();

 private:
  QTreeView* view_;
  QTimer* pending_;
  QSet<int> userSized_;
  bool fitting_ = false;
};
