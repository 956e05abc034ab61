#pragma once

// The commands of the main window: every menu item and tool button with its
// caption, shortcut and hint, the menu bar and the three tool bars. A command
// whose feature is not there yet exists with its caption and stays disabled.

#include <map>
#include <set>

#include <QAction>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace qv {

class TMainCommands {
  public:
    explicit TMainCommands(QMainWindow& window);

    // The command by its control name ("MSaveProject", "SForecast"…); never none.
    QAction* operator[](const QString& name) const;
    QAction* Find(const QString& name) const;
    // Enables a command unless its feature is still missing.
    void SetEnabled(const QString& name, bool enabled);
    bool IsPending(const QString& name) const { return fPending.count(name) > 0; }

    QMenu* recentMenu = nullptr;           // MOpenRecent
    QMenu* helpPdfMenu = nullptr;          // MPopup_pdf
    QMenu* dataClearMenu = nullptr;        // PopupDataDelete
    QToolBar* mainToolBar = nullptr;       // ToolBar1
    QToolBar* timeSerieToolBar = nullptr;  // PTimeSerieToolbar
    QToolBar* dataToolBar = nullptr;       // PDataToolbar
    QComboBox* graphOnRow = nullptr;       // CGraph_OnRow
    QLineEdit* dataColumnTitle = nullptr;  // EDataColumnTitle
    std::map<QString, QMenu*>
        menus;  // MProgram, MEdit, MDataProject, MTimeSerieProject, MProject, MHelp

  private:
    QAction* Make(const QString& name, const QString& caption, const QString& hint,
                  const QKeySequence& shortcut = {}, bool pending = false);
    void BuildMenus(QMainWindow& window);
    void BuildToolBars(QMainWindow& window);
    QToolButton* Button(QToolBar* bar, const QString& buttonName, QAction* action,
                        bool textBeside = false);

    QObject* fOwner;
    std::map<QString, QAction*> fActions;
    std::set<QString> fPending;
};

}  // namespace qv
