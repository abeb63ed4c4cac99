#pragma once
// The spell checker's saved options: the component's six switches, its dictionaries and lexicons, the
// words the user chose to ignore, and its text option. Stored in the options file through the archive
// (schema 102; files of schemas 100 and 101 lack the later parts and still load).

#include "framework/core/archive.h"
#include "framework/core/object.h"

#include <QStringList>

#include <array>

class SpellComponent;

class TPolarSpellCheckerOptions : public fw::Object {
    FW_DECLARE_SERIAL(TPolarSpellCheckerOptions)
public:
    static constexpr uint16_t kSchema = 102;
    static constexpr uint16_t kFirstSchemaWithIgnoredWords = 101;
    static constexpr uint16_t kFirstSchemaWithTextOption = 102;
    static constexpr int kFlagCount = 6;

    TPolarSpellCheckerOptions() = default;
    TPolarSpellCheckerOptions(SpellComponent& component, const QStringList& ignoredWords);

    void ReadFromComponent(SpellComponent& component, const QStringList& ignoredWords);
    static void ApplyToComponent(SpellComponent& component, const TPolarSpellCheckerOptions& options);
    void Serialize(fw::Archive& ar) override;

    // The component's switches 49, 36, 75, 37, 38 and 76, in the file's order.
    std::array<bool, kFlagCount> flags{};
    QStringList dictionaries;
    QStringList lexicons;
    QStringList ignoredWords;
    QString textOption;
};
