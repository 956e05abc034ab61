#pragma once

// Pictures of a drawing control: a bitmap file of its full size, and a vector
// picture (SVG stands in for the metafile). Each reports a failed write.

#include <QString>
#include <QWidget>

namespace qv {

class IMessageSink;

// Writes the bytes of a picture in place of the file (a temporary file renamed
// over it); a failure is reported as an error and gives false.
bool WritePictureFile(const QString& fileName, const QByteArray& bytes, IMessageSink& messages);

bool SaveControlAsBitmap(QWidget& control, const QString& fileName, IMessageSink& messages);
bool SaveControlAsMetafile(QWidget& control, const QString& fileName, IMessageSink& messages);

}  // namespace qv
