#pragma once
// The server's change-tracking settings for templates: how change-order numbers are made (the tracking
// configuration), the prefix and suffix around a number, and whether a change order needs a description.

#include <QString>

// The configuration under which the server numbers change orders itself.
inline constexpr char16_t kUseInternalChangeTrackingNumber[] = u"UseInternalChangeTrackingNumber";

class TChangeTrackingSettings {
public:
    // Empty settings, description not required.
    TChangeTrackingSettings() = default;
    // Reads the settings from the server with the active label's login (the preferences' one when the label has
    // no connection). Throws OrvaneWebServices::Exception.
    static TChangeTrackingSettings Load();

    // Names compared without case; any other name is ignored, a later value of a name replaces an earlier one.
    void SetValue(const QString& name, const QString& value);

    const QString& GetTrackingConfiguration() const { return trackingConfiguration_; }
    const QString& GetChangeOrderPrefix() const { return changeOrderPrefix_; }
    const QString& GetChangeOrderSuffix() const { return changeOrderSuffix_; }
    bool IsChangeOrderDescriptionRequired() const { return changeOrderDescriptionRequired_; }
    bool UsesInternalNumbers() const { return trackingConfiguration_ == QStringView(kUseInternalChangeTrackingNumber); }
    // number becomes prefix + number + suffix.
    void DecorateChangeOrderNumber(QString& number) const;

private:
    QString trackingConfiguration_;
    QString changeOrderPrefix_;
    QString changeOrderSuffix_;
    bool changeOrderDescriptionRequired_ = false;
};
