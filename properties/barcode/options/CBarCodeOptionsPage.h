#pragma once
// The base of the symbology options pages (the last page of a bar-code sheet whose bar codes share one
// symbology). A page lists its options in its constructor, each with its controls and the engine member it
// edits; the base builds the controls, merges every loaded object into the fields (a field on which the
// objects disagree holds its marker), exchanges them and writes back every field that is not mixed, in the
// order the options were listed. Pages add their enabling rules and the rules that tie options together.

#include "properties/CPropInterface.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class CBarCode;
class QGridLayout;

class CBarCodeOptionsPage : public CPropInterface {
    Q_OBJECT
public:
    ~CBarCodeOptionsPage() override;

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;

    // The field of the option whose first control is id: an int (-1 for mixed; a radio group's button index,
    // a check box's state, a combo's value), a float (the float marker for mixed) or a text (the marker).
    int IntField(int id) const;
    float FloatField(int id) const;
    QString TextField(int id) const;
    bool IsSeveral() const { return severalObjects_; }

    // One option of the page: its controls, its field and the engine member behind it.
    struct Option;

    // Engine accessors: read the option from a bar code, write it into one.
    using GetInt = std::function<int(const CBarCode&)>;
    using SetInt = std::function<void(CBarCode&, int)>;
    using GetFloat = std::function<float(const CBarCode&)>;
    using SetFloat = std::function<void(CBarCode&, float)>;
    using GetText = std::function<QString(const CBarCode&)>;
    using SetText = std::function<void(CBarCode&, const QString&)>;

protected:
    CBarCodeOptionsPage(unsigned templateId, unsigned titleId);

    struct ComboItem {
        unsigned textId; // 0: the literal
        const char16_t* literal;
        int value;
    };
    friend struct Option;

    // A radio group: ids and texts in order, the field the index of the checked button (-1 none).
    void AddRadioGroup(std::initializer_list<std::pair<int, const char*>> buttons, GetInt get, SetInt set);
    void AddCheck(int id, const char* text, GetInt get, SetInt set);
    // A drop list of a one-byte (or, with wide, a 16-bit start/stop character) option.
    void AddCombo(int id, const char* label, std::initializer_list<ComboItem> items, bool sorted, GetInt get,
                  SetInt set, bool wide = false);
    // A one-character edit of a character option (an emptied edit changes nothing).
    void AddCharEdit(int id, const char* label, GetInt get, SetInt set);
    void AddIntEdit(int id, const char* label, const char* unit, int maxChars, int minValue, int maxValue, GetInt get,
                    SetInt set);
    void AddFloatEdit(int id, const char* label, const char* unit, int maxChars, float minValue, float maxValue,
                      GetFloat get, SetFloat set);
    void AddRatio(int id, GetFloat get, SetFloat set);
    // A text edit (maxChars 0: no limit).
    void AddTextEdit(int id, const char* label, int maxChars, GetText get, SetText set);
    // The right-angle rotation of the two-dimensional codes: None, 90, 180 or 270 degrees. An angle the list
    // cannot show selects nothing and is kept unless the user picks one.
    void AddRotation(int id);

    // Called after the first exchange and after a click on any of ids: the page's enabling rules.
    virtual void UpdateEnabling() {}
    void OnClickUpdates(std::initializer_list<int> ids);
    // Writes one option of the page into an object (skipped while it is mixed).
    void ApplyOption(int id, CBarCode& code) const;
    // The option is left out of the base's apply: the page writes it itself.
    void SetAppliedByPage(int id);
    // The option's field becomes its mixed marker (nothing shown, nothing written).
    void SetMixed(int id);
    // The page's own controls below the options (a label, a button).
    virtual void CreateExtraControls(QGridLayout&) {}

    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    Option* Find(int id) const;
    static void ExchangeRotation(fw::DataExchange& dx, int id, float& angle);
    Option& Add(std::unique_ptr<Option> option);

    std::vector<std::unique_ptr<Option>> options_;
    bool severalObjects_ = false;
};
