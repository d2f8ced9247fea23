#pragma once
// Tests judged by LibreOffice headless: skipped where it is not installed; each test converts in a profile and
// folder of its own, so parallel tests do not share one.
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

class LibreOffice : public testing::Test {
protected:
    void SetUp() override
    {
        Soffice = QStandardPaths::findExecutable("soffice");
        if (Soffice.isEmpty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    QString Path(const QString& Name) const { return Dir.filePath(Name); }

    // One run converting every file into "out".
    void Convert(const QString& To, const QStringList& Files, const QStringList& Extra = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "C.UTF-8");
        p.setProcessEnvironment(env);
        p.start(Soffice, QStringList{"-env:UserInstallation=" + QUrl::fromLocalFile(Path("profile")).toString(),
                                     "--headless", "--norestore", "--convert-to", To, "--outdir", Path("out")} +
                             Extra + Files);
        ASSERT_TRUE(p.waitForFinished(300000)) << "soffice did not finish";
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    void Write(const QString& Name, const QByteArray& Bytes)
    {
        QFile f(Path(Name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
    }

    // A converted text file, without its byte-order mark and the blanks around it.
    QString Text(const QString& Name) const
    {
        QFile f(Path(Name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).remove(QChar(0xFEFF)).trimmed() : QString();
    }

    // Script run by Python with Args: what it printed, nothing (and a failure) when it failed.
    static std::optional<QByteArray> RunPython(const char* Script, const QStringList& Args)
    {
        QProcess p;
        p.start("/usr/bin/python3", QStringList{"-c", Script} + Args);
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            ADD_FAILURE() << p.readAllStandardError().toStdString();
            return std::nullopt;
        }
        return p.readAllStandardOutput();
    }

    QString Soffice;
    QTemporaryDir Dir;
};
