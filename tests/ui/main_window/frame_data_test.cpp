/*
 * Tests TFrameData alone, without the main window. The fixture builds it from a default TSetup and
 * a recording message sink, sizes it, runs InitFrame, shows it and waits until it is exposed, so
 * that key clicks, mouse clicks and grabs reach real widgets. A QSignalSpy on ContentChanged
 * counts the changes each test makes. Each test reads the table view, its model and the TDataTable
 * behind them and checks that they agree: the default grid, column widths, the grid's own keys,
 * cell editing, pasting, header clicks and drags, painted colours, the data menu operations and a
 * large import.
 */
#include "ui/main_window/frame_data.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "base/platform.h"
#include "project/import/txt_rows.h"
#include "settings/setup.h"
#include "ui/main_window/data_grid_model.h"

namespace qv {
namespace {

class FrameData : public ::testing::Test {
  protected:
    // Members are built in declaration order, so setup and messages exist before frame takes them.
    FrameData() : setup(TPlatformValues{}), frame(setup, messages) {
        frame.resize(900, 500);
        frame.InitFrame();
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
        // The spy is created last, so building the grid is not counted as a change.
        changed = std::make_unique<QSignalSpy>(&frame, &TFrameData::ContentChanged);
    }

    QTableView* View() { return frame.Tree(); }
    QModelIndex Index(int row, int column) { return frame.Model()->index(row, column); }
    void Focus(int row, int column) { View()->setCurrentIndex(Index(row, column)); }
    QString Text(int row, int column) {
        return QString::fromStdString(frame.Table().Cell(row, column));
    }
    // Grabs the widget and samples the pixel two pixels right of the rect's left edge, at
    // mid-height, inside the given cell or caption.
    QColor Pixel(QWidget* widget, const QRect& rect) {
        const QImage image = widget->grab().toImage();
        return image.pixelColor(rect.left() + 2, rect.center().y());
    }

