/*
 * Builds the "Predict value" dialog for a regression. Calc reads the X field, normalises and
 * parses it, asks the regression for Y and writes the answer with the fixed number of decimals.
 * Copy puts the result field's text on the clipboard. Errors go to the message sink rather than to
 * the result field, so a failed calculation leaves that field empty. The dialog keeps a reference
 * to the regression, which must outlive it.
 */
#include "ui/dialogs/predict_value_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "stat/regression.h"
#include "stat/value_format.h"

namespace qv {

TFPredictY::TFPredictY(const TRegression& regression, const std::string& serieName, int decimals,
                       IMessageSink& messages, QWidget* parent)
    : QDialog(parent), fRegression(regression), fDecimals(decimals), fMessages(messages) {
    setObjectName("FPredictY");
    setWindowTitle("Predict value (" + QString::fromStdString(serieName) + ")");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, "Predict value");
    layout->addWidget(tabs);
    auto* pageLayout = new QVBoxLayout(page);

    auto* input = new QGroupBox(" Regression - X value ", page);
    auto* inputForm = new QFormLayout(input);
    auto* inputRow = new QHBoxLayout;
    fX = new QLineEdit(input);
    fX->setObjectName("XValue");
    fCalc = new QPushButton("Calc", input);
    // As the default button, Calc runs when Enter is pressed in the X field.
    fCalc->setDefault(true);
    inputRow->addWidget(fX, 1);
    inputRow->addWidget(fCalc);
    inputForm->addRow("X value:", inputRow);
    pageLayout->addWidget(input);

    auto* output = new QGroupBox(" Result (Y) ", page);
    auto* outputForm = new QFormLayout(output);
    auto* outputRow = new QHBoxLayout;
    fResult = new QLineEdit(output);
    fResult->setObjectName("Result");
    fResult->setReadOnly(true);
    fResult->setStyleSheet("background: #d3d3d3;");
    fCopy = new QPushButton("Copy", output);
    outputRow->addWidget(fResult, 1);
    outputRow->addWidget(fCopy);
    outputForm->addRow("Result:", outputRow);
    pageLayout->addWidget(output);

    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton("Close", this);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(fCalc, &QPushButton::clicked, this, &TFPredictY::Calc);
    connect(fCopy, &QPushButton::clicked, this, &TFPredictY::Copy);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TFPredictY::Calc() {
    // Clearing first means every exit below without a number leaves the field empty.
    fResult->clear();
    std::string text = fX->text().trimmed().toStdString();
    std::optional<double> x;
    // Parsing is tried only when normalisation succeeds; a failure in either step leaves x empty.
    if (NormalizeNumberText(text)) x = ParseFloat(text);
    if (!x) {
        fMessages.ShowError("Value is not number.");
        fX->setFocus();
        return;
    }
    try {
        const Value y = fRegression.GetY(*x);
        // A Y that is not a number leaves the result empty and shows no message.
        if (y.IsNumber())
            fResult->setText(QString::fromStdString(FormatFixed(y.AsNumber(), fDecimals)));
    } catch (const std::exception& error) {
        // The carriage return is the core's line break, which the message box sink turns into a
        // new line.
        fMessages.ShowError(std::string("Calc error: \r") + error.what());
    }
}

void TFPredictY::Copy() {
    // Selecting the whole text shows what was copied.
    fResult->selectAll();
    QApplication::clipboard()->setText(fResult->text());
    fResult->setFocus();
}

}  // namespace qv
