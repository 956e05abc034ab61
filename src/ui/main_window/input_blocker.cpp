#include "ui/main_window/input_blocker.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

namespace qv {

bool IsUserInputEvent(int type) {
    switch (static_cast<QEvent::Type>(type)) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

TInputBlocker::TInputBlocker() {
    qApp->installEventFilter(this);
}

TInputBlocker::~TInputBlocker() {
    // Input queued during the operation reaches the filter now and is dropped.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(this);
}

void TInputBlocker::ProcessPaintEvents() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TInputBlocker::eventFilter(QObject* watched, QEvent* event) {
    if (!IsUserInputEvent(event->type())) return false;
    // A question asked during the operation, and the progress window when it
    // has a Cancel button, still take input.
    const auto inside = [watched](const QWidget* window) {
        if (!window) return false;
        if (watched == static_cast<QObject*>(window->windowHandle())) return true;
        return watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window;
    };
    return !inside(QApplication::activeModalWidget()) && !inside(fAllowed);
}

}  // namespace qv
