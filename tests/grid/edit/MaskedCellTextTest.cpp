// What a masked cell's editor writes, and when a mask refuses: the mask's second field keeps or drops its literals,
// its third names the blank, and a required place left blank is no value on any road that ends the edit.
#include "EditFixture.h"
#include "grid/interaction/GridFormControls.h"
#include "platform/MaskEdit.h"
#include "support/QStringPrinter.h"
#include <QPushButton>
#include <QRandomGenerator>

namespace {

// The text a field under Mask gives for what it shows after Loaded was set.
QString Given(const char* Mask, const QString& Loaded, bool KeepLiterals)
{
    QLineEdit edit;
    edit.setInputMask(ToolkitMaskToInputMask(QString::fromLatin1(Mask)));
    edit.setText(Loaded);
    return MaskedEditText(edit, KeepLiterals);
}

}   // namespace

TEST(MaskedCellText, LiteralsAsTheSecondFieldSaysBlanksKeptWhereAPlaceFollows)
{
    struct Case {
        const char* mask;
        const char* loaded;
        bool keep;
        const char* text;
    };
    const Case cases[] = {
        {"000-000;1;_", "123456", true, "123-456"},
        {"000-000;0;_", "123456", false, "123456"},
        {"000-000;0;_", "123-456", false, "123456"},
        {"999-999;1;_", "12", true, "12-"},        // the blanks after the last place filled go
        {"999-999;0;_", "12", false, "12"},
        {"999-999;0;_", "1_2-3", false, "1_23"},   // a blank before a filled place keeps its place
        {"999-999;1;*", "1*2", true, "1*2-"},      // the third field names the blank
        {"(999) 999;0;_", "", false, ""},          // nothing filled: nothing
        {"(999) 999;1;_", "", true, ""},
        {"", "a-b", true, "a-b"},                  // no mask: the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " / " + c.loaded);
        EXPECT_EQ(Given(c.mask, QString::fromLatin1(c.loaded), c.keep), QString::fromLatin1(c.text));
    }
}

// What a field gives loads back to what it showed, for random fillings of masks with and without literals kept:
// the cell's text stands for the field's places, none shifted.
TEST(MaskedCellText, WhatAFieldGivesLoadsBackToWhatItShowed)
{
    QRandomGenerator random(155);
    for (const char* mask : {"999-999;0;_", "999-999;1;_", "(99) 999 aa;0;_", "(99) 999 aa;1;*", "99:99;0; "}) {
        const QString qtMask = ToolkitMaskToInputMask(QString::fromLatin1(mask));
        for (int round = 0; round < 200; ++round) {
            QLineEdit field;
            field.setInputMask(qtMask);
            // Each place digit, letter or blank at random, typed in place as the user moves over the places.
            QString typed;
            for (int i = 0; i < 12; ++i) {
                const quint32 pick = random.bounded(3);
                typed += pick == 0   ? QChar(char16_t(u'0' + random.bounded(10)))
                         : pick == 1 ? QChar(char16_t(u'a' + random.bounded(26)))
                                     : qtMask.back();
            }
            field.setText(typed);
            const bool keep = ToolkitMaskKeepsLiterals(QString::fromLatin1(mask));
            const QString text = MaskedEditText(field, keep);
            QLineEdit again;
            again.setInputMask(qtMask);
            again.setText(text);
            ASSERT_EQ(again.displayText(), field.displayText()) << mask << " typed " << typed.toStdString();
        }
    }
}

namespace {

// The editing fixture with a button beside the grid to take the focus, and Tab handled by the grid.
struct MaskRoadGrid : EditFixture {
    QPushButton* button;
    MaskRoadGrid()
    {
        button = new QPushButton(QStringLiteral("Elsewhere"), &dialog);
        dialog.layout()->addWidget(button);
        button->show();   // the dialog shows already
        dialog.layout()->activate();
        g->SetOptions(g->Options() | TGridOption::goTabs);
    }
    void Click(QWidget* on, QPoint at)
    {
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, on->mapTo(&dialog, at));
    }
};

enum class TRoad { Enter, Tab, Down, ClickCell, ClickButton, EditButtonEnter };
struct TRoadCase {
    const char* name;
    TRoad road;
};
const TRoadCase kRoads[] = {{"Enter", TRoad::Enter},
                            {"Tab", TRoad::Tab},
                            {"Down", TRoad::Down},
                            {"a click on another cell", TRoad::ClickCell},
                            {"a click on a button", TRoad::ClickButton},
                            {"the edit-button editor's Enter", TRoad::EditButtonEnter}};

}   // namespace

// Typed by keys into cell (1, 1) holding "old" and ended by each road: a filled mask is written as its second field
// says; a mask with a required place blank is refused, the cell keeps "old", and an end by a key or a click on the
// grid leaves the editor open on the cell.
TEST(MaskedCellText, EveryRoadWritesTheMaskedTextAndRefusesARequiredPlaceLeftBlank)
{
    struct Case {
        const char* mask;
        const char* typed;
        const char* written;   // nullptr: refused
        const char* shown;     // refused: what the editor still shows
    };
    const Case cases[] = {
        {"000-000;1;_", "123456", "123-456", nullptr},
        {"000-000;0;_", "123456", "123456", nullptr},
        {"000-000;1;_", "12", nullptr, "12_-___"},
        {"000-000;0;_", "12345", nullptr, "123-45_"},
        {"999-000;0;_", "123456", "123456", nullptr},
        {"000-999;0;_", "1234", "1234", nullptr},   // the optional places may stay blank
    };
    for (const TRoadCase& road : kRoads) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(road.name) + ": " + c.mask + " / " + c.typed);
            MaskRoadGrid f;
            f.g->SetEditMask(QString::fromLatin1(c.mask));
            const bool button = road.road == TRoad::EditButtonEnter;
            ASSERT_TRUE(f.OpenFirstCell(button ? TEditorType::edMaskEditBtn : TEditorType::edNormal, "old"));
            auto* field = qobject_cast<QLineEdit*>(f.Focused());
            ASSERT_TRUE(field);
            field->selectAll();   // typed over the old text, which the mask cannot hold
            f.Press(c.typed);
            switch (road.road) {
            case TRoad::Enter:
            case TRoad::EditButtonEnter: f.Press(Qt::Key_Return); break;
            case TRoad::Tab: f.Press(Qt::Key_Tab); break;
            case TRoad::Down: f.Press(Qt::Key_Down); break;
            case TRoad::ClickCell: f.Click(f.g->viewport(), f.g->CellRect(2, 3).toQRect().center()); break;
            case TRoad::ClickButton: f.Click(f.button, f.button->rect().center()); break;
            }
            if (c.written) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->Cells(1, 1) != "old"; }, 5000));
                EXPECT_EQ(f.g->Cells(1, 1), QString::fromLatin1(c.written));
                continue;
            }
            // Refused: whatever the road, the cell keeps its text.
            if (road.road == TRoad::ClickButton) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.button->hasFocus(); }, 5000));
                EXPECT_FALSE(f.g->EditMode());
            } else {
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && f.Focused() == field; }, 5000));
                EXPECT_EQ(std::make_pair(f.g->Col(), f.g->Row()), std::make_pair(1, 1));
                // A key shows what was typed again; a click on the grid opens the editor on the cell's text anew.
                if (road.road != TRoad::ClickCell) {
                    EXPECT_EQ(field->displayText(), QString::fromLatin1(c.shown)) << "what was typed stays";
                }
            }
            EXPECT_EQ(f.g->Cells(1, 1), "old");
        }
    }
}
