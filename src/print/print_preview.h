#pragma once

// The "Print preview" dialog: the pages of a print job one at a time, with a
// zoom list, fitting to the page's width or to the whole page, page turning,
// the paper's orientation, the job's own print settings, saving the current
// page as a picture, and printing.

#include <QDialog>
#include <QPageLayout>
#include <QPrinter>

class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QProgressBar;
class QToolButton;

namespace qv {

class IMessageSink;
class IUserDialogs;
class TPrintManager;
class TPrintOutput;
enum class TPictureKind;

class TFPrintPreview : public QDialog {
    Q_OBJECT
  public:
    TFPrintPreview(TPrintManager& job, TPrintOutput& output, IUserDialogs& dialogs,
                   IMessageSink& messages, QWidget* parent = nullptr);

    // The zoom choices and their values in per cent.
    static const std::vector<int>& ZoomChoices();

    QPrintPreviewWidget* View() const { return fView; }
    QComboBox* ZoomBox() const { return fZoom; }
    QLabel* PageLabel() const { return fPageLabel; }
    QProgressBar* Progress() const { return fProgress; }
    // A tool button by its caption.
    QToolButton* Button(const QString& caption) const;
    int PageCount() const;
    int CurrentPage() const;  // from 1
    double Zoom() const;      // 1 = 100 %
    int PrintedPages() const { return fPrinted; }

    void ShowPage(int page);
    void ChooseZoom(int index);
    void FitWidth();
    void FitPage();
    void SetOrientation(QPageLayout::Orientation orientation);
    // The job's "Printing setting" dialog; renders again on OK.
    bool EditSettings();
    // "Print..": the printer or PDF file, then every page.
    bool PrintJob();
    // Saves the current page as a picture of the given kind.
    bool SavePage(TPictureKind kind);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QToolButton* AddButton(const QString& caption, const QString& name);
    void Rerender();
    void UpdateStates();
    void ShowZoomText();
    void ApplyInitialZoom();
    // Page Up and Page Down: turn the page, or scroll at the first or last one.
    bool TurnOrScroll(int direction);
    // Scrolls the view to the top of the current page.
    void ScrollToPageTop();

    TPrintManager& fJob;
    TPrintOutput& fOutput;
    IUserDialogs& fDialogs;
    IMessageSink& fMessages;
    QPrinter fPrinter;
    QPrintPreviewWidget* fView = nullptr;
    QComboBox* fZoom = nullptr;
    QLabel* fPageLabel = nullptr;
    QLabel* fPrinting = nullptr;
    QProgressBar* fProgress = nullptr;
    int fPrinted = 0;
    bool fInitialZoomDone = false;
};

}  // namespace qv
