#pragma once

// The About window: the program's name, version, purpose and addresses.

#include <QDialog>

namespace qv {

class TFAbout : public QDialog {
    Q_OBJECT
  public:
    explicit TFAbout(QWidget* parent = nullptr);
};

}  // namespace qv
