#include "common/ColorNames.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <optional>

namespace orvia {

namespace {

constexpr TColor systemColor(quint32 index) {
    return static_cast<TColor>(0xFF000000u | index);
}

struct ColorIdentifier {
    QStringView name;
    TColor value;
};

constexpr std::array kColorIdentifiers{
    ColorIdentifier{u"clBlack", 0x000000},
    ColorIdentifier{u"clMaroon", 0x000080},
    ColorIdentifier{u"clGreen", 0x008000},
    ColorIdentifier{u"clOlive", 0x008080},
    ColorIdentifier{u"clNavy", 0x800000},
    ColorIdentifier{u"clPurple", 0x800080},
    ColorIdentifier{u"clTeal", 0x808000},
    ColorIdentifier{u"clGray", 0x808080},
    ColorIdentifier{u"clSilver", 0xC0C0C0},
    ColorIdentifier{u"clRed", 0x0000FF},
    ColorIdentifier{u"clLime", 0x00FF00},
    ColorIdentifier{u"clYellow", 0x00FFFF},
    ColorIdentifier{u"clBlue", 0xFF0000},
    ColorIdentifier{u"clFuchsia", 0xFF00FF},
    ColorIdentifier{u"clAqua", 0xFFFF00},
    ColorIdentifier{u"clWhite", 0xFFFFFF},
    ColorIdentifier{u"clMoneyGreen", 0xC0DCC0},
    ColorIdentifier{u"clSkyBlue", 0xF0CAA6},
    ColorIdentifier{u"clCream", 0xF0FBFF},
    ColorIdentifier{u"clMedGray", 0xA4A0A0},
    ColorIdentifier{u"clNone", clNone},
    ColorIdentifier{u"clDefault", clDefault},
    ColorIdentifier{u"clScrollBar", systemColor(0)},
    ColorIdentifier{u"clBackground", systemColor(1)},
    ColorIdentifier{u"clActiveCaption", systemColor(2)},
    ColorIdentifier{u"clInactiveCaption", systemColor(3)},
    ColorIdentifier{u"clMenu", systemColor(4)},
    ColorIdentifier{u"clWindow", systemColor(5)},
    ColorIdentifier{u"clWindowFrame", systemColor(6)},
    ColorIdentifier{u"clMenuText", systemColor(7)},
    ColorIdentifier{u"clWindowText", systemColor(8)},
    ColorIdentifier{u"clCaptionText", systemColor(9)},
    ColorIdentifier{u"clActiveBorder", systemColor(10)},
    ColorIdentifier{u"clInactiveBorder", systemColor(11)},
    ColorIdentifier{u"clAppWorkSpace", systemColor(12)},
    ColorIdentifier{u"clHighlight", systemColor(13)},
    ColorIdentifier{u"clHighlightText", systemColor(14)},
    ColorIdentifier{u"clBtnFace", systemColor(15)},
    ColorIdentifier{u"clBtnShadow", systemColor(16)},
    ColorIdentifier{u"clGrayText", systemColor(17)},
    ColorIdentifier{u"clBtnText", systemColor(18)},
    ColorIdentifier{u"clInactiveCaptionText", systemColor(19)},
    ColorIdentifier{u"clBtnHighlight", systemColor(20)},
    ColorIdentifier{u"cl3DDkShadow", systemColor(21)},
    ColorIdentifier{u"cl3DLight", systemColor(22)},
    ColorIdentifier{u"clInfoText", systemColor(23)},
    ColorIdentifier{u"clInfoBk", systemColor(24)},
    ColorIdentifier{u"clHotLight", systemColor(26)},
    ColorIdentifier{u"clGradientActiveCaption", systemColor(27)},
    ColorIdentifier{u"clGradientInactiveCaption", systemColor(28)},
    ColorIdentifier{u"clMenuHighlight", systemColor(29)},
    ColorIdentifier{u"clMenuBar", systemColor(30)},
};

std::optional<TColor> colorOfIdentifier(const QString& name) {
    for (const ColorIdentifier& identifier : kColorIdentifiers) {
        if (name.compare(identifier.name, Qt::CaseInsensitive) == 0) {
            return identifier.value;
        }
    }
    return std::nullopt;
}

std::optional<QStringView> identifierOfColor(TColor color) {
    for (const ColorIdentifier& identifier : kColorIdentifiers) {
        if (identifier.value == color) {
            return identifier.name;
        }
    }
    return std::nullopt;
}

bool isHexDigit(QChar character) {
    return (character >= u'0' && character <= u'9') || (character >= u'a' && character <= u'f') ||
           (character >= u'A' && character <= u'F');
}

// "$" followed by 1 to 8 hex digits, read as the 32 bits of a TColor.
std::optional<TColor> colorOfHexText(const QString& text) {
    const QString digits = text.mid(1);
    if (!text.startsWith(u'$') || digits.isEmpty() || digits.size() > 8) {
        return std::nullopt;
    }
    for (const QChar digit : digits) {
        if (!isHexDigit(digit)) {
            return std::nullopt;
        }
    }
    return static_cast<TColor>(digits.toUInt(nullptr, 16));
}

// Where the Windows system colours live in a Qt palette.
struct PaletteColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr PaletteColor active(QPalette::ColorRole role) {
    return {QPalette::Active, role};
}

// Indexed by system colour index; index 25 names no colour.
constexpr std::array kSystemPaletteColors{
    active(QPalette::Button),                                     // clScrollBar
    active(QPalette::Window),                                     // clBackground (the desktop)
    active(QPalette::Highlight),                                  // clActiveCaption
    PaletteColor{QPalette::Inactive, QPalette::Highlight},        // clInactiveCaption
    active(QPalette::Window),                                     // clMenu
    active(QPalette::Base),                                       // clWindow
    active(QPalette::Shadow),                                     // clWindowFrame
    active(QPalette::WindowText),                                 // clMenuText
    active(QPalette::Text),                                       // clWindowText
    active(QPalette::HighlightedText),                            // clCaptionText
    active(QPalette::Button),                                     // clActiveBorder
    active(QPalette::Midlight),                                   // clInactiveBorder
    active(QPalette::Mid),                                        // clAppWorkSpace
    active(QPalette::Highlight),                                  // clHighlight
    active(QPalette::HighlightedText),                            // clHighlightText
    active(QPalette::Button),                                     // clBtnFace
    active(QPalette::Dark),                                       // clBtnShadow
    PaletteColor{QPalette::Disabled, QPalette::Text},             // clGrayText
    active(QPalette::ButtonText),                                 // clBtnText
    PaletteColor{QPalette::Inactive, QPalette::HighlightedText},  // clInactiveCaptionText
    active(QPalette::Light),                                      // clBtnHighlight
    active(QPalette::Shadow),                                     // cl3DDkShadow
    active(QPalette::Midlight),                                   // cl3DLight
    active(QPalette::ToolTipText),                                // clInfoText
    active(QPalette::ToolTipBase),                                // clInfoBk
    active(QPalette::NoRole),                                     // unused index 25
    active(QPalette::Link),                                       // clHotLight
    active(QPalette::Highlight),                                  // clGradientActiveCaption
    PaletteColor{QPalette::Inactive, QPalette::Highlight},        // clGradientInactiveCaption
    active(QPalette::Highlight),                                  // clMenuHighlight
    active(QPalette::Window),                                     // clMenuBar
};

QColor systemColorToQColor(TColor color) {
    const quint32 index = quint32(color) & 0xFF;
    if (index >= kSystemPaletteColors.size() || kSystemPaletteColors[index].role == QPalette::NoRole) {
        return {};
    }
    const PaletteColor& place = kSystemPaletteColors[index];
    return QGuiApplication::palette().color(place.group, place.role);
}

}  // namespace

TColor StrToColorDef(const QString& text, TColor defaultColor) {
    const QString trimmed = text.trimmed();
    if (const auto named = colorOfIdentifier(trimmed)) {
        return *named;
    }
    if (const auto hex = colorOfHexText(trimmed)) {
        return *hex;
    }
    bool isNumber = false;
    const TColor number = trimmed.toInt(&isNumber);
    return isNumber ? number : defaultColor;
}

QString ColorToString(TColor color) {
    if (const auto name = identifierOfColor(color)) {
        return name->toString();
    }
    return u'$' + QString::number(quint32(color), 16).toUpper().rightJustified(8, u'0');
}

QColor ColorToQColor(TColor color) {
    // As in Windows, every negative value is a system colour, its index in the low byte.
    if (color < 0) {
        return systemColorToQColor(color);
    }
    if (color == clNone || color == clDefault) {
        return {};
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor ColorFromQColor(const QColor& color) {
    if (!color.isValid()) {
        return clNone;
    }
    return TColor(color.red() | color.green() << 8 | color.blue() << 16);
}

}  // namespace orvia
