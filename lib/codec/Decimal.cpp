/*
 * Reads typed text as a finite double in the C locale, rejecting group separators.
 */
#include "Decimal.h"

#include <QLocale>

#include <cmath>

std::optional<double> ParseDecimal(const QString &text)
{
    // Built on the first call, then shared by every later call.
    static const QLocale strict = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    bool ok = false;
    const double v = strict.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}
