#include "ui/charts/chart_picture.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QSvgGenerator>

#include "base/message_sink.h"
#include "ui/charts/control_picture.h"
#include "ui/charts/kv_graph.h"

namespace qv {

const std::vector<TPictureFormat>& PictureFormats() {
    static const std::vector<TPictureFormat> formats = {
        {TPictureKind::Bitmap, "Save as .bmp..", "BMP pictures (*.bmp)", "bmp"},
        {TPictureKind::Png, "Save as .png..", "PNG pictures (*.png)", "png"},
        {TPictureKind::Svg, "Save as .svg..", "SVG pictures (*.svg)", "svg"},
    };
    return formats;
}

const TPictureFormat& PictureFormat(TPictureKind kind) {
    for (const TPictureFormat& f : PictureFormats())
        if (f.Kind == kind) return f;
    return PictureFormats().front();
}

bool SaveChartPicture(const TKVGraph& graph, const QString& fileName, TPictureKind kind,
                      std::optional<TColor> background, IMessageSink& messages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QSize size = graph.size().expandedTo(QSize(1, 1));
    if (kind == TPictureKind::Svg) {
        TChartDescription look = graph.Description();
        if (background) look.Background = *background;
        TKVGraph copy;
        copy.resize(size);
        copy.SetChart(std::move(look), {});
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QString::fromStdString(graph.Description().Title));
        QCPPainter painter(&svg);
        copy.toPainter(&painter, size.width(), size.height());
        painter.end();
    } else {
        const QImage image = graph.Picture(background, size).convertToFormat(QImage::Format_RGB32);
        if (!image.save(&buffer, kind == TPictureKind::Png ? "PNG" : "BMP")) {
            messages.ShowError(("Picture could not be made: \"" + fileName + "\".").toStdString());
            return false;
        }
    }
    return WritePictureFile(fileName, bytes, messages);
}

void CopyChartToClipboard(const TKVGraph& graph) {
    QApplication::clipboard()->setImage(graph.Picture());
}

}  // namespace qv
