// The cell hint: what the hint window shows for the cell under the pointer, from the cell's text, its
// anchors and the application's hint event.
#include "grid/core/VxStringGridPrivate.h"
#include "grid/interaction/CellShownText.h"
#include "grid/interaction/GridAuxWindows.h"
#include "grid/core/FloatingFooter.h"
#include "grid/model/GridText.h"
#include "grid/foundation/MiniHtml.h"
#include "grid/foundation/MiniHtmlRender.h"
#include "grid/paint/ControlLook.h"
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

namespace {

// Works out the hint for the cell under the pointer and shows it as a Qt tool tip. BuildCellHint
// collects text, colour and screen position in a fixed order, where a later source replaces an
// earlier one: anchor, cell text, then text too large for its cell, with GetCellHint called last
// on the result. ShowCellHint starts it from the help event and prepares the text for QToolTip.
constexpr int kHintBelowCell = 6;
const QPoint kAnchorHintOffset(8, -16);

} // namespace

void TVxStringGrid::BuildCellHint(QString& HintStr, THintInfo& HintInfo)
{
    const QPoint cursor = HintInfo.CursorPos;
    const TGridCoord cell = MouseCoord(cursor.x(), cursor.y());
    if (d->Shared.FControlLook->HintMaxWidth() > 0)
        HintInfo.HintMaxWidth = d->Shared.FControlLook->HintMaxWidth();
    HintInfo.HintColor = d->Settings.HintColor;
    QPoint pos = cursor;
    // Outside the cells HintStr stays as the caller passed it, but the position is still filled
    // in.
    if (cell.X < 0 || cell.Y < 0 || cell.X >= ColCount() || cell.Y >= RowCount()) {
        HintInfo.HintPos = viewport()->mapToGlobal(pos);
        return;
    }
    const TPoint base = ShownBaseCell(cell.X, cell.Y);
    const int ACol = base.X;
    const int ARow = base.Y;
    d->Interaction.FLastHintPos = base;
    const TRect R = CellRect(ACol, ARow);
    const TRealCol real = RealOf(TShownCol(ACol));
    const int RC = real.Value();
    // By default the hint stands just below the cell at the pointer's x; the steps below may move
    // it.
    pos = QPoint(cursor.x(), R.Bottom + kHintBelowCell);

    const QString text = CellShownText(*this, RC, ARow, GetGridCell(RC, ARow));
    const bool html = ClassifyCellText(text, d->Settings.EnableHTML) == TCellTextKind::ctkHtml;
    const bool wide = IsWideCell(RC, ARow);
    // The text as the hint shows it: wide text unchanged, tags kept for the HTML hint, stripped otherwise.
    auto hintText = [&] {
        if (wide || !html || d->Settings.HTMLHint)
            return text;
        return MiniHtmlToPlainText(text);
    };

    // The text is rendered with the pointer's position to find the anchor under it. The anchor's
    // own hint text is preferred to its value, and the value "ctrl" gives no anchor hint.
    if (d->Settings.AnchorHint && html) {
        TMiniHtmlParams params = MiniHtmlParams(R);
        params.XPos = cursor.x();
        params.YPos = cursor.y();
        params.CheckHotSpot = true;
        TMiniHtmlResult hit;
        if (RenderMiniHtml(*Canvas(), text, params, hit) && !hit.AnchorVal.isEmpty() && hit.AnchorVal != "ctrl") {
            QString anchor = hit.AnchorHint.isEmpty() ? hit.AnchorVal : hit.AnchorHint;
            if (OnAnchorHint)
                OnAnchorHint(this, ARow, RC, anchor);
            d->Interaction.FLastAnchorHint = anchor;
            HintStr = anchor;
            pos = cursor + kAnchorHintOffset;
        }
    }

    const bool normal = ACol >= FixedCols() && ARow >= FixedRows() && ACol < ColCount() - d->Shared.FFixedRightCols &&
                        ARow < RowCount() - d->Shared.FFixedFooters;
    // This replaces an anchor's text, yet only y is reset: after an anchor hit x keeps its offset
    // of 8 from the pointer.
    if (d->Settings.HintShowCells && normal) {
        pos.setY(R.Top);
        HintStr = hintText();
    }

    if (d->Settings.HintShowLargeText) {
        QSize size;
        if (html) {
            // The large area keeps the cell's own size from limiting the measured text.
            TMiniHtmlParams params = MiniHtmlParams({0, 0, 0x3FFF, 0x3FFF});
            params.CheckHeight = true;
            TMiniHtmlResult measured;
            RenderMiniHtml(*Canvas(), text, params, measured);
            size = QSize(measured.XSize, measured.YSize);
        } else {
            const QFontMetrics metrics(d->CellMeasureFont(real, ARow, false).toQFont());
            size = metrics.size(0, wide ? DecodeWideCellText(text) : text);
        }
        // Text 140 wide in a cell 100 wide gets a hint; text exactly as large as the cell does
        // not.
        if (size.width() > R.Width() || size.height() > R.Height()) {
            HintStr = hintText();
            if (d->Settings.HintShowLargeTextPos == THintPos::hpCell)
                pos = QPoint(R.Left, R.Top);
        }
    }

    // The floating footer's row has no hint of the application's.
    if (!(d->Order.FFloatingFooter->Visible() && ARow == RowCount() - 1)) {
        QString wideHint;
        GetCellHint(ACol, ARow, HintStr, wideHint);
    }
    // HintStr is classified with HTML on, whatever EnableHTML says, so a hint may be HTML where
    // the cells are not. The test has to see the text before ShowCellHint decodes its prefix.
    HintInfo.HtmlHint =
        d->Settings.UseInternalHintClass &&
        (ClassifyCellText(HintStr, true) == TCellTextKind::ctkHtml || HintStr.startsWith(QStringLiteral("|\\")));
    HintInfo.HintPos = viewport()->mapToGlobal(pos);
}

// The event counts as handled in both cases; an empty hint also hides a tool tip still on screen
// and ignores the event.
bool TVxStringGridPrivate::ShowCellHint(QEvent* e)
{
    auto* help = static_cast<QHelpEvent*>(e);
    QString hint;
    THintInfo info;
    info.CursorPos = help->pos();
    q->BuildCellHint(hint, info);
    if (hint.startsWith(QStringLiteral("|\\")))
        hint = DecodeWideCellText(hint);
    if (hint.isEmpty()) {
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    // QToolTip has one palette for the whole application, so the colour set here stays for tool
    // tips shown later elsewhere.
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, ToQColor(ColorToRGB(info.HintColor)));
    QToolTip::setPalette(palette);
    // QToolTip guesses whether a text is rich. The qt tag forces an HTML hint to be rendered,
    // while a plain hint that looks like HTML is escaped first, so that "<b>x</b>" appears with
    // its tags.
    if (info.HtmlHint && !hint.startsWith(QStringLiteral("<qt>")))
        hint = QStringLiteral("<qt>") + PrepareMiniHtml(hint) + QStringLiteral("</qt>");
    else if (!info.HtmlHint && Qt::mightBeRichText(hint))
        hint = QStringLiteral("<qt>") + hint.toHtmlEscaped() + QStringLiteral("</qt>");
    QToolTip::showText(info.HintPos, hint, q->viewport());
    return true;
}

bool TVxStringGrid::UseHTMLHints() const { return d->Settings.UseHTMLHints; }

void TVxStringGrid::SetUseHTMLHints(bool Value)
{
    d->Settings.UseHTMLHints = Value;
    SetApplicationHTMLHints(Value);
}
