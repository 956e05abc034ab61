/*
 * Creates the main window's named commands as QActions, gives them icons, and builds the menu bar,
 * two popup menus and three tool bars from them. Each action is kept in fActions under its object
 * name; operator[] asserts that the name exists, while Find returns null for an unknown one. An
 * action made as pending starts disabled, and SetEnabled keeps it that way. The constructor makes
 * every action before setting icons and building menus, since both look actions up by name.
 * BuildMenus runs before BuildToolBars, which hangs helpPdfMenu and dataClearMenu on buttons; only
 * the main tool bar is added to the window here.
 */
#include "ui/main_window/main_commands.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "ui/main_window/data_icons.h"
#include "ui/main_window/icons.h"
#include "ui/main_window/page_layout.h"

namespace qv {

// Actions are parented to this window, so they live as long as it does and their window-context
// shortcuts work while it is active.
TMainCommands::TMainCommands(QMainWindow& window) : fOwner(&window) {
    using K = QKeySequence;
    // The pending flag passed to Make; only MDataSQL gets it, so that action starts disabled and
    // stays disabled.
    const bool later = true;
    // Program
    Make("MNewData", "New DATA project..", "Make a new, empty DATA project",
         K(Qt::CTRL | Qt::Key_N));
    Make("MOpenProject", "Open project..", "Open a DATA or TIME SERIE project file",
         K(Qt::CTRL | Qt::Key_O));
    Make("MSaveProject", "Save project", "Save the active project", K(Qt::CTRL | Qt::Key_S));
    Make("MSaveProjectAs", "Save project as..", "Save the active project under a new name");
    Make("MProjectInformation", "Project information..",
         "Title and description of the active project");
    Make("MSettings", "Settings (global)..", "Settings of the program and of new projects");
    Make("MPrinterSetting", "Printer setting..", "Choose and set up the printer");
    Make("MPrint", "Print..", "Print the selected graphs or the data table",
         K(Qt::CTRL | Qt::Key_T));
    Make("MExit", "Exit", "Close all projects and end the program");
    // Edit
    Make("MUndo", "Undo", "Undo the last change of the text", K(Qt::CTRL | Qt::Key_Z));
    Make("MCut", "Cut", "Cut the selected text", K(Qt::CTRL | Qt::Key_X));
    Make("MCopy", "Copy", "Copy the selected text", K(Qt::CTRL | Qt::Key_C));
    Make("MPaste", "Paste", "Paste text from the clipboard", K(Qt::CTRL | Qt::Key_V));
    Make("MSelectAll", "Select all", "Select the whole text", K(Qt::CTRL | Qt::Key_A));
    Make("MIntoLower", "Into lower", "Convert the selected text into lower case",
         K(Qt::CTRL | Qt::Key_L));
    Make("MIntoUpper", "Into upper", "Convert the selected text into upper case",
         K(Qt::CTRL | Qt::Key_U));
    Make("MFirstToUpper", "First to upper", "Capitalise the first letter of the selected text");
    Make("MEdit_SaveIntoFile", "Save into file..", "Save the text into a text file");
    Make("MMenu", "Menu", "Open the menu from the keyboard", K(Qt::Key_F10));
    // Project (DATA)
    Make("MDataImport", "Import from text/excel file..",
         "Import data from a text file or a spreadsheet");
    // The empty sequence leaves this action without a shortcut; it is the only pending action.
    Make("MDataSQL", "Import from database..", "Import data from a database", {}, later);
    Make("MDataWizard", "Data wizard..", "Fill the active column by a rule");
    Make("MDataRandom", "Random data..", "Generate random data set (25 rows)");
    Make("MMakeTimeSerie", "Make TIME SERIE project..", "Make a TIME SERIE project from the data");
    Make("MMakeDependency", "..take DATA and make DEPENDENCY project..",
         "Make a DEPENDENCY project from the data");
    // Project (TIME SERIE)
    Make("MProject_Settings", "Settings..", "Settings of the active project");
    Make("MProject_PredictionSettings", "Prediction settings..",
         "The forecast range of the project");
    Make("MGraph_FullCollapse", "Full collapse", "Collapse every section of the page");
    Make("MGraph_FullExpand", "Full expand", "Expand every section of the page");
    Make("MExportData", "Export data as new DATA project..",
         "Copy data series of the project into a new DATA project");
    // Project (common)
    Make("MCloseAllProjectWindows", "Close all top windows..", "Close every result window");
    Make("MCloseProject", "Close", "Close the active project");
    Make("MCloseAllProjects", "Close all", "Close every open project");
    Make("MRefresh", "Refresh", "Lay out the graphs again", K(Qt::Key_F5));
    // Help
    Make("MUserGuide", "User guide..", "Open the user guide", K(Qt::Key_F1));
    Make("MTutorial", "Tutorial (step-by-step)..", "Open the step-by-step tutorial");
    Make("MFormulas", "Used math formulas..", "Open the sheet of the formulas used");
    Make("MSendEmail", "Send email..", "Write to the program's support");
    Make("MHomePage", "Go to home page..", "Open the program's home page");
    Make("MCheckNewVersion", "Check new version..", "Look for a newer version of the program");
    Make("MAbout", "About..", "About the program");
    // Tool bar only
    Make("SAll", "All", "Apply the view commands to all graph pages (down) or the active one (up)");
    Make("SForecast", "Activate values prediction", "Show the forecast of the models");
    Make("SHideErrorSeries", "Clear error series", "Hide the charts that could not be calculated");
    Make("SGraph_SelectAll", "Select all", "Select every graph");
    Make("SGraph_DeSelectAll", "Deselect all", "Clear the selection of every graph");
    Make("SGraph_SelectionInverse", "Inverse selection", "Invert the selection of the graphs");
    Make("SData_Clear", "Clear..", "Clear or delete data of the grid");
    Make("SClearRecent", "Clear recent", "Clear the list of recent projects");
    Make("SCloseProject_Action", "Close this project", "Close the active project");
    Make("SMakeDependency_Action", "Make DEPENDENCY project..",
         "Make a DEPENDENCY project from the data");
    (*this)["SCloseProject_Action"]->setIcon(CommandIcon(TCommandIcon::Close));

    (*this)["SAll"]->setCheckable(true);
    (*this)["SAll"]->setChecked(true);
    (*this)["SForecast"]->setCheckable(true);
    (*this)["SHideErrorSeries"]->setCheckable(true);

    // Open, save and refresh take the style's standard icons; the others come from CommandIcon,
    // ProjectIcon or the data icon functions.
    QStyle* style = window.style();
    (*this)["MNewData"]->setIcon(ProjectIcon(kImageNewData));
    (*this)["MOpenProject"]->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
    (*this)["MSaveProject"]->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    (*this)["MSettings"]->setIcon(CommandIcon(TCommandIcon::Settings));
    (*this)["MProject_Settings"]->setIcon(CommandIcon(TCommandIcon::Settings));
    (*this)["MPrint"]->setIcon(CommandIcon(TCommandIcon::Print));
    (*this)["MExit"]->setIcon(CommandIcon(TCommandIcon::Exit));
    (*this)["MCut"]->setIcon(CommandIcon(TCommandIcon::Cut));
    (*this)["MCopy"]->setIcon(CommandIcon(TCommandIcon::Copy));
    (*this)["MPaste"]->setIcon(CommandIcon(TCommandIcon::Paste));
    (*this)["MUserGuide"]->setIcon(CommandIcon(TCommandIcon::Help));
    (*this)["MRefresh"]->setIcon(style->standardIcon(QStyle::SP_BrowserReload));
    (*this)["MCloseProject"]->setIcon(CommandIcon(TCommandIcon::Close));
    (*this)["MDataImport"]->setIcon(CommandIcon(TCommandIcon::Import));
    (*this)["MMakeTimeSerie"]->setIcon(ProjectIcon(kImageTimeSerieProject));
    (*this)["MProject_PredictionSettings"]->setIcon(CommandIcon(TCommandIcon::Forecast));
    (*this)["SForecast"]->setIcon(CommandIcon(TCommandIcon::Forecast));
    (*this)["MGraph_FullCollapse"]->setIcon(CommandIcon(TCommandIcon::Collapse));
    (*this)["MGraph_FullExpand"]->setIcon(CommandIcon(TCommandIcon::Expand));
    (*this)["SGraph_SelectAll"]->setIcon(CommandIcon(TCommandIcon::SelectAll));
    (*this)["SGraph_DeSelectAll"]->setIcon(CommandIcon(TCommandIcon::DeselectAll));
    (*this)["SGraph_SelectionInverse"]->setIcon(CommandIcon(TCommandIcon::InvertSelection));
    (*this)["SHideErrorSeries"]->setIcon(CommandIcon(TCommandIcon::HideErrors));
    (*this)["MExportData"]->setIcon(CommandIcon(TCommandIcon::Export));
    (*this)["MDataWizard"]->setIcon(DataWizardIcon());
    (*this)["MDataRandom"]->setIcon(RandomDataIcon());
    (*this)["SData_Clear"]->setIcon(ClearDataIcon());

    // Menus come first: BuildToolBars attaches helpPdfMenu and dataClearMenu, which BuildMenus
    // creates.
    BuildMenus(window);
    BuildToolBars(window);
}

QAction* TMainCommands::Make(const QString& name, const QString& caption, const QString& hint,
                             const QKeySequence& shortcut, bool pending) {
    // Owned by the window, not by this object.
    auto* action = new QAction(caption, fOwner);
    action->setObjectName(name);
    action->setStatusTip(hint);
    action->setToolTip(hint);
    // An empty sequence leaves the action without a shortcut.
    action->setShortcut(shortcut);
    // The shortcut fires only while the owning window is the active window.
    action->setShortcutContext(Qt::WindowShortcut);
    // A pending action is recorded and disabled, and SetEnabled will not enable it later.
    if (pending) {
        fPending.insert(name);
        action->setEnabled(false);
    }
    // A second Make with the same name replaces the map entry. The earlier action keeps its parent
    // but can no longer be found by name.
    fActions[name] = action;
    return action;
}

QAction* TMainCommands::Find(const QString& name) const {
    const auto it = fActions.find(name);
    // Null for a name never passed to Make.
    return it == fActions.end() ? nullptr : it->second;
}

QAction* TMainCommands::operator[](const QString& name) const {
    QAction* action = Find(name);
    // In debug builds an unknown name stops here, with the name as the message.
    Q_ASSERT_X(action, "TMainCommands", qPrintable(name));
    return action;
}

// The request is combined with not-pending: SetEnabled("MDataSQL", true) gives true && !true, so
// that action stays disabled.
void TMainCommands::SetEnabled(const QString& name, bool enabled) {
    (*this)[name]->setEnabled(enabled && !IsPending(name));
}

void TMainCommands::BuildMenus(QMainWindow& window) {
    QMenuBar* bar = window.menuBar();
    bar->setObjectName("MainMenu1");
    // Builds one top-level menu from a list of names. "-" adds a separator, "MOpenRecent" adds an
    // empty "Open recent" submenu kept in recentMenu, and any other entry must be a name given to
    // Make. The menu's own action is named with "_Item" appended, and the menu is stored in menus
    // under its name.
    const auto menu = [&](const QString& name, const QString& caption,
                          std::initializer_list<const char*> items) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name + "_Item");
        for (const char* item : items) {
            if (QString(item) == "-")
                m->addSeparator();
            else if (QString(item) == "MOpenRecent") {
                // Only the Program list holds this entry, so recentMenu is made once.
                recentMenu = m->addMenu("Open recent");
                recentMenu->setObjectName("MOpenRecent");
            } else
                m->addAction((*this)[item]);
        }
        menus[name] = m;
        return m;
    };
    // The menu bar order follows these calls: Program, Edit, the two project menus, Project
    // (common), Help.
    menu("MProgram", "Program",
         {"MNewData", "MOpenProject", "MOpenRecent", "-", "MSaveProject", "MSaveProjectAs", "-",
          "MProjectInformation", "MSettings", "-", "MPrinterSetting", "MPrint", "-", "MExit"});
    menu("MEdit", "Edit",
         {"MUndo", "-", "MCut", "MCopy", "MPaste", "-", "MSelectAll", "-", "MIntoLower",
          "MIntoUpper", "MFirstToUpper", "-", "MEdit_SaveIntoFile", "-", "MMenu"});
    menu("MDataProject", "Project (DATA)",
         {"MDataImport", "MDataSQL", "MDataWizard", "MDataRandom", "-", "MMakeTimeSerie"});
    menu("MTimeSerieProject", "Project (TIME SERIE)",
         {"MProject_Settings", "MProject_PredictionSettings", "-", "MGraph_FullCollapse",
          "MGraph_FullExpand", "-", "MExportData"});
    menu("MProject", "Project (common)",
         {"MCloseAllProjectWindows", "-", "MCloseProject", "MCloseAllProjects", "-", "MRefresh"});
    menu("MHelp", "Help",
         {"MUserGuide", "MTutorial", "MFormulas", "-", "MSendEmail", "MHomePage",
          "MCheckNewVersion", "-", "MAbout"});

    // Shares the three help actions with the Help menu. They are the same QAction objects, so
    // their state is the same in both places.
    helpPdfMenu = new QMenu(&window);
    helpPdfMenu->setObjectName("MPopup_pdf");
    for (const char* item : {"MUserGuide", "MTutorial", "MFormulas"})
        helpPdfMenu->addAction((*this)[item]);

    // These six actions are created and owned by the menu itself. They are not in fActions, so
    // operator[] and Find do not reach them.
    dataClearMenu = new QMenu(&window);
    dataClearMenu->setObjectName("PopupDataDelete");
    for (const char* caption :
         {"Clear all..", "Clear all in active column..", "Clear selected in active column..",
          "Clear all in selected row(s)..", "Delete active column..", "Delete selected row(s).."})
        dataClearMenu->addAction(caption);
}

