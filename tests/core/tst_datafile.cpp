// Data files: the 448-byte format, round trips, every file that is refused, saves
// that fail or meet another editor, and backups saved at the same moment.

#include "TestSupport.h"
#include "lib/base/AtomicSave.h"
#include "lib/file/DataFile.h"
#include "lib/file/DataFileLock.h"
#include "lib/file/Document.h"
#include "lib/functions/Settings.h"
#include "lib/link/Backups.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioDocument.h"
#include "lib/model/RadioImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTest>

#include <cerrno>
#include <thread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

static QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

static void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class TestDataFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        session = std::make_unique<ScratchSession>();
        doc = std::make_unique<TRadioDocument>();
        doc->SetModel(ModelInfoOfBandCode(244));
        NewDocument(*doc);
    }
    void cleanup()
    {
        doc.reset();
        session.reset();
    }

    void headerAfterStartUp()
    {
        const QString path = session->path("a.dat");
        doc->SetModified(true);
        QVERIFY(WriteDataFile(*doc, path));
        QVERIFY(!doc->Modified());
        const QByteArray bytes = readAll(path);
        QCOMPARE(bytes.size(), 448);
        QCOMPARE(bytes.left(16).toHex(' ').toUpper(),
                 QByteArray("50 36 31 30 35 45 04 70 E8 07 05 11 0D 2D FF FF"));
        QCOMPARE(bytes.mid(16), QByteArray(reinterpret_cast<const char *>(doc->Image().data()), 432));
    }

    void vhfBandDigits()
    {
        doc->SetModel(ModelInfoOfBandCode(myFrqList->CodeOf(QStringLiteral("136 - 174MHz"))));
        NewDocument(*doc);
        const QString path = session->path("v.dat");
        QVERIFY(WriteDataFile(*doc, path));
        QCOMPARE(readAll(path).mid(1, 7).toHex(' ').toUpper(), QByteArray("35 31 30 35 13 61 74"));
    }

    void roundTripKeepsEveryByte()
    {
        {
            const TImageReplacement fixture(*doc); // bytes put in place as a radio would
            for (int a = 0x1A0; a < 0x1B0; ++a)
                doc->Bytes()[size_t(a)] = uint8_t(a);
            doc->Bytes()[0x000] = 0x42;
            doc->Bytes()[0x12c] = 0x21; // a value the settings rules keep
        }
        const auto saved = doc->Image();
        const QString path = session->path("r.dat");
        QVERIFY(WriteDataFile(*doc, path));
        // The bytes of the file read back into an image of their own...
        const TParsedDataFile parsed = ParseDataFile(readAll(path));
        QVERIFY(parsed.Ok());
        QVERIFY(parsed.Image == saved);
        QVERIFY(parsed.Model == doc->Model());
        // ...and into a document.
        {
            const TImageReplacement fixture(*doc);
            std::fill(doc->Bytes().begin(), doc->Bytes().end(), 0);
        }
        MsgRecorder rec;
        QVERIFY(ReadDataFile(*doc, path));
        QVERIFY(rec.messages.isEmpty());
        QVERIFY(doc->Image() == saved);
    }

    void headerNamesTheImagesOwnBand()
    {
        // An image that is not the document's (the simulator's memory) gets the header of
        // its own band byte, whatever the document holds.
        TImageBytes other = doc->Image();
        other[0x145] = 240; // 150 - 174 MHz
        const TDataFileHeader h = ReadDataFileHeader(BuildDataFile(other));
        QCOMPARE(h.ModelCode, QStringLiteral("5105"));
        QCOMPARE(h.BandDigits, QStringLiteral("150174"));
        QCOMPARE(doc->Model().ModelCode, QStringLiteral("6105"));
        QCOMPARE(ReadDataFileHeader(BuildDataFile(doc->Image())).BandDigits, QStringLiteral("450470"));
    }

    void bandByteDecidesModel()
    {
        // Header names the VHF model, band byte holds a UHF band.
        QByteArray bytes = BuildDataFile(doc->Image());
        bytes.replace(1, 4, "5105");
        bytes[16 + 0x145] = char(244);
        const QString path = session->path("mixed.dat");
        writeAll(path, bytes);
        doc->SetModel(ModelInfoOfBandCode(0xF0));
        QVERIFY(ReadDataFile(*doc, path));
        QCOMPARE(doc->Model().ModelCode, QStringLiteral("6105"));
        QCOMPARE(doc->Model().BandText, QStringLiteral("450 - 470MHz"));
        QCOMPARE(doc->Model().BandMinFreq, 450.0);
    }

    void openNormalises()
    {
        QByteArray bytes = BuildDataFile(doc->Image());
        bytes[16 + 0x133] = char(0x40);
        bytes[16 + 0x145] = char(253); // the 27 - 72 MHz row, which no model has
        const QString path = session->path("n.dat");
        writeAll(path, bytes);
        QVERIFY(ReadDataFile(*doc, path));
        QCOMPARE(int(doc->Image()[0x133]), 6);
        QCOMPARE(int(doc->Image()[0x145]), 249);
        QCOMPARE(doc->Model().BandText, QStringLiteral("440 - 480MHz"));
        QCOMPARE(doc->Model().ModelCode, QStringLiteral("6105"));
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("arg");
        // The header names the image's own band.
        QByteArray good = BuildDataFile(FreshImage(ModelInfoOfBandCode(244)));
        QByteArray foreign = good;
        foreign.replace(1, 4, "9999");
        QByteArray badDigits = good;
        badDigits[6] = char(0x4A);
        // The message's key, and the argument after the file name: the model code, the
        // digits that are no number, the size the file has.
        QTest::newRow("foreign model") << foreign << "ModError"
                                       << "9999";
        QTest::newRow("band digits") << badDigits << "BadBand"
                                     << "A70";
        QTest::newRow("short") << good.left(447) << "NotDataFile"
                               << "447";
        // A data file with anything after it is no data file either: nothing says which
        // 448 bytes were meant.
        QTest::newRow("one byte long") << good + QByteArray(1, '\0') << "NotDataFile"
                                       << "449";
        QTest::newRow("noise after it") << good + QByteArray(100 * 1024, char(0xA5)) << "NotDataFile"
                                        << "102848";
        QTest::newRow("empty") << QByteArray() << "NotDataFile"
                               << "0";
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, key);
        QFETCH(QString, arg);
        const QString path = session->path("bad.dat");
        writeAll(path, bytes);
        poke(0x050, 0x5A);
        const TImageBytes beforeImage = doc->Image();
        const TModelInfo beforeModel = doc->Model();
        MsgRecorder rec;
        const TStatus read = ReadDataFile(*doc, path);
        QVERIFY(!read);
        QCOMPARE(QString::fromLatin1(read.Error().Key()->key), key);
        QCOMPARE(read.Error().Args().value(0), path);
        QCOMPARE(read.Error().Args().value(1), arg);
        // The reader says nothing itself: the window or the tool shows the message.
        QVERIFY(rec.messages.isEmpty());
        QVERIFY(doc->Image() == beforeImage);
        QCOMPARE(doc->Model().BandText, beforeModel.BandText);
        QCOMPARE(doc->Model().BandMinFreq, beforeModel.BandMinFreq);
        QCOMPARE(doc->Model().BandMaxFreq, beforeModel.BandMaxFreq);
        QVERIFY(doc->Model() == beforeModel);
        // The same bytes are no image as a value either.
        QVERIFY(!ParseDataFile(bytes).Ok());
    }

    void missingFileIsRefused()
    {
        MsgRecorder rec;
        const TStatus read = ReadDataFile(*doc, session->path("nothing-here.dat"));
        QVERIFY(read.Error().Is(FileCannotOpen));
        QCOMPARE(read.Error().Args().value(0), session->path("nothing-here.dat"));
        QVERIFY(!read.Error().Args().value(1).isEmpty()); // the system's reason
        QVERIFY(rec.messages.isEmpty());
    }

    void failedSaveKeepsOldFile()
    {
#ifdef Q_OS_UNIX
        if (geteuid() == 0)
            QSKIP("root can write into a read-only folder");
#else
        QSKIP("a folder's read-only flag does not stop files being written in it on this system");
#endif
        const QString folder = session->path("locked");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/keep.dat");
        QVERIFY(WriteDataFile(*doc, path));
        const QByteArray old = readAll(path);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        poke(0x010, 0x12);
        doc->SetModified(true);
        const TStatus saved = WriteDataFile(*doc, path);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(doc->Modified());
        QCOMPARE(readAll(path), old);
        QVERIFY(saved.Error().Is(FileCannotSave));
        QCOMPARE(saved.Error().Args().value(0), path);
    }

    void failedSaveKeepsOldFileEvenForRoot()
    {
        // The temporary file beside a 250-character name cannot be created (names are
        // limited to 255 bytes), so the save fails after the old file was already there.
        const QString path = session->path(QString(246, u'k') + QStringLiteral(".dat"));
        const QByteArray old("an older data file");
        writeAll(path, old);
        doc->SetModified(true);
        const TStatus saved = WriteDataFile(*doc, path);
        QVERIFY(doc->Modified());
        QCOMPARE(readAll(path), old);
        QVERIFY(saved.Error().Is(FileCannotSave));
    }

    void saveIntoMissingFolderFails()
    {
        // Works for root as well: the folder does not exist.
        doc->SetModified(true);
        const TStatus saved = WriteDataFile(*doc, session->path("no/such/folder/x.dat"));
        QVERIFY(doc->Modified());
        QVERIFY(saved.Error().Is(FileCannotSave));
    }

    // A full disk: the temporary file gets only part of the bytes. Every save keeps
    // the old file whole, leaves no temporary file and gives the system's reason.
    void fullDiskKeepsOldFile()
    {
        const QString path = session->path("full.dat");
        QVERIFY(WriteDataFile(*doc, path));
        const QByteArray old = readAll(path);
        const QString backups = session->path("backups");
        SetBackupFolder(backups);
        poke(0x010, 0x12);
        doc->SetModified(true);
        MsgRecorder rec;
        SetSaveRoomForTests(100);
        const TStatus saved = WriteDataFile(*doc, path);
        const TResult<QString> backup = SaveBackup(QStringLiteral("read"), doc->Image());
        SetSaveRoomForTests(-1);
        SetBackupFolder(QString());
        const QString full = qt_error_string(ENOSPC);
        QVERIFY(!saved);
        QVERIFY(doc->Modified());
        QCOMPARE(readAll(path), old);
        QVERIFY(saved.Error().Is(FileCannotSave));
        QCOMPARE(saved.Error().Args(), QStringList({path, full}));
        QVERIFY(rec.messages.isEmpty());
        QVERIFY(!backup);
        QVERIFY2(backup.Error().Text().endsWith(full), qPrintable(backup.Error().Text()));
        QCOMPARE(QDir(session->dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"full.dat"});
        QCOMPARE(QDir(backups).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

#ifdef Q_OS_UNIX
    // The same through the system: a file size limit makes the write fail as a full
    // disk does, when Qt flushes its buffer.
    void failedFlushKeepsOldFile()
    {
        const QString path = session->path("limit.dat");
        QVERIFY(WriteDataFile(*doc, path));
        const QByteArray old = readAll(path);
        poke(0x010, 0x12);
        MsgRecorder rec;
        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit small = before;
        small.rlim_cur = 200;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const TStatus saved = WriteDataFile(*doc, path);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!saved);
        QCOMPARE(readAll(path), old);
        QVERIFY(saved.Error().Is(FileCannotSave));
        QCOMPARE(saved.Error().Args(), QStringList({path, qt_error_string(EFBIG)}));
        QVERIFY(rec.messages.isEmpty());
        QCOMPARE(QDir(session->dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"limit.dat"});
    }

    // A large file (a PDF) bypasses Qt's buffer: the system takes what fits and the
    // write comes up short without an error of its own. The reason is still the
    // system's, and the old file stays.
    void shortDirectWriteGivesTheReason()
    {
        const QString path = session->path("report.pdf");
        const QByteArray old("old report");
        QVERIFY(SaveFileAtomically(path, old));
        const QByteArray large(256 * 1024, 'x');
        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit small = before;
        small.rlim_cur = 100 * 1024;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        QString error;
        const bool saved = SaveFileAtomically(path, large, &error);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!saved);
        QCOMPARE(error, qt_error_string(EFBIG));
        QCOMPARE(readAll(path), old);
        QCOMPARE(QDir(session->dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
    }

    // Opening a FIFO waits for a writer, for ever: it is refused before, and never
    // replaced by a save.
    void fifoIsRefused()
    {
        const QString path = session->path("pipe.dat");
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        MsgRecorder rec;
        const TStatus read = ReadDataFile(*doc, path);
        const TStatus saved = WriteDataFile(*doc, path);
        QVERIFY(read.Error().Is(FileOpenNotRegular));
        QVERIFY(saved.Error().Is(FileSaveNotRegular));
        QCOMPARE(read.Error().Args(), QStringList{path});
        QVERIFY(rec.messages.isEmpty());
        QVERIFY(NotRegularFileReason(path).contains(QStringLiteral("not a regular file")));
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    }
#else
    void failedFlushKeepsOldFile()
    {
        QSKIP("needs a file size limit (setrlimit), which this system lacks");
    }
    void fifoIsRefused()
    {
        QSKIP("needs a named pipe (mkfifo), which this system lacks");
    }
#endif

    // Another program holds the file: the save waits, then says the file is busy and
    // leaves it as it was. Within the program the lock nests.
    void lockedFileIsBusy()
    {
        const QString path = session->path("shared.dat");
        QVERIFY(WriteDataFile(*doc, path));
        const QByteArray old = readAll(path);
        poke(0x010, 0x12);
        doc->SetModified(true);
        TDataFileLock::SetWaitForTests(0);
        {
            QLockFile other(path + QStringLiteral(".lock"));
            QVERIFY(other.tryLock(0));
            const TStatus saved = WriteDataFile(*doc, path);
            QVERIFY(saved.Error().Is(FileBusy));
            QCOMPARE(saved.Error().Args(), QStringList({path, path + QStringLiteral(".lock")}));
            QCOMPARE(readAll(path), old);
            QVERIFY(doc->Modified());
        }
        TDataFileLock::SetWaitForTests(-1);
        {
            const TDataFileLock edit(path);
            QVERIFY(edit.IsLocked());
            QVERIFY(QFileInfo::exists(path + QStringLiteral(".lock")));
            QVERIFY(WriteDataFile(*doc, path));
            QVERIFY(QFileInfo::exists(path + QStringLiteral(".lock")));
        }
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".lock")));
        QCOMPARE(readAll(path).mid(16 + 0x010, 1), QByteArray("\x12"));
    }

    // Saves that end in the same second, at once, each get a backup of their own.
    void simultaneousBackupsKeepTheirOwnNames()
    {
        const QString backups = session->path("backups");
        SetBackupFolder(backups);
        SetBackupClock([] { return FixedTestTime(); });
        constexpr int threads = 8, each = 5;
        QStringList names[threads];
        std::vector<std::thread> savers;
        const TImageBytes image = doc->Image();
        for (int t = 0; t < threads; ++t)
            savers.emplace_back([&names, &image, t] {
                for (int i = 0; i < each; ++i) {
                    const TResult<QString> saved = SaveBackup(QStringLiteral("read"), image);
                    names[t].append(saved ? *saved : QString());
                }
            });
        for (std::thread &s : savers)
            s.join();
        SetBackupClock(nullptr);
        SetBackupFolder(QString());
        QStringList all;
        for (const QStringList &n : names)
            all += n;
        QVERIFY(!all.contains(QString()));
        all.removeDuplicates();
        QCOMPARE(all.size(), threads * each);
        const QStringList files = QDir(backups).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(files.size(), threads * each);
        QVERIFY(files.contains(QStringLiteral("read-20240517-134509.dat")));
        QVERIFY(files.contains(QStringLiteral("read-20240517-134509-%1.dat").arg(threads * each)));
        for (const QString &f : files)
            QCOMPARE(readAll(backups + u'/' + f).size(), DataFileSize);
    }

    // Before the image is replaced, the window is asked whether to save the changes; the
    // core asks nothing itself. A save the user asked for that fails stops the command
    // with the reason; one without a name (the user cancelled) lets it go on.
    void offerToSave_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("name"); // the name the user gives; "-" for a file that cannot be saved
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("no changes") << false << true << "x.dat" << 0 << false << true;
        QTest::newRow("no") << true << false << "x.dat" << 1 << false << true;
        QTest::newRow("yes") << true << true << "x.dat" << 1 << true << true;
        QTest::newRow("yes, no name") << true << true << "" << 1 << false << true;
        QTest::newRow("yes, save fails") << true << true << "-" << 1 << false << false;
    }
    void offerToSave()
    {
        QFETCH(bool, modified);
        QFETCH(bool, yes);
        QFETCH(QString, name);
        QFETCH(int, asked);
        QFETCH(bool, saved);
        QFETCH(bool, goesOn);
        const QString path = name == QLatin1String("-") ? session->path("no/such/folder/x.dat")
                             : name.isEmpty()           ? QString()
                                                        : session->path(name);
        QFile::remove(path);
        doc->SetModified(modified);
        int questions = 0;
        MsgRecorder rec;
        const TStatus status = OfferToSave(
            *doc,
            [&] {
                ++questions;
                return yes;
            },
            [&] { return path; });
        QCOMPARE(questions, asked);
        QCOMPARE(bool(status), goesOn);
        if (!goesOn)
            QVERIFY(status.Error().Is(FileCannotSave));
        QCOMPARE(QFileInfo::exists(path), saved);
        QCOMPARE(doc->Modified(), modified && !saved);
        QVERIFY(rec.messages.isEmpty());
    }

private:
    // Changes one byte of the document as a radio's read would, with no edit.
    void poke(int address, uint8_t value)
    {
        const TImageReplacement fixture(*doc);
        doc->Bytes()[size_t(address)] = value;
    }

    std::unique_ptr<ScratchSession> session;
    std::unique_ptr<TRadioDocument> doc;
};

QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
