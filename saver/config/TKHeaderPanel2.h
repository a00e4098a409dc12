#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace orvia {

// The header panel of a tab page: a title band, drawn in one colour or as a gradient from
// BeginColor to EndColor, over an optional body of controls. In a layout the panel is as
// high as its band and body need; every change of its height (a control of the body
// shown or hidden) is told through OnChangeHeight.
class TKHeaderPanel2 final : public QWidget {
    Q_OBJECT

public:
    enum class GradientDirection { Horizontal, Vertical };

    explicit TKHeaderPanel2(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    QColor BeginColor() const { return beginColor_; }
    QColor EndColor() const { return endColor_; }
    // Without a valid end colour the band is drawn in the begin colour alone.
    void setColors(const QColor& begin, const QColor& end);
    GradientDirection Direction() const { return direction_; }
    void setDirection(GradientDirection direction);

    // Places `body` under the band, once; the panel takes ownership.
    void setBody(QWidget* body);

    static constexpr int kBandHeight = 30;

signals:
    void OnChangeHeight(int height);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QColor beginColor_{0x1f, 0x4e, 0x8c};
    QColor endColor_{0x7f, 0xa7, 0xd9};
    GradientDirection direction_ = GradientDirection::Horizontal;
    QVBoxLayout* layout_;
};

}  // namespace orvia
