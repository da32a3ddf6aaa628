#pragma once
// Single-line fields a seller can read at a glance: a colour field shows a swatch of its
// colour, a field holding a built-in picture (a data address) shows a thumbnail and a
// short name instead of a line of Base64, and a long address shows its start. The text
// the field holds, and what the tools generate from it, never changes.
#include <QString>

class QLineEdit;

namespace velmora::ui {

// Idempotent; follows every later change of the field's text.
void makeReadable(QLineEdit* field);

// The short name a data address is shown with ("默认左箭头"), empty for other text.
QString builtInPictureName(const QString& text);

}  // namespace velmora::ui
