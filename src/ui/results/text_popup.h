#pragma once

// The popup menu of the read-only text boxes (result texts, test reports,
// the used criteria): their text into a text window, floating or docked, and
// printing it. Attached to a box, it opens on the box's right-button presses.

#include <functional>

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QString;

namespace qv {

class TTextPopup : public QObject {
    Q_OBJECT
  public:
    explicit TTextPopup(QWidget* parent);

    void Attach(QPlainTextEdit& box);
    // Prepares the menu for the box; Popup also shows it.
    QMenu* Prepare(QPlainTextEdit& box);
    void Popup(QPlainTextEdit& box, const QPoint& at);
    QMenu* Menu() const { return fMenu; }
    QAction* Action(const QString& caption) const;

    // The box's text into a text window, docked in the default site with
    // `dock`; nothing for a blank text.
    void TextIntoWindow(bool dock);
    void PrintText();

    // Opens the text window; while there is none the commands are disabled.
    std::function<void(const QString& text, bool dock)> OpenTextWindow;
    // Prints a text; while there is none "Print.." is disabled.
    std::function<void(const QString& text)> Print;

  private:
    QString Text() const;

    QMenu* fMenu;
    QPointer<QPlainTextEdit> fBox;
};

}  // namespace qv
