#pragma once

// Pictures of a chart: a bitmap (".bmp"), a PNG picture, or an SVG drawing
// in place of the metafile; and the chart as a picture on the clipboard. The
// picture is drawn from a copy of the chart, so a save colour never shows on
// screen.

#include <optional>
#include <vector>

#include <QImage>
#include <QString>

#include "settings/color.h"

namespace qv {

class IMessageSink;
class TKVGraph;

enum class TPictureKind { Bitmap, Png, Svg };

struct TPictureFormat {
    TPictureKind Kind;
    QString Caption;  // the popup command
    QString Filter;   // the save dialog's filter
    QString Suffix;   // its default extension
};

// The three formats in the order of the chart popup.
const std::vector<TPictureFormat>& PictureFormats();
const TPictureFormat& PictureFormat(TPictureKind kind);

// Writes the chart at its current size; `background` replaces its colour in
// the picture. A file that cannot be written is reported; false then.
bool SaveChartPicture(const TKVGraph& graph, const QString& fileName, TPictureKind kind,
                      std::optional<TColor> background, IMessageSink& messages);

// The chart as a picture on the clipboard.
void CopyChartToClipboard(const TKVGraph& graph);

}  // namespace qv
