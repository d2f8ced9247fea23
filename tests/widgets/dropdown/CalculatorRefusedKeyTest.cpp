// A key the calculator drop-down refuses changes nothing in its field, and what follows it lands where it did without
// it: "1,234.5" typed with the group separator wrote 12345.00. A number started after an edit shows its first digit
// in the precision ("1.00"), and the decimal separator typed then was refused, so that the digits after it went before
// the decimal point.
#include "GridDropDownFixture.h"
#include "support/QStringPrinter.h"
#include <QLineEdit>
#include <gtest/gtest.h>
#include <set>

namespace {

// One locale for each pair of group and decimal separators the locales with ASCII digits write.
std::vector<QLocale> SeparatorLocales()
{
    std::vector<QLocale> locales;
    std::set<QString> seen;
    for (const QLocale& l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        if (l.zeroDigit() == QLatin1String("0") && seen.insert(l.groupSeparator() + u'|' + l.decimalPoint()).second)
            locales.push_back(l);
    return locales;
}

// The keys typed for the character: the locale's own, and the one a keyboard has in its place.
QStringList KeysFor(QChar Group)
{
    QStringList keys{QString(Group)};
    if (Group == QChar(0x2019))
        keys << QStringLiteral("'");
    if (Group.isSpace())
        keys << QStringLiteral(" ");
    return keys;
}

} // namespace

TEST(CalculatorRefusedKey, ARefusedKeyChangesNothingInTheField)
{
    const struct Restore {
        QLocale saved;
        ~Restore() { QLocale::setDefault(saved); }
    } restore;
    for (const QLocale& locale : SeparatorLocales()) {
        QLocale::setDefault(locale);
        const QChar dec = locale.decimalPoint().front();
        QStringList between = KeysFor(locale.groupSeparator().front());
        between << QStringLiteral("q") << QString(dec == u'.' ? u',' : u'.');   // a letter, the other separator
        DropDownGrid f;
        // The digits alone, as the reference: a refused key between them writes what they write.
        const auto type = [&](int Row, const QString& Between) {
            f.g->SetCells(kCalcCol, Row, QString());
            f.Go(kCalcCol, Row);
            f.Press(Qt::Key_F2);
            EXPECT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && !f.GridFocused(); }, 5000));
            auto* field = qobject_cast<QLineEdit*>(f.Focused());
            if (!field) {
                ADD_FAILURE() << "no field";
                return QString();
            }
            TypeText(field, QStringLiteral("1"));
            const QString before = field->text();
            if (!Between.isEmpty()) {
                TypeText(field, Between);
                // Taken where it belongs, or refused with the field as it was.
                EXPECT_TRUE(field->text() == before || field->text() == before + Between)
                    << "\"" << field->text().toStdString() << "\" after \"" << before.toStdString() << "\"";
            }
            TypeText(field, QStringLiteral("234") + dec + QStringLiteral("5"));
            f.Press(Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && f.GridFocused(); }, 5000));
            return f.g->Cells(kCalcCol, Row);
        };
        const QString reference = type(1, QString());
        EXPECT_EQ(QLocale().toDouble(QString(reference).remove(QLocale().groupSeparator())), 1234.5)
            << locale.name().toStdString() << " \"" << reference.toStdString() << "\"";
        for (const QString& key : between) {
            SCOPED_TRACE(testing::Message() << locale.name().toStdString() << ", \"" << key.toStdString() << "\"");
            EXPECT_EQ(type(2, key), reference);
        }
    }
}
