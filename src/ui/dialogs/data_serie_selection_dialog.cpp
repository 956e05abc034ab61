/*
 * Fills a two-level tree from DataSerieChoices: one grey row per time serie caption, with that
 * time serie's data series as bold children. Items store indices into fChoices rather than
 * pointers, so Fill always clears and rebuilds the tree and fChoices together. Selection reads
 * those indices back, and the OK button is enabled only while a data serie row is current. The
 * Refresh button, the locate field and double clicks drive the rest.
 */
#include "ui/dialogs/data_serie_selection_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "series/data_serie.h"

namespace qv {
namespace {

// Both roles live on column 0. kChoiceRole indexes fChoices on every row, while kSerieRole indexes
// that choice's series and is set only on child rows.
constexpr int kChoiceRole = Qt::UserRole;
constexpr int kSerieRole = Qt::UserRole + 1;

}  // namespace

TFSelectDataSerie::TFSelectDataSerie(TTimeSerie* root, const TTimeSerie* only, QWidget* parent)
    : QDialog(parent), fRoot(root), fOnly(only) {
    setObjectName("FSelectDataSerie");
    setWindowTitle("Data serie selection");
    resize(480, 460);
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, "Data serie selecting");
    layout->addWidget(tabs, 1);
    auto* pageLayout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Locate (data serie):", page));
    fLocate = new QLineEdit(page);
    row->addWidget(fLocate, 1);
    pageLayout->addLayout(row);
    auto* checks = new QHBoxLayout;
    fNotNull = new QCheckBox("Not null only", page);
    fUnique = new QCheckBox("Unique dataseries", page);
    fUnique->setChecked(true);
    fRefresh = new QPushButton("Refresh", page);
    checks->addWidget(fNotNull);
    checks->addWidget(fUnique);
    checks->addStretch(1);
    checks->addWidget(fRefresh);
    pageLayout->addLayout(checks);
    fTree = new QTreeWidget(page);
    fTree->setColumnCount(2);
    fTree->setHeaderLabels({"Time serie", "Data serie"});
    fTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    pageLayout->addWidget(fTree, 1);

    auto* buttons = new QHBoxLayout;
    fOk = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    fOk->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(fOk);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(fOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(fRefresh, &QPushButton::clicked, this, [this] { Fill(); });
    connect(fTree, &QTreeWidget::currentItemChanged, this, [this] { UpdateOk(); });
    // A double click accepts only on a data serie row, because that is the only kind of row that
    // enables OK.
    connect(fTree, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (fOk->isEnabled()) accept();
    });
    // textEdited fires only for the user's typing, not for text set from code.
    connect(fLocate, &QLineEdit::textEdited, this, [this](const QString& t) { LocateTyped(t); });
    // The tree is filled immediately, so the dialog opens with the default filters: unique on,
    // not-null off.
    Fill();
}

void TFSelectDataSerie::Fill() {
    // The check boxes are not connected to anything, so a changed filter takes effect only when
    // Fill runs again through Refresh.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fTree->clear();
    fChoices.clear();
    if (fRoot) {
        TDataSerieFilter filter;
        filter.only = fOnly;
        filter.notNullOnly = fNotNull->isChecked();
        filter.unique = fUnique->isChecked();
        // With no root, fChoices stays empty, the tree stays empty and OK stays disabled.
        fChoices = DataSerieChoices(*fRoot, filter);
    }
    QFont bold = fTree->font();
    bold.setBold(true);
    for (std::size_t i = 0; i < fChoices.size(); ++i) {
        auto* parent = new QTreeWidgetItem(fTree, {QString::fromStdString(fChoices[i].caption)});
        parent->setData(0, kChoiceRole, static_cast<int>(i));
        parent->setForeground(0, QColor(Qt::gray));
        for (std::size_t k = 0; k < fChoices[i].series.size(); ++k) {
            auto* child = new QTreeWidgetItem(
                parent, {QString(), QString::fromStdString(fChoices[i].series[k]->DisplayName())});
            child->setData(0, kChoiceRole, static_cast<int>(i));
            child->setData(0, kSerieRole, static_cast<int>(k));
            child->setFont(1, bold);
        }
    }
    // Sorting moves rows, but the indices stored in each item still point at the right choice and
    // serie. The tree order therefore need not match the order of fChoices.
    fTree->sortItems(0, Qt::AscendingOrder);
    fTree->expandAll();
    // After filling, the first child of the first sorted time serie becomes current and the tree
    // takes the focus, so OK can be pressed at once.
    if (QTreeWidgetItem* first = fTree->topLevelItem(0)) {
        fTree->setCurrentItem(first->child(0));
        fTree->setFocus();
    }
    UpdateOk();
    QApplication::restoreOverrideCursor();
}

std::optional<std::pair<TTimeSerie*, TDataSerie*>> TFSelectDataSerie::Selection() const {
    const QTreeWidgetItem* item = fTree->currentItem();
    // A time serie row has no parent and gives none, and so does an empty tree with no current
    // item.
    if (!item || !item->parent()) return std::nullopt;
    const TDataSerieChoice& choice = fChoices.at(item->data(0, kChoiceRole).toInt());
    return std::pair{choice.timeSerie, choice.series.at(item->data(0, kSerieRole).toInt())};
}

void TFSelectDataSerie::UpdateOk() {
    fOk->setEnabled(Selection().has_value());
}

void TFSelectDataSerie::LocateTyped(const QString& text) {
    const QString wanted = text.toLower();
    for (int i = 0; i < fTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* first = fTree->topLevelItem(i)->child(0);
        // The match is a case-insensitive prefix test against only the first data serie of each
        // time serie, in tree order. For example, typing "te" focuses the first group whose first
        // serie starts with "Te". Empty text matches the first group that has a child, and when
        // nothing matches the current row is kept.
        if (first && first->text(1).toLower().startsWith(wanted)) {
            fTree->setCurrentItem(first);
            return;
        }
    }
}

}  // namespace qv
