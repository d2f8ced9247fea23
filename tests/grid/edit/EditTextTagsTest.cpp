// The text editor shows a cell's text without its mini-HTML tags unless EditWithTags is set: the search footer's
// highlight and any mark-up were shown and could be broken by the edit.
#include "grid/edit/EditFixture.h"
#include "support/QStringPrinter.h"
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(EditTextTags, TheEditorShowsTheTextWithoutTagsUnlessEditWithTags)
{
    const struct {
        const char* Cell;
        const char* Shown;
    } cases[] = {{"<b>x</b>", "x"}, {"<hi>app</hi>le", "apple"}, {"plain", "plain"}, {"", ""}};
    for (const bool withTags : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.Cell << (withTags ? ", EditWithTags" : ""));
            EditFixture f;
            f.g->SetEditWithTags(withTags);
            f.g->SetCells(1, 1, QString::fromLatin1(c.Cell));
            f.Go(1, 1);
            f.Press(Qt::Key_F2);
            ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<QLineEdit*>(f.Focused()) != nullptr; }, 5000));
            EXPECT_EQ(static_cast<QLineEdit*>(f.Focused())->text(), QString::fromLatin1(withTags ? c.Cell : c.Shown));
            f.Press(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
            EXPECT_EQ(f.g->Cells(1, 1), QString::fromLatin1(c.Cell));
        }
}
