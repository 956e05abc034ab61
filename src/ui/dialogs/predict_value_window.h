#pragma once

// The "Predict value" window of a regression model: the fitted curve's value
// at an X the user types, and a button that copies it to the clipboard.

#include <string>

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qv {

class IMessageSink;
class TRegression;

class TFPredictY : public QDialog {
    Q_OBJECT
  public:
    // `decimals`: how many decimals the result is written with.
    TFPredictY(const TRegression& regression, const std::string& serieName, int decimals,
               IMessageSink& messages, QWidget* parent = nullptr);

    QLineEdit* XValue() const { return fX; }
    QLineEdit* Result() const { return fResult; }
    QPushButton* CalcButton() const { return fCalc; }
    QPushButton* CopyButton() const { return fCopy; }

    void Calc();
    void Copy();

  private:
    const TRegression& fRegression;
    int fDecimals;
    IMessageSink& fMessages;
    QLineEdit* fX = nullptr;
    QLineEdit* fResult = nullptr;
    QPushButton* fCalc = nullptr;
    QPushButton* fCopy = nullptr;
};

}  // namespace qv
