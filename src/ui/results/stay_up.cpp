/*
 * Builds the result windows: a frame with a caption bar holding Dock, Float and Close controls,
 * and a content widget below it that each subclass supplies through SetContent. The frame starts
 * as a floating tool window; the keeper of the dock sites later calls BecomeDocked or
 * BecomeFloating when the bar's signals ask for it. Drags on the caption are read by an event
 * filter, which floats a docked window or moves a floating one and reports where it was let go.
 * The key of the time serie is kept so the serie can be found again after the project replaces it.
 */
#include "ui/results/stay_up.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "project/project.h"
#include "project/view_models/chart_description.h"
#include "project/view_models/value_table.h"
#include "series/time_serie.h"
#include "settings/setup.h"
#include "ui/charts/kv_graph.h"
#include "ui/charts/values_view.h"
#include "ui/main_window/icons.h"
#include "ui/results/tree_list_view.h"

namespace qv {

TFStayUp::TFStayUp(TProject* project, TTimeSerie* timeSerie, int stayUpType, const QString& caption,
                   QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint),
      Project(project),
      TimeSerie(timeSerie),
      StayUpType(stayUpType),
      fOwner(owner),
      fKey(timeSerie ? timeSerie->GetKey() : std::string()) {
    setObjectName("StayUp");
    // With this the window is deleted after closeEvent accepts, so Closing is the last chance
    // listeners have to drop their pointers to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(1);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(1);
    fCaption = new QLabel(caption, this);
    fCaption->setObjectName("StayUpBar");
    fCaption->setTextFormat(Qt::PlainText);
    // A long name is cut at the bar's width rather than pushing the buttons over it.
    fCaption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fCaption->setMinimumWidth(40);
    // Mouse events on the caption go through eventFilter, which does all the dragging for both
    // docked and floating windows.
    fCaption->installEventFilter(this);
    bar->addWidget(fCaption, 1);
    fDock = new QToolButton(this);
    fDock->setObjectName("StayUpDock");
    fDock->setText("Dock");
    fDock->setAutoRaise(true);
    fDock->setPopupMode(QToolButton::InstantPopup);
    auto* sites = new QMenu(fDock);
    const std::pair<const char*, int> codes[] = {
        {"Left dock site", 0}, {"Bottom dock site", 1}, {"Right dock site", 2}};
    // The structured binding is copied into an init-capture so each action emits its own site
    // code: 0 left, 1 bottom, 2 right.
    for (const auto& [text, code] : codes)
        connect(sites->addAction(text), &QAction::triggered, this,
                [this, code = code] { emit DockRequested(this, code); });
    fDock->setMenu(sites);
    bar->addWidget(fDock);
    fFloat = new QToolButton(this);
    fFloat->setObjectName("StayUpFloat");
    fFloat->setText("Float");
    fFloat->setAutoRaise(true);
    connect(fFloat, &QToolButton::clicked, this,
            [this] { emit FloatRequested(this, mapToGlobal(QPoint(0, 0))); });
    bar->addWidget(fFloat);
    fClose = new QToolButton(this);
    fClose->setObjectName("StayUpClose");
    fClose->setIcon(CommandIcon(TCommandIcon::Close));
    fClose->setAutoRaise(true);
    fClose->setToolTip("Close");
    connect(fClose, &QToolButton::clicked, this, &QWidget::close);
    bar->addWidget(fClose);
    column->addLayout(bar);
    UpdateBar();
}

TTimeSerie* TFStayUp::CurrentTimeSerie() const {
    // Null without a project or a key; otherwise a fresh lookup by key, null when the project no
    // longer has the serie.
    if (!Project || fKey.empty()) return nullptr;
    return Project->TimeSeries.FindTimeSerie(fKey);
}

void TFStayUp::SetContent(QWidget* content) {
    // The layout is the column made in the constructor; stretch 1 gives the content all the height
    // the bar does not use.
    static_cast<QVBoxLayout*>(layout())->addWidget(content, 1);
}

void TFStayUp::UpdateBar() {
    // Float and Close are shown only while docked.
    fFloat->setVisible(Docked());
    fClose->setVisible(Docked());
    fCaption->setToolTip(Docked() ? "Drag out of the dock site to float the window"
                                  : "Drag onto a dock site to dock the window");
    fCaption->setCursor(Qt::OpenHandCursor);
}

void TFStayUp::BecomeDocked(QWidget* site, int code) {
    fDockSite = code;
    // Qt::Widget makes the window a plain child of the site; reparenting hides a widget, so show()
    // below is needed.
    setParent(site, Qt::Widget);
    UpdateBar();
    show();
}

void TFStayUp::BecomeFloating(const QPoint& at) {
    fDockSite = kNoDockSite;
    // The size is taken before reparenting and set again afterwards, so the floating window keeps
    // the size it had.
    const QSize size = this->size();
    setParent(fOwner, Qt::Tool | Qt::WindowStaysOnTopHint);
    UpdateBar();
    resize(size);
    move(at);
    show();
}

void TFStayUp::closeEvent(QCloseEvent* event) {
    emit Closing(this);
    event->accept();
}

bool TFStayUp::eventFilter(QObject* watched, QEvent* event) {
    // A floating window's bar is handled apart: there a drag moves the window instead of floating
    // it.
    if (watched == fCaption && !Docked()) return FloatingBarEvent(event);
    if (watched != fCaption) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        fPressed = e->button() == Qt::LeftButton;
        fPressAt = e->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        fPressed = false;
    } else if (event->type() == QEvent::MouseMove && fPressed) {
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // A docked window floats only after a drag four times the platform's drag distance, e.g.
        // 40 pixels when that distance is 10, so small slips while clicking do nothing.
        if ((at - fPressAt).manhattanLength() >= QApplication::startDragDistance() * 4) {
            fPressed = false;
            emit FloatRequested(this, at);
            // The move that floated the window is consumed so the label does not see it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TFStayUp::FloatingBarEvent(QEvent* event) {
    const auto global = [event] {
        return static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    };
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            fPressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            fPressAt = global();
            // The offset of the press from the window's corner: with the window at (100,100) and a
            // press at (130,110) it is (30,10), and a later mouse at (200,150) puts the window at
            // (170,140).
            fGrabOffset = fPressAt - pos();
            fMoved = false;
            return fPressed;
        case QEvent::MouseMove:
            if (!fPressed) return false;
            // Moves within the drag distance are swallowed without moving the window.
            if (!fMoved &&
                (global() - fPressAt).manhattanLength() < QApplication::startDragDistance())
                return true;
            fMoved = true;
            move(global() - fGrabOffset);
            return true;
        case QEvent::MouseButtonRelease: {
            // A click that never moved is not a drop, so it cannot dock the window.
            const bool dropped = fPressed && fMoved;
            fPressed = fMoved = false;
            if (dropped) emit Dropped(this, global());
            return dropped;
        }
        default:
            return false;
    }
}

namespace {

QString NameOf(const TTimeSerie* timeSerie) {
    // Empty for a window without a time serie.
    return timeSerie ? QString::fromStdString(timeSerie->TitleName()) : QString();
}

}  // namespace

TFStayUp_Graph::TFStayUp_Graph(TProject& project, TTimeSerie* timeSerie, const TKVGraph& source,
                               QWidget* owner)
    : TFStayUp(&project, timeSerie, kStayUpGraph, NameOf(timeSerie), owner) {
    fGraph = new TKVGraph(this);
    fGraph->setObjectName("StayUpGraph");
    TChartDescription look;
    CopyChart(source.Description(), look);
    // The copy is drawn on white whatever the source chart's background.
    look.Background = kColorWhite;
    fGraph->SetChart(std::move(look), {});
    fGraph->setToolTip(NameOf(timeSerie));
    SetContent(fGraph);
}

TFStayUp_Tree::TFStayUp_Tree(TProject& project, TTimeSerie& timeSerie, const TSetup& setup,
                             QWidget* owner)
    : TFStayUp(&project, &timeSerie, kStayUpTree, NameOf(&timeSerie), owner) {
    fValues =
        new TValuesView(FillValueTable(timeSerie, setup), setup.TextPredictionColor, true, this);
    fValues->setObjectName("StayUpValues");
    // The view is told the serie's key so its rows can be matched to the serie later.
    fValues->View()->TimeSerieKey = timeSerie.GetKey();
    fValues->setToolTip(NameOf(&timeSerie));
    SetContent(fValues);
}

TFStayUp_Text::TFStayUp_Text(TProject* project, const QString& text, QWidget* owner)
    : TFStayUp(project, nullptr, kStayUpText, "Text", owner) {
    fMemo = new QPlainTextEdit(this);
    fMemo->setObjectName("StayUpMemo");
    fMemo->setReadOnly(true);
    fMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    fMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font("Courier New");
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    fMemo->setFont(font);
    QPalette palette = fMemo->palette();
    palette.setColor(QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
    // The selection stays visible while another control has the focus.
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    fMemo->setPalette(palette);
    fMemo->setPlainText(text);
    SetContent(fMemo);
}

QString TFStayUp_Text::Text() const {
    return fMemo->toPlainText();
}

}  // namespace qv
