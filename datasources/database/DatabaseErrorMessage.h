#pragma once
// Shows why a database step failed in the database's own words (never a password), with the error icon.
// An empty reason shows nothing, as when the database library reports no error.

#include <QString>

void ShowDatabaseError(const QString& reason);
