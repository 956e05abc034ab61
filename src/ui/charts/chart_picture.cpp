/*
 * Lists the picture formats offered for charts and writes a chart as BMP, PNG or SVG. The bytes
 * are built in memory first, and WritePictureFile then puts them on disk. One SaveChartPicture
 * draws a live graph at its own size. The other builds a graph from a description at an asked size
 * and resolution. Also makes file names from chart names and puts a chart on the clipboard.
 */
#include "ui/charts/chart_picture.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QSvgGenerator>

#include <cmath>

#include "base/message_sink.h"
#include "project/view_models/picture_size.h"
#include "ui/charts/control_picture.h"
#include "ui/charts/kv_graph.h"

namespace qv {
namespace {

// The resolution a chart is drawn at on screen; asked resolutions are scaled against it.
constexpr double kScreenDotsPerInch = 96;

}  // namespace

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
    // A kind that is not listed falls back to the first format, the bitmap.
    return PictureFormats().front();
}

bool SaveChartPicture(const TKVGraph& graph, const QString& fileName, TPictureKind kind,
                      std::optional<TColor> background, IMessageSink& messages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A graph with no size still gives a 1 × 1 picture.
    const QSize size = graph.size().expandedTo(QSize(1, 1));
    if (kind == TPictureKind::Svg) {
        // The SVG is drawn by a fresh graph built from the description, with the background
        // swapped, so the graph on screen is left unchanged.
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
        // Ending the painter finishes the SVG in the buffer before it is written.
        painter.end();
    } else {
        // Converted to RGB32 so the saved picture carries no alpha channel.
        const QImage image = graph.Picture(background, size).convertToFormat(QImage::Format_RGB32);
        if (!image.save(&buffer, kind == TPictureKind::Png ? "PNG" : "BMP")) {
            messages.ShowError(("Picture could not be made: \"" + fileName + "\".").toStdString());
            return false;
        }
    }
    return WritePictureFile(fileName, bytes, messages);
}

bool SaveChartPicture(const TChartDescription& look, const TPictureSize& asked,
                      const QString& fileName, TPictureKind kind, IMessageSink& messages) {
    const TPictureSize size = asked.Valid();
    const QSize pixels(size.Width, size.Height);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TKVGraph copy;
    if (kind == TPictureKind::Svg) {
        copy.resize(pixels);
        copy.SetChart(look, {});
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(pixels);
        svg.setViewBox(QRect(QPoint(0, 0), pixels));
        svg.setTitle(QString::fromStdString(look.Title));
        QCPPainter painter(&svg);
        copy.toPainter(&painter, pixels.width(), pixels.height());
        painter.end();
        return WritePictureFile(fileName, bytes, messages);
    }
    // Drawn at screen size and scaled up, so texts and lines keep their
    // size on paper at the asked resolution.
    const double scale = size.DotsPerInch / kScreenDotsPerInch;
    // At least one pixel each way, since a small picture at a high resolution could round to zero.
    const QSize logical(std::max(1, static_cast<int>(std::lround(pixels.width() / scale))),
                        std::max(1, static_cast<int>(std::lround(pixels.height() / scale))));
    copy.resize(logical);
    copy.SetChart(look, {});
    // Scaled to the exact pixels asked, as the rounded logical size times the scale may miss by a
    // pixel.
    QImage image = copy.toPixmap(logical.width(), logical.height(), scale)
                       .toImage()
                       .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    // 300 dots per inch gives 11811 dots per metre, stored in the image along with the picture.
    const int dotsPerMetre = static_cast<int>(std::lround(size.DotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    if (!image.save(&buffer, kind == TPictureKind::Png ? "PNG" : "BMP")) {
        messages.ShowError(("Picture could not be made: \"" + fileName + "\".").toStdString());
        return false;
    }
    return WritePictureFile(fileName, bytes, messages);
}

QString PictureFileName(const std::string& name) {
    QString file = QString::fromStdString(name).trimmed();
    // Trimmed first. Then each of the listed characters and every control character becomes "_",
    // so "a/b" gives "a_b".
    for (QChar& c : file)
        if (QString("/\\:*?\"<>|").contains(c) || c.unicode() < 32) c = '_';
    return file;
}

void CopyChartToClipboard(const TKVGraph& graph) {
    QApplication::clipboard()->setImage(graph.Picture());
}

}  // namespace qv
