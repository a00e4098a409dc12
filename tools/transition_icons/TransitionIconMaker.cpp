// Draws the transition pictures of the program folder: one small icon per listed effect
// (resource 3000 + code - 1, gathered by the build into the resource file "KResrce.rcc")
// and a contact sheet with a mid-way frame of every effect, labelled with its code and
// name, so a person can check that each effect looks like its name. Every picture is
// rendered by the effects themselves.
//
//   orvia_transition_icons <icon-folder> <contact-sheet.png>
#include "saver/run/TransitionCatalogue.h"
#include "saver/run/transitions/TransitionEffects.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

namespace {

using namespace orvia;

constexpr int kIconWidth = 48;
constexpr int kIconHeight = 36;
constexpr int kSheetColumns = 8;
constexpr QSize kSheetFrame(200, 125);
constexpr int kLabelHeight = 34;
constexpr quint32 kSeed = 20061;

// A warm evening picture: orange sky, a low sun, a dark hill.
QImage WarmPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(250, 170, 60));
    sky.setColorAt(1, QColor(190, 60, 40));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(255, 235, 150));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(size.width() * 0.3, size.height() * 0.55), size.height() * 0.18, size.height() * 0.18);
    painter.setBrush(QColor(70, 30, 30));
    painter.drawEllipse(QRectF(-size.width() * 0.2, size.height() * 0.7, size.width() * 1.4, size.height() * 0.8));
    return image;
}

// A cool daytime picture: blue sky, a white peak, green ground.
QImage CoolPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(150, 200, 240));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(245, 245, 250));
    painter.drawPolygon(
        QPolygonF({QPointF(size.width() * 0.15, size.height() * 0.8), QPointF(size.width() * 0.6, size.height() * 0.15),
                   QPointF(size.width() * 1.0, size.height() * 0.8)}));
    painter.setBrush(QColor(50, 140, 60));
    painter.drawRect(QRectF(0, size.height() * 0.78, size.width(), size.height() * 0.22));
    return image;
}

QImage MidWayFrame(int code, const QImage& start, const QImage& end) {
    QImage frame(start.size(), QImage::Format_RGB32);
    frame.fill(Qt::black);
    if (const TransitionRenderer renderer = TransitionEffects::RendererFor(code)) {
        renderer(TransitionFrame{start, end, 0.5, kSeed, frame});
    }
    return frame;
}

bool WriteIcons(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return false;
    }
    const QImage start = WarmPicture({kIconWidth, kIconHeight});
    const QImage end = CoolPicture({kIconWidth, kIconHeight});
    QFile list(QDir(folder).filePath(QStringLiteral("KResrce.qrc")));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    QTextStream qrc(&list);
    qrc << "<RCC>\n  <qresource prefix=\"/KResrce\">\n";
    for (const TransitionCatalogue::Entry* entry = TransitionCatalogue::begin(); entry != TransitionCatalogue::end();
         ++entry) {
        if (!TransitionCatalogue::IsListed(entry->code)) {
            continue;
        }
        const QString name = QStringLiteral("%1.png").arg(3000 + entry->code - 1);
        if (!MidWayFrame(entry->code, start, end).save(QDir(folder).filePath(name))) {
            std::fprintf(stderr, "cannot write icon %s\n", qPrintable(name));
            return false;
        }
        qrc << "    <file>" << name << "</file>\n";
    }
    qrc << "  </qresource>\n</RCC>\n";
    return qrc.status() == QTextStream::Ok;
}

bool WriteContactSheet(const QString& fileName) {
    const QImage start = WarmPicture(kSheetFrame);
    const QImage end = CoolPicture(kSheetFrame);
    const int cellWidth = kSheetFrame.width() + 10;
    const int cellHeight = kSheetFrame.height() + kLabelHeight;
    const int rows = (TransitionCatalogue::kHighestCode + kSheetColumns - 1) / kSheetColumns;
    QImage sheet(kSheetColumns * cellWidth + 10, rows * cellHeight + 10, QImage::Format_RGB32);
    sheet.fill(QColor(32, 32, 36));
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(QColor(230, 230, 230));
    int index = 0;
    for (const TransitionCatalogue::Entry* entry = TransitionCatalogue::begin(); entry != TransitionCatalogue::end();
         ++entry, ++index) {
        const QPoint at(10 + (index % kSheetColumns) * cellWidth, 10 + (index / kSheetColumns) * cellHeight);
        painter.drawImage(at, MidWayFrame(entry->code, start, end));
        const QRect label(at.x(), at.y() + kSheetFrame.height() + 2, kSheetFrame.width(), kLabelHeight - 4);
        painter.drawText(label, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         QStringLiteral("%1 %2").arg(entry->code).arg(QString::fromLatin1(entry->name)));
    }
    painter.end();
    return sheet.save(fileName);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <icon-folder> <contact-sheet.png>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (!WriteIcons(arguments[1]) || !WriteContactSheet(arguments[2])) {
        return 1;
    }
    return 0;
}
