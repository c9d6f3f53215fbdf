#pragma once
// The per-user settings store: application "Quivaro", section "ATA1", text
// values. A failed read gives the default; a failed write is skipped.
// Tests move the store with XDG_CONFIG_HOME.
#include <QString>

QString GetSetting(const QString& sChiave, const QString& sPredefinito = QString());
void SaveSetting(const QString& sChiave, const QString& sValore);
