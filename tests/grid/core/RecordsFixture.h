#pragma once
// What the tests of the grid's records share: a small table of records, and the row header dragged as a user
// drags it.
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/RowFilter.h"
#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>

namespace records_fixture {

// A header row and column over records "k<i>" (column 1), a category (column 2) and "w<i>" (column 3), i
// counted from First; other captions and another letter for the texts where a suite names them so.
struct Records {
    TVxStringGrid g;
    explicit Records(const QStringList& cats, const QStringList& captions = {"Key", "Cat", "Word"}, QChar text = u'w',
                     int First = 1)
    {
        g.SetColCount(4);
        g.SetRowCount(int(cats.size()) + 1);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        for (int c = 1; c < 4; ++c)
            g.SetCells(c, 0, captions[c - 1]);
        for (int i = 0; i < cats.size(); ++i) {
            g.SetCells(1, i + 1, QStringLiteral("k%1").arg(First + i));
            g.SetCells(2, i + 1, cats[i]);
            g.SetCells(3, i + 1, QString(text) + QString::number(First + i));
        }
    }
    QString Row(int r, int cols = -1)
    {
        QStringList out;
        for (int c = 1; c < (cols < 0 ? g.ColCount() : cols); ++c)
            out << g.Cells(g.RealColIndex(c), r);
        return out.join(u'|');
    }
    QStringList Rows()
    {
        QStringList out;
        for (int r = 0; r < g.RowCount(); ++r)
            out << Row(r);
        return out;
    }
};

// A header cell dragged from index From to index To with the left button: press, two moves (to the next index and
// to To), release; At gives the point of an index.
template <typename PointAt>
void DragHeader(TVxStringGrid& g, int From, int To, const PointAt& At)
{
    QWidget* view = g.viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, At(From));
    for (const int i : {From + (To > From ? 1 : -1), To}) {
        QMouseEvent e(QEvent::MouseMove, At(i), view->mapToGlobal(At(i)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, At(To));
}

// The row header of shown row From dragged to shown row To. The press stands X pixels into the header cell, clear
// of a node glyph.
inline void DragRowHeader(TVxStringGrid& g, int From, int To, int X = 40)
{
    DragHeader(g, From, To, [&g, X](int r) {
        const TRect rc = g.CellRect(0, r);
        return QPoint(rc.Left + X, (rc.Top + rc.Bottom) / 2);   // clear of a row border
    });
}

// What UnGroup gives the records from the outline above them, fed the group and sub-group header rows in real
// order: the group header's text; the sub-header's, none under a group or a summary row with no sub-header above
// the record after it, and a sub-header standing outside every group lends its value to the group right below it
// only.
struct UnGroupValues {
    QString group, sub;
    int subEnd = 0;   // the rows of the sub-header met last end here
    void GroupRow(bool Header, const QString& Text)
    {
        if (Header)
            group = Text;
        if (!(Header && lent)) {
            sub.clear();
            subEnd = 0;
        }
        lent = false;
        inGroup = Header;
    }
    void SubHeader(const QString& Text, int End)
    {
        sub = Text;
        subEnd = End;
        lent = !inGroup;
    }

private:
    bool inGroup = false, lent = false;
};

// One filter level: the rows whose Column matches Condition show.
inline void Filter(TVxStringGrid& g, int Column, const QString& Condition)
{
    g.Filter().Clear();
    TFilterData* item = g.Filter().Add();
    item->Column = std::int16_t(Column);
    item->Condition = Condition;
    g.ApplyFilter();
}

// Shown row Row moved Times rows up or down by Ctrl with the arrow Key, as a user moves it.
inline void CtrlMoves(Records& t, int Row, Qt::Key Key, int Times)
{
    t.g.Navigation().SetCursorMoveRows(true);
    t.g.setFocus();
    t.g.FocusCell(1, Row);
    for (int k = 0; k < Times; ++k)
        QTest::keyClick(&t.g, Key, Qt::ControlModifier);
}

} // namespace records_fixture
