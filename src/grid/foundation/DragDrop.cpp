/*
 * Carries text, rich text, grid cells and column numbers through Qt drag and drop, in both
 * directions. The Begin functions wrap the data in a TSourceDataObject, and RunDrag runs the drag
 * and reports its outcome to the drop source. On the receiving side TVXGDropTarget filters a
 * widget's events and reads the mime data through TEnumFormats. Drag enter decides whether the
 * drag is acceptable, and the moves and the drop rely on that stored answer.
 */
#include "grid/foundation/DragDrop.h"
#include "grid/model/GridText.h"
#include <QDrag>
#include <QDropEvent>
#include <QUrl>
#include <QWidget>
#include <memory>

const char* const CF_GRIDCELLS_NAME = "TVxStringGrid Cells";
const char* const CF_GRIDCOLUMN_NAME = "Grid Column";
const char* const CF_RTF_NAME = "Rich Text Format";
const char* const CF_URL_NAME = "UniformResourceLocator";
const char* const CF_RTF_MIME = "text/rtf";

namespace {

// One switch for both directions: the source offers rich text, and the target takes it, only while
// this is set.
bool gRTFDropEnabled = false;

const QString kTextMime = QStringLiteral("text/plain");

// Builds the number from its highest byte down, whatever the host's byte order: bytes 05 01 00 00
// give 261. The caller must make sure that four bytes exist from at.
quint32 ReadLE32(const QByteArray& b, qsizetype at)
{
    quint32 v = 0;
    // The unsigned cast prevents sign extension, which would set the upper bits for a byte of 0x80
    // or more.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

void PutLE32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// Cuts at the first NUL, so a terminator and whatever follows it do not reach the drop handlers.
QString UpToNul(const QString& s)
{
    const qsizetype nul = s.indexOf(QChar(0));
    return nul < 0 ? s : s.left(nul);
}

// Copy when the key state holds Ctrl; else move when the source allows it, else copy.
Qt::DropAction EffectRule(Qt::KeyboardModifiers keys, Qt::DropActions allowed)
{
    if (keys & Qt::ControlModifier)
        return Qt::CopyAction;
    return (allowed & Qt::MoveAction) ? Qt::MoveAction : Qt::CopyAction;
}

void SetEffect(QDropEvent* e, Qt::DropAction effect)
{
    if (effect == Qt::IgnoreAction) {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
    } else {
        e->setDropAction(effect);
        e->accept();
    }
}

// The event position is relative to the widget, while the drop handlers receive screen
// coordinates.
QPoint ScreenPoint(QWidget* target, const QDropEvent* e)
{
    return target->mapToGlobal(e->position().toPoint());
}

} // namespace

// This is Qt's spelling for a named Windows clipboard format. Source and target both build it
// here, so their strings match exactly.
QString DragFormatMimeType(const char* FormatName)
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1String(FormatName));
}

void SetRTFDropEnabled(bool Value) { gRTFDropEnabled = Value; }
bool RTFDropEnabled() { return gRTFDropEnabled; }

// Layout: stream length, a zero word, then the stream. Five bytes of stream make a 13-byte block
// that starts with 05 00 00 00.
QByteArray MakeGridCellsBlock(const QByteArray& Stream)
{
    QByteArray b;
    PutLE32(b, quint32(Stream.size()));
    PutLE32(b, 0);
    return b + Stream;
}

std::optional<QByteArray> ReadGridCellsBlock(const QByteArray& Block)
{
    if (Block.size() < 8)
        return std::nullopt;
    const quint32 n = ReadLE32(Block, 0);
    // A length beyond the bytes present rejects the block, while surplus bytes are dropped: a
    // 16-byte block with length 5 yields five bytes.
    if (n > quint64(Block.size() - 8))
        return std::nullopt;
    return Block.mid(8, qsizetype(n));
}

// ---- TSourceDataObject ----

TSourceDataObject::TSourceDataObject(const QString& stxt, const QByteArray* stream, int sidx, const QString& srtf)
    : textdata(stxt), rtfdata(srtf), scolidx(sidx)
{
    // A null stream leaves memstr unset, meaning no grid cells; an empty stream still counts as
    // cells and is offered.
    if (stream)
        memstr = *stream;
}

