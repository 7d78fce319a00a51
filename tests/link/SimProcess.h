#pragma once

// tq6105-sim as a program of its own, at full speed, on a link in a test's folder, and
// reading back the files it saves.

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
