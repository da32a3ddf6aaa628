#pragma once
// Fields a seller can read at a glance: a colour field shows a swatch of its colour, a
// field holding a built-in picture (a data address) shows a thumbnail and a short name
// instead of a line of Base64, and a long address shows its start. A list of addresses,
// one a line, shows each built-in picture the same way. The text a field holds, and what
// the tools generate and save from it, never changes: the tidy form lies over it until
// the seller clicks, types or tabs into the field, and comes back when they leave it.
#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace velmora::ui {

// Idempotent; follows every later change of the field's text.
void makeReadable(QLineEdit* field);
void makeReadable(QPlainTextEdit* list);

// The short name a data address is shown with ("默认左箭头"), empty for other text.
QString builtInPictureName(const QString& text);

}  // namespace velmora::ui
