/*
 * Saves pictures of any widget. A raster image or an SVG drawing of the widget is rendered in
 * memory, then written through WritePictureFile.
 */
#include "ui/charts/control_picture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "base/message_sink.h"

namespace qv {

// QSaveFile replaces the target only on commit. A failed open, a short write or a failed commit is
// reported with Qt's error text, and false is returned.
bool WritePictureFile(const QString& fileName, const QByteArray& bytes, IMessageSink& messages) {
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    messages.ShowError(
        ("Picture could not be written: \"" + fileName + "\" (" + file.errorString() + ").")
            .toStdString());
    return false;
}

bool SaveControlAsBitmap(QWidget& control, const QString& fileName, IMessageSink& messages) {
    QImage image(control.size(), QImage::Format_RGB32);
    // Filled white first, so parts the widget leaves unpainted come out white.
    image.fill(Qt::white);
    control.render(&image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A ".png" name in any case gives PNG; every other name gives BMP.
    const char* format = fileName.endsWith(".png", Qt::CaseInsensitive) ? "PNG" : "BMP";
    if (!image.save(&buffer, format)) {
        messages.ShowError(("Picture could not be made: \"" + fileName + "\".").toStdString());
        return false;
    }
    return WritePictureFile(fileName, bytes, messages);
}

bool SaveControlAsMetafile(QWidget& control, const QString& fileName, IMessageSink& messages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(control.size());
    svg.setViewBox(QRect(QPoint(0, 0), control.size()));
    svg.setTitle(control.objectName());
    {
        QPainter painter(&svg);
        control.render(&painter);
    }
    return WritePictureFile(fileName, bytes, messages);
}

}  // namespace qv
