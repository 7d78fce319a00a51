#pragma once

// Runs tq6105-cli as a script would: arguments, extra environment, and what it printed
// and returned. RunCliBinary starts the binary; RunCliInProcess, for tests that link the
// CLI library, runs the same commands in the test's own process.

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <optional>

struct CliRun
{
    int code = -1; // -1: did not finish normally
    QString out;
    QString err;
};

using CliEnvironment = QList<QPair<QString, QString>>;

// Runs a program in the given environment and waits for it (a minute at most).
inline CliRun RunProgram(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                         const QString &workingDirectory = QString())
{
    QProcess p;
    p.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    p.start(program, args);
    CliRun r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

inline CliRun RunCliBinary(const QStringList &args, const CliEnvironment &environment,
                           const QString &workingDirectory = QString())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : environment)
        env.insert(name, value);
    return RunProgram(QStringLiteral(TQ_CLI_EXE), args, env, workingDirectory);
}

#if __has_include("Commands.h")
#include "cli/CliSupport.h"
#include "cli/Commands.h"

#include "lib/base/Clock.h"
#include "lib/lang/Language.h"

// Runs the tool in this process as the binary in programFolder would run: the same
// clean session (core started afresh, the tool's responder, the real clock), the
// environment variables set for the run only, the working directory changed for the run
// only. Afterwards the default message responder and the real clock are back; the
// session holds what the command left.
inline CliRun RunCliInProcess(const QStringList &args, const CliEnvironment &environment,
                              const QString &workingDirectory = QString(),
                              const QString &programFolder = QStringLiteral(TQ_BIN_DIR))
{
    QList<QPair<QByteArray, std::optional<QByteArray>>> saved;
    for (const auto &[name, value] : environment) {
        const QByteArray key = name.toLocal8Bit();
        saved.append({key, qEnvironmentVariableIsSet(key.constData())
                               ? std::optional<QByteArray>(qgetenv(key.constData()))
                               : std::nullopt});
        qputenv(key.constData(), value.toLocal8Bit());
    }
    const QString folder = QDir::currentPath();
    if (!workingDirectory.isEmpty())
        QDir::setCurrent(workingDirectory);

    CliRun r;
    CaptureCliOutput(&r.out, &r.err);
    r.code = RunCliProgram(programFolder, args);
    CaptureCliOutput(nullptr, nullptr);
    SetClock(nullptr);

    QDir::setCurrent(folder);
    // Backwards, so that a name given twice gets its first value back.
    for (auto it = saved.crbegin(); it != saved.crend(); ++it) {
        const auto &[key, value] = *it;
        if (value)
            qputenv(key.constData(), *value);
        else
            qunsetenv(key.constData());
    }
    return r;
}
#endif
