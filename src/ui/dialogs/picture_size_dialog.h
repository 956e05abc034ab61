#pragma once

// "Picture size": the width and height in pixels of a chart picture and,
// for a PNG picture, its resolution.

#include <QDialog>

#include "project/view_models/picture_size.h"

class QSpinBox;

namespace qv {

class TFPictureSize : public QDialog {
    Q_OBJECT
  public:
    TFPictureSize(const TPictureSize& offered, bool withResolution, QWidget* parent = nullptr);

    QSpinBox* WidthBox() const { return fWidth; }
    QSpinBox* HeightBox() const { return fHeight; }
    // None when the picture has no resolution of its own.
    QSpinBox* ResolutionBox() const { return fResolution; }
    TPictureSize Size() const;

  private:
    QSpinBox* fWidth;
    QSpinBox* fHeight;
    QSpinBox* fResolution = nullptr;
};

}  // namespace qv