QStringList TSourceDataObject::formats() const
{
    QStringList list;
    if (!textdata.isEmpty())
        list << kTextMime;
    if (!textdata.isEmpty() && gRTFDropEnabled)
        list << DragFormatMimeType(CF_RTF_NAME);
    // The general rich text type has a stricter condition than the named format above: the data
    // itself must classify as rich.
    if (!textdata.isEmpty() && gRTFDropEnabled && ClassifyCellText(rtfdata, false) == TCellTextKind::ctkRich)
        list << QLatin1String(CF_RTF_MIME);
    if (scolidx != -1)
        list << DragFormatMimeType(CF_GRIDCOLUMN_NAME);
    if (memstr)
        list << DragFormatMimeType(CF_GRIDCELLS_NAME);
    return list;
}

bool TSourceDataObject::hasFormat(const QString& mimeType) const
{
    return formats().contains(mimeType);
}

QVariant TSourceDataObject::retrieveData(const QString& mimeType, QMetaType type) const
{
    // Refusing unlisted formats here is also what guarantees that memstr is set when the last
    // return dereferences it.
    if (!hasFormat(mimeType))
        return {};
    if (mimeType == kTextMime)
        return type.id() == QMetaType::QByteArray ? QVariant(textdata.toUtf8()) : QVariant(textdata);
    // The named format is sent with a terminating NUL, which TEnumFormats::RTF cuts off again.
    if (mimeType == DragFormatMimeType(CF_RTF_NAME))
        return rtfdata.toLatin1() + '\0';
    if (mimeType == QLatin1String(CF_RTF_MIME))
        return rtfdata.toLatin1();
    if (mimeType == DragFormatMimeType(CF_GRIDCOLUMN_NAME)) {
        QByteArray b;
        PutLE32(b, quint32(scolidx));
        return b;
    }
    return MakeGridCellsBlock(*memstr);
}

// ---- TEnumFormats ----

TEnumFormats::TEnumFormats(const QMimeData* DataObject) : FDataObject(DataObject) {}

bool TEnumFormats::HasText() const
{
    return FDataObject && FDataObject->hasFormat(kTextMime);
}

bool TEnumFormats::HasFile() const
{
    return !Files().isEmpty();
}

bool TEnumFormats::HasRTF() const
{
    return FDataObject && (FDataObject->hasFormat(DragFormatMimeType(CF_RTF_NAME)) ||
                           FDataObject->hasFormat(QLatin1String(CF_RTF_MIME)));
}

bool TEnumFormats::HasCol() const
{
    // Absent data comes back empty, so the size test covers both a missing format and a number
    // that is too short.
    return FDataObject && FDataObject->data(DragFormatMimeType(CF_GRIDCOLUMN_NAME)).size() >= 4;
}

bool TEnumFormats::HasURL() const
{
    if (!FDataObject)
        return false;
    if (FDataObject->hasFormat(DragFormatMimeType(CF_URL_NAME)))
        return true;
    for (const QUrl& u : FDataObject->urls())
        if (!u.isLocalFile())
            return true;
    return false;
}

bool TEnumFormats::HasGridCells() const
{
    // The block must parse, so a truncated one counts as no cells at all.
    return Stream().has_value();
}

QString TEnumFormats::Text() const
{
    return HasText() ? UpToNul(FDataObject->text()) : QString();
}

QString TEnumFormats::RTF() const
{
    if (!FDataObject)
        return {};
    const QString named = DragFormatMimeType(CF_RTF_NAME);
    // With neither format present the data is empty, and so is the result.
    const QByteArray b = FDataObject->data(FDataObject->hasFormat(named) ? named : QLatin1String(CF_RTF_MIME));
    const qsizetype nul = b.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? b : b.left(nul));
}

int TEnumFormats::Col() const
{
    if (!FDataObject)
        return -1;
    const QByteArray b = FDataObject->data(DragFormatMimeType(CF_GRIDCOLUMN_NAME));
    return b.size() < 4 ? -1 : int(ReadLE32(b, 0));
}

