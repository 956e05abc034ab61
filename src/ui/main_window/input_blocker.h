#pragma once

// Drops the user's input (keys, mouse, wheel, touch) to every window of the
// program while it lives, except to the windows it is told to let through;
// repaints and timers go on. Input that arrived while it lived is dropped
// when it ends, so nothing clicked during a long operation runs afterwards.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qv {

class TInputBlocker : public QObject {
    Q_OBJECT
  public:
    TInputBlocker();
    ~TInputBlocker() override;

    // Input to this window and its children still arrives.
    void LetThrough(QWidget* window) { fAllowed = window; }
    // Repaints and runs timers without taking the user's input.
    static void ProcessPaintEvents();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> fAllowed;
};

bool IsUserInputEvent(int eventType);

}  // namespace qv
