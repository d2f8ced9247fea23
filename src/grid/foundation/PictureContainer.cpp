/*
 * Keeps pictures as their encoded bytes beside one decoded bitmap, and holds sets of them to be
 * looked up by address or name. Loading stores the bytes first and then decodes the frame that
 * FFrame selects, so another frame of an animation is cut from the same bytes without reading the
 * source again. The cache charges its pictures against a byte budget and shares one picture
 * between addresses of the same source. Refused pictures stay listed there until room is made and
 * they are dropped, after which Load tries them afresh. Pointers handed out remain owned by the
 * cache or collection.
 */
#include "grid/foundation/PictureContainer.h"
#include "grid/foundation/PictureReader.h"
#include "platform/Canvas.h"
#include "platform/UserFile.h"
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kHiMetricPerInch = 2540;

// Multiplies in 64 bits and rounds halves away from zero: 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5
// gives -3. The divisor must be positive.
int MulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    return int((p + (p >= 0 ? c / 2 : -c / 2)) / c);
}

// Both at and at + 1 must lie inside the data. The casts keep bytes above 127 from turning
// negative: 2C 01 reads as 300.
int ReadLE16(const QByteArray& d, qsizetype at)
{
    return static_cast<unsigned char>(d[at]) | (static_cast<unsigned char>(d[at + 1]) << 8);
}

} // namespace

THTMLPicture::THTMLPicture() = default;
THTMLPicture::~THTMLPicture() = default;

void THTMLPicture::SetData(const QByteArray& data)
{
    FData = data;
    FFrameCount = -1;  // counted again for the new bytes
}

// Adds the encoded size to the stated decoded size. The outcome is kept in FNeededBytes and
// FOverBudget, which outlive the bytes when a caller then discards them.
bool THTMLPicture::Affordable() const
{
    FNeededBytes = StatedPictureBytes(FData) + FData.size();
    FOverBudget = FNeededBytes > FMaxBytes;
    return !FOverBudget;
}

// Without a bitmap only the encoded bytes count. A 100 x 50 animation adds 100 * 50 * 4 = 20000,
// whichever frame is showing, so the sum does not shift as frames of different sizes are cropped
// out.
qint64 THTMLPicture::Bytes() const
{
    if (!FPicture)
        return FData.size();
    // An animation's frames are each decoded on its whole logical screen, one at a time.
    const qint64 decoded = FAnimMaxX > 0 ? qint64(FAnimMaxX) * FAnimMaxY * 4 : FPicture->Image().sizeInBytes();
    return FData.size() + decoded;
}

void THTMLPicture::Changed()
{
    if (OnChange)
        OnChange(this);
}

// Unreadable, unaffordable or undecodable files leave the picture empty without an exception,
// unlike LoadFromStream, which throws for the last two. OnChange fires only on success.
void THTMLPicture::LoadFromFile(const QString& FileName)
{
    // A FIFO or a file past the limit on a user's file is no picture, as a missing one.
    QByteArray bytes;
    if (!Read_User_File(FileName, bytes)) {
        FIsEmpty = true;
        return;
    }
    SetData(bytes);
    if (!Affordable()) {
        SetData({});
        FIsEmpty = true;
        return;
    }
    FIsEmpty = false;
    try {
        LoadPictureData();
    } catch (const std::runtime_error&) {
        FIsEmpty = true;
        return;
    }
    Changed();
}

void THTMLPicture::LoadFromStream(QIODevice* Stream)
{
    if (!Stream)
        return;
    // A stream that can seek is read from its start, wherever its position was; a sequential one
    // gives only what is still to come.
    if (!Stream->isSequential())
        Stream->seek(0);
    SetData(Stream->readAll());
    if (!Affordable()) {
        SetData({});
        FIsEmpty = true;
        throw std::runtime_error("The picture needs more memory than is left for pictures");
    }
    FIsEmpty = false;
    try {
        LoadPictureData();
    } catch (...) {
        FIsEmpty = true;
        throw;
    }
    Changed();
}

void THTMLPicture::SaveToStream(QIODevice* Stream) const
{
    if (Stream)
        Stream->write(FData);
}

// A missing resource is passed over in silence, whereas LoadFromResourceID throws. Bytes that do
// not decode throw in both.
void THTMLPicture::LoadFromResourceName(const QString& ResName)
{
    QFile f(QStringLiteral(":/") + ResName);
    if (f.open(QIODevice::ReadOnly))
        LoadFromStream(&f);
}

