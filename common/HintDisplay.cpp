#include "common/HintDisplay.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace orvia {

namespace {

bool isBreakAfter(QChar character) {
    return character == u' ' || character == u',' || character == u'-' || character == u'.';
}

// One line of the text, without line breaks, wrapped.
QString wrapLine(const QString& line, int width) {
    QString wrapped;
    qsizetype start = 0;
    while (line.size() - start > width) {
        // The last break place within the width; the break character stays on its line,
        // except a space, which may stand just past the width as it is dropped.
        qsizetype cut = -1;
        for (qsizetype at = start + width + 1; at > start; --at) {
            const QChar breakCharacter = line.at(at - 1);
            if (isBreakAfter(breakCharacter) && (at <= start + width || breakCharacter == u' ')) {
                cut = at;
                break;
            }
        }
        if (cut < 0) {
            break;
        }
        // A space at a line's end would only push the line past the width.
        wrapped += QStringView(line).mid(start, cut - start).trimmed().toString() + u'\n';
        start = cut;
        while (start < line.size() && line.at(start) == u' ') {
            ++start;
        }
    }
    return wrapped + line.mid(start);
}

}  // namespace

QString WrapHint(const QString& text, int width) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        line = wrapLine(line, width);
    }
    return lines.join(u'\n');
}

HintDisplay::HintDisplay(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

HintDisplay::~HintDisplay() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool HintDisplay::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    const QString hint = widget->toolTip();
    // A widget without a hint of its own (an item view's rows) answers the request itself.
    if (hint.isEmpty()) {
        return false;
    }
    const QString shown = Qt::mightBeRichText(hint) ? hint : WrapHint(hint, kWidth);
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), shown, widget, QRect(), kShownMilliseconds);
    return true;
}

}  // namespace orvia
