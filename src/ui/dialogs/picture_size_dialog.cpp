/*
 * Builds the "Picture size" dialog. Width and height spin boxes, plus a resolution box only when
 * asked, start from the offered size after Valid() has been applied and are limited to the
 * TPictureSize bounds. Size() reads the boxes back into a fresh TPictureSize and passes it through
 * Valid() again. Without a resolution box, that size keeps its default DotsPerInch.
 */
#include "ui/dialogs/picture_size_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qv {
namespace {

QSpinBox* NumberBox(int low, int high, int value, const char* suffix, const char* name,
                    QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The range is set before the value because QSpinBox clamps setValue to its current range,
    // which defaults to 0 to 99; setting 800 first would leave 99.
    box->setRange(low, high);
    box->setValue(value);
    box->setSuffix(suffix);
    return box;
}

}  // namespace

TFPictureSize::TFPictureSize(const TPictureSize& offered, bool withResolution, QWidget* parent)
    : QDialog(parent) {
    setObjectName("FPictureSize");
    setWindowTitle("Picture size");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Spin boxes start from the validated size, not the raw offer.
    const TPictureSize s = offered.Valid();
    fWidth =
        NumberBox(TPictureSize::kSmallest, TPictureSize::kLargest, s.Width, " px", "SEWidth", this);
    fHeight = NumberBox(TPictureSize::kSmallest, TPictureSize::kLargest, s.Height, " px",
                        "SEHeight", this);
    form->addRow("Width:", fWidth);
    form->addRow("Height:", fHeight);
    if (withResolution) {
        fResolution = NumberBox(TPictureSize::kLowestResolution, TPictureSize::kHighestResolution,
                                s.DotsPerInch, " dpi", "SEResolution", this);
        form->addRow("Resolution:", fResolution);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

TPictureSize TFPictureSize::Size() const {
    TPictureSize size;
    size.Width = fWidth->value();
    size.Height = fHeight->value();
    // fResolution stays null when the dialog was built without resolution.
    if (fResolution) size.DotsPerInch = fResolution->value();
    return size.Valid();
}

}  // namespace qv
