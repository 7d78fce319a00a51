#pragma once

// tq6105-sim as a program of its own, at full speed, on a link in a test's folder, and
// the data files it is given and saves.

#include "lib/file/DataFile.h"
#include "lib/file/Document.h"
#include "lib/functions/Settings.h"
#include "lib/model/MacType.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTest>

inline QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A fresh image for a band, its settings as a read leaves them, whose channel bytes show
// their address (plus offset), so that what a radio holds shows where each byte came from.
inline TImageBytes PatternImage(int bandCode, uint8_t offset = 0)
{
    TImageBytes image = FreshImage(ModelInfoOfBandCode(bandCode));
    NormaliseSettings(image);
    for (int a = 0x010; a < 0x110; ++a)
        image[size_t(a)] = uint8_t(a + offset);
    return image;
}

// Writes the image as a data file. Returns the path, or an empty text when it could not.
inline QString WriteImageFile(const QString &path, const TImageBytes &image)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(BuildDataFile(image)) != DataFileSize)
        return QString();
    return path;
}

// tq6105-sim in a process of its own, on a link in the test's folder.
class SimProcess
{
public:
    SimProcess(const QString &link, const QStringList &options) : m_link(link)
    {
        m_process.start(QStringLiteral(TQ_SIM_EXE), QStringList{QStringLiteral("--baud"), QStringLiteral("0"),
                                                                QStringLiteral("--link"), link} +
                                                        options);
    }
    ~SimProcess()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    bool ready()
    {
        for (int i = 0; i < 100 && !QFileInfo::exists(m_link); ++i)
            QTest::qWait(20);
        return QFileInfo::exists(m_link);
    }

private:
    QString m_link;
    QProcess m_process;
};
