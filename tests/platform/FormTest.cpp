#include "platform/Form.h"

#include <QApplication>
#include <cstdlib>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class ProbeForm : public TForm {
public:
    ProbeForm()
    {
        Edit = new QLineEdit(this);
    }
    QLineEdit* Edit;
    int Shows = 0;
    int Closes = 0;
    bool AllowClose = true;
    QList<int> KeysSeen;

protected:
    void FormShow() override { ++Shows; }
    bool FormCloseQuery() override { return AllowClose; }
    void FormClose() override { ++Closes; }
    void FormKeyDown(int& Key, Qt::KeyboardModifiers) override
    {
        KeysSeen << Key;
        if (Key == Qt::Key_A)
            Key = 0;
    }
};

TEST(Form, ModalResultClosesTheModalLoopAndIsReturned)
{
    ProbeForm form;
    QTimer::singleShot(0, [&] { form.SetModalResult(mrYes); });
    EXPECT_EQ(form.ShowModal(), mrYes);
    EXPECT_EQ(form.Shows, 1);
    EXPECT_EQ(form.Closes, 1);
    EXPECT_FALSE(form.isVisible());

    // Shown again, the result starts afresh.
    QTimer::singleShot(0, [&] { form.close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(form.Shows, 2);
}

TEST(Form, CloseQueryCanKeepTheFormOpen)
{
    ProbeForm form;
    form.AllowClose = false;
    QTimer::singleShot(0, [&] {
        form.SetModalResult(mrOk);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ModalResult(), mrNone);
        EXPECT_EQ(form.Closes, 0);
        form.AllowClose = true;
        form.SetModalResult(mrOk);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
}

TEST(Form, EscapeDoesNotCloseAndKeyPreviewSeesKeysFirst)
{
    ProbeForm form;
    form.SetKeyPreview(true);
    QTimer::singleShot(0, [&] {
        form.Edit->setFocus();
        QTest::keyClick(form.Edit, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        QTest::keyClick(form.Edit, Qt::Key_A);  // swallowed by the form
        QTest::keyClick(form.Edit, Qt::Key_B);
        EXPECT_EQ(form.Edit->text(), "b");
        form.SetModalResult(mrOk);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    // Each key once, although ignored keys travel on to the parents.
    EXPECT_EQ(form.KeysSeen, (QList<int>{Qt::Key_Escape, Qt::Key_A, Qt::Key_B}));
}

// A window larger than the screen: before its first showing its frame is not known, so the fitting allows for
// one; once the frame is reported the window is fitted to it and placed with the frame inside the area.
TEST(Form, AWindowLargerThanTheScreenAllowsForItsFrameBeforeItIsKnown)
{
    struct Probe : TForm {
        QSize AtShow;
        QRect FrameAtShow;
        void FormShow() override
        {
            AtShow = size();
            FrameAtShow = frameGeometry();
        }
    } form;
    form.SetFitToScreen(true);
    const QRect area = form.screen()->availableGeometry();
    form.resize(area.size() + QSize(100, 100));
    form.move(area.topLeft());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QMargins allowance = TForm::Frame_Allowance();
    EXPECT_EQ(form.AtShow,
              area.size() - QSize(allowance.left() + allowance.right(), allowance.top() + allowance.bottom()));
    // A window manager reports the frame a moment after the showing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry() != form.geometry(); }, 5000))
        << "the platform reports no frame";
    const QSize frame = form.frameGeometry().size() - form.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == area.size() - frame; }, 5000))
        << form.width() << "x" << form.height() << " frame " << frame.width() << "x" << frame.height();
    EXPECT_TRUE(area.contains(form.frameGeometry()));
}

// The first showing was centred before the window manager reported the frame, a title bar higher than every
// later one, so a click placed from memory landed on the next row.
TEST(Form, ADialogOpensCentredOnItsOwnerEveryTime)
{
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    TForm form(&owner);
    form.resize(200, 100);
    const auto centred = [&] {
        const QPoint off = form.frameGeometry().center() - owner.frameGeometry().center();
        return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
    };
    for (int showing = 0; showing < 3; ++showing) {
        SCOPED_TRACE(showing);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_TRUE(QTest::qWaitFor(centred, 5000)) << form.frameGeometry().y() << " against the owner's "
                                                      << owner.frameGeometry().y();
        form.hide();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 5000));
    }
}

// At a scale where the window is larger than the screen, the frame allowance taken before the window manager
// reported the frame was never given back. Only a platform that reports the frame after the showing shows it.
TEST(Form, TheSizeTheFrameAllowanceTookIsGivenBackOnceTheFrameIsKnown)
{
    struct Probe : TForm {
        bool KnownAtShow = false;
        void FormShow() override { KnownAtShow = frameGeometry() != geometry(); }
    } form;
    form.SetFitToScreen(true);
    const QRect area = form.screen()->availableGeometry();
    const QSize wanted = area.size() + QSize(0, 100);
    form.resize(wanted);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry() != form.geometry(); }, 5000))
        << "the platform reports no frame";
    const QSize frame = form.frameGeometry().size() - form.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == area.size() - frame; }, 5000))
        << form.size().width() << "x" << form.size().height() << (form.KnownAtShow ? " (frame known at show)" : "");
}

// A window whose layout grows after it shows, or that the program sizes again while it shows, stood past its
// screen's edge with OK and Cancel out of reach: it is fitted again whenever its size or layout changes.
TEST(Form, AWindowGrownAfterItShowsStaysInsideItsScreen)
{
    TForm form;
    form.SetFitToScreen(true);
    auto* layout = new QVBoxLayout(&form);
    auto* content = new QWidget(&form);
    layout->addWidget(content);
    form.resize(300, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect area = form.screen()->availableGeometry();
    const auto inside = [&] { return area.contains(form.frameGeometry()) && form.height() > 200; };
    content->setMinimumHeight(area.height() + 400);
    EXPECT_TRUE(QTest::qWaitFor(inside, 5000)) << form.frameGeometry().height() << " in " << area.height();
    form.resize(300, area.height() + 600);
    EXPECT_TRUE(QTest::qWaitFor(inside, 5000)) << form.frameGeometry().height() << " in " << area.height();
}

} // namespace