std::optional<QByteArray> TEnumFormats::Stream() const
{
    if (!FDataObject || !FDataObject->hasFormat(DragFormatMimeType(CF_GRIDCELLS_NAME)))
        return std::nullopt;
    return ReadGridCellsBlock(FDataObject->data(DragFormatMimeType(CF_GRIDCELLS_NAME)));
}

QString TEnumFormats::URL() const
{
    // Text takes precedence over the URL list; only without it is the first non-local URL
    // returned.
    const QString text = Text();
    if (!text.isEmpty() || !FDataObject)
        return text;
    for (const QUrl& u : FDataObject->urls())
        if (!u.isLocalFile())
            return u.toString();
    return {};
}

QStringList TEnumFormats::Files() const
{
    QStringList files;
    if (FDataObject)
        for (const QUrl& u : FDataObject->urls())
            if (u.isLocalFile())
                files << u.toLocalFile();
    return files;
}

// ---- TVXGDropTarget ----

TVXGDropTarget::TVXGDropTarget(QObject* parent) : QObject(parent) {}

void TVXGDropTarget::Register(QWidget* Target)
{
    // Qt sends drag events only to widgets that accept drops, so the filter would see none without
    // this.
    Target->setAcceptDrops(true);
    Target->installEventFilter(this);
}

// The default handlers decline everything, so a drop that no descendant takes ends as ignored.
bool TVXGDropTarget::DropText(QPoint, const QString&) { return false; }
bool TVXGDropTarget::DropStream(QPoint, const QByteArray&) { return false; }
bool TVXGDropTarget::DropCol(QPoint, int) { return false; }
bool TVXGDropTarget::DropRTF(QPoint, const QString&) { return false; }
bool TVXGDropTarget::DropFiles(QPoint, const QStringList&) { return false; }
bool TVXGDropTarget::DropURL(QPoint, const QString&) { return false; }
void TVXGDropTarget::DragMouseMove(QPoint, bool&, TDropFormats) {}
void TVXGDropTarget::DragMouseEnter() {}
void TVXGDropTarget::DragMouseLeave() {}

// Returning true consumes the four drag events, so the widget's own handlers for them do not run.
bool TVXGDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
        DragEnter(target, static_cast<QDragEnterEvent*>(event));
        return true;
    case QEvent::DragMove:
        DragOver(target, static_cast<QDragMoveEvent*>(event));
        return true;
    case QEvent::DragLeave:
        DragMouseLeave();
        return true;
    case QEvent::Drop:
        Drop(target, static_cast<QDropEvent*>(event));
        return true;
    default:
        return false;
    }
}

void TVXGDropTarget::DragEnter(QWidget*, QDragEnterEvent* e)
{
    const TEnumFormats formats(e->mimeData());
    const bool text = formats.HasText(), files = formats.HasFile(), rtf = formats.HasRTF(), col = formats.HasCol(),
               url = formats.HasURL(), cells = formats.HasGridCells();
    // Grid cells are accepted without a flag of their own; rich text needs both the shared switch
    // and FAcceptText.
    FOk = (text && FAcceptText) || (files && FAcceptFiles) || (rtf && gRTFDropEnabled && FAcceptText) ||
          (col && FAcceptCols) || (url && FAcceptURLs) || cells;
    // Records every format found, including those not accepted, for DragMouseMove to inspect.
    FDropFormats = {};
    if (text)
        FDropFormats.Include(TDropFormat::dfText);
    if (files)
        FDropFormats.Include(TDropFormat::dfFile);
    if (rtf)
        FDropFormats.Include(TDropFormat::dfRTF);
    if (col)
        FDropFormats.Include(TDropFormat::dfCol);
    if (url)
        FDropFormats.Include(TDropFormat::dfURL);
    if (cells)
        FDropFormats.Include(TDropFormat::dfGridCells);
    SetEffect(e, FOk ? EffectRule(e->modifiers(), e->possibleActions()) : Qt::IgnoreAction);
    DragMouseEnter();
}

void TVXGDropTarget::DragOver(QWidget* target, QDragMoveEvent* e)
{
    Qt::DropAction effect = FOk ? EffectRule(e->modifiers(), e->possibleActions()) : Qt::IgnoreAction;
    bool allow = effect != Qt::IgnoreAction;
    // An override can only veto here: setting allow to true does not revive an effect that is
    // already IgnoreAction.
    DragMouseMove(ScreenPoint(target, e), allow, FDropFormats);
    if (!allow)
        effect = Qt::IgnoreAction;
    SetEffect(e, effect);
}

