/*
 * Pushes a computed TCommandStates onto the widgets: edit shortcuts, left pages and tabs, tool
 * bars, menus, each named action and the data column title field. Actions and menus are looked up
 * by object name through TMainCommands, so the names here must match those the actions were
 * created with.
 */
#include "ui/main_window/command_states_view.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include "ui/main_window/command_states.h"
#include "ui/main_window/frame_data.h"
#include "ui/main_window/left_area.h"
#include "ui/main_window/main_commands.h"

namespace qv {

void ApplyCommandStates(const TCommandStates& s, TMainCommands& c, TLeftArea& left) {
    const std::pair<const char*, QKeySequence> editKeys[] = {
        {"MUndo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"MCut", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"MCopy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"MPaste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"MSelectAll", QKeySequence(Qt::CTRL | Qt::Key_A)}};
    // Outside a time serie project the shortcuts are removed, not just disabled, so the keys stay
    // free.
    for (const auto& [name, key] : editKeys)
        c[name]->setShortcut(s.editShortcuts ? key : QKeySequence());

    left.ShowProjectsPage(s.leftProjectsPage);
    left.pages->setVisible(s.leftProjectsPage);
    left.pages->setTabVisible(left.pages->indexOf(left.tabStatistic), s.timeSerieCommands);
    left.pages->setTabVisible(left.pages->indexOf(left.tabData), s.dataCommands);
    c.timeSerieToolBar->setVisible(s.timeSerieCommands);
    c.dataToolBar->setVisible(s.dataCommands);
    c.menus["MTimeSerieProject"]->menuAction()->setVisible(s.timeSerieCommands);
    c.menus["MDataProject"]->menuAction()->setVisible(s.dataCommands);
    c.menus["MProject"]->menuAction()->setVisible(s.commonProjectMenu);
    c.menus["MEdit"]->menuAction()->setVisible(s.anyProjectCommands);

    for (const char* name : {"MProject_Settings", "MProject_PredictionSettings", "MExportData"})
        c.SetEnabled(name, s.timeSerieCommands);
    for (const char* name : {"MDataImport", "MDataWizard", "MDataRandom", "MMakeTimeSerie",
                             "MMakeDependency", "SMakeDependency_Action", "SData_Clear"})
        c.SetEnabled(name, s.dataCommands);
    // MDataSQL stays disabled whatever the state.
    c.SetEnabled("MDataSQL", false);
    // The left area's button copies the state the loop above just gave the menu action, so this
    // line must follow that loop.
    left.makeTimeSerie->setEnabled(c["MMakeTimeSerie"]->isEnabled());
    left.makeDependency->setEnabled(s.dataCommands);
    for (const char* name : {"MSaveProject", "MSaveProjectAs", "MProjectInformation", "MPrint",
                             "MCloseProject", "SCloseProject_Action"})
        c.SetEnabled(name, s.anyProjectCommands);
    c.SetEnabled("MSettings", s.globalSettings);
    for (const char* name :
         {"MUndo", "MCut", "MSelectAll", "MIntoLower", "MIntoUpper", "MFirstToUpper"})
        c.SetEnabled(name, s.editCommands);
    c.SetEnabled("MPaste", s.paste);
    c.SetEnabled("MCopy", s.copy);
    c.SetEnabled("MEdit_SaveIntoFile", s.saveIntoFile);
    c.SetEnabled("MCloseAllProjectWindows", s.closeResultWindows);
    for (const char* name :
         {"MGraph_FullCollapse", "MGraph_FullExpand", "SGraph_SelectAll", "SGraph_DeSelectAll",
          "SGraph_SelectionInverse", "SAll", "SForecast", "SHideErrorSeries"})
        c.SetEnabled(name, s.graphViewCommands);
    c.graphOnRow->setEnabled(s.graphViewCommands);
    c.SetEnabled("MRefresh", s.refresh);
    c.SetEnabled("MCloseAllProjects", s.closeAll);
    c.recentMenu->setEnabled(s.openRecent);
}

void ApplyColumnTitle(const TCommandStates& s, TMainCommands& c, const TFrameData* frame) {
    // -1 means no frame or no active column, which disables the title field and empties it.
    const int activeColumn = frame ? frame->ActiveColumn() : -1;
    c.dataColumnTitle->setEnabled(s.dataCommands && activeColumn >= 0);
    const QString caption = activeColumn >= 0
                                ? QString::fromStdString(frame->Table().ColumnCaption(activeColumn))
                                : QString();
    // The text is set only when it differs, so an unchanged caption does not reset the field.
    if (c.dataColumnTitle->text() != caption) c.dataColumnTitle->setText(caption);
}

}  // namespace qv
