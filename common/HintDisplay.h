#pragma once

#include <QObject>
#include <QString>

namespace orvia {

// `text` with a line break put after the last space, comma, hyphen or full stop that
// keeps each line within `width` characters. A line without such a place stays whole;
// line breaks already in the text start a new line.
QString WrapHint(const QString& text, int width);

// Shows every hint (tooltip) of the program's widgets wrapped at 100 characters and
// for 3.5 seconds. Installed on the application, it sees the hint request of every
// widget before the widget does; rich-text hints keep their own layout.
class HintDisplay : public QObject {
public:
    static constexpr int kWidth = 100;
    static constexpr int kShownMilliseconds = 3500;

    explicit HintDisplay(QObject* parent = nullptr);
    ~HintDisplay() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace orvia