// Cases: with an icon and textBeside false, icon only; with an icon and textBeside true, text
// beside the icon; with no icon, text only, because the later check overrides the first choice.
QToolButton* TMainCommands::Button(QToolBar* bar, const QString& buttonName, QAction* action,
                                   bool textBeside) {
    auto* button = new QToolButton(bar);
    button->setObjectName(buttonName);
    // The button takes its text, icon, enabled and checked state from the action and triggers it
    // when clicked.
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(textBeside || action->icon().isNull() ? Qt::ToolButtonTextBesideIcon
                                                                     : Qt::ToolButtonIconOnly);
    if (action->icon().isNull()) button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    return button;
}

void TMainCommands::BuildToolBars(QMainWindow& window) {
    // Only this tool bar is put into the window here; it cannot be moved and uses 24-pixel icons.
    mainToolBar = window.addToolBar("Tools");
    mainToolBar->setObjectName("ToolBar1");
    mainToolBar->setMovable(false);
    mainToolBar->setIconSize(QSize(24, 24));
    Button(mainToolBar, "SNewData", (*this)["MNewData"]);
    Button(mainToolBar, "SOpenProject", (*this)["MOpenProject"]);
    Button(mainToolBar, "SSaveProject", (*this)["MSaveProject"]);
    mainToolBar->addSeparator();
    Button(mainToolBar, "SSettings", (*this)["MSettings"]);
    Button(mainToolBar, "SPrint", (*this)["MPrint"]);
    mainToolBar->addSeparator();
    Button(mainToolBar, "SCut", (*this)["MCut"]);
    Button(mainToolBar, "SCopy", (*this)["MCopy"]);
    Button(mainToolBar, "SPaste", (*this)["MPaste"]);
    mainToolBar->addSeparator();
    QToolButton* guide = Button(mainToolBar, "SUserGuide", (*this)["MUserGuide"]);
    guide->setMenu(helpPdfMenu);
    // Clicking the button runs the user guide; its arrow opens the menu of the three help sheets.
    guide->setPopupMode(QToolButton::MenuButtonPopup);
    mainToolBar->addSeparator();
    Button(mainToolBar, "sExit", (*this)["MExit"]);

    // An expanding empty widget: whatever is added after it is pushed to the tool bar's right end.
    const auto spacer = [](QToolBar* bar) {
        auto* gap = new QWidget(bar);
        gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        bar->addWidget(gap);
    };

    // Made without a parent and not added to the window here; the same holds for the data tool
    // bar.
    timeSerieToolBar = new QToolBar("Time serie project");
    timeSerieToolBar->setObjectName("PTimeSerieToolbar");
    timeSerieToolBar->setIconSize(QSize(20, 20));
    Button(timeSerieToolBar, "SProject_Settings", (*this)["MProject_Settings"], true);
    Button(timeSerieToolBar, "SProject_PredictionSettings", (*this)["MProject_PredictionSettings"]);
    timeSerieToolBar->addSeparator();
    Button(timeSerieToolBar, "SGraph_FullCollapse", (*this)["MGraph_FullCollapse"]);
    Button(timeSerieToolBar, "SGraph_FullExpand", (*this)["MGraph_FullExpand"]);
    timeSerieToolBar->addSeparator();
    // Shows the checked state of SAll, pressed at start.
    Button(timeSerieToolBar, "SAll_Button", (*this)["SAll"]);
    auto* onRowLabel = new QLabel(" On row: ", timeSerieToolBar);
    onRowLabel->setObjectName("LCGraph_OnRow");
    timeSerieToolBar->addWidget(onRowLabel);
    graphOnRow = new QComboBox(timeSerieToolBar);
    graphOnRow->setObjectName("CGraph_OnRow");
    // Items "1" to "10", so an item's index is one less than its number (index 2 is "3"). The box
    // starts disabled, with a grey background.
    for (int i = 1; i <= 10; ++i) graphOnRow->addItem(QString::number(i));
    graphOnRow->setStatusTip("How many graphs stand on one row");
    graphOnRow->setEnabled(false);
    graphOnRow->setStyleSheet("QComboBox { background: rgb(230, 230, 230); }");
    timeSerieToolBar->addWidget(graphOnRow);
    timeSerieToolBar->addSeparator();
    Button(timeSerieToolBar, "SForecast_Button", (*this)["SForecast"], true);
    Button(timeSerieToolBar, "SHideErrorSeries_Button", (*this)["SHideErrorSeries"]);
    timeSerieToolBar->addSeparator();
    Button(timeSerieToolBar, "SGraph_SelectAll_Button", (*this)["SGraph_SelectAll"]);
    Button(timeSerieToolBar, "SGraph_DeSelectAll_Button", (*this)["SGraph_DeSelectAll"]);
    Button(timeSerieToolBar, "SGraph_SelectionInverse_Button", (*this)["SGraph_SelectionInverse"]);
    timeSerieToolBar->addSeparator();
    Button(timeSerieToolBar, "SRefresh", (*this)["MRefresh"]);
    Button(timeSerieToolBar, "SExportData", (*this)["MExportData"]);
    spacer(timeSerieToolBar);
    // The same close action as on the data tool bar, pushed to the right by the spacer.
    Button(timeSerieToolBar, "SCloseProject", (*this)["SCloseProject_Action"], true);

    dataToolBar = new QToolBar("Data project");
    dataToolBar->setObjectName("PDataToolbar");
    dataToolBar->setIconSize(QSize(20, 20));
    Button(dataToolBar, "SDataImport", (*this)["MDataImport"], true);
    Button(dataToolBar, "SDataSQL", (*this)["MDataSQL"]);
    Button(dataToolBar, "SDataWizard", (*this)["MDataWizard"]);
    Button(dataToolBar, "SDataRandom", (*this)["MDataRandom"]);
    QToolButton* clear = Button(dataToolBar, "SData_Clear_Button", (*this)["SData_Clear"]);
    clear->setMenu(dataClearMenu);
    // A click only opens the clear menu; with InstantPopup the SData_Clear action itself is not
    // triggered.
    clear->setPopupMode(QToolButton::InstantPopup);
    dataToolBar->addSeparator();
    auto* titleLabel = new QLabel(" Column title: ", dataToolBar);
    dataToolBar->addWidget(titleLabel);
    dataColumnTitle = new QLineEdit(dataToolBar);
    dataColumnTitle->setObjectName("EDataColumnTitle");
    // At most 160 pixels wide, and grey like the graph-count box.
    dataColumnTitle->setMaximumWidth(160);
    dataColumnTitle->setStyleSheet("QLineEdit { background: rgb(230, 230, 230); }");
    dataToolBar->addWidget(dataColumnTitle);
    dataToolBar->addSeparator();
    // Text beside the icon, like the import and close buttons of this bar.
    Button(dataToolBar, "SMakeTimeSerie", (*this)["MMakeTimeSerie"], true);
    Button(dataToolBar, "SMakeDependency", (*this)["SMakeDependency_Action"]);
    spacer(dataToolBar);
    Button(dataToolBar, "SCloseProject_Data", (*this)["SCloseProject_Action"], true);
}

}  // namespace qv
