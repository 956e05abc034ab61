#pragma once

// The "Project information" dialog: title and description of a project, and
// its file name. OK stores both texts and marks the project modified.

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;

namespace qv {

class TProjectAncestor;

class TFProjectInformation : public QDialog {
    Q_OBJECT
  public:
    explicit TFProjectInformation(TProjectAncestor& project, QWidget* parent = nullptr);

    QLineEdit* Title() const { return fTitle; }
    QPlainTextEdit* Description() const { return fDescription; }
    QTreeWidget* Other() const { return fOther; }

    void accept() override;

  private:
    TProjectAncestor& fProject;
    QLineEdit* fTitle = nullptr;
    QPlainTextEdit* fDescription = nullptr;
    QTreeWidget* fOther = nullptr;
};

}  // namespace qv
