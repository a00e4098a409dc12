/*
 * Binds option controls to settings fields through a list of show and apply closure pairs, and
 * provides two buttons that pick a colour or a font through DialogService. Each typed bind
 * overload wraps a control and a field reference into two lambdas and stores them as a Row. show
 * runs every row's first lambda in binding order, and apply runs every second one. The lambdas
 * hold references, so both the control and the field must outlive the table.
 */
#include "saver/config/SettingBindings.h"

#include "platform/DialogService.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QFont>
#include <QPixmap>
#include <QSpinBox>

namespace orvia {

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent) {
    setIconSize(QSize(32, 14));
    // Paints an initial swatch, so the button has an icon before any binding sets its colour.
    setColor(0);
    connect(this, &QPushButton::clicked, this, &ColorButton::choose);
}

void ColorButton::setColor(TColor color) {
    color_ = color;
    // The swatch is a pixmap of the button's icon size, 32 by 14, filled with the colour.
    QPixmap swatch(iconSize());
    swatch.fill(ColorToQColor(color));
    setIcon(QIcon(swatch));
}

void ColorButton::choose() {
    // When the dialog returns no colour, the colour stays as it is and no signal is emitted.
    if (const std::optional<QColor> chosen = DialogService::current().chooseColor(this, ColorToQColor(color_))) {
        setColor(ColorFromQColor(*chosen));
        emit colorChanged(color_);
    }
}

FontButton::FontButton(QWidget* parent) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, &FontButton::choose);
}

void FontButton::setFontName(const QString& name) {
    fontName_ = name;
    setText(name);
}

void FontButton::choose() {
    if (const std::optional<QFont> chosen = DialogService::current().chooseFont(this, QFont(fontName_))) {
        // Only the family is kept; any size or style chosen in the dialog is dropped.
        setFontName(chosen->family());
    }
}

void SettingBindings::bind(QAbstractButton& box, bool& field) {
    bind([&box, &field] { box.setChecked(field); }, [&box, &field] { field = box.isChecked(); });
}

void SettingBindings::bind(QAbstractSlider& slider, int& field) {
    bind([&slider, &field] { slider.setValue(field); }, [&slider, &field] { field = slider.value(); });
}

void SettingBindings::bind(QSpinBox& spin, int& field) {
    bind([&spin, &field] { spin.setValue(field); }, [&spin, &field] { field = spin.value(); });
}

void SettingBindings::bind(QComboBox& combo, int& field, int fallback) {
    bind(
        [&combo, &field, fallback] {
            const int index = combo.findData(field);
            // Example: with items carrying 0, 1 and 2, a stored 7 selects the item of fallback. If
            // fallback is missing too, findData gives -1 and no item is selected.
            combo.setCurrentIndex(index >= 0 ? index : combo.findData(fallback));
        },
        [&combo, &field] { field = combo.currentData().toInt(); });
}

void SettingBindings::bind(ColorButton& button, TColor& field) {
    bind([&button, &field] { button.setColor(field); }, [&button, &field] { field = button.color(); });
}

void SettingBindings::bind(FontButton& button, QString& field) {
    bind([&button, &field] { button.setFontName(field); }, [&button, &field] { field = button.fontName(); });
}

void SettingBindings::bind(std::function<void()> show, std::function<void()> apply) {
    rows_.push_back(Row{std::move(show), std::move(apply)});
}

void SettingBindings::show() const {
    for (const Row& row : rows_) {
        row.show();
    }
}

void SettingBindings::apply() const {
    for (const Row& row : rows_) {
        row.apply();
    }
}

}  // namespace orvia
