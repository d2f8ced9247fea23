/*
 * Builds a synthetic four-file project in a given directory and supplies two parameterless step
 * functions that each return elapsed seconds, or -1 on failure. The directory and file paths
 * travel through globals rather than arguments, so Write_Project has to run before either step,
 * and a second call with another directory redirects both. Its contents are fixed by loop indices
 * alone, with nothing random, so runs in different processes work on identical input.
 */
#pragma once
// The project CompileBench compiles (2000 BACnet objects, every IEC 61850 variable row, every known certificate
// row, TLS key and certificates) and the two timed steps: the compile and the floor it is held against.
#include "core/UComon.h"
#include "core/USaveBincc.h"
#include "platform/XmlDoc.h"
#include <QElapsedTimer>
#include <QFile>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace compile_project {

// Builds filler in PEM shape: a header line, then lines of 64 equal characters, then a footer
// without a newline. With 20 lines that makes 28 + 20 * 65 + 25 = 1353 characters.
inline QString Pem(int lines, QChar fill)
{
    QString text = QStringLiteral("-----BEGIN CERTIFICATE-----\n");
    for (int i = 0; i < lines; ++i)
        text += QString(64, fill) + QLatin1Char('\n');
    return text + QStringLiteral("-----END CERTIFICATE-----");
}

// Throws instead of returning a status, so a half-written project stops the benchmark before
// anything is timed.
inline void Save(XmlWriter& w, const QString& path)
{
    if (!w.Save(path, QStringLiteral("SW_VERSION = 1.001")))
        throw std::runtime_error("cannot write the project");
}

inline void Write_Project(const QString& dir)
{
    // The paths come first because every Save below takes its target from one of the File_
    // globals.
    Project_Dir = dir;
    Set_Project_File_Paths(dir);

    XmlWriter par(QStringLiteral("Par_Gen"));
    par.TextElement(QStringLiteral("TLS_Server_Enable"), QStringLiteral("1"));
    par.TextElement(QStringLiteral("TLS_Server_Enable_Known_Cert"), QStringLiteral("1"));
    par.TextElement(QStringLiteral("TLS_Server_Key"), Pem(25, QLatin1Char('k')));
    par.TextElement(QStringLiteral("TLS_Server_Key_Password"), QStringLiteral("password"));
    par.TextElement(QStringLiteral("TLS_Server_Server_Certificate"), Pem(20, QLatin1Char('s')));
    par.TextElement(QStringLiteral("TLS_Server_Root_Certificate"), Pem(20, QLatin1Char('r')));
    par.TextElement(QStringLiteral("NTP_Server_URL"), QStringLiteral("pool.ntp.org"));
    Save(par, File_ParGen);

    const QStringList kinds = {QStringLiteral("Analog Input"), QStringLiteral("Analog Value"), QStringLiteral("Binary Input"),
                               QStringLiteral("Multi State Value"), QStringLiteral("Octet String")};
    XmlWriter objects(QStringLiteral("BACnet_to_Modbus"));
    // Both sections get the same 1000 rows, which makes the 2000 objects. The five kinds take
    // turns, 200 of each per section: row 13 is a "Multi State Value" at position 13, bit 5.
    for (const QString& section : {QStringLiteral("BACnet_in_Read"), QStringLiteral("BACnet_in_Write")}) {
        objects.StartElement(section);
        for (int i = 0; i < 1000; ++i) {
            objects.StartElement(QStringLiteral("row"));
            objects.Attribute(QStringLiteral("Data_Type"), kinds[i % kinds.size()]);
            objects.Attribute(QStringLiteral("Eng_Unit"), QStringLiteral("95"));
            objects.Attribute(QStringLiteral("Position"), QString::number(i % 1440));
            objects.Attribute(QStringLiteral("Bit"), QString::number(i % 8));
            objects.Attribute(QStringLiteral("Length"), QStringLiteral("2"));
            objects.Attribute(QStringLiteral("Swap"), QStringLiteral("N"));
            objects.Attribute(QStringLiteral("Mnemonic"), QStringLiteral("Object %1 of the plant").arg(i));
            objects.EndElement();
        }
        objects.EndElement();
    }
    Save(objects, File_BACnet_Slave_SetAccess);

    XmlWriter vars(QStringLiteral("IEC61850_Variables"));
    for (int i = 0; i < 50; ++i) {
        vars.StartElement(QStringLiteral("row"));
        // Every value is a QString, even the empty Mnemonic, because the braced list needs one
        // common pair type. Position steps by the Length of 4, so the rows lie end to end without
        // overlap: row 49 starts at 196.
        for (const auto& [name, value] : {std::pair{"Enable", QStringLiteral("Y")}, std::pair{"Name", QStringLiteral("LD0/GGIO1.AnIn%1.mag.f").arg(i)},
                                          std::pair{"Type", QStringLiteral("Float")}, std::pair{"Length", QStringLiteral("4")},
                                          std::pair{"ReadOnly", QStringLiteral("N")}, std::pair{"Position", QString::number(4 * i)},
                                          std::pair{"StartBit", QStringLiteral("0")}, std::pair{"Conversion", QStringLiteral("Int to Float")},
                                          std::pair{"MultiplicationFactor", QStringLiteral("0,1")}, std::pair{"Swap", QStringLiteral("N")},
                                          std::pair{"SwapWord", QStringLiteral("Y")}, std::pair{"Mnemonic", QString()}})
            vars.Attribute(QLatin1String(name), value);
        vars.EndElement();
    }
    Save(vars, File_IEC61850_Variables);

    XmlWriter certs(QStringLiteral("TLS_Server_Known_Cert"));
    for (int i = 0; i < 10; ++i) {
        certs.StartElement(QStringLiteral("row"));
        certs.Attribute(QStringLiteral("Enable"), QStringLiteral("Y"));
        // The fill letter runs from a to j, so no two of the ten certificates have the same text.
        certs.Attribute(QStringLiteral("Certificate"), Pem(20, QLatin1Char('a' + i)));
        certs.Attribute(QStringLiteral("Mnemonic"), QStringLiteral("client %1").arg(i));
        certs.EndElement();
    }
    Save(certs, File_TLS_Known_Cert);
}

// The floor: one bare streaming pass over the same four files, reading each whole first. Negative when a file
// cannot be read.
inline double StreamPassSeconds()
{
    QElapsedTimer t;
    // Started before the files are opened, so reading them from disk counts in the floor.
    t.start();
    qint64 tokens = 0;
    for (const QString* path : {&File_ParGen, &File_BACnet_Slave_SetAccess, &File_IEC61850_Variables, &File_TLS_Known_Cert}) {
        QFile file(*path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        QXmlStreamReader reader(file.readAll());
        // A parse error also makes atEnd true, so malformed XML ends that file's loop early and
        // still yields a time.
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement())
                tokens += reader.attributes().size();
        }
    }
    // Keeps the attribute count observable, so the optimizer cannot treat it as an unused result.
    benchmark::DoNotOptimize(tokens);
    return double(t.nsecsElapsed()) / 1e9;
}

// Takes no path, since Compile_Bincc works from the global project state. The -1 on failure is
// what BackToBack recognises as a failed step, which ends the run with an error.
inline double CompileSeconds()
{
    QElapsedTimer t;
    t.start();
    if (!Compile_Bincc())
        return -1;
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace compile_project
