#pragma once
// A probe beside the benchmark, run in a process of its own, headless: it reports "seconds <n>" for its one step.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

// The seconds the probe reports; negative when it reports none.
inline double ProbeSeconds(const char* Probe, const QStringList& Arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(Probe), Arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        return -1;
    }
    const QByteArray output = process.readAllStandardOutput();
    const qsizetype at = output.indexOf("seconds ");
    return at < 0 ? -1 : output.mid(at + 8).trimmed().toDouble();
}
