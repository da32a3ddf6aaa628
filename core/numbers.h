#pragma once
// Numbers typed into fields: read leniently, written shortest.
#include <string>
#include <string_view>

#include "core/outcome.h"

namespace velmora {

// Full-width ASCII forms, the ideographic space and "～" folded to their half-width forms.
std::string foldFullWidth(std::string_view utf8);
// The leading decimal number of a field (after folding), in the C locale; 0 when none.
double parseNumber(std::string_view utf8);
// Whether the whole field (after folding, blanks around it ignored) is one decimal number:
// an optional sign, digits with an optional fraction, or a fraction alone. "12px", "abc"
// and "1,5" are not; an empty field is not either.
bool readsAsNumber(std::string_view utf8);
// At most 13 significant digits, shortest form, no decimal point for whole values.
std::string formatNumber(double value);
// The number a field holds, written as formatNumber writes it ("０５" -> "5", " -1.50 " ->
// "-1.5"); empty when the field does not read as a finite number.
std::string numberForCode(std::string_view utf8);
long long truncateToInt(double value);
long long roundHalfAway(double value);
std::string formatInt(long long value);

// The field check for a value written into code as a number or a CSS length: a filled
// field that does not read as a number stops the tool before anything is copied, with
// one wording that names the field ("请输入有效的数字：宽度"). Empty passes (`required`
// covers that). `label` names the field; empty: taken from the control name.
FieldCheck number(std::string control, std::string text, std::string label = {});
std::string notANumberMessage(const std::string& label);
// The name a message gives a field, from its control name: "第一屏宽度编辑框1" -> "第一屏宽度".
std::string fieldLabel(std::string control);

}  // namespace velmora
