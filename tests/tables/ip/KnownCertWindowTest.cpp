// The known-certificates window driven as a user would: shown on a project folder, cells written through
// the grid, buttons pressed; and the road from a new project to the compiled image.
#include "core/ProjectFile.h"
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "core/USaveBincc.h"
#include "grid/core/VxStringGrid.h"
#include "support/MessageBoxRecorder.h"
#include "support/ModalDriver.h"
#include "support/TempProgramFolder.h"
#include "platform/GridEdit.h"
#include "tables/ip/UTLS_Server_Known_Cert.h"
#include "ui/UNew_Project.h"
#include "ui/UVostrelanteFirmWare.h"
#include "widgets/button/SbButton.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A project folder with the window pointed at its files.
struct KnownCertFixture : ::testing::Test {
    TempProgramFolder folder;
    MessageBoxRecorder boxes;
    TFTLS_Server_Known_Cert window;
    QString file;

    KnownCertFixture()
    {
        Row_Clipboard = std::make_unique<QStringList>();
        Project_Dir = folder.makeProject("P");
        file = Project_Dir + "/TLS_Known_Cert.xml";
        File_TLS_Known_Cert = file;
    }
    // Shows the window as its step does and runs `act` while it is open.
    TModalResult Show(const std::function<void()>& act)
    {
        OnNextModal([&](QWidget*) {
            act();
            if (window.isVisible())
                window.SetModalResult(mrCancel);
        });
        return window.ShowModal();
    }
    bool Checked(int row)
    {
        bool state = false;
        EXPECT_TRUE(window.VXG->GetCheckBoxState(1, row, state));
        return state;
    }
};

} // namespace

