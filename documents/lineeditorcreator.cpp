/*
 * Enlarges the widget's own font for in-place editing: by ten points, or, for a font sized in
 * pixels, by the same height in pixels (13 at 96 dpi).
 */
#include "documents/lineeditorcreator.h"

namespace {
constexpr int extraPointSize = 10;
} // namespace

LineEditorCreator::LineEditorCreator(QWidget *parent)
    : QLineEdit(parent)
{
    QFont larger = font();
    if (larger.pointSizeF() > 0)
        larger.setPointSizeF(larger.pointSizeF() + extraPointSize);
    else // a font sized in pixels
        larger.setPixelSize(larger.pixelSize() + extraPointSize * logicalDpiY() / 72);
    setFont(larger);
}
