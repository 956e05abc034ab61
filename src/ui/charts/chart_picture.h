#pragma once

// Pictures of a chart: a bitmap (".bmp"), a PNG picture, or an SVG drawing
// in place of the metafile; and the chart as a picture on the clipboard. The
// picture is drawn from a copy of the chart, so a save colour never shows on
// screen.

#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QString>

#include "settings/color.h"

namespace qv {

class IMessageSink;
class TKVGraph;
struct TChartDescription;
struct TPictureSize;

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

// Writes the chart as described at the asked size in pixels; a PNG picture
// carries the asked resolution, and its texts grow with it.
bool SaveChartPicture(const TChartDescription& look, const TPictureSize& size,
                      const QString& fileName, TPictureKind kind, IMessageSink& messages);

// A file name made of a chart's name: characters no file name may hold become "_".
QString PictureFileName(const std::string& name);

// The chart as a picture on the clipboard.
void CopyChartToClipboard(const TKVGraph& graph);

}  // namespace qv