TEST_F(KnownCertFixture, MultiLineCertificatesAndDefaultsSurviveLoadAndSave)
{
    QFile::copy(VX_TEST_DATA "/tls_known_cert_multiline_and_defaults/TLS_Known_Cert.xml", file);
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
    const TModalResult result = Show([&] {
        EXPECT_FALSE(Checked(1));   // "n", as the compiler reads it
        EXPECT_TRUE(Checked(2));    // no Enable
        EXPECT_FALSE(Checked(3));
        EXPECT_TRUE(window.VXG->Cells(2, 1).contains("\r\nMIIB\n  QUJD\tx <&> \"é€\"\n"));
        // The blank certificate of row 4 ends the table, and the row holds a Mnemonic that would be dropped with
        // it (and the row after it): OK names row 4 and what it holds.
        const TTableEditorGrid& grid = window.Editor().Grids.front();
        const QString refusal = Key_Gap_Message(
            Lang(grid.Columns[static_cast<std::size_t>(grid.Key_Column)].Header).simplified(), 4,
            Lang(grid.Columns[3].Header).simplified() + ": blank");
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
        EXPECT_EQ(boxes.texts(), QStringList{refusal});
        EXPECT_EQ(window.VXG->Row(), 4);
        boxes.answerAll(mrYes);
        window.VXG->SetRow(5);
        QTest::mouseClick(window.Btn_DelRow, Qt::LeftButton);
        EXPECT_EQ(window.VXG->Cells(2, 5), "");
        // The row after the end is gone; the end row's own Mnemonic still is not dropped unasked.
        boxes.clear();
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
        EXPECT_EQ(boxes.texts().mid(0, 1), QStringList{refusal});
        window.VXG->SetRow(4);
        QTest::mouseClick(window.Btn_DelRow, Qt::LeftButton);
        boxes.clear();
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(Bytes(file), Bytes(VX_TEST_DATA "/tls_known_cert_multiline_and_defaults/expected.xml"));
}

TEST_F(KnownCertFixture, MoreRowsThanTheTableAreNamedAtLoadAndAskedAboutBeforeSaving)
{
    QByteArray xml = "<TLS_Server_Known_Cert>";
    for (int i = 1; i <= 12; ++i)
        xml += "<row Enable=\"Y\" Certificate=\"C" + QByteArray::number(i) + "\" Mnemonic=\"\"/>";
    xml += "</TLS_Server_Known_Cert>";
    folder.writeFile("PROJECTS/P/TLS_Known_Cert.xml", xml);
    boxes.answerNext({mrOk, mrNo});
    const TModalResult result = Show([&] {
        EXPECT_EQ(window.VXG->Cells(2, 10), "C10");
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());   // No: nothing written, still open
    });
    EXPECT_EQ(result, mrCancel);
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(boxes.texts()[0].contains(" 2 rows")) << boxes.texts()[0].toStdString();
    EXPECT_TRUE(Bytes(file).contains("C12"));
}

TEST_F(KnownCertFixture, AFailedSaveShowsItsErrorAndKeepsTheWindowOpen)
{
    File_TLS_Known_Cert = folder.path() + "/outside.xml";   // not inside the project folder
    const TModalResult result = Show([&] {
        window.VXG->SetCells(2, 1, "CERT");
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_FALSE(QFile::exists(File_TLS_Known_Cert));
}

TEST_F(KnownCertFixture, RowButtonsCarryCheckBoxStates)
{
    Show([&] {
        for (int r = 1; r <= 10; ++r)
            window.VXG->SetCells(2, r, QString("C%1").arg(r));
        window.VXG->SetCheckBoxState(1, 5, false);
        window.VXG->SetRow(4);
        boxes.answerNext({mrYes});
        QTest::mouseClick(window.Btn_DelRow, Qt::LeftButton);
        EXPECT_EQ(window.VXG->Cells(2, 4), "C5");
        EXPECT_FALSE(Checked(4));
        EXPECT_EQ(window.VXG->Cells(2, 10), "");
        EXPECT_TRUE(Checked(10));

        QTest::mouseClick(window.Btn_CopyRow, Qt::LeftButton);   // row 4: unchecked, "C5"
        window.VXG->SetRow(10);
        QTest::mouseClick(window.Btn_PasteRow, Qt::LeftButton);   // empty row: no question
        EXPECT_EQ(window.VXG->Cells(2, 10), "C5");
        EXPECT_FALSE(Checked(10));
        window.VXG->SetRow(1);
        boxes.answerNext({mrNo});
        QTest::mouseClick(window.Btn_PasteRow, Qt::LeftButton);   // in use: asked, No
        EXPECT_EQ(window.VXG->Cells(2, 1), "C1");
    });
    EXPECT_EQ(boxes.texts(), (QStringList{Lang(821) + "4", Lang(1100)}));
}

// New project, the certificates step, a row typed in, OK, compile: the certificate is in the image.
TEST(KnownCertRoad, ATypedCertificateReachesTheImage)
{
    TempProgramFolder folder;
    MessageBoxRecorder boxes;
    const auto main = std::make_unique<TFVostrelanteFirmWare>(folder.path());
    auto* newProject = new TFNew_Project(main.get());
    main->Add_Window("FNew_Project", newProject, {});
    auto* certs = new TFTLS_Server_Known_Cert(main.get());
    main->Add_Window("FTLS_Server_Known_Cert", certs, {});
    main->show();
    OnNextModal([&](QWidget*) {
        QTest::keyClicks(newProject->E_New_Proj, "Road");
        QTest::mouseClick(newProject->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(main->Btn_New, Qt::LeftButton);
    ASSERT_EQ(Project_Name, "Road");

    bool shown = false;
    OnNextModal([&](QWidget* modal) {
        shown = modal == certs;
        certs->VXG->SetCells(2, 1, "-----BEGIN CERTIFICATE-----\nROADCERT\n-----END CERTIFICATE-----");
        certs->VXG->SetCells(3, 1, "road");
        QTest::mouseClick(certs->Btn_OK, Qt::LeftButton);
    });
    main->Btn_TLS_List_Certificates->setVisible(true);
    QTest::mouseClick(main->Btn_TLS_List_Certificates, Qt::LeftButton);
    ASSERT_TRUE(shown);

    folder.writeFile("PROJECTS/Road/ParGen.xml",
                     "<Par_Gen><TLS_Server_Enable>1</TLS_Server_Enable>"
                     "<TLS_Server_Enable_Known_Cert>1</TLS_Server_Enable_Known_Cert></Par_Gen>");
    TBank_Images images;
    QString error;
    ASSERT_TRUE(Compile_Project(TProjectFiles::Current(), images, &error)) << error.toStdString();
    const QByteArray cert = QByteArray("-----BEGIN CERTIFICATE-----\nROADCERT\n-----END CERTIFICATE-----") + '\0';
    EXPECT_TRUE(images.Bank1.contains(cert) || images.Bank2.contains(cert));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
}

TEST_F(KnownCertFixture, ACertificateIsPastedWholeAndCtrlEnterBreaksALineWhileTheNameStaysOneLine)
{
    const QString pem = "-----BEGIN CERTIFICATE-----\nMIIB\nQUJD\n-----END CERTIFICATE-----\n";
    const TModalResult result = Show([&] {
        TVxStringGrid& grid = *window.VXG;
        const auto paste = [&](int col, const QString& text) {
            QGuiApplication::clipboard()->setText(text);
            const TRect r = grid.CellRect(col, 1);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(r.Left + 5, r.Top + 5));
            QTest::keyClick(&grid, Qt::Key_F2);
            QTest::keyClick(grid.InplaceEditor(), Qt::Key_V, Qt::ControlModifier);
        };
        paste(2, pem);
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        EXPECT_EQ(grid.Cells(2, 1), pem);
        paste(3, "Plant\nsecond line");
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        EXPECT_EQ(grid.Cells(3, 1), "Plant");
        // Typed: Ctrl+Enter breaks the line, Enter ends the edit.
        const TRect r = grid.CellRect(2, 2);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(r.Left + 5, r.Top + 5));
        QTest::keyClick(&grid, 'A');
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(grid.InplaceEditor(), "B");
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        EXPECT_EQ(grid.Cells(2, 2), "A\nB");
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk);
    const TTableLoad load = Load_Table_Editor(Known_Cert_Editor(), file).front();
    ASSERT_EQ(load.Rows.size(), 2u);
    EXPECT_EQ(load.Rows[0][1], pem);
    EXPECT_EQ(load.Rows[1][1], "A\nB");
}

// A row the window opened whole was saved by OK and then refused when the window opened again: a ">" a file may
// hold as it is is written as "&gt;", and 300,000 of them made the row's start tag longer than the reader's 1 MB.
// What OK writes, the next open reads whole.
TEST_F(KnownCertFixture, ARowOpenedAndSavedOpensAgainWhole)
{
    const QByteArray certificate(300000, '>');
    folder.writeFile("PROJECTS/P/TLS_Known_Cert.xml",
                     "<TLS_Server_Known_Cert><row Enable=\"Y\" Certificate=\"" + certificate +
                         "\" Mnemonic=\"m\"/></TLS_Server_Known_Cert>");
    const TModalResult saved = Show([&] {
        EXPECT_EQ(window.VXG->Cells(2, 1).size(), certificate.size());
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
    });
    ASSERT_EQ(saved, mrOk);
    ASSERT_GT(Bytes(file).size(), 1024 * 1024);
    TFTLS_Server_Known_Cert again;
    OnNextModal([&](QWidget*) {
        EXPECT_TRUE(again.VXG->Cells(2, 1).toLatin1() == certificate);
        EXPECT_EQ(again.VXG->Cells(3, 1), "m");
        again.SetModalResult(mrCancel);
    });
    again.ShowModal();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
}
