// Random sequences of a user's edits over merged ranges on a shown grid, against a plain model of the records: F2
// and typed edits on any cell (a covered one too), ended by Enter, Tab, Escape or a click on another cell, in each
// editor kind; block cuts, copies and pastes by their keys; ranges merged and split; rows hidden and shown again;
// cells written by real index, hidden ones too. After each step every cell reads as the model gives it (a hidden
// cell by real index its own text, a shown cell of a range its range's, whatever hides the base), the grid's own
// check passes, and the floating footer of every kind (sum, average, minimum, maximum, count, distinct, spread, and
// the program's own through OnFooterCalc and through ColumnCustomCalc) reads what a recount of its column as the rows
// show it gives, with hidden rows counted or not. Rows are hidden by the program and by a filter, edits undone and
// redone, and the cursor never stands on the footer's row and stays on its record while others hide or show. The
// program's raw writers take part (the selection's text, Assign from a grid without a footer), and a column is
// inserted, moved or swapped right after a merge and back. Every footer is read straight after its step, with no
// turn of the event loop between.
#include "EditFixture.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/model/RowFilter.h"
#include "support/LocaleScope.h"
#include "support/OracleBlocks.h"
#include "support/QStringPrinter.h"
#include <QClipboard>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <random>

namespace {

constexpr int kKeyCol = 1;
// Every kind that writes a value, a column each from kFirstKind; the program's own two: the column's texts joined,
// and their sum through ColumnCustomCalc.
constexpr TColumnCalcType kKinds[] = {TColumnCalcType::acSUM,    TColumnCalcType::acAVG,   TColumnCalcType::acMIN,
                                      TColumnCalcType::acMAX,    TColumnCalcType::acCOUNT, TColumnCalcType::acDISTINCT,
                                      TColumnCalcType::acSTDDEV, TColumnCalcType::acCUSTOM, TColumnCalcType::acCUSTOM};
constexpr int kFirstKind = 2, kCols = kFirstKind + int(std::size(kKinds));
constexpr int kJoinCol = kCols - 2, kAddCol = kCols - 1;
constexpr TEditorType kEditors[] = {TEditorType::edNormal, TEditorType::edNumeric, TEditorType::edSpinEdit,
                                    TEditorType::edFloatSpinEdit};

struct Range {
    int col, row, spanx, spany;   // real row; spans count cells
    bool Holds(int c, int r) const { return c >= col && c < col + spanx && r >= row && r < row + spany; }
};

struct RangeFooterWalk {
    std::mt19937& rng;
    EditFixture f;
    TVxStringGrid& g;
    int records = 0;
    std::map<std::pair<int, int>, QString> own;   // each real cell's own text
    std::vector<bool> hidden;                     // by real row
    int filtered = 0;                             // the real row a filter hides, 0 when none
    std::vector<Range> ranges;
    ZIveDoziVadeZizi undo;
    bool countHidden = true;
    QStringList log;

    int Pick(int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); }