void THTMLPicture::LoadFromResourceID(int ResID)
{
    QFile f(QStringLiteral(":/") + QString::number(ResID));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("Resource " + std::to_string(ResID) + " not found");
    LoadFromStream(&f);
}

void THTMLPicture::LoadFromURL(const QString& url)
{
    const QString up = url.toUpper();
    if (up.startsWith(QStringLiteral("RES://"))) {
        FID = url;
        if (url.size() > 6)
            LoadFromResourceName(url.mid(6));
    } else if (up.startsWith(QStringLiteral("FILE://"))) {
        FID = url;
        if (url.size() > 7)
            LoadFromFile(url.mid(7));
    } else if (!FAsynch) {
        // Any other address is only recorded here; no bytes are fetched.
        FURL = url;
        FID = url;
    } else if (!FThreadBusy) {
        // Downloading is not offered: the picture stays empty and busy, as it always did.
        FURL = url;
        FThreadBusy = true;
    }
}

void THTMLPicture::Assign(const THTMLPicture* Source)
{
    FIsEmpty = true;
    FPicture.reset();
    FFrameCount = -1;
    FNextCount = -1;
    FTimerCount = -1;
    // Must precede LoadPictureData, which decodes whichever frame is selected.
    FFrame = 1;
    if (!Source) {
        FData.clear();
        return;
    }
    SetData(Source->FData);
    FIsEmpty = false;
    LoadPictureData();
    Changed();
}

bool THTMLPicture::IsGIF() const
{
    return FData.size() > 4 && FData.startsWith("GIF8");
}

std::vector<int> THTMLPicture::FrameStarts() const
{
    // A graphic control extension directly followed by an image descriptor; every position counts, also inside
    // image data.
    std::vector<int> starts;
    const auto* d = reinterpret_cast<const unsigned char*>(FData.constData());
    // From a match at j, the delay sits at j + 4 and the image descriptor starts at j + 8. The
    // bound keeps j + 9 readable, so a match also proves that the data has at least 10 bytes,
    // which FrameCount relies on to read the screen size.
    for (qsizetype j = 0; j + 9 < FData.size(); ++j)
        if (d[j] == 0x21 && d[j + 1] == 0xF9 && d[j + 2] == 0x04 && d[j + 8] == 0x2C)
            starts.push_back(int(j));
    return starts;
}

// Counted once per set of bytes. Data that is no GIF keeps -1, and a GIF without a matching
// control extension gives 0, so callers compare with 0 or 2. If the limit were 1,000,000 pixels,
// ten frames on a 500 x 500 screen would be cut to four.
int THTMLPicture::FrameCount()
{
    if (FFrameCount == -1 && IsGIF()) {
        FFrameCount = int(FrameStarts().size());
        // Each frame shown is decoded on its whole logical screen: an animation's frames together hold no
        // more pixels than one picture may, and the ones past that are not shown.
        const long long screen =
            FFrameCount > 1 ? std::max(1LL, static_cast<long long>(ReadLE16(FData, 6)) * ReadLE16(FData, 8)) : 1;
        if (FFrameCount * screen > Max_Picture_Pixels)
            FFrameCount = static_cast<int>(std::max(1LL, Max_Picture_Pixels / screen));
    }
    return FFrameCount;
}

// Frames count from 1. The delay is in hundredths of a second, as GIF stores it; -1 means no such
// frame.
int THTMLPicture::FrameTime(int Frame) const
{
    if (!IsGIF())
        return -1;
    const std::vector<int> starts = FrameStarts();
    if (Frame < 1 || Frame > int(starts.size()))
        return -1;
    return ReadLE16(FData, starts[size_t(Frame - 1)] + 4);
}

