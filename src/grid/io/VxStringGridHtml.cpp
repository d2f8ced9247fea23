// The grid as one HTML table: a CSS class per look, merged cells as spans, links, and pictures as JPEG files
// beside the page.
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/JpegCodec.h"
#include "grid/foundation/MiniHtml.h"
#include "grid/io/GridFile.h"
#include "grid/io/GridTextFile.h"
#include "grid/io/WaitCursor.h"
#include "grid/model/CodePage.h"
#include "grid/model/GridText.h"
#include "grid/model/IntList.h"
#include "grid/interaction/CellShownText.h"
#include "platform/ImageList.h"
#include "platform/LinkOpener.h"
#include "platform/Paths.h"
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <stdexcept>

namespace {

// Turns the grid into the text of one HTML table and writes it to a page file. One walk over the
// rows and columns gathers the table lines in one list and the distinct CSS texts in another; the
// document is put together only after the walk, since the style block stands before the table but
// is complete only once the last cell is seen. Pictures go to disk during the walk, so even asking
// for the string alone can create files. The file writer puts the older text, header and footer
// around that string and saves everything in one write.
const QString CRLF = QStringLiteral("\r\n");

// Writes the export's pictures as "images/img<n>.jpg" in one folder, n counting from 1 per export.
class THtmlPictures {
public:
    // Folder is put before file names as plain text, so it must end with a slash.
    explicit THtmlPictures(const QString& Folder) : FFolder(Folder) {}

