#pragma once
// The drop-down of the server's services (sorted by name; item data = service id), shared by the download,
// revise and upload dialogs.

#include "server/services/ServerLogin.h"

#include <QComboBox>

class COrvaneServiceCombo : public QComboBox {
public:
    explicit COrvaneServiceCombo(QWidget* parent = nullptr) : QComboBox(parent) {}

    // Replaces the entries by the server's services and selects the first. Throws
    // OrvaneWebServices::Exception, leaving the combo as it was.
    void Fill(const ServerLogin& login);
    // Selects the (last) entry with this id; nothing changes when none has it.
    void SelectServiceId(int serviceId);
    // The selected entry's id, -1 without a selection.
    int SelectedServiceId() const;

    // Adds an entry at its place in the case-insensitive order of the names.
    static void AddSorted(QComboBox& combo, const QString& name, int id);
};
