/*
 * Reads and writes the data file: a 16-byte header naming the model, the band limits and the save
 * time, followed by the radio image. BuildDataFile and ParseDataFile work on bytes only.
 * WriteDataFile and LoadDataFile add the file checks, the lock and the messages, and ReadDataFile
 * joins LoadDataFile with PutDataFile. Parsing fills a value of its own, so a failed load leaves
 * the document as it was.
 */
#include "DataFile.h"

#include "lib/base/AtomicSave.h"
#include "lib/base/Clock.h"
#include "lib/file/DataFileLock.h"
#include "lib/functions/Settings.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/ImageMap.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

QString shownName(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

// Why a name that is there is no file to read or replace: a folder, or something that is
// not a regular file. Empty for a regular file or nothing at all.
TMessage notRegularFile(const QString &fileName, const TMessageKey &folder, const TMessageKey &other)
{
    const QFileInfo info(fileName);
    // A missing name raises no objection, so a new file can be saved, and a missing file fails
    // later when it is opened.
    if (!info.exists())
        return {};
    if (info.isDir())
        return TMessage(folder, {shownName(fileName)});
    if (!info.isFile())
        return TMessage(other, {shownName(fileName)});
    return {};
}

} // namespace

QString FileReasonText(const QString &reason)
{
    // Only the program's own reasons are translated, matched on their English text; any other
    // reason passes through unchanged.
    for (const TMessageKey *key : {&ReasonIsFolder, &ReasonNotRegular, &ReasonNamesTaken})
        if (reason == QLatin1String(key->english))
            return MessageText(*key);
    return reason;
}

TDataFileHeader ReadDataFileHeader(const QByteArray &bytes)
{
    TDataFileHeader h;
    if (bytes.size() < DataFileHeaderSize)
        return h;
    // Bytes outside printable ASCII show as '?', so a damaged code can still be shown.
    for (char c : bytes.mid(1, ModelCodeLength))
        h.ModelCode += (c >= 0x20 && c < 0x7F) ? QChar::fromLatin1(c) : QChar(u'?');
    h.ModelCode = h.ModelCode.trimmed();
    // For example, band bytes 0x40, 0x04, 0x70 give "400470".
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
    // Limits are rounded to whole numbers and written as three digits each. 400 and 470 give
    // "400470", and each pair is read as hex, which stores 0x40, 0x04, 0x70.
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
    // Size is checked first, so the header is only read from the bytes of a whole data file.
    if (bytes.size() != DataFileSize) {
        parsed.Failure = TParsedDataFile::Error::WrongSize;
        parsed.Size = int(bytes.size());
        return parsed;
    }
    const TDataFileHeader header = ReadDataFileHeader(bytes);
    parsed.Header = header;
    // The code is looked up in the model catalogue, and the header is kept so the message can name
    // the code.
    if (!myMacList->FindByCode(header.ModelCode)) {
        parsed.Failure = TParsedDataFile::Error::ModelWrong;
        return parsed;
    }
    // The header's band limits must be numbers; the limits used are those of the band
    // the image's own band byte names.
    for (int i = 0; i < 2; ++i) {
        // Each three-digit half must parse as a decimal number: "4A0" stops the read with BadBand
        // and reports "4A0".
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
    // The model is found before CheckBandCode runs, since that call is given it.
    parsed.Model = ModelInfoOfBandCode(parsed.Image[BandCodeAddress]);
    NormaliseSettings(parsed.Image);
    CheckBandCode(parsed.Image, parsed.Model);
    return parsed;
}

TStatus WriteDataFile(TRadioDocument &document, const QString &fileName)
{
    // The lock is taken before the file checks, so the checks and the save both happen while it is
    // held; a busy file returns the lock's error.
    const TDataFileLock lock(fileName);
    if (!lock.IsLocked())
        return lock.Error();
    if (const TMessage refused = notRegularFile(fileName, FileSaveFolder, FileSaveNotRegular);
        !refused.IsEmpty())
        return refused;
    QString error;
    if (!SaveFileAtomically(fileName, BuildDataFile(document.Image()), &error))
        return TMessage(FileCannotSave, {shownName(fileName), error});
    document.SetModified(false);
    return {};
}

TResult<TParsedDataFile> LoadDataFile(const QString &fileName)
{
    // Opening a FIFO would wait for a writer for ever: anything but a regular file is
    // refused before it is opened.
    if (const TMessage refused = notRegularFile(fileName, FileOpenFolder, FileOpenNotRegular);
        !refused.IsEmpty())
        return refused;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return TMessage(FileCannotOpen, {shownName(fileName), f.errorString()});
    // One byte more than a data file holds tells a longer file from a data file without
    // reading all of it; its size comes from the file system.
    const QByteArray bytes = f.read(DataFileSize + 1);
    if (f.error() != QFileDevice::NoError)
        return TMessage(FileCannotRead, {shownName(fileName), f.errorString()});
    TParsedDataFile parsed = ParseDataFile(bytes);
    switch (parsed.Failure) {
    case TParsedDataFile::Error::None:
        break;
    case TParsedDataFile::Error::WrongSize: {
        // For a 1000-byte file, 449 bytes are read and 1000 is reported. Taking the larger value
        // keeps the count above DataFileSize even when f.size() reports less.
        const qint64 size =
            bytes.size() > DataFileSize ? std::max(f.size(), qint64(bytes.size())) : qint64(bytes.size());
        return TMessage(FileNotDataFile,
                        {shownName(fileName), QString::number(size), QString::number(DataFileSize)});
    }
    case TParsedDataFile::Error::ModelWrong:
        return TMessage(FileModelWrong, {shownName(fileName), parsed.Header.ModelCode});
    case TParsedDataFile::Error::BadBand:
        return TMessage(FileBadBand, {shownName(fileName), parsed.BadDigits});
    }
    return parsed;
}

void PutDataFile(TRadioDocument &document, const TParsedDataFile &file)
{
    // The guard lives until the function returns, so the byte copy and the model change both fall
    // inside one replacement.
    const TImageReplacement whole(document);
    document.Bytes() = file.Image;
    document.SetModel(file.Model);
}

TStatus ReadDataFile(TRadioDocument &document, const QString &fileName)
{
    const TResult<TParsedDataFile> loaded = LoadDataFile(fileName);
    if (!loaded)
        return loaded.Error();
    PutDataFile(document, *loaded);
    return {};
}
