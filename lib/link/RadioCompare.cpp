#include "RadioCompare.h"

#include "model/ImageMap.h"

namespace {

QString Hex(int value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

bool RewrittenByWrite(int address)
{
    return (address >= ModelBandAddress && address <= ModelBandEnd) ||
           (address >= StampAddress && address < StampAddress + StampLength);
}

TImageBytes RadioBesideFile(const TImageBytes &file, const TImageBytes &radio)
{
    TImageBytes out = file;
    for (int a = 0; a < RadioExchangeSize; ++a)
        if (!RewrittenByWrite(a))
            out[size_t(a)] = radio[size_t(a)];
    return out;
}

QStringList AddressDifferences(const TImageBytes &file, const TImageBytes &radioBesideFile)
{
    QStringList lines;
    for (int a = 0; a < RadioExchangeSize; ++a)
        if (radioBesideFile[size_t(a)] != file[size_t(a)])
            lines.append(QStringLiteral("0x%1: file %2, radio %3")
                             .arg(Hex(a, 3), Hex(file[size_t(a)], 2), Hex(radioBesideFile[size_t(a)], 2)));
    return lines;
}

QString AddressSummary(qsizetype count)
{
    return count == 0
               ? QString::fromLatin1(RadioHoldsFileText)
               : (count == 1 ? QStringLiteral("%1 address differs.") : QStringLiteral("%1 addresses differ."))
                     .arg(count);
}
