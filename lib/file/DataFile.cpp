#include "DataFile.h"

#include "app/All.h"
#include "file/AtomicSave.h"
#include "file/DataFileLock.h"
#include "functions/Settings.h"
#include "lang/Language.h"
#include "model/DocumentState.h"
#include "model/ImageEdit.h"
#include "model/ImageMap.h"
#include "model/MacType.h"
#include "model/RadioImage.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

QString shownName(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

} // namespace

TDataFileHeader ReadDataFileHeader(const QByteArray &bytes)
{
    TDataFileHeader h;
    if (bytes.size() < DataFileHeaderSize)
        return h;
    for (char c : bytes.mid(1, ModelCodeLength))
        h.ModelCode += (c >= 0x20 && c < 0x7F) ? QChar::fromLatin1(c) : QChar(u'?');
    h.ModelCode = h.ModelCode.trimmed();
    h.BandDigits = QString::fromLatin1(bytes.mid(5, 3).toHex().toUpper());
    h.Saved = DecodeStamp(reinterpret_cast<const uint8_t *>(bytes.constData()) + 8, false);
    return h;
}

QByteArray BuildDataFile(const TImageBytes &image)
{
    QByteArray out(DataFileHeaderSize, char(0xFF));
    const TModelBand named = ModelOfBandCode(image[BandCodeAddress]);
    const TBandLimits band = ParseBandLimits(named.Band);
    const QByteArray code = named.Model->Code.toLatin1().leftJustified(ModelCodeLength, ' ', true);
    out[0] = 'P';
    for (int i = 0; i < ModelCodeLength; ++i)
        out[1 + i] = code[i];
    const auto three = [](double v) { return QStringLiteral("%1").arg(qRound(v), 3, 10, QLatin1Char('0')); };
    const QString digits = (three(band.min) + three(band.max)).right(6);
    for (int i = 0; i < 3; ++i)
        out[5 + i] = char(digits.mid(2 * i, 2).toInt(nullptr, 16));
    // The save time is the write stamp's form without the seconds.
    const TStampBytes saved = EncodeStamp(CurrentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    std::copy(saved.begin(), saved.end() - 1, out.begin() + 8);
    out.append(reinterpret_cast<const char *>(image.data()), RadioImageSize);
    return out;
}

bool WriteDataFile(const QString &fileName)
{
    const TDataFileLock lock(fileName);
    if (!lock.IsLocked())
        return false;
    QString error;
    if (!SaveFileAtomically(fileName, BuildDataFile(myAll->RadioImage), &error)) {
        ShowError(QStringLiteral("Cannot save \"%1\": %2").arg(shownName(fileName), error));
        return false;
    }
    SetModified(false);
    return true;
}

TReadResult ReadDataFile(const QString &fileName)
{
    // Opening a FIFO would wait for a writer for ever: anything but a regular file is
    // refused before it is opened.
    QFile f(fileName);
    QString why = NotRegularFileReason(fileName);
    if (why.isEmpty() && !f.open(QIODevice::ReadOnly))
        why = f.errorString();
    if (!why.isEmpty()) {
        ShowError(QStringLiteral("Cannot open \"%1\": %2").arg(shownName(fileName), why));
        return TReadResult::Failed;
    }
    // One byte more than a data file holds tells a longer file from a data file without
    // reading all of it; its size comes from the file system.
    const QByteArray bytes = f.read(DataFileSize + 1);
    if (f.error() != QFileDevice::NoError) {
        ShowError(QStringLiteral("Cannot read \"%1\": %2").arg(shownName(fileName), f.errorString()));
        return TReadResult::Failed;
    }
    if (bytes.size() != DataFileSize) {
        const qint64 size =
            bytes.size() > DataFileSize ? std::max(f.size(), qint64(bytes.size())) : bytes.size();
        ShowError(QStringLiteral("\"%1\" is not a data file: a data file holds %3 bytes, this one holds %2.")
                      .arg(shownName(fileName))
                      .arg(size)
                      .arg(DataFileSize));
        return TReadResult::Failed;
    }

    const TDataFileHeader header = ReadDataFileHeader(bytes);
    if (!myMacList->FindByCode(header.ModelCode)) {
        MsgBox(myLanguage->Confirmation, myLanguage->ModError, MsgInformation);
        return TReadResult::ModelWrong;
    }

    const QString &digits = header.BandDigits;
    double limits[2] = {};
    for (int i = 0; i < 2; ++i) {
        const QString part = digits.mid(3 * i, 3);
        bool ok = false;
        limits[i] = part.toInt(&ok);
        if (!ok) {
            ShowError(
                QStringLiteral("\"%1\" cannot be read: its header gives the band limit \"%2\", which is "
                               "not a number.")
                    .arg(shownName(fileName), part));
            return TReadResult::Failed;
        }
    }
    myAll->BandMinFreq = limits[0];
    myAll->BandMaxFreq = limits[1];

    const TImageReplacement whole;
    std::copy(bytes.begin() + DataFileHeaderSize, bytes.begin() + DataFileSize, myAll->RadioImage.begin());
    ApplyModelBand(myAll->RadioImage[BandCodeAddress], true);
    NormaliseSettings();
    CheckBandCode();
    return TReadResult::Ok;
}
