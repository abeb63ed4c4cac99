#pragma once
// Builds a connection string from key/value parts, bracing the values that need it so that OrvaneDatabase
// reads them back exactly (a ';', a brace or blanks at either end).

#include <QString>

#include <utility>
#include <vector>

QString JoinConnectionParts(const std::vector<std::pair<QString, QString>>& parts);
