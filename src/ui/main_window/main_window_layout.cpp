// The regions of the main window: the left area and its minimised strip, the
// project pages under the two tool bars, and the right and bottom dock sites,
// each behind a splitter.

#include <QHBoxLayout>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/main_window/left_area.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/results/dock_site.h"

namespace qv {

// Builds the central widget as nested splitters. A row holds the hidden left menu strip and the
// left splitter. That splitter holds the left area and a vertical splitter. Its top is a
// horizontal splitter with the notebook and the right dock site, and its bottom is the bottom dock
// site. The two tool bars come from fCommands, so fCommands must exist before this runs.
void TFMain::BuildLayout() {
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    fLeftMenu = new TLeftMenuStrip(central);
    // The strip starts hidden, so at first only the full left area shows on the left.
    fLeftMenu->hide();
    row->addWidget(fLeftMenu);

    fSplitterLeft = new QSplitter(Qt::Horizontal, central);
    fSplitterLeft->setObjectName("SplitterLeft");
    fLeft = new TLeftArea(fSplitterLeft);
    fSplitterLeft->addWidget(fLeft);

    auto* splitterBottom = new QSplitter(Qt::Vertical, fSplitterLeft);
    splitterBottom->setObjectName("SplitterBottom");
    auto* splitterRight = new QSplitter(Qt::Horizontal, splitterBottom);
    splitterRight->setObjectName("Splitter1");

    fNotebook = new QStackedWidget(splitterRight);
    fNotebook->setObjectName("Notebook");
    // Notebook page 0 is a plain grey filler for when the centre shows no project.
    auto* empty = new QWidget;
    empty->setObjectName("Notebook_empty");
    empty->setAutoFillBackground(true);
    QPalette grey = empty->palette();
    grey.setColor(QPalette::Window, QColor(171, 171, 171));
    empty->setPalette(grey);
    fNotebook->addWidget(empty);
    // Notebook page 1 stacks both tool bars above the project tabs, and the tabs take all the
    // spare height (stretch 1).
    auto* projects = new QWidget;
    projects->setObjectName("Notebook_projects");
    auto* projectsLayout = new QVBoxLayout(projects);
    projectsLayout->setContentsMargins(0, 0, 0, 0);
    projectsLayout->setSpacing(0);
    projectsLayout->addWidget(fCommands->timeSerieToolBar);
    projectsLayout->addWidget(fCommands->dataToolBar);
    fProjectPages = new QTabWidget(projects);
    fProjectPages->setObjectName("PCProjects");
    fProjectPages->setTabPosition(QTabWidget::West);
    fProjectPages->setIconSize(QSize(20, 20));
    projectsLayout->addWidget(fProjectPages, 1);
    fNotebook->addWidget(projects);
    splitterRight->addWidget(fNotebook);

    fDockRight = new TDockSitePanel("PDockRight", "", splitterRight);
    fDockRight->setMinimumWidth(10);
    splitterRight->addWidget(fDockRight);
    // Stretch factor 1 on the notebook keeps growth in the centre. Sizes {2000, 10} are scaled by
    // the splitter, so the right site starts at about its 10-pixel minimum.
    splitterRight->setStretchFactor(0, 1);
    splitterRight->setSizes({2000, 10});
    splitterBottom->addWidget(splitterRight);

    fDockBottom = new TDockSitePanel("PDockBottom", "< empty >", splitterBottom, Qt::Horizontal);
    fDockBottom->setMinimumHeight(10);
    splitterBottom->addWidget(fDockBottom);
    splitterBottom->setStretchFactor(0, 1);
    // The same split applies vertically: the bottom site starts at about its 10-pixel minimum
    // height.
    splitterBottom->setSizes({2000, 10});

    fSplitterLeft->addWidget(splitterBottom);
    fSplitterLeft->setStretchFactor(1, 1);
    // The left area starts at about 289 pixels and the centre gets the rest. Stretch on index 1
    // sends later window growth to the centre, not to the left area.
    fSplitterLeft->setSizes({289, 2000});
    row->addWidget(fSplitterLeft, 1);
    setCentralWidget(central);
    // Starts on page 0, the grey page.
    fNotebook->setCurrentIndex(0);
}

}  // namespace qv
