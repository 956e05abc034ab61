#pragma once

// The "After start.." window: a greeting with a link to the tutorial and a
// check box that stops the window from being shown again. However it is
// closed, the global setting follows the check box.

#include <functional>

#include <QDialog>

class QCheckBox;
class QLabel;

namespace qv {

class TSetup;

class TFAfterStart : public QDialog {
    Q_OBJECT
  public:
    // `openTutorial` opens the tutorial help file.
    TFAfterStart(TSetup& global, std::function<void()> openTutorial, QWidget* parent = nullptr);

    QLabel* Link() const { return fLink; }
    QCheckBox* DoNotShow() const { return fDoNotShow; }

    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TSetup& fGlobal;
    std::function<void()> fOpenTutorial;
    QLabel* fLink = nullptr;
    QCheckBox* fDoNotShow = nullptr;
};

// Shows the window modally over `parent`; the link opens the tutorial help file.
void ShowAfterStartWindow(TSetup& global, QWidget* parent);

}  // namespace qv
