#ifndef DIRIR_PRIVATESHADOWWIDGET_H
#define DIRIR_PRIVATESHADOWWIDGET_H

#include <QLinearGradient>
#include <QWidget>

class QScrollArea;

namespace dirir {

/// Lies over the editor's viewport and shades its edges where there is more
/// text beyond them: 8 pixels from black (alpha 153) to transparent. It lets
/// the mouse through and paints nothing else.
class PrivateShadowWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PrivateShadowWidget(QScrollArea* parent);
    ~PrivateShadowWidget() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QScrollArea* m_area; ///< not owned: the parent
    QLinearGradient m_left;
    QLinearGradient m_top;
    QLinearGradient m_right;
    QLinearGradient m_bottom;
};

} // namespace dirir

#endif // DIRIR_PRIVATESHADOWWIDGET_H
