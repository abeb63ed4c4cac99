#pragma once
// The drop-down of the server's template bins whose templates may be revised (sorted by name; item data =
// bin id). A repeated fill adds only the bins that are new.

#include "server/services/ServerLogin.h"

#include <QComboBox>

class COrvaneBinCombo : public QComboBox {
public:
    explicit COrvaneBinCombo(bool revisableBinsOnly, QWidget* parent = nullptr)
        : QComboBox(parent), revisableBinsOnly_(revisableBinsOnly) {}

    // Adds the bins it does not hold yet (names compared without case), then selects the seventh entry when
    // there are more than six, else the first. Throws OrvaneWebServices::Exception.
    void Fill(const ServerLogin& login);
    int SelectedBinId() const { return currentIndex() < 0 ? -1 : currentData().toInt(); }
    bool RevisableBinsOnly() const { return revisableBinsOnly_; }

private:
    bool revisableBinsOnly_;
};