    QString Tag(const QImage& Image)
    {
        // Runs for each picture, as mkpath also succeeds when the folder exists; an export without
        // pictures creates no folder.
        if (!QDir().mkpath(FFolder + QStringLiteral("images")))
            throw std::runtime_error(("Cannot create " + FFolder + "images").toStdString());
        const QString name = QStringLiteral("images/img%1.jpg").arg(++FCount);
        // JPEG has no alpha channel, so the picture is brought to plain RGB first.
        QImage rgb = Image.convertToFormat(QImage::Format_RGB32);
        WriteGridFile(FFolder + name, EncodeJpeg(rgb));
        return QStringLiteral("<img src= \"file://%1%2\">").arg(FFolder, name);
    }

private:
    QString FFolder;
    int FCount = 0;
};

QImage ListImage(const TCustomImageList& List, int Index)
{
    QImage image(List.Width(), List.Height(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the list's picture may not cover all of them.
    image.fill(Qt::white);
    TCanvas canvas(&image);
    List.Draw(canvas, 0, 0, Index);
    return image;
}

// The link target keeps the whole text; only the shown part loses its scheme and is cut to 255
// characters when Full is off.
QString Anchor(const QString& Text, bool Full)
{
    QString shown = Text;
    if (!Full) {
        StripUrlScheme(shown);
        shown.truncate(255);
    }
    // One arg call for both values: with two, a "%2F" inside the address would be read as the
    // second marker.
    return QStringLiteral("<a href=%1>%2</a>").arg(Text, shown);
}

} // namespace

QString TVxStringGrid::SaveToHTMLString(const QString& Dir)
{
    THTMLSettings& h = HTMLSettings();
    QString folder = Dir.isEmpty() ? QDir::currentPath() + QLatin1Char('/') : Dir;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    THtmlPictures pictures(folder);
    const int firstCol = SaveFixedCells() || SaveFixedCols() ? 0 : FixedCols();
    const int firstRow = SaveFixedCells() || SaveFixedRows() ? 0 : FixedRows();
    // Only row 0 is the header. With two fixed rows saved, row 1 goes out as a body row, though
    // still in the fixed color.
    const bool header = FixedRows() > 0 && (SaveFixedCells() || SaveFixedRows());
    const int firstBody = header ? 1 : firstRow;
    QStringList styles, rows;
    ExportNotification(TGridExportState::esExportStart, firstBody);
    for (int r = header ? 0 : firstRow; r < RowCount(); ++r) {
        const bool isHeader = header && r == 0;
        if (!isHeader)
            ExportNotification(TGridExportState::esExportNextRow, r);
        rows << QStringLiteral("<TR>");
        for (int c = firstCol; c < ColCount(); ++c) {
            // From here on c is the shown column and real the column behind it. Texts, spans and
            // graphics are asked for by real, looks and the fixed test by c; mixing them up goes
            // wrong as soon as the two numbers differ.
            const int real = d->RealOf(TShownCol(c)).Value();
            // A cell covered by a merge gets no TD, because the base cell's COLSPAN and ROWSPAN
            // already fill its place; an extra one would push the rest of the row aside.
            if (!IsBaseCell(real, r))
                continue;
            QString text;
            SaveCellText(real, r, text);
            text = CellShownText(*this, real, r, text);
            if (!isHeader) {
                // Encoding comes before the steps that add markup of their own; done later, it
                // would turn their breaks and links into visible text.
                if (h.ConvertSpecialChars())
                    text = EncodeHtmlEntities(text, true);
                if (h.NonBreakingText())
                    text = SpacesToNbsp(text);
            }
            text = CRToHtmlBreaks(text);
            // Text with a closing tag in it already carries markup and is not wrapped in a second
            // link.
            if (URLShow() && HasUrlScheme(text) && !text.contains(QLatin1String("</")))
                text = Anchor(text, URLFull());
            // The placeholder is set before pictures are added, so a bitmap cell without text
            // holds the blank followed by its picture.
            if (isHeader ? text.isEmpty() : text.trimmed().isEmpty())
                text = QStringLiteral("&nbsp;");

            TGridDrawState state;
            TBrush brush;
            // clNone stands for "no color": if it is still there after the look is asked for, the
            // style leaves that color out.
            brush.SetColor(isHeader ? FixedColor() : clNone);
            TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
            TCellGradientDirection gd = TCellGradientDirection::GradientVertical;
            TFont font;
            font.SetColor(clNone);
            font.SetStyle({});
            TAlignment ha = TAlignment::taLeftJustify;
            TVAlignment va = TVAlignment::vtaTop;
            bool wrap = false;
            // Fills in the look of the cell. The gradient and mirror values are only received
            // here; the CSS below uses the plain brush color.
            GetVisualProperties(c, r, state, false, false, true, brush, colorTo, mirror, mirrorTo, font, ha, va, wrap,
                                gd);
            // Set after the call above, so the fixed color wins over whatever brush color that
            // call gave.
            if (isHeader || (IsFixed(c, r)))
                brush.SetColor(FixedColor());
            QStringList style;
            if (h.SaveColor() && brush.Color() != clNone)
                style << QStringLiteral("background-color: #") + ColorToHtmlHex(ColorToRGB(brush.Color()));
            if (h.SaveColor() && font.Color() != clNone)
                style << QStringLiteral("color: #") + ColorToHtmlHex(ColorToRGB(font.Color()));
            style << QStringLiteral("font-size:%1pt").arg(font.Size());
            if (font.Style().testFlag(TFontStyle::fsItalic))
                style << QStringLiteral("font-style: italic");
            if (font.Style().testFlag(TFontStyle::fsBold))
                style << QStringLiteral("font-weight: bold");
            style << QStringLiteral("font-family: ") + font.Name();
            if (ha == TAlignment::taRightJustify)
                style << QStringLiteral("text-align: right");
            else if (ha == TAlignment::taCenter)
                style << QStringLiteral("text-align: center");
            style << (va == TVAlignment::vtaTop      ? QStringLiteral("vertical-align: top")
                      : va == TVAlignment::vtaCenter ? QStringLiteral("vertical-align: middle")
                                                     : QStringLiteral("vertical-align: bottom"));
            const QString styleText = style.join(QLatin1Char(';'));
            // The style text itself is the key, and its position in the list is the class number.
            // A thousand cells with two looks between them give just c0 and c1. The list may only
            // grow at its end, as rows already written refer to these numbers.
            qsizetype cls = styles.indexOf(styleText);
            if (cls < 0) {
                cls = styles.size();
                styles << styleText;
            }

            QString content = text;
            // With picture export off there is no graphic at all, so a node cell loses its plus
            // sign too.
            const TCellGraphic* g = h.ExportImages() ? GetCellGraphic(real, r) : nullptr;
            TCustomImageList* images = GetImageList();
            // Null for a graphic that is no TBitmap or is an empty one; the cell then keeps its
            // text alone.
            const auto bitmap = [&](const TCellGraphic& G) -> const TBitmap* {
                const TBitmap* b = G.CellBitmap().As<TBitmap>();
                return b && !b->Empty() ? b : nullptr;
            };
            if (g) {
                switch (g->CellType()) {
                case TCellType::ctBitmap:
                case TCellType::ctPicture:
                case TCellType::ctInterface:
                    if (const TBitmap* b = bitmap(*g))
                        content = text + pictures.Tag(b->Image());
                    break;
                case TCellType::ctImageList:
                    if (images && g->CellIndex() >= 0 && g->CellIndex() < images->Count())
                        content = pictures.Tag(ListImage(*images, g->CellIndex())) + text;
                    break;
                // Here the cell's own text is the picture number, so the picture replaces it. With
                // five images, "3" shows the fourth, while "7" or "abc" leaves the cell empty.
                case TCellType::ctDataImage: {
                    bool ok = false;
                    const int index = Cells(real, r).toInt(&ok);
                    content = images && ok && index >= 0 && index < images->Count()
                                  ? pictures.Tag(ListImage(*images, index))
                                  : QString();
                    break;
                }
                case TCellType::ctNode: content = QLatin1Char('+') + text; break;
                case TCellType::ctImages:
                    // Numbers outside the image list are passed over; the others appear in list
                    // order, before the text.
                    if (const TIntList* list = g->CellBitmap().As<TIntList>(); list && images) {
                        content.clear();
                        for (int i = 0; i < list->Count(); ++i)
                            if (list->Items(i) >= 0 && list->Items(i) < images->Count())
                                content += pictures.Tag(ListImage(*images, list->Items(i)));
                        content += text;
                    }
                    break;
                default: break;
                }
            }

            QString line = QStringLiteral("<TD class=\"c%1\"").arg(cls);
            // The span counts the cells added to the base cell: X = 2 covers three columns and
            // gives COLSPAN="3".
            const TPoint span = CellSpan(real, r);
            if (span.X > 0)
                line += QStringLiteral(" COLSPAN=\"%1\"").arg(span.X + 1);
            if (span.Y > 0)
                line += QStringLiteral(" ROWSPAN=\"%1\"").arg(span.Y + 1);
            if (!wrap)
                line += QStringLiteral(" nowrap");
            // Widths count from the first saved column: when saving starts at column 1, that
            // column takes width 0 of the list. With a header only its row carries widths,
            // otherwise every row does.
            const int n = c - firstCol;
            if (n < h.ColWidths().Count() && (isHeader || !header))
                line += QString::fromLatin1(isHeader ? " WIDTH=%1" : " width=%1").arg(h.ColWidths().Items(n));
            rows << line + QLatin1Char('>') + content + QStringLiteral("</td>");
        }
        rows << QStringLiteral("</TR>");
    }
    ExportNotification(TGridExportState::esExportDone, -1);

    QString doc;
    // The HTML tag opened here is closed at the end under the same setting; the two must stay in
    // step.
    if (h.XHTML())
        doc += QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + CRLF +
               QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"") + CRLF +
               QStringLiteral("\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">") + CRLF +
               QStringLiteral("<HTML xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">") + CRLF;
    doc += h.PrefixTag();
    doc += QStringLiteral("<style>") + CRLF;
    for (int i = 0; i < styles.size(); ++i)
        doc += QStringLiteral(".c%1 {%2}").arg(i).arg(styles[i]) + CRLF;
    doc += QStringLiteral("</style>") + CRLF;
    QString open = QStringLiteral("<TABLE BORDER=\"%1\" CELLSPACING=\"%2\" CELLPADDING=\"%3\" ")
                       .arg(h.BorderSize())
                       .arg(h.CellSpacing())
                       .arg(h.CellPadding());
    if (!h.Summary().isEmpty())
        open += QStringLiteral("SUMMARY=\"%1\" ").arg(h.Summary());
    if (!h.TableStyle().isEmpty())
        open += QLatin1Char(' ') + h.TableStyle() + QLatin1Char(' ');
    // The second percent sign is no marker and stays in the text: a width of 100 gives
    // WIDTH="100%".
    open += QStringLiteral(" WIDTH=\"%1%\">").arg(h.Width());
    doc += open + CRLF;
    for (const QString& line : rows)
        doc += line + CRLF;
    doc += QStringLiteral("</TABLE>") + CRLF;
    if (!h.SuffixTag().isEmpty())
        doc += h.SuffixTag() + CRLF;
    if (h.XHTML())
        doc += QStringLiteral("</HTML>") + CRLF;
    return doc;
}

namespace {

// The page is written in one go as the last step before the preview, so an exception while reading
// or building leaves the old page as it was; pictures may already be on disk by then.
void WriteHtmlFile(TVxStringGrid& G, const QString& FileName, bool Show, bool Unicode, bool Append)
{
    TWaitCursor wait;
    THTMLSettings& h = G.HTMLSettings();
    QString text;
    // What stands there and cannot be read is refused, never written over as if it were new.
    if (Append && !Path_Missing(FileName))
        text = JoinGridLines(SplitGridLines(ReadGridTextFile(FileName)));
    if (!h.HeaderFile().isEmpty())
        text += JoinGridLines(SplitGridLines(ReadGridTextFile(h.HeaderFile())));
    // The pictures go beside the page, and absolutePath gives no closing slash for an ordinary
    // folder.
    QString folder = QFileInfo(FileName).absolutePath() + QLatin1Char('/');
    text += G.SaveToHTMLString(folder);
    if (!h.FooterFile().isEmpty())
        text += JoinGridLines(SplitGridLines(ReadGridTextFile(h.FooterFile())));
    WriteGridFile(FileName, Unicode ? GridTextBytes(text, TGridTextEncoding::teUtf16Bom) : EncodeCodePageWithReferences(text, TCodePage::cpAscii));
    // AutoPreview opens the page even when the caller did not ask for it.
    if (Show || h.AutoPreview())
        OpenLink(QUrl::fromLocalFile(QFileInfo(FileName).absoluteFilePath()).toString());
}

} // namespace

void TVxStringGrid::SaveToHTML(const QString& FileName, bool Show, bool Unicode)
{
    WriteHtmlFile(*this, FileName, Show, Unicode, false);
}

// The old text is read and written back with the new export behind it; if the file does not exist,
// this works like a plain save.
void TVxStringGrid::AppendToHTML(const QString& FileName, bool Show, bool Unicode)
{
    WriteHtmlFile(*this, FileName, Show, Unicode, true);
}