// Decodes frame FFrame of FData into FPicture, and throws when the bytes give no image. It tests
// neither budget nor FIsEmpty; callers handle those.
void THTMLPicture::LoadPictureData()
{
    FFrameXPos = FFrameYPos = FAnimMaxX = FAnimMaxY = 0;
    QByteArray bytes = FData;
    bool framed = false;
    if (IsGIF() && FrameCount() > 0) {
        if (FData.size() >= 10) {
            FAnimMaxX = ReadLE16(FData, 6);
            FAnimMaxY = ReadLE16(FData, 8);
        }
        // The frames before the selected one are left out, so that the loader shows it as the file's first.
        const std::vector<int> starts = FrameStarts();
        // With frames starting at 800, 2000 and 3500, frame 3 becomes bytes 0 to 799 followed by
        // everything from 3500. The leading part is kept because it holds the header and the
        // global colour table.
        if (FFrame > 1)
            bytes = FData.left(starts.front()) +
                    (FFrame <= int(starts.size()) ? FData.mid(starts[size_t(FFrame - 1)]) : QByteArray());
        if (FFrame >= 1 && FFrame <= int(starts.size())) {
            const qsizetype d = starts[size_t(FFrame - 1)] + 9;  // after the descriptor's $2C
            // Four 16-bit values follow: left, top, width and height. For a frame starting at 800
            // they are read at 809, 811, 813 and 815.
            if (d + 8 <= FData.size()) {
                FFrameXPos = ReadLE16(FData, d);
                FFrameYPos = ReadLE16(FData, d + 2);
                FFrameXSize = ReadLE16(FData, d + 4);
                FFrameYSize = ReadLE16(FData, d + 6);
                framed = true;
            }
        }
    }
    QImage image = ReadPicture(bytes);
    if (image.isNull()) {
        // The old bitmap goes, so that size and drawing do not go on using a picture the bytes no
        // longer give.
        FPicture.reset();
        throw std::runtime_error("Could not load image. Invalid format");
    }
    // Qt's reader places the frame on the whole logical screen; the picture is the frame alone, drawn at its
    // position by the renderer.
    if (framed && image.width() == FAnimMaxX && image.height() == FAnimMaxY) {
        // Clipped because QImage::copy pads whatever lies outside the image: a 40 x 40 frame at
        // 80,80 on a 100 x 100 screen is copied as 20 x 20.
        const QRect frame = QRect(FFrameXPos, FFrameYPos, FFrameXSize, FFrameYSize).intersected(image.rect());
        if (!frame.isEmpty())
            image = image.copy(frame);
    }
    if (!FPicture)
        FPicture = std::make_unique<TBitmap>();
    FPicture->SetImage(image);
}

// Takes the bitmap as 96 pixels per inch and converts it through hundredths of a millimetre to
// FLogPixX: 200 pixels become 5292, which at 120 per inch is 250.
int THTMLPicture::Width() const
{
    if (!FPicture)
        return 0;
    return MulDiv(MulDiv(FPicture->Width(), kHiMetricPerInch, 96), FLogPixX, kHiMetricPerInch);
}

int THTMLPicture::Height() const
{
    if (!FPicture)
        return 0;
    return MulDiv(MulDiv(FPicture->Height(), kHiMetricPerInch, 96), FLogPixY, kHiMetricPerInch);
}

// Unless stretched, only the left and top of Rect matter, and the size follows kPixelsPerInch
// rather than FLogPixX and FLogPixY.
void THTMLPicture::Draw(TCanvas& Canvas, const TRect& Rect) const
{
    if (FIsEmpty || !FPicture)
        return;
    if (FStretched) {
        Canvas.StretchDraw(Rect, *FPicture);
        return;
    }
    const int w = MulDiv(MulDiv(FPicture->Width(), kHiMetricPerInch, 96), kPixelsPerInch, kHiMetricPerInch);
    const int h = MulDiv(MulDiv(FPicture->Height(), kHiMetricPerInch, 96), kPixelsPerInch, kHiMetricPerInch);
    // The parameter Rect hides the function of that name, hence the global qualifier.
    Canvas.StretchDraw(::Rect(Rect.Left, Rect.Top, Rect.Left + w, Rect.Top + h), *FPicture);
}

// The number is stored unchecked. Without data nothing else happens; if decoding throws,
// OnFrameChange is not called.
void THTMLPicture::SetFrame(int Value)
{
    FFrame = Value;
    if (FData.isEmpty())
        return;
    LoadPictureData();
    if (OnFrameChange)
        OnFrameChange(this);
}

// Moves only the number, wrapping from the last frame to 1; the caller has to decode afterwards.
void THTMLPicture::FrameNext()
{
    FFrame = FFrame < FrameCount() ? FFrame + 1 : 1;
}

void THTMLPicture::FramePrev()
{
    FFrame = FFrame >= 2 ? FFrame - 1 : FrameCount();
}

// Each call counts as 10 hundredths of a second, so it is meant to be called every 100 ms. After
// Assign, with delays of 20, the counter runs from -1 and the fourth call moves (2 * 10 >= 20),
// then every second one.
bool THTMLPicture::Step()
{
    if (FrameCount() < 2 || FIsEmpty)
        return false;
    if (FNextCount == -1)
        FNextCount = FrameTime(FFrame);
    bool moved = false;
    if (FTimerCount * 10 >= FNextCount) {
        FrameNext();
        LoadPictureData();
        // Added to the old target instead of restarting, so rounding does not build up: delays of
        // 15 give targets 15, 30 and 45, met at counts 2, 3 and 5.
        FNextCount += FrameTime(FFrame);
        moved = true;
    }
    ++FTimerCount;
    return moved;
}

