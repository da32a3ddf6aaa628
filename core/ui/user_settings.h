#pragma once
// The user's own choices, kept in the user's settings folder (AppConfigLocation): small
// switches, and the values each generator's form held when it was last used. Every file
// is written whole through a temporary file; a damaged file reads as nothing.
#include <QJsonObject>
#include <QString>

namespace velmora::ui {

QString userSettingsFolder();

bool userFlag(const QString& key, bool fallback);
void setUserFlag(const QString& key, bool on);

// The remembered form of one tool (by its window title); empty when none or damaged.
QJsonObject rememberedForm(const QString& tool);
// Replaces it; an empty object removes it. False when it could not be written.
bool rememberForm(const QString& tool, const QJsonObject& form);

}  // namespace velmora::ui
