#ifndef DIRIR_TEXTEDITORRENDERER_H
#define DIRIR_TEXTEDITORRENDERER_H

#include <QLinearGradient>
#include <QRect>
#include <QString>
#include <QTextLayout>
#include <QVector>

class QPainter;

namespace dirir {

class TextEditorComponent;
class TextRenderer;

/// Paints an editing surface: the visible visual lines in three passes
/// (background, selection, text with the theme's formats), then the carets
/// while the blink shows them, and a composition (pre-edit) text at every
/// caret while an input method composes.
///
/// In vertical mode the painter is turned by 90 degrees, so a layout point
/// (x, y) lands at (-y, x) on the surface: the lines are laid out as in
/// horizontal mode, placed at negative y, and become columns that run from
/// top to bottom, one after the other from left to right.
class TextEditorRenderer
{
public:
    explicit TextEditorRenderer(TextEditorComponent* component);
    virtual ~TextEditorRenderer();

    TextEditorRenderer(const TextEditorRenderer&) = delete;
    TextEditorRenderer& operator=(const TextEditorRenderer&) = delete;

    TextEditorComponent* component() const;
    /// Vertical (column) mode: the layout state's flag, which changes
    /// painting, sizes, pointer positions and the arrow keys.
    bool isVertical() const;
    void setVertical(bool vertical);

    /// The text an input method is composing, with its formats and the
    /// composition cursor (relative to the text); empty when none.
    void setPreedit(const QString& text, const QVector<QTextLayout::FormatRange>& formats, int cursor);
    QString preeditText() const;
    int preeditCursor() const;

    /// Paints the part clip of the surface (surface coordinates); now is the
    /// time the caret blink is judged at.
    void render(QPainter* painter, const QRect& clip, qint64 now);

    /// The caret of offset on the surface: a thin rectangle across the line
    /// (turned in vertical mode), the pre-edit text's cursor included when
    /// withPreedit is set.
    QRect caretRect(int offset, bool withPreedit = false);
    /// The caret's width across the text.
    static constexpr int caretWidth = 2;

private:
    TextRenderer* textRenderer() const;
    void paintPreedit(QPainter* painter, const QPointF& caretTop, int lineHeight);

    TextEditorComponent* m_component; ///< not owned; the renderer lives as long as it
    /// Shades the left edge of the view while the text is scrolled sideways.
    QLinearGradient m_shadow;
    QString m_preeditText;
    QVector<QTextLayout::FormatRange> m_preeditFormats;
    int m_preeditCursor = 0;
};

} // namespace dirir

#endif // DIRIR_TEXTEDITORRENDERER_H