namespace {

// The file or resource an address names, one text for every spelling of it; the address itself for any other.
QString PictureSource(const QString& URL)
{
    if (URL.startsWith(QStringLiteral("FILE://"), Qt::CaseInsensitive)) {
        // Empty for a file that does not exist; the address as written then serves as the key.
        const QString canonical = QFileInfo(URL.mid(7)).canonicalFilePath();
        if (!canonical.isEmpty())
            return QStringLiteral("FILE://") + canonical;
    } else if (URL.startsWith(QStringLiteral("RES://"), Qt::CaseInsensitive)) {
        return QStringLiteral("RES://") + URL.mid(6);
    }
    return URL;
}

} // namespace

// Looks up the exact address, then its source, and only then loads. Failed pictures are entered
// too, so an address is not tried again until its picture is dropped. The result is never null.
THTMLPicture* THTMLPictureCache::Load(const QString& URL)
{
    FAsked.insert(URL);
    if (THTMLPicture* known = FByAddress.value(URL)) {
        FRefused = FRefused || known->OverBudget();
        FLastRound[known] = FRound;
        return known;
    }
    const QString source = PictureSource(URL);
    THTMLPicture* picture = FBySource.value(source);
    if (!picture) {
        picture = AddPicture();
        picture->SetAsynch(false);
        // The limit is what remains of the budget now, so the same picture may be refused here and
        // accepted after others are dropped.
        picture->SetMaxBytes(FLeft);
        try {
            picture->LoadFromURL(URL);
        } catch (const std::exception&) {
            // A resource that is no picture, or past the budget, shows nothing, like any other missing picture.
        }
        // Charges what is really held; a picture refused for its size has given up its bytes and
        // costs nothing.
        FLeft -= picture->Bytes();
        FRefused = FRefused || picture->OverBudget();
        FBySource.insert(source, picture);
    }
    FByAddress.insert(URL, picture);
    FLastRound[picture] = FRound;
    return picture;
}

void THTMLPictureCache::ClearPictures()
{
    FLeft = FBudget;
    FByAddress.clear();
    FBySource.clear();
    FLastRound.clear();
    FItems.clear();
}

// The maps hold raw pointers to what FItems owns, so their entries must go with the pictures.
// Returns the bytes freed, which can be 0 even though refused pictures were removed.
qint64 THTMLPictureCache::Drop(const QSet<const THTMLPicture*>& Gone)
{
    for (auto it = FBySource.begin(); it != FBySource.end();)
        it = Gone.contains(it.value()) ? FBySource.erase(it) : std::next(it);
    for (auto it = FByAddress.begin(); it != FByAddress.end();)
        it = Gone.contains(it.value()) ? FByAddress.erase(it) : std::next(it);
    qint64 freed = 0;
    std::erase_if(FItems, [&](const std::unique_ptr<THTMLPicture>& p) {
        if (!Gone.contains(p.get()))
            return false;
        freed += p->Bytes();
        FLastRound.remove(p.get());
        return true;
    });
    FLeft += freed;
    return freed;
}

// A picture known by several addresses is accepted as soon as one of them passes.
QSet<const THTMLPicture*> THTMLPictureCache::Accepted(const std::function<bool(const QString& URL)>& Keep) const
{
    QSet<const THTMLPicture*> kept;
    for (auto it = FByAddress.cbegin(); it != FByAddress.cend(); ++it)
        if (!kept.contains(it.value()) && Keep(it.key()))
            kept.insert(it.value());
    return kept;
}

void THTMLPictureCache::DropRefused()
{
    QSet<const THTMLPicture*> refused;
    for (const auto& p : FItems)
        if (p->OverBudget())
            refused.insert(p.get());
    Drop(refused);
}

// True means memory was freed and the refused pictures were forgotten, so loading them again may
// succeed.
bool THTMLPictureCache::DropUnnamed(const std::function<bool(const QString& URL)>& Named)
{
    const QSet<const THTMLPicture*> named = Accepted(Named);
    QSet<const THTMLPicture*> gone;
    for (const auto& p : FItems)
        if (!named.contains(p.get()))
            gone.insert(p.get());
    FRefused = false;
    if (Drop(gone) == 0)
        return false;
    DropRefused();
    return true;
}

