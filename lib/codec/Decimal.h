#pragma once

#include <QString>

#include <optional>

// Reads a number that a user or a script typed: the point is the only separator, in
// every language. A comma or another group separator makes the text no number, so
// "446,500" is refused instead of being read as 446500. Blanks around the number are
// ignored. Nothing for text that is not a finite number.
std::optional<double> ParseDecimal(const QString &text);
