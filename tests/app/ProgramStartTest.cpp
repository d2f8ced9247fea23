#include "app/ProgramWindows.h"
#include "grid/foundation/JpegCodec.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempProgramFolder.h"
#include "ui/UVostrelanteFirmWare.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The libraries of this process whose file names hold Name.
bool Loaded(const QByteArray& Name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains(Name))
            return true;
    return false;
}

} // namespace

// The program shows its main window without loading what printing, databases, archives, old workbooks and
// pictures need; a picture read loads its module then.
TEST(ProgramStart, TheFirstFrameNeedsNoneOfTheModulesLibraries)
{
    TempProgramFolder folder{false};
    MessageBoxRecorder boxes;
    TFVostrelanteFirmWare main(folder.path());
    Create_Program_Windows(main);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    for (const char* library : {"libQt6PrintSupport", "libQt6Sql", "libsqlite3", "libzip", "libjpeg"}) {
        SCOPED_TRACE(library);
        EXPECT_FALSE(Loaded(library));
    }
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    EXPECT_EQ(DecodeJpeg(EncodeJpeg(red)).size(), red.size());
    EXPECT_TRUE(Loaded("libjpeg"));
}
