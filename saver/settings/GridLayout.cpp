#include "saver/settings/GridLayout.h"

#include "saver/settings/SettingsEncoding.h"

#include <utility>
#include <vector>

namespace orvia {

namespace {

constexpr RegistryRoot kRoot = RegistryRoot::CurrentUser;

class GridKeyReader {
public:
    GridKeyReader(const RegistryStore& store, const QString& key) : store_(store), key_(key) {}

    void read(const QString& name, bool& value) const { value = ParseBooleanSetting(text(name)).value_or(value); }
    void read(const QString& name, int& value) const { value = ParseIntegerSetting(text(name)).value_or(value); }

private:
    QString text(const QString& name) const {
        const auto stored = store_.readValue(kRoot, key_, name);
        return stored ? stored->text : QString();
    }

    const RegistryStore& store_;
    const QString& key_;
};

std::vector<std::pair<QString, QString>> layoutTexts(const GridLayout& layout) {
    std::vector<std::pair<QString, QString>> texts{
        {QStringLiteral("ShowGroupPanel"), BooleanSettingText(layout.showGroupPanel)},
        {QStringLiteral("FlatStyle"), BooleanSettingText(layout.flatStyle)},
        {QStringLiteral("AutoWidth"), BooleanSettingText(layout.autoWidth)},
        {QStringLiteral("AutoPreview"), BooleanSettingText(layout.autoPreview)},
    };
    for (const GridColumnLayout& column : layout.columns) {
        texts.emplace_back(column.name + QStringLiteral("_Visible"), BooleanSettingText(column.visible));
        texts.emplace_back(column.name + QStringLiteral("_Index"), QString::number(column.index));
        texts.emplace_back(column.name + QStringLiteral("_GroupIndex"), QString::number(column.groupIndex));
        texts.emplace_back(column.name + QStringLiteral("_Width"), QString::number(column.width));
        texts.emplace_back(column.name + QStringLiteral("_Sorted"), QString::number(column.sorted));
    }
    return texts;
}

}  // namespace

void ReadGridLayout(const RegistryStore& store, const QString& key, GridLayout& layout) {
    const GridKeyReader reader(store, key);
    reader.read(QStringLiteral("FlatStyle"), layout.flatStyle);
    reader.read(QStringLiteral("AutoWidth"), layout.autoWidth);
    for (GridColumnLayout& column : layout.columns) {
        reader.read(column.name + QStringLiteral("_Visible"), column.visible);
        reader.read(column.name + QStringLiteral("_Index"), column.index);
        reader.read(column.name + QStringLiteral("_GroupIndex"), column.groupIndex);
        reader.read(column.name + QStringLiteral("_Width"), column.width);
        reader.read(column.name + QStringLiteral("_Sorted"), column.sorted);
    }
}

bool WriteGridLayout(RegistryStore& store, const QString& key, const GridLayout& layout) {
    RegistryStore::Batch batch(store);
    if (!store.createKey(kRoot, key)) {
        return false;
    }
    for (const auto& [name, text] : layoutTexts(layout)) {
        if (!store.writeString(kRoot, key, name, text)) {
            return false;
        }
    }
    return batch.commit();
}

}  // namespace orvia
