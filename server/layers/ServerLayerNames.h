#pragma once
// The destination layer names that the label service offers (its destination language groups), for the
// Layers dialog's Get Destination Layers button.

#include <QString>
#include <QStringList>

// Replaces names by the server's layer names in document order. Throws OrvaneWebServices::Exception: the
// server's code, or -1 when the call fails or its text cannot be read (names may then hold some names).
// baseAddress empty: ServerBaseAddress(); servicesNamespace empty: the ServicesNamespace setting.
void FetchDestinationLayers(QStringList& names, const QString& baseAddress = {}, const QString& servicesNamespace = {});

// The "name" of every Layer element, at any depth, in document order. False when the text (behind an XML
// declaration of its own) is not a well-formed document or a Layer has no name; the names read until then stay.
bool ParseLayerNames(const QString& xml, QStringList& names);