    TSetup setup;
    TRecordingMessageSink messages;
    TFrameData frame;
    std::unique_ptr<QSignalSpy> changed;
};

TEST_F(FrameData, ANewGridShowsFiveColumnsAndAHundredRows) {
    EXPECT_EQ(frame.objectName(), "FrameData");
    EXPECT_EQ(frame.Model()->columnCount(), 5);
    EXPECT_EQ(frame.Model()->rowCount(), 100);
    EXPECT_EQ(frame.Model()->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "Column_5");
    EXPECT_EQ(frame.ActiveColumn(), 0);
    EXPECT_EQ(View()->verticalHeader()->defaultSectionSize(), 20);
    EXPECT_EQ(View()->rowHeight(50), 20);
    EXPECT_TRUE(View()->showGrid());
    EXPECT_TRUE(View()->verticalHeader()->isVisible()) << "the row indicator";
    EXPECT_EQ(View()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(View()->horizontalHeader()->sectionsMovable());
    EXPECT_EQ(View()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_EQ(changed->count(), 0) << "building the grid changes no data";
}

// Five columns stretch. At eight, each column switches to the interactive mode with a width of
// 100, and dropping back to seven stretches them again.
TEST_F(FrameData, ColumnsKeepTheirOwnWidthFromEightColumnsOn) {
    frame.AppendColumn();
    frame.AppendColumn();
    EXPECT_EQ(View()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    // The third append makes eight columns.
    frame.AppendColumn();
    EXPECT_EQ(frame.Table().ColumnCount(), 8);
    EXPECT_EQ(frame.ActiveColumn(), 7);
    EXPECT_EQ(View()->currentIndex().column(), 7) << "the new column has the focus";
    EXPECT_EQ(View()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(View()->columnWidth(3), 100);
    ASSERT_TRUE(frame.DeleteActiveColumn());
    EXPECT_EQ(View()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_EQ(frame.ActiveColumn(), 6);
}

TEST_F(FrameData, TheGridsOwnKeys) {
    // Down on the last row appends a row and moves into it.
    Focus(99, 1);
    QTest::keyClick(View(), Qt::Key_Down);
    EXPECT_EQ(frame.Model()->rowCount(), 101);
    EXPECT_EQ(View()->currentIndex().row(), 100);
    // Right in the last column appends "Column_6", active and focused.
    Focus(3, 4);
    QTest::keyClick(View(), Qt::Key_Right);
    EXPECT_EQ(frame.Model()->columnCount(), 6);
    EXPECT_EQ(frame.Model()->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), "Column_6");
    EXPECT_EQ(frame.ActiveColumn(), 5);
    EXPECT_EQ(View()->currentIndex(), Index(3, 5));
    // Right elsewhere only moves.
    Focus(3, 1);
    QTest::keyClick(View(), Qt::Key_Right);
    EXPECT_EQ(frame.Model()->columnCount(), 6);
    EXPECT_EQ(View()->currentIndex().column(), 2);
    EXPECT_EQ(frame.ActiveColumn(), 2) << "the focus moved to another column";

    // Insert puts an empty row before the focused one; Delete empties the cell.
    frame.Table().SetCellText(10, 2, "ten");
    Focus(10, 2);
    QTest::keyClick(View(), Qt::Key_Insert);
    EXPECT_EQ(frame.Model()->rowCount(), 102);
    EXPECT_EQ(Text(10, 2), "");
    EXPECT_EQ(Text(11, 2), "ten");
    Focus(11, 2);
    QTest::keyClick(View(), Qt::Key_Delete);
    EXPECT_EQ(Text(11, 2), "");
    // The five changes are the appended row, the appended column, the text set in row 10, the
    // inserted row and the emptied cell.
    EXPECT_EQ(changed->count(), 5) << "every change of the grid is reported";

    // Ctrl+A selects every row.
    QTest::keyClick(View(), Qt::Key_A, Qt::ControlModifier);
    // 100 rows plus the appended row and the inserted row make 102.
    EXPECT_EQ(frame.Table().SelectedRows().size(), 102u);
}

TEST_F(FrameData, TypingCommitsWithEnterAndMovesOn) {
    Focus(2, 1);
    // The typed key opens the editor holding "4", and "2" follows it, so Return commits "42".
    QTest::keyClick(View(), Qt::Key_4);
    ASSERT_TRUE(frame.IsEditing()) << "a key opens the cell editor";
    auto* editor = qobject_cast<QLineEdit*>(View()->indexWidget(Index(2, 1)));
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "2");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Text(2, 1), "42");
    EXPECT_EQ(View()->currentIndex(), Index(2, 2)) << "Enter moves to the next cell";
    EXPECT_GE(changed->count(), 1);

    // Insert and Delete belong to an open editor.
    QApplication::processEvents();
    // While an editor is open, Insert goes to the editor, so the row count stays 100, and EndEdit
    // commits the typed x.
    Focus(5, 0);
    QTest::keyClick(View(), Qt::Key_X);
    ASSERT_TRUE(frame.IsEditing());
    QTest::keyClick(View(), Qt::Key_Insert);
    EXPECT_EQ(frame.Model()->rowCount(), 100);
    frame.EndEdit();
    EXPECT_EQ(Text(5, 0), "x");
}

TEST_F(FrameData, PasteFromTheClipboardSplitsRowsAtAnyLineEnd) {
    // Three lines ended by \n, \r\n and \r, with tab-separated columns. Pasted at row 98, they
    // fill rows 98 to 100, so the 100-row grid grows by one.
    QApplication::clipboard()->setText("1\t2\n3\t4\r\n5\t6\r");
    Focus(98, 0);
    QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(98, 0), "1");
    EXPECT_EQ(Text(98, 1), "2");
    EXPECT_EQ(Text(99, 0), "3");
    EXPECT_EQ(Text(100, 1), "6");
    EXPECT_EQ(frame.Model()->rowCount(), 101) << "the grid grew";
    EXPECT_EQ(View()->currentIndex(), Index(98, 0)) << "the focus stays";

    // Ctrl+V inside an open editor ends the editing and pastes into the grid.
    QApplication::clipboard()->setText("a\tb");
    Focus(0, 3);
    // Z opens an editor in cell (0, 3); Ctrl+V there closes it and puts "a" and "b" into columns 3
    // and 4.
    QTest::keyClick(View(), Qt::Key_Z);
    auto* editor = qobject_cast<QLineEdit*>(View()->indexWidget(Index(0, 3)));
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(frame.IsEditing());
    EXPECT_EQ(Text(0, 3), "a");
    EXPECT_EQ(Text(0, 4), "b");
}

TEST_F(FrameData, CaptionClicksAndColumnDragsChooseTheActiveColumn) {
    QHeaderView* header = View()->horizontalHeader();
    QSignalSpy active(&frame, &TFrameData::ActiveColumnChanged);
    Focus(4, 0);
    // Clicks 10 pixels into the caption of column 3.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 10, header->height() / 2));
    EXPECT_EQ(frame.ActiveColumn(), 3);
    EXPECT_EQ(View()->currentIndex(), Index(4, 3)) << "the focus moves to the column";
    EXPECT_GE(active.count(), 1);

    frame.Table().SetCellText(0, 1, "b");
    frame.Table().SetColumnCaption(1, "B");
    changed->clear();
    // The view keeps its section order and the table moves the column instead, so column 1's
    // caption and data end up at index 3, and one change is reported.
    header->moveSection(1, 3);  // what a drag does
    EXPECT_EQ(header->visualIndex(1), 1) << "the view keeps the table's order";
    EXPECT_EQ(frame.Table().ColumnCaption(3), "B");
    EXPECT_EQ(Text(0, 3), "b");
    EXPECT_EQ(frame.ActiveColumn(), 3);
    EXPECT_EQ(frame.Model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "B");
    EXPECT_EQ(changed->count(), 1);
}

TEST_F(FrameData, TheActiveColumnAndTheSelectionAreDrawn) {
    frame.AppendRow();
    Focus(0, 0);
    // Rows 2 and 3 selected, the focus in row 3 of column 1.
    View()->selectionModel()->select(
        QItemSelection(Index(2, 0), Index(3, 4)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate keeps the row selection while the focus moves to column 1.
    View()->selectionModel()->setCurrentIndex(Index(3, 1), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(frame.ActiveColumn(), 1);
    EXPECT_EQ(frame.Table().SelectedRows(), (std::vector<int>{2, 3}));
    QWidget* cells = View()->viewport();
    const QColor highlight = View()->palette().color(QPalette::Highlight);
    // Light grey marks the active column's cells and selected cells outside it; a selected cell in
    // the active column takes the palette's highlight.
    EXPECT_EQ(Pixel(cells, View()->visualRect(Index(6, 1))), QColor(230, 230, 230))
        << "cells of the active column";
    EXPECT_EQ(Pixel(cells, View()->visualRect(Index(6, 2))),
              View()->palette().color(QPalette::Base));
    EXPECT_EQ(Pixel(cells, View()->visualRect(Index(2, 1))), highlight)
        << "a selected cell of the active column";
    EXPECT_EQ(Pixel(cells, View()->visualRect(Index(2, 3))), QColor(230, 230, 230))
        << "a selected cell elsewhere";
    QHeaderView* header = View()->horizontalHeader();
    const QRect caption(header->sectionViewportPosition(1), 0, header->sectionSize(1),
                        header->height());
    EXPECT_EQ(Pixel(header->viewport(), caption), QColor(192, 192, 192))
        << "the active column's caption";
}

TEST_F(FrameData, DataMenuOperationsShowTheirResult) {
    // With the question turned on, each delete asks first.
    setup.ClearDeleteQuestion = true;
    frame.Table().SetCellText(0, 0, "1");
    frame.Table().SetCellText(1, 0, "2");
    View()->selectionModel()->select(
        Index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // No refuses the delete. The next call has no answer queued, deletes row 0 and moves "2" up.
    messages.QueueAnswer(TMessageAnswer::No);
    EXPECT_FALSE(frame.DeleteSelectedRows());
    EXPECT_EQ(frame.Model()->rowCount(), 100);
    EXPECT_TRUE(frame.DeleteSelectedRows());
    EXPECT_EQ(frame.Model()->rowCount(), 99);
    EXPECT_EQ(Text(0, 0), "2");
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo),
              (std::vector<std::string>{"Already delete all selected row(s) ?",
                                        "Already delete all selected row(s) ?"}));
    // ClearAll restores the default 100 empty rows and puts the focus in column 0.
    EXPECT_TRUE(frame.ClearAll());
    EXPECT_EQ(frame.Model()->rowCount(), 100);
    EXPECT_TRUE(frame.Table().IsEmptyGrid());
    EXPECT_EQ(View()->currentIndex().column(), 0);
}

TEST_F(FrameData, AHundredThousandRowsFromAnImport) {
    TTxtRows rows(setup);
    rows.Titles = {"x", "y"};
    rows.Rows.resize(100000);
    // x counts from 1 to 100000, and y cycles from 0 to 6.
    for (size_t i = 0; i < rows.Rows.size(); ++i)
        rows.Rows[i].Columns = {{std::to_string(i + 1), {}}, {std::to_string(i % 7), {}}};
    frame.FillFromRows(rows, setup);
    EXPECT_EQ(frame.Model()->rowCount(), 100000);
    EXPECT_EQ(frame.Model()->columnCount(), 2);
    EXPECT_EQ(frame.Model()->data(Index(99999, 0), Qt::DisplayRole).toString(), "100000");
    EXPECT_EQ(frame.ActiveColumn(), 0);
    EXPECT_EQ(View()->currentIndex(), Index(0, 0));
    // Even after scrolling to the bottom, Ctrl+A selects all 100000 rows, and LoadFromGrid reads
    // every one of them back.
    View()->scrollToBottom();
    QTest::keyClick(View(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(frame.Table().SelectedRows().size(), 100000u);
    TTxtRows back(setup);
    back.LoadFromGrid(frame.Table());
    EXPECT_EQ(back.Count(), 100000);
}

}  // namespace
}  // namespace qv
