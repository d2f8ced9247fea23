// A key a drop-down editor refuses, typed between digits, changes nothing: the field and the cell end as the digits
// alone leave them. The calculator turned a refused group separator into another number; its neighbours are tried
// here with every key they may refuse, in locales of each pair of separators and in right-to-left ones.
#include "GridDropDownFixture.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

QString FieldOf(DropDownGrid& f)
{
    QWidget* w = f.g->EditCtrl();
    auto* line = qobject_cast<QLineEdit*>(w);
    if (!line && w)
        line = w->findChild<QLineEdit*>();
    return line ? line->text() : QString();
}

struct TTyped {
    QString BeforeKey, AfterKey;   // the field after the first digits and after the key
    QString End, Cell;             // the field after the last digits, and what Enter wrote
};

// Opens the cell's editor with F2 and types "12", the key (none when empty) and "34", then Enter.
TTyped Type(int Col, const char* Key)
{
    DropDownGrid f;
    f.Go(Col, 1);
    f.Press(Qt::Key_F2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && !f.GridFocused(); }, 5000));
    TTyped t;
    f.Press("12");
    t.BeforeKey = FieldOf(f);
    f.Press(Key);
    t.AfterKey = FieldOf(f);
    f.Press("34");
    t.End = FieldOf(f);
    f.Press(Qt::Key_Return);
    if (QApplication::activePopupWidget())
        f.Press(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && !f.g->EditorMode(); }, 5000));
    t.Cell = f.g->Cells(Col, 1);
    return t;
}

} // namespace

TEST(RefusedKeyNeighbours, ARefusedKeyBetweenDigitsChangesNothing)
{
    const struct {
        const char* Name;
        int Col;
    } kinds[] = {{"calculator", kCalcCol}, {"time", kTimeCol}, {"track bar", 2}, {"colour", kColorCol},
                 {"image", kImageCol}};
    const std::pair<QLocale::Language, QLocale::Territory> locales[] = {
        {QLocale::English, QLocale::UnitedStates}, {QLocale::French, QLocale::France},
        {QLocale::German, QLocale::Switzerland},   {QLocale::Arabic, QLocale::Egypt},
        {QLocale::Persian, QLocale::Iran},          {QLocale::Hebrew, QLocale::Israel}};
    int refused = 0;
    for (const auto& [language, territory] : locales) {
        const LocaleScope scope(language, territory);
        for (const auto& k : kinds) {
            const TTyped plain = Type(k.Col, "");
            for (const char* key : {"q", ",", ".", " ", "'", "-", "+", "/", ":"}) {
                SCOPED_TRACE(testing::Message() << QLocale().name().toStdString() << ", " << k.Name << ", key \""
                                                << key << '"');
                const TTyped keyed = Type(k.Col, key);
                if (keyed.AfterKey != keyed.BeforeKey)
                    continue;   // taken: the key is the editor's
                ++refused;
                EXPECT_EQ(keyed.End, plain.End);
                EXPECT_EQ(keyed.Cell, plain.Cell);
            }
        }
    }
    RecordProperty("refused", refused);
}
