/*
 * Compares a radio's read-back memory with the image meant for it over addresses 0 to
 * RadioExchangeSize - 1. The bytes every write rewrites are first copied from the file, so they
 * never count as differences. CheckRadio builds that merged image and one line per differing
 * address; VerifyRadio runs a read session before comparing.
 */
#include "RadioCompare.h"

#include "lib/link/LinkMessages.h"
#include "lib/link/ReadSession.h"
#include "lib/model/ImageMap.h"

namespace {

QString Hex(int value, int digits)
{
    // Zero-padded, upper-case hex: Hex(0x1f, 3) gives "01F".
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

bool RewrittenByWrite(int address)
{
    // The model/band range includes ModelBandEnd; the stamp range excludes StampAddress +
    // StampLength.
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

TMessage AddressSummary(qsizetype count)
{
    // count is the number of differing lines, so zero means the radio matches the file.
    if (count == 0)
        return TMessage(LinkText::RadioHolds);
    return TMessage(count == 1 ? LinkText::AddressDiffers : LinkText::AddressesDiffer,
                    {QString::number(count)});
}

TRadioCheck CheckRadio(const TImageBytes &expected, const TImageBytes &read)
{
    TRadioCheck check;
    check.Expected = expected;
    check.Radio = RadioBesideFile(expected, read);
    check.AddressLines = AddressDifferences(expected, check.Radio);
    return check;
}

TResult<TRadioCheck> VerifyRadio(TReadSession &session, const TImageBytes &expected,
                                 const std::function<bool()> &run)
{
    // The radio is read into an image of its own; its backup takes what lies past the
    // radio's memory from the image meant for it.
    session.SetBeyondRadio(expected);
    // A read that was stopped, or did not finish, without a failure from the session reports
    // NotReadBack.
    if (!run() || !session.ReadDone())
        return session.Failure().IsEmpty() ? TMessage(LinkText::NotReadBack) : session.Failure();
    return CheckRadio(expected, session.Image());
}
