#pragma once

// Result windows: a chart, a value table or a text lifted out of a project
// page into a small window that stays on top of the main window. A window
// floats as a tool window or sits in one of the main window's dock sites; its
// bar offers docking into a site, floating again and closing. Dragging the
// bar of a docked window floats it; dragging the bar of a floating window
// moves it, and letting it go over a dock site docks it there.

#include <string>

#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace qv {

class TKVGraph;
class TProject;
class TSetup;
class TTimeSerie;
class TValuesView;

enum TStayUpType {
    kStayUpGraph = 0,
    kStayUpTree = 1,
    kStayUpText = 2,
    kStayUpCompare = 3,
    kStayUpResiduals = 4
};

// Dock site codes, as the project file keeps them; kNoDockSite: floating.
constexpr int kNoDockSite = -1;

class TFStayUp : public QWidget {
    Q_OBJECT
  public:
    TFStayUp(TProject* project, TTimeSerie* timeSerie, int stayUpType, const QString& caption,
             QWidget* owner);

    TProject* Project;
    // The time serie as it was when the window opened; a recalculation may
    // have freed it since, so only CurrentTimeSerie is safe to follow.
    TTimeSerie* TimeSerie;
    const int StayUpType;
    // The key of the time serie (empty without one).
    const std::string& Key() const { return fKey; }
    // The project's time serie with the window's key now; none when it is gone.
    TTimeSerie* CurrentTimeSerie() const;

    // The dock site the window sits in; kNoDockSite while it floats.
    int DockSite() const { return fDockSite; }
    bool Docked() const { return fDockSite != kNoDockSite; }
    QWidget* Owner() const { return fOwner; }
    QLabel* Bar() const { return fCaption; }

    // Called by the dock sites' keeper: the window's frame follows where it is.
    void BecomeDocked(QWidget* site, int code);
    void BecomeFloating(const QPoint& at);

  signals:
    void DockRequested(TFStayUp* window, int site);
    void FloatRequested(TFStayUp* window, const QPoint& at);
    // The bar of the floating window was dragged and let go at a point of the screen.
    void Dropped(TFStayUp* window, const QPoint& at);
    // The window is closing: still in its site (if any), deleted afterwards.
    void Closing(TFStayUp* window);

  protected:
    void SetContent(QWidget* content);
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void UpdateBar();
    // Moving a floating window by its bar; true when the event was used.
    bool FloatingBarEvent(QEvent* event);

    QWidget* fOwner;
    std::string fKey;
    int fDockSite = kNoDockSite;
    QLabel* fCaption;
    QToolButton* fDock;
    QToolButton* fFloat;
    QToolButton* fClose;
    QPoint fPressAt;
    bool fPressed = false;
    // While the bar of a floating window is dragged: the press inside the window.
    QPoint fGrabOffset;
    bool fMoved = false;
};

// A copy of a chart on white.
class TFStayUp_Graph : public TFStayUp {
    Q_OBJECT
  public:
    TFStayUp_Graph(TProject& project, TTimeSerie* timeSerie, const TKVGraph& source,
                   QWidget* owner);
    TKVGraph* Graph() const { return fGraph; }

  private:
    TKVGraph* fGraph;
};

// The value table of a time serie.
class TFStayUp_Tree : public TFStayUp {
    Q_OBJECT
  public:
    TFStayUp_Tree(TProject& project, TTimeSerie& timeSerie, const TSetup& setup, QWidget* owner);
    TValuesView* Values() const { return fValues; }

  private:
    TValuesView* fValues;
};

// A read-only text in a fixed-width font.
class TFStayUp_Text : public TFStayUp {
    Q_OBJECT
  public:
    TFStayUp_Text(TProject* project, const QString& text, QWidget* owner);
    QPlainTextEdit* Memo() const { return fMemo; }
    QString Text() const;

  private:
    QPlainTextEdit* fMemo;
};

}  // namespace qv
