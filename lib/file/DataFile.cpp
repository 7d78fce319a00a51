#include "DataFile.h"

#include "base/Clock.h"
#include "base/AtomicSave.h"
#include "file/DataFileLock.h"
#include "functions/Settings.h"
#include "lang/Language.h"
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

TParsedDataFile ParseDataFile(const QByteArray &bytes)
{
    TParsedDataFile parsed;
    if (bytes.size() != DataFileSize) {
        parsed.Failure = TParsedDataFile::Error::WrongSize;
        parsed.Size = int(bytes.size());
        return parsed;
    }
    const TDataFileHeader header = ReadDataFileHeader(bytes);
    parsed.Header = header;
    if (!myMacList->FindByCode(header.ModelCode)) {
        parsed.Failure = TParsedDataFile::Error::ModelWrong;
        return parsed;
    }
    // The header's band limits must be numbers; the limits used are those of the band
    // the image's own band byte names.
    for (int i = 0; i < 2; ++i) {
        const QString part = header.BandDigits.mid(3 * i, 3);
        bool ok = false;
        part.toInt(&ok);
        if (!ok) {
            parsed.Failure = TParsedDataFile::Error::BadBand;
            parsed.BadDigits = part;
            return parsed;
        }
    }
    std::copy(bytes.begin() + DataFileHeaderSize, bytes.begin() + DataFileSize, parsed.Image.begin());
    parsed.Model = ModelInfoOfBandCode(parsed.Image[BandCodeAddress]);
    NormaliseSettings(parsed.Image);
    CheckBandCode(parsed.Image, parsed.Model);
    return parsed;
}

bool WriteDataFile(TRadioDocument &document, const QString &fileName)
{
    const TDataFileLock lock(fileName);
    if (!lock.IsLocked())
        return false;
    QString error;
    if (!SaveFileAtomically(fileName, BuildDataFile(document.Image()), &error)) {
        ShowError(QStringLiteral("Cannot save \"%1\": %2").arg(shownName(fileName), error));
        return false;
    }
    document.SetModified(false);
    return true;
}

TLoadedDataFile LoadDataFile(const QString &fileName)
{
    TLoadedDataFile loaded;
    // Opening a FIFO would wait for a writer for ever: anything but a regular file is
    // refused before it is opened.
    QFile f(fileName);
    QString why = NotRegularFileReason(fileName);
    if (why.isEmpty() && !f.open(QIODevice::ReadOnly))
        why = f.errorString();
    if (!why.isEmpty()) {
        ShowError(QStringLiteral("Cannot open \"%1\": %2").arg(shownName(fileName), why));
        return loaded;
    }
    // One byte more than a data file holds tells a longer file from a data file without
    // reading all of it; its size comes from the file system.
    const QByteArray bytes = f.read(DataFileSize + 1);
    if (f.error() != QFileDevice::NoError) {
        ShowError(QStringLiteral("Cannot read \"%1\": %2").arg(shownName(fileName), f.errorString()));
        return loaded;
    }
    loaded.File = ParseDataFile(bytes);
    const TParsedDataFile &parsed = loaded.File;
    switch (parsed.Failure) {
    case TParsedDataFile::Error::None:
        loaded.Result = TReadResult::Ok;
        break;
    case TParsedDataFile::Error::WrongSize:
        ShowError(QStringLiteral("\"%1\" is not a data file: a data file holds %3 bytes, this one holds %2.")
                      .arg(shownName(fileName))
                      .arg(bytes.size() > DataFileSize ? std::max(f.size(), qint64(bytes.size()))
                                                       : qint64(bytes.size()))
                      .arg(DataFileSize));
        break;
    case TParsedDataFile::Error::ModelWrong:
        MsgBox(myLanguage->Confirmation, myLanguage->ModError, MsgInformation);
        loaded.Result = TReadResult::ModelWrong;
        break;
    case TParsedDataFile::Error::BadBand:
        ShowError(QStringLiteral("\"%1\" cannot be read: its header gives the band limit \"%2\", which is "
                                 "not a number.")
                      .arg(shownName(fileName), parsed.BadDigits));
        break;
    }
    return loaded;
}

void PutDataFile(TRadioDocument &document, const TParsedDataFile &file)
{
    const TImageReplacement whole(document);
    document.Bytes() = file.Image;
    document.SetModel(file.Model);
}

TReadResult ReadDataFile(TRadioDocument &document, const QString &fileName)
{
    const TLoadedDataFile loaded = LoadDataFile(fileName);
    if (loaded.Result == TReadResult::Ok)
        PutDataFile(document, loaded.File);
    return loaded.Result;
}
