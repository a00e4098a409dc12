#pragma once

#include "common/ColorNames.h"

#include <QPushButton>
#include <QString>
#include <functional>
#include <vector>

class QAbstractButton;
class QAbstractSlider;
class QComboBox;
class QSpinBox;

namespace orvia {

// A button showing a colour; a click asks for another one.
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);

    TColor color() const { return color_; }
    void setColor(TColor color);

signals:
    void colorChanged(TColor color);

private:
    void choose();

    TColor color_ = 0;
};

// A button naming a font family; a click asks for another one.
class FontButton : public QPushButton {
    Q_OBJECT
public:
    explicit FontButton(QWidget* parent = nullptr);

    const QString& fontName() const { return fontName_; }
    void setFontName(const QString& name);

private:
    void choose();

    QString fontName_;
};

// The table binding the option controls of the configuration window to the fields of
// the settings record: `show` fills every control from its field, `apply` copies every
// control back. The fields must outlive the table.
class SettingBindings {
public:
    void bind(QAbstractButton& box, bool& field);
    void bind(QAbstractSlider& slider, int& field);
    void bind(QSpinBox& spin, int& field);
    // The combo box's items carry their setting value as item data; a stored value
    // no item carries shows the item of `fallback`.
    void bind(QComboBox& combo, int& field, int fallback);
    void bind(ColorButton& button, TColor& field);
    void bind(FontButton& button, QString& field);
    // A row whose conversion is the caller's own.
    void bind(std::function<void()> show, std::function<void()> apply);

    void show() const;
    void apply() const;

private:
    struct Row {
        std::function<void()> show;
        std::function<void()> apply;
    };
    std::vector<Row> rows_;
};

}  // namespace orvia