// Frees enough for the refused pictures, least recently used first. With 10 left, 40 needed and
// candidates of 20 and 25, room grows to 30 and then 55, so both go. True means another load is
// worthwhile, not that everything will fit.
bool THTMLPictureCache::MakeRoom(const std::function<bool(const QString& URL)>& InView,
                                 const std::function<bool(const QString& URL)>& Whole)
{
    const QSet<const THTMLPicture*> inView = Accepted(InView);
    const QSet<const THTMLPicture*> whole = Accepted(Whole);
    qint64 needed = 0;
    bool wholeRefused = false;
    std::vector<const THTMLPicture*> away, inPart;
    for (const auto& p : FItems) {
        if (p->OverBudget()) {
            needed += p->NeededBytes() <= FBudget ? p->NeededBytes() : 0;   // one past the whole budget never fits
            wholeRefused = wholeRefused || whole.contains(p.get());
        } else if (!inView.contains(p.get())) {
            away.push_back(p.get());
        } else if (!whole.contains(p.get())) {
            inPart.push_back(p.get());
        }
    }
    const auto leastRecentFirst = [this](std::vector<const THTMLPicture*>& Pictures) {
        // Stable, so pictures last used in the same round keep the order in which they were added.
        std::stable_sort(Pictures.begin(), Pictures.end(), [this](const THTMLPicture* A, const THTMLPicture* B) {
            return FLastRound.value(A) < FLastRound.value(B);
        });
    };
    leastRecentFirst(away);
    leastRecentFirst(inPart);
    // Pictures accepted by InView but not by Whole are given up only for the sake of a refused one
    // that Whole accepts, and even then after those out of view.
    if (wholeRefused)
        away.insert(away.end(), inPart.begin(), inPart.end());
    QSet<const THTMLPicture*> gone;
    qint64 room = FLeft;
    for (const THTMLPicture* p : away) {
        if (room >= needed)
            break;
        room += p->Bytes();
        gone.insert(p);
    }
    FRefused = false;
    // Drop runs inside this test, and not at all when nothing is needed. Freeing nothing still
    // counts as success if the room left already suffices.
    if (needed == 0 || (Drop(gone) == 0 && FLeft < needed))
        return false;
    DropRefused();
    return true;
}

THTMLPicture* THTMLPictureCache::AddPicture()
{
    FItems.push_back(std::make_unique<THTMLPicture>());
    return FItems.back().get();
}

THTMLPicture* THTMLPictureCache::FindPicture(const QString& ID) const
{
    for (const auto& p : FItems)
        if (p->ID() == ID)
            return p.get();
    return nullptr;
}

bool THTMLPictureCache::Animate()
{
    bool moved = false;
    // Step stands first so that it runs for every picture; the other way round, || would skip the
    // rest after the first that moved.
    for (const auto& p : FItems)
        moved = p->Step() || moved;
    return moved;
}

void TPictureItem::Assign(const TPictureItem& Source)
{
    FName = Source.FName;
    FTag = Source.FTag;
    FPicture.Assign(&Source.FPicture);
}

TPictureItem* TPictureCollection::Add()
{
    FItems.push_back(std::make_unique<TPictureItem>());
    return FItems.back().get();
}

TPictureItem* TPictureCollection::Insert(int Index)
{
    // Out-of-range positions are clamped: with three items, -2 inserts at the front and 9 at the
    // end.
    const size_t at = Index < 0 ? 0 : std::min(size_t(Index), FItems.size());
    return FItems.insert(FItems.begin() + std::ptrdiff_t(at), std::make_unique<TPictureItem>())->get();
}

bool TPictureCollection::Animate()
{
    bool moved = false;
    for (const auto& item : FItems)
        moved = item->Picture().Step() || moved;
    return moved;
}

TPictureContainer::TPictureContainer(QObject* AOwner) : QObject(AOwner) {}
TPictureContainer::~TPictureContainer() = default;

// Names match in any case and the first match wins, unlike the cache's FindPicture, which compares
// IDs exactly. The pointer leads into the item and lasts only as long as it does.
THTMLPicture* TPictureContainer::FindPicture(const QString& s)
{
    const QString name = s.toUpper();
    for (int i = 0; i < FItems.Count(); ++i)
        if (FItems.Items(i)->Name().toUpper() == name)
            return &FItems.Items(i)->Picture();
    return nullptr;
}