void TVXGDropTarget::Drop(QWidget* target, QDropEvent* e)
{
    if (!FOk) {
        SetEffect(e, Qt::IgnoreAction);
        return;
    }
    const TEnumFormats formats(e->mimeData());
    const QPoint pt = ScreenPoint(target, e);
    bool taken = false;
    // A column excludes all other formats. Otherwise one of cells, rich text or plain text is
    // tried, in that order, so a drag with both cells and text calls DropStream alone. Files and
    // URLs are handled in addition.
    if (formats.HasCol()) {
        taken = DropCol(pt, formats.Col());
    } else {
        if (const std::optional<QByteArray> stream = formats.Stream())
            taken = DropStream(pt, *stream);
        else if (formats.HasRTF() && gRTFDropEnabled)
            taken = DropRTF(pt, formats.RTF());
        else if (formats.HasText())
            taken = DropText(pt, formats.Text());
        if (formats.HasFile())
            taken = DropFiles(pt, formats.Files()) || taken;
        if (formats.HasURL())
            taken = DropURL(pt, formats.URL()) || taken;
    }
    SetEffect(e, taken ? EffectRule(e->modifiers(), e->possibleActions()) : Qt::IgnoreAction);
}

// ---- Drop source and starting a drag ----

void TVXGDropSource::GiveFeedback(Qt::DropAction dwEffect)
{
    FNoAccept = dwEffect == Qt::IgnoreAction;
    CurrentEffect(dwEffect);
}

namespace {
// When set, this runner replaces the QDrag loop; null selects QDrag. It is not owned here, so it
// must stay alive while set.
TDragRunner* gDragRunner = nullptr;
}

void SetDragRunner(TDragRunner* Runner)
{
    gDragRunner = Runner;
}

// Takes ownership of data on both paths: the unique_ptr frees it after a runner, and QDrag owns
// its mime data. The source is captured by reference, so it must outlive the drag.
long RunDrag(QWidget* owner, TVXGDropSource& source, TSourceDataObject* data, Qt::DropActions okEffects,
             Qt::DropAction& effect)
{
    if (gDragRunner) {
        const std::unique_ptr<TSourceDataObject> owned(data);
        if (!source.FDragImage.isNull())
            gDragRunner->DragImage(source.FDragImage, source.FDragImageHotSpot);
        effect = gDragRunner->Exec(owner, data, okEffects, [&source](Qt::DropAction a) { source.GiveFeedback(a); });
    } else {
        auto* drag = new QDrag(owner);  // Qt deletes a drag when its loop ends
        drag->setMimeData(data);
        if (!source.FDragImage.isNull()) {
            drag->setPixmap(source.FDragImage);
            drag->setHotSpot(source.FDragImageHotSpot);
        }
        QObject::connect(drag, &QDrag::actionChanged, drag, [&source](Qt::DropAction a) { source.GiveFeedback(a); });
        effect = drag->exec(okEffects);
    }
    // The final effect replaces the last feedback before DragStopped and QueryDrag run, so both
    // see the real outcome.
    source.FNoAccept = effect == Qt::IgnoreAction;
    source.DragStopped();
    source.QueryDrag();
    return source.FNoAccept ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP;
}

long BeginTextDrag(QWidget* Owner, TVXGDropSource& DropSource, const QString& Text, const QString& RTF,
                   Qt::DropAction& Effect, Qt::DropActions OKEffects, const QByteArray* Stream)
{
    // Column -1 keeps the column format out of the offer; otherwise the target would treat the
    // drag as a column.
    return RunDrag(Owner, DropSource, new TSourceDataObject(Text, Stream, -1, RTF), OKEffects, Effect);
}

long BeginColumnDrag(QWidget* Owner, TVXGDropSource& DropSource, int Column, Qt::DropActions OKEffects,
                     Qt::DropAction& Effect)
{
    // Empty text and a null stream leave the column number as the only format offered.
    return RunDrag(Owner, DropSource, new TSourceDataObject(QString(), nullptr, Column, QString()), OKEffects,
                   Effect);
}