    explicit RangeFooterWalk(std::mt19937& r)
        : rng(r), g(*f.g)
    {
        f.dialog.resize(900, 500);
        records = 4 + Pick(4);
        g.SetColCount(kCols);
        g.SetRowCount(records + 2);
        g.SetOptions(g.Options() | TGridOption::goTabs);
        g.Navigation().SetAllowClipboardShortCuts(true);
        hidden.assign(std::size_t(records + 2), false);
        for (int c = kFirstKind; c < kCols; ++c)
            f.kinds[c] = kEditors[Pick(int(std::size(kEditors)))];
        for (int rr = 1; rr <= records; ++rr) {
            Write(kKeyCol, rr, QStringLiteral("k%1").arg(rr));
            for (int c = kFirstKind; c < kCols; ++c)
                Write(c, rr, QString::number(Pick(20)));
        }
        g.SetCells(0, records + 1, "Total");
        // The program's own footers know their columns by their headers, which go where the columns go.
        g.SetCells(kJoinCol, 0, "join");
        g.SetCells(kAddCol, 0, "add");
        g.FloatingFooter().SetVisible(true);
        for (int k = 0; k < int(std::size(kKinds)); ++k)
            g.FloatingFooter().SetColumnCalc(kFirstKind + k, kKinds[k]);
        countHidden = Pick(2) == 0;
        g.FloatingFooter().SetCalculateHiddenRows(countHidden);
        // The program's own footers read the rows the grid names: the real ones, hidden too, past the shown ones.
        g.OnFooterCalc = [this](QObject*, int ACol, int ARow, QString& Value) {
            const bool real = ARow > g.RowCount() - 1;
            if (g.Cells(ACol, 0) == "join") {
                QStringList texts;
                for (int r = g.FixedRows(); r < ARow; ++r)
                    texts << (real ? g.AllCells(ACol, r) : g.Cells(ACol, r));
                Value = texts.join(u'|');
            } else if (g.Cells(ACol, 0) == "add") {
                Value = QString::number(g.ColumnCustomCalc(ACol, g.FixedRows(), ARow - 1));
            }
        };
        g.OnColumnCalc = [this](QObject*, int ACol, int FromRow, int ToRow, double& Res) {
            const bool real = ToRow > g.RowCount() - 2;
            for (int r = FromRow; r <= ToRow; ++r)
                Res += (real ? g.AllCells(ACol, r) : g.Cells(ACol, r)).toDouble();
        };
        g.FloatingFooter().SetColumnCalc(kJoinCol, TColumnCalcType::acCUSTOM);
        g.FloatingFooter().SetColumnCalc(kAddCol, TColumnCalcType::acCUSTOM);
        g.SetUndoRedo(&undo);
        QApplication::clipboard()->clear();
    }
    void Write(int c, int real, const QString& v)
    {
        g.SetCells(c, real, v);
        own[{c, real}] = v;
    }

    const Range* RangeOf(int c, int real) const
    {
        for (const Range& x : ranges)
            if (x.Holds(c, real))
                return &x;
        return nullptr;
    }
    std::pair<int, int> TextBase(int c, int real) const
    {
        const Range* x = RangeOf(c, real);
        return x ? std::pair{x->col, x->row} : std::pair{c, real};
    }
    QString Own(int c, int real) const
    {
        const auto it = own.find({c, real});
        return it == own.end() ? QString() : it->second;
    }
    // What a cell reads by real index: a hidden cell its own text, a shown one its range's.
    QString ReadByReal(int c, int real) const
    {
        if (hidden[std::size_t(real)])
            return Own(c, real);
        const auto [bc, br] = TextBase(c, real);
        return Own(bc, br);
    }
    std::vector<int> ShownRecords() const   // real rows of the shown records, in order
    {
        std::vector<int> out;
        for (int real = 1; real <= records; ++real)
            if (!hidden[std::size_t(real)])
                out.push_back(real);
        return out;
    }
    bool AnyHidden() const { return std::find(hidden.begin(), hidden.end(), true) != hidden.end(); }
    // The shown row of a real record row.
    int Shown(int real) const
    {
        const std::vector<int> shown = ShownRecords();
        return 1 + int(std::find(shown.begin(), shown.end(), real) - shown.begin());
    }
    void ReadBack()   // after a step whose effect on each cell is the step's own tests', not this walk's
    {
        for (int real = 1; real <= records; ++real)
            for (int c = 1; c < kCols; ++c)
                own[{c, real}] = g.AllGridCells(c, real);
    }

