/*
 * Builds the dialog that chooses which columns and levels of a tree are printed, then turns the
 * ticks back into a print choice. The constructor fills one checkable list per tab, from
 * TreePrintColumnItems and TreePrintLevelItems in their given order. Choice reads the ticks in the
 * same row order and passes them, with the tree, to TreePrintChoiceFromTicks. The dialog holds a
 * reference to the tree, so the tree must outlive it.
 */
#include "ui/dialogs/tree_print_selection_dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qv {
namespace {

// Every item is made user-checkable and starts ticked, so a dialog closed untouched selects
// everything.
QListWidget* TickList(const std::vector<std::string>& items, const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    for (const std::string& text : items) {
        auto* item = new QListWidgetItem(QString::fromStdString(text), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    return list;
}

// One flag per row in list order; a null list yields an empty vector.
std::vector<bool> Ticks(const QListWidget* list) {
    std::vector<bool> ticks;
    if (!list) return ticks;
    for (int i = 0; i < list->count(); ++i)
        ticks.push_back(list->item(i)->checkState() == Qt::Checked);
    return ticks;
}

}  // namespace

TFTreePrintSelection::TFTreePrintSelection(const TTreeList& tree, QWidget* parent)
    : QDialog(parent), fTree(tree) {
    setObjectName("FTreePrintSelection");
    setWindowTitle("Columns/levels list selection");
    auto* layout = new QVBoxLayout(this);
    fTabs = new QTabWidget(this);
    std::vector<std::string> columns;
    for (const TTreePrintColumnItem& item : TreePrintColumnItems(tree))
        columns.push_back(item.Caption);
    fColumns = TickList(columns, "LBColumns", fTabs);
    fTabs->addTab(fColumns, "Columns selection");
    const std::vector<std::string> levels = TreePrintLevelItems(tree);
    // With fewer than two levels no levels tab is made and fLevels stays null.
    if (levels.size() >= 2) {
        fLevels = TickList(levels, "LBLevels", fTabs);
        fTabs->addTab(fLevels, "Levels selection");
    }
    layout->addWidget(fTabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(360, 420);
}

TTreePrintChoice TFTreePrintSelection::Choice() const {
    std::vector<bool> levels = Ticks(fLevels);
    if (!fLevels) levels = {true};  // a single level is always printed
    return TreePrintChoiceFromTicks(fTree, Ticks(fColumns), levels);
}

}  // namespace qv
