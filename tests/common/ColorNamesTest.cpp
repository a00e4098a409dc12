#include "common/ColorNames.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QPalette>

namespace orvia {
namespace {

std::string text(const QString& value) {
    return value.toStdString();
}

constexpr TColor kFallback = 0x123456;

struct NamedColor {
    const char* name;
    quint32 value;
};

// The identifiers settings files contain, with the values Windows programs wrote for them.
constexpr NamedColor kNamedColors[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", 0xFF000000},
    {"clBackground", 0xFF000001},
    {"clActiveCaption", 0xFF000002},
    {"clInactiveCaption", 0xFF000003},
    {"clMenu", 0xFF000004},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clMenuText", 0xFF000007},
    {"clWindowText", 0xFF000008},
    {"clCaptionText", 0xFF000009},
    {"clActiveBorder", 0xFF00000A},
    {"clInactiveBorder", 0xFF00000B},
    {"clAppWorkSpace", 0xFF00000C},
    {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E},
    {"clBtnFace", 0xFF00000F},
    {"clBtnShadow", 0xFF000010},
    {"clGrayText", 0xFF000011},
    {"clBtnText", 0xFF000012},
    {"clInactiveCaptionText", 0xFF000013},
    {"clBtnHighlight", 0xFF000014},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clInfoText", 0xFF000017},
    {"clInfoBk", 0xFF000018},
    {"clHotLight", 0xFF00001A},
    {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C},
    {"clMenuHighlight", 0xFF00001D},
    {"clMenuBar", 0xFF00001E},
};

TEST(ColorNamesTest, IdentifiersReadAndWriteTheirValues) {
    for (const NamedColor& color : kNamedColors) {
        SCOPED_TRACE(color.name);
        const auto value = static_cast<TColor>(color.value);
        EXPECT_EQ(StrToColorDef(color.name, kFallback), value);
        EXPECT_EQ(StrToColorDef(QString(color.name).toUpper(), kFallback), value);
        EXPECT_EQ(text(ColorToString(value)), color.name);
    }
}

TEST(ColorNamesTest, StrToColorDefReadsHexAndDecimalElseDefault) {
    struct Row {
        const char* text;
        TColor expected;
    };
    const Row rows[] = {
        {"  clSkyBlue  ", 0xF0CAA6},
        {"$00404040", 0x404040},
        {"$ff", 0xFF},
        {"$FF000005", static_cast<TColor>(0xFF000005u)},
        {"$FFFFFFFF", -1},
        {"4210752", 0x404040},
        {"-16777201", static_cast<TColor>(0xFF00000Fu)},
        {"$123456789", kFallback},
        {"$", kFallback},
        {"$12G4", kFallback},
        {"$0x12", kFallback},
        {"0x404040", kFallback},
        {"clRedish", kFallback},
        {"4294967296", kFallback},
        {"", kFallback},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(StrToColorDef(row.text, kFallback), row.expected);
    }
}

TEST(ColorNamesTest, ColorToStringWritesEightHexDigitsWithoutIdentifier) {
    EXPECT_EQ(text(ColorToString(0x404040)), "$00404040");
    EXPECT_EQ(text(ColorToString(0xABCDEF)), "$00ABCDEF");
    EXPECT_EQ(text(ColorToString(static_cast<TColor>(0xFF000019u))), "$FF000019");
    EXPECT_EQ(text(ColorToString(-1)), "$FFFFFFFF");
}

TEST(ColorNamesTest, PlainColorsConvertByteOrder) {
    EXPECT_EQ(ColorToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorToQColor(0x332211), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(ColorFromQColor(QColor(0x11, 0x22, 0x33)), 0x332211);
    EXPECT_EQ(ColorFromQColor(QColor(0x11, 0x22, 0x33, 0x80)), 0x332211);
    EXPECT_EQ(ColorFromQColor(QColor(255, 255, 255)), 0xFFFFFF);
}

TEST(ColorNamesTest, NoColorIsAnInvalidQColor) {
    EXPECT_FALSE(ColorToQColor(clNone).isValid());
    EXPECT_FALSE(ColorToQColor(clDefault).isValid());
    EXPECT_EQ(ColorFromQColor(QColor()), clNone);
}

// Gives every role of every colour group its own colour, so that a system colour read
// from the wrong place shows; the application palette is restored afterwards.
class DistinctPalette {
public:
    DistinctPalette() {
        QPalette palette;
        for (int group = QPalette::Active; group <= QPalette::Inactive; ++group) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                palette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                                 QColor(10 * role, 80 * group, 7));
            }
        }
        QGuiApplication::setPalette(palette);
    }
    ~DistinctPalette() { QGuiApplication::setPalette(original_); }
    DistinctPalette(const DistinctPalette&) = delete;
    DistinctPalette& operator=(const DistinctPalette&) = delete;

    QColor color(QPalette::ColorGroup group, QPalette::ColorRole role) const {
        return QGuiApplication::palette().color(group, role);
    }

private:
    QPalette original_ = QGuiApplication::palette();
};

TEST(ColorNamesTest, SystemColorsComeFromTheApplicationPalette) {
    const DistinctPalette palette;
    struct Row {
        const char* name;
        QColor expected;
    };
    const Row rows[] = {
        {"clWindow", palette.color(QPalette::Active, QPalette::Base)},
        {"clWindowText", palette.color(QPalette::Active, QPalette::Text)},
        {"clBtnFace", palette.color(QPalette::Active, QPalette::Button)},
        {"clBtnText", palette.color(QPalette::Active, QPalette::ButtonText)},
        {"clBtnShadow", palette.color(QPalette::Active, QPalette::Dark)},
        {"clBtnHighlight", palette.color(QPalette::Active, QPalette::Light)},
        {"clHighlight", palette.color(QPalette::Active, QPalette::Highlight)},
        {"clHighlightText", palette.color(QPalette::Active, QPalette::HighlightedText)},
        {"clInactiveCaption", palette.color(QPalette::Inactive, QPalette::Highlight)},
        {"clGrayText", palette.color(QPalette::Disabled, QPalette::Text)},
        {"clInfoText", palette.color(QPalette::Active, QPalette::ToolTipText)},
        {"clInfoBk", palette.color(QPalette::Active, QPalette::ToolTipBase)},
        {"clHotLight", palette.color(QPalette::Active, QPalette::Link)},
        {"clMenuBar", palette.color(QPalette::Active, QPalette::Window)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ColorToQColor(StrToColorDef(row.name, clNone)), row.expected);
    }
    EXPECT_FALSE(ColorToQColor(static_cast<TColor>(0xFF000019u)).isValid());
    EXPECT_FALSE(ColorToQColor(static_cast<TColor>(0xFF000040u)).isValid());
}

}  // namespace
}  // namespace orvia