    // ---- the user's edits
    bool Open()
    {
        return QTest::qWaitFor([&] { return g.EditMode() && f.Focused() != &g; }, 3000);
    }
    bool Closed()
    {
        return QTest::qWaitFor([&] { return !g.EditMode(); }, 3000);
    }
    // A shown record's cell in a calculated column, a covered cell as often as any.
    bool PickCell(int& c, int& d)
    {
        const std::vector<int> shown = ShownRecords();
        if (shown.empty())
            return false;
        d = 1 + Pick(int(shown.size()));
        c = kFirstKind + Pick(kCols - kFirstKind);
        return true;
    }
    void EndEdit(int how)
    {
        switch (how) {
        case 0: f.Press(Qt::Key_Return); break;
        case 1: f.Press(Qt::Key_Tab); break;
        case 2: f.Press(Qt::Key_Escape); break;
        default: {
            // A click on the key of another shown record, or of the same one.
            const int d = 1 + Pick(int(ShownRecords().size()));
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(kKeyCol, d).toQRect().center());
            break;
        }
        }
    }
    // F2 on the cell, a digit added at the end of what the editor shows (a normal or numeric editor) or typed over
    // the whole value (a spin), the edit ended one of four ways.
    void F2Edit()
    {
        int c = 0, d = 0;
        if (!PickCell(c, d))
            return;
        const int real = ShownRecords()[std::size_t(d - 1)];
        const auto [bc, br] = TextBase(c, real);
        const TEditorType kind = f.kinds[bc];   // a range is edited as its base's column
        const bool spin = kind == TEditorType::edSpinEdit || kind == TEditorType::edFloatSpinEdit;
        const int how = Pick(4);
        const QString digit = QString::number(1 + Pick(9));
        log << QStringLiteral("F2+%1(col %2, shown %3, kind %4, %5)")
                   .arg(QStringList{"Enter", "Tab", "Escape", "click"}[how]).arg(c).arg(d).arg(int(kind)).arg(digit);
        f.Go(c, d);
        const QString before = g.Cells(c, d);
        f.Press(Qt::Key_F2);
        if (!Open()) {
            ADD_FAILURE() << "F2 opened no editor";
            return;
        }
        if (spin) {
            f.Press(Qt::Key_A, Qt::ControlModifier);
        } else {
            f.Press(Qt::Key_End);
        }
        f.Press(digit.toLatin1().constData());
        EndEdit(how);
        if (!Closed()) {
            ADD_FAILURE() << "the edit did not end";
            return;
        }
        const QString now = g.Cells(c, d);
        if (how == 2) {   // Escape takes the typed keys back
            if (now != before)
                ADD_FAILURE() << "typed " << digit.toStdString() << " over '" << before.toStdString()
                              << "', Escape left '" << now.toStdString() << "'";
            return;
        }
        const double want = spin ? digit.toDouble() : (before + digit).toDouble();
        if (now.toDouble() != want)
            ADD_FAILURE() << "typed " << digit.toStdString() << " over '" << before.toStdString()
                          << "', the cell holds '" << now.toStdString() << "'";
        own[{bc, br}] = now;
    }
    // A digit typed on the cell opens its editor with it; Enter keeps it.
    void TypedEdit()
    {
        int c = 0, d = 0;
        if (!PickCell(c, d))
            return;
        const int real = ShownRecords()[std::size_t(d - 1)];
        const TEditorType kind = f.kinds[TextBase(c, real).first];
        if (kind != TEditorType::edNormal && kind != TEditorType::edNumeric)
            return;
        const QString digit = QString::number(1 + Pick(9));
        log << QStringLiteral("type+Enter(col %1, shown %2, %3)").arg(c).arg(d).arg(digit);
        f.Go(c, d);
        f.Press(digit.toLatin1().constData());
        if (!Open()) {
            ADD_FAILURE() << "the typed digit opened no editor";
            return;
        }
        f.Press(Qt::Key_Return);
        if (!Closed()) {
            ADD_FAILURE() << "the edit did not end";
            return;
        }
        const auto [bc, br] = TextBase(c, real);
        own[{bc, br}] = digit;
    }
    // A block from a cell, widened by Shift and the arrows, cut or copied; or the block pasted at a cell where it
    // stays inside the records above the last (a paste that reaches further may add rows, which this walk leaves to
    // the paste's own tests).
    void Clipboard()
    {
        int c = 0, d = 0;
        if (!PickCell(c, d))
            return;
        const int what = Pick(3);
        if (what == 2) {
            QStringList lines = QApplication::clipboard()->text().split(QRegularExpression("\\r?\\n"));
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();   // the last row's line end; the rows before may be empty
            int cols = 0;
            for (const QString& line : lines)
                cols = std::max(cols, int(line.count(u'\t')) + 1);
            if (lines.isEmpty() || c + cols > kCols || d + int(lines.size()) > int(ShownRecords().size()))
                return;
        }
        f.Go(c, d);
        const int right = Pick(2), down = Pick(3);
        if (what < 2) {
            for (int k = 0; k < right; ++k)
                f.Press(Qt::Key_Right, Qt::ShiftModifier);
            for (int k = 0; k < down; ++k)
                f.Press(Qt::Key_Down, Qt::ShiftModifier);
        }
        log << QStringLiteral("%1(col %2, shown %3, +%4 +%5)")
                   .arg(QStringList{"Ctrl+X", "Ctrl+C", "Ctrl+V"}[what]).arg(c).arg(d).arg(what < 2 ? right : 0)
                   .arg(what < 2 ? down : 0);
        f.Press(QList<Qt::Key>{Qt::Key_X, Qt::Key_C, Qt::Key_V}[what], Qt::ControlModifier);
        ReadBack();
    }

    // ---- the program's calls
    void Merge()
    {
        if (AnyHidden())
            return;
        const int c = kFirstKind + Pick(kCols - kFirstKind), real = 1 + Pick(records);
        const int sx = 1 + Pick(std::min(3, kCols - c)), sy = 1 + Pick(std::min(3, records - real + 1));
        if (sx * sy < 2)
            return;
        const Range x{c, real, sx, sy};
        for (int cc = c; cc < c + sx; ++cc)
            for (int rr = real; rr < real + sy; ++rr)
                if (RangeOf(cc, rr))
                    return;
        log << QStringLiteral("MergeCells(%1,%2,%3,%4)").arg(c).arg(real).arg(sx).arg(sy);
        g.MergeCells(c, real, sx, sy);
        ranges.push_back(x);
        ReadBack();
        if (Pick(2) == 0)
            ColumnRoundTrip();
    }
    // Right after a merge, before anything reads the footer: a column inserted, moved or swapped where no range is
    // cut, every footer read straight after where its column went, then the step undone.
    void ColumnRoundTrip()
    {
        const auto free = [&](int c) {
            return std::none_of(ranges.begin(), ranges.end(), [c](const Range& x) { return c >= x.col && c < x.col + x.spanx; });
        };
        const auto cuts = [&](int at) {   // an insert before column at splits a range across it
            return std::any_of(ranges.begin(), ranges.end(), [at](const Range& x) { return at > x.col && at < x.col + x.spanx; });
        };
        std::vector<int> where(kCols);   // the column each one stands at meanwhile
        for (int c = 0; c < kCols; ++c)
            where[std::size_t(c)] = c;
        std::function<void()> back;
        const int kind = Pick(3);
        if (kind == 0) {
            const int at = kFirstKind + Pick(kCols - kFirstKind + 1);
            if (cuts(at))
                return;
            log << QStringLiteral("InsertCols(%1,1)").arg(at);
            g.InsertCols(at, 1);
            for (int c = at; c < kCols; ++c)
                ++where[std::size_t(c)];
            back = [this, at] { g.RemoveCols(at, 1); };
        } else {
            const int a = kFirstKind + Pick(kCols - kFirstKind - 1), b = kind == 1 ? a + 1 : kFirstKind + Pick(kCols - kFirstKind);
            if (a == b || !free(a) || !free(b))
                return;
            log << QStringLiteral("%1(%2,%3)").arg(kind == 1 ? "MoveColumn" : "SwapColumns").arg(a).arg(b);
            kind == 1 ? g.MoveColumn(a, b) : g.SwapColumns(a, b);
            std::swap(where[std::size_t(a)], where[std::size_t(b)]);
            back = [this, kind, a, b] { kind == 1 ? g.MoveColumn(b, a) : g.SwapColumns(a, b); };
        }
        const int last = g.RowCount() - 1;
        for (int k = 0; k < int(std::size(kKinds)); ++k) {
            const std::optional<QString> want = Recount(k);
            const int at = where[std::size_t(kFirstKind + k)];
            if (want && g.Cells(at, last) != *want)
                ADD_FAILURE() << "the footer of kind " << int(kKinds[k]) << " at column " << at << " reads "
                              << g.Cells(at, last).toStdString() << ", a recount " << want->toStdString();
        }
        back();
        ReadBack();
    }
    // The raw selection text over shown records' calculated cells, covered ones too: no event, no undo.
    void SelectionText()
    {
        int c = 0, d = 0;
        if (!PickCell(c, d))
            return;
        const int w = Pick(std::min(2, kCols - c)), h = Pick(std::min(3, int(ShownRecords().size()) - d + 1));
        QStringList lines;
        for (int k = 0; k <= h; ++k) {
            QStringList cells;
            for (int j = 0; j <= w; ++j)
                cells << QString::number(Pick(40));
            lines << cells.join(u'\t');
        }
        log << QStringLiteral("SetSelectionAsText(%1,%2,%3)").arg(c).arg(d).arg(lines.join(u'/'));
        g.SetSelection(TGridRect{c, d, c + w, d + h});
        g.SetSelectionAsText(lines.join(QStringLiteral("\r\n")));
        ReadBack();
    }
    // Assign from a grid of the same shape without a footer: every shown cell takes the source's text. Assign
    // takes the source's filter and hidden rows along: only while every row shows.
    void AssignFrom()
    {
        if (AnyHidden())
            return;
        TVxStringGrid src;
        src.SetColCount(g.ColCount());
        src.SetRowCount(g.RowCount());
        src.SetOptions(g.Options());
        src.Navigation().SetAllowClipboardShortCuts(true);
        for (int d = 1; d < g.RowCount() - 1; ++d) {
            src.SetCells(kKeyCol, d, g.Cells(kKeyCol, d));
            for (int c = kFirstKind; c < kCols; ++c)
                src.SetCells(c, d, QString::number(Pick(25)));
        }
        src.SetCells(0, g.RowCount() - 1, "Total");
        src.SetCells(kJoinCol, 0, "join");
        src.SetCells(kAddCol, 0, "add");
        log << QStringLiteral("Assign()");
        g.Assign(&src);
        std::erase_if(ranges, [&](const Range& x) { return !g.IsMergedCell(x.col, x.row); });
        ReadBack();
    }
    void Split()
    {
        if (AnyHidden() || ranges.empty())
            return;
        const std::size_t k = std::size_t(Pick(int(ranges.size())));
        log << QStringLiteral("SplitCells(%1,%2)").arg(ranges[k].col).arg(ranges[k].row);
        g.SplitCells(ranges[k].col, ranges[k].row);
        ranges.erase(ranges.begin() + std::ptrdiff_t(k));
        ReadBack();
    }
    // The record the cursor stands on, 0 when on none.
    int CursorRecord() const
    {
        const std::vector<int> shown = ShownRecords();
        const int d = g.Row();
        return d >= 1 && d <= int(shown.size()) ? shown[std::size_t(d - 1)] : 0;
    }
    void CursorStays(int Record)
    {
        if (Record == 0 || hidden[std::size_t(Record)] || CursorRecord() == Record)
            return;
        ADD_FAILURE() << "the cursor left record k" << Record << " for shown row " << g.Row() << " (k"
                      << CursorRecord() << ")";
    }
    void HideOrShow()
    {
        const int real = 1 + Pick(records);
        if (real == filtered)
            return;
        const int cursor = CursorRecord();
        if (hidden[std::size_t(real)]) {
            log << QStringLiteral("UnHideRow(%1)").arg(real);
            g.UnHideRow(real);
        } else {
            log << QStringLiteral("HideRow(%1)").arg(real);
            g.HideRow(real);
        }
        hidden[std::size_t(real)] = !hidden[std::size_t(real)];
        CursorStays(cursor);
    }
    // A filter on the key column hides a shown record; the next lifts it.
    void FilterOrLift()
    {
        const int cursor = CursorRecord();
        if (filtered != 0) {
            log << QStringLiteral("RemoveAllFilters");
            g.RemoveAllFilters();
            hidden[std::size_t(std::exchange(filtered, 0))] = false;
        } else {
            const std::vector<int> shown = ShownRecords();
            if (shown.size() < 2)
                return;
            filtered = shown[std::size_t(Pick(int(shown.size())))];
            log << QStringLiteral("ApplyFilter(!k%1)").arg(filtered);
            g.Filter().Clear();
            TFilterData* fd = g.Filter().Add();
            fd->Column = kKeyCol;
            fd->Condition = QStringLiteral("!k%1").arg(filtered);
            g.ApplyFilter();
            hidden[std::size_t(filtered)] = true;
        }
        CursorStays(cursor);
    }
    // The program's undo or redo of the user's edits; what it gives back is the undo's own tests'.
    void UndoOrRedo()
    {
        const bool back = Pick(2) == 0;
        log << (back ? QStringLiteral("Undo") : QStringLiteral("Redo"));
        back ? undo.Undo() : undo.Redo();
        ReadBack();
    }
    // By real index, a hidden record's cell as often as a shown one's.
    void ByRealIndex()
    {
        std::vector<int> pool;
        for (int real = 1; real <= records; ++real)
            if (hidden[std::size_t(real)] || Pick(2) == 0)
                pool.push_back(real);
        if (pool.empty())
            return;
        const int real = pool[std::size_t(Pick(int(pool.size())))], c = kFirstKind + Pick(kCols - kFirstKind);
        const QString v = QString::number(Pick(30));
        log << QStringLiteral("SetAllCells(%1,%2,%3)").arg(c).arg(real).arg(v);
        g.SetAllCells(c, real, v);
        const auto [bc, br] = hidden[std::size_t(real)] ? std::pair{c, real} : TextBase(c, real);
        own[{bc, br}] = v;
    }

    void Step()
    {
        switch (Pick(15)) {
        case 0: case 1: case 2: F2Edit(); break;
        case 3: TypedEdit(); break;
        case 4: Clipboard(); break;
        case 5: Merge(); break;
        case 6: Split(); break;
        case 7: HideOrShow(); break;
        case 8: FilterOrLift(); break;
        case 9: UndoOrRedo(); break;
        case 10: SelectionText(); break;
        case 11: AssignFrom(); break;
        default: ByRealIndex(); break;
        }
    }

    // ---- the footer as a recount of the column gives it
    // Each kind's text over the rows the footer reads: the shown records, or every record when hidden ones count and
    // there are some. A range counts once: at its base among every record, at its first shown cell among the shown
    // ones (where it is drawn, whatever hides its base). A spread, a count of distinct texts and a minimum's or
    // maximum's start read every row as it shows.
    std::optional<QString> Recount(int k) const
    {
        const int c = kFirstKind + k;
        std::vector<int> rows = ShownRecords();
        const bool all = countHidden && AnyHidden();
        if (all) {
            rows.clear();
            for (int real = 1; real <= records; ++real)
                rows.push_back(real);
        }
        const auto counts = [&](int real) {
            const Range* x = RangeOf(c, real);
            if (!x || all)
                return TextBase(c, real) == std::pair{c, real};
            int first = x->row;
            while (hidden[std::size_t(first)])
                ++first;
            return c == x->col && real == first;
        };
        const auto value = [&](int real) { return ReadByReal(c, real).toDouble(); };
        const double n = double(rows.size());
        double sum = 0;
        std::vector<double> counted;
        QSet<QString> distinct;
        for (int real : rows) {
            distinct.insert(ReadByReal(c, real).toCaseFolded());
            if (counts(real)) {
                sum += value(real);
                counted.push_back(value(real));
            }
        }
        if (kKinds[k] == TColumnCalcType::acCUSTOM) {
            QStringList texts;
            double added = 0;
            for (int real : rows) {
                texts << ReadByReal(c, real);
                added += ReadByReal(c, real).toDouble();
            }
            return c == kJoinCol ? texts.join(u'|') : QString::number(added);
        }
        const auto fixed2 = [](double x) { return QString::number(x, 'f', 2); };
        const double avg = rows.empty() ? 0 : sum / n;
        switch (kKinds[k]) {
        case TColumnCalcType::acSUM: return fixed2(sum);
        case TColumnCalcType::acAVG: return rows.empty() ? std::nullopt : std::optional(fixed2(avg));
        case TColumnCalcType::acMIN:
        case TColumnCalcType::acMAX: {
            if (rows.empty())
                return std::nullopt;
            double x = value(rows.front());
            for (double v : counted)
                x = kKinds[k] == TColumnCalcType::acMIN ? std::min(x, v) : std::max(x, v);
            return fixed2(x);
        }
        case TColumnCalcType::acCOUNT: return QString::number(rows.size());
        case TColumnCalcType::acDISTINCT: return fixed2(double(distinct.size()));
        default: {
            double squares = 0;
            for (int real : rows)
                squares += (value(real) - avg) * (value(real) - avg);
            return fixed2(rows.empty() ? 0 : std::sqrt(squares / n));
        }
        }
    }

    std::string Compare()
    {
        if (g.EditMode())
            return "an editor stays open";
        const QString check = CheckConsistency(g);
        if (!check.isEmpty())
            return "check: " + check.toStdString();
        if (g.Row() >= g.RowCount() - 1 && !ShownRecords().empty())
            return "the cursor stands on the footer's row";
        if (g.RowCount() != int(ShownRecords().size()) + 2)
            return QStringLiteral("%1 rows shown, model %2").arg(g.RowCount()).arg(ShownRecords().size() + 2)
                .toStdString();
        for (int real = 1; real <= records; ++real) {
            if (g.IsHiddenRow(real) != hidden[std::size_t(real)])
                return QStringLiteral("row %1 hidden %2").arg(real).arg(g.IsHiddenRow(real)).toStdString();
            for (int c = 1; c < kCols; ++c) {
                if (g.AllGridCells(c, real) != Own(c, real))
                    return QStringLiteral("cell %1,%2 stores '%3', model '%4'")
                        .arg(c).arg(real).arg(g.AllGridCells(c, real), Own(c, real)).toStdString();
                if (g.AllCells(c, real) != ReadByReal(c, real))
                    return QStringLiteral("cell %1,%2 reads '%3' by real index, model '%4'")
                        .arg(c).arg(real).arg(g.AllCells(c, real), ReadByReal(c, real)).toStdString();
                if (!hidden[std::size_t(real)] && g.Cells(c, Shown(real)) != ReadByReal(c, real))
                    return QStringLiteral("cell %1 of shown row %2 shows '%3', model '%4'")
                        .arg(c).arg(Shown(real)).arg(g.Cells(c, Shown(real)), ReadByReal(c, real)).toStdString();
            }
        }
        const int last = g.RowCount() - 1;
        const auto differs = [&](int k) {
            const std::optional<QString> want = Recount(k);
            return want && g.Cells(kFirstKind + k, last) != *want;
        };
        const auto agrees = [&] {
            for (int k = 0; k < int(std::size(kKinds)); ++k)
                if (differs(k))
                    return false;
            return true;
        };
        // Read straight after the step: nothing about the footer waits for the event loop.
        if (!agrees())
            for (int k = 0; k < int(std::size(kKinds)); ++k)
                if (differs(k)) {
                    const QString followed = g.Cells(kFirstKind + k, last);
                    g.CalcFloatingFooter(kFirstKind + k);
                    return QStringLiteral("the footer of kind %1 reads %2, a recount %3 (the grid's own %4), hidden "
                                          "rows %5")
                        .arg(int(kKinds[k])).arg(followed, *Recount(k), g.Cells(kFirstKind + k, last))
                        .arg(countHidden ? "counted" : "not counted").toStdString();
                }
        return {};
    }
};

constexpr int kSequencesPerBlock = 50;
constexpr int kSteps = 16;

class RangeFooterOracle : public ::testing::TestWithParam<int> {};

TEST_P(RangeFooterOracle, EveryEditOverRangesLeavesEveryCellAndEveryFooterAsARecountGivesThem)
{
    auto locale = DotDecimals();
    RunSequences<RangeFooterWalk>(GetParam() * kSequencesPerBlock, kSequencesPerBlock, 11000, kSteps);
}

// 1,000 sequences in the suite; VX_RANGE_FOOTER_ORACLE_BLOCKS runs more blocks of 50 (200 for 10,000).
INSTANTIATE_TEST_SUITE_P(Sequences, RangeFooterOracle,
                         ::testing::Range(0, OracleBlocks("VX_RANGE_FOOTER_ORACLE_BLOCKS", 20)));

} // namespace
