#pragma once
// Pictures that keep the bytes of their image file (BMP, PNG, GIF with its frames, JPEG, icons), the cache the
// mini-HTML renderer keeps for pictures given by address, and the container of named pictures.
#include "platform/Types.h"
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QHash>
#include <QSet>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class QIODevice;
class TBitmap;
class TCanvas;

class THTMLPicture {
public:
    THTMLPicture();
    ~THTMLPicture();
    THTMLPicture(const THTMLPicture&) = delete;
    THTMLPicture& operator=(const THTMLPicture&) = delete;

    // A file that cannot be read or decoded leaves the picture empty and raises nothing.
    void LoadFromFile(const QString& FileName);
    // The whole device from its start; a failure to decode raises std::runtime_error.
    void LoadFromStream(QIODevice* Stream);
    void SaveToStream(QIODevice* Stream) const;
    // A resource of the program (":/" + name); nothing happens when there is none.
    void LoadFromResourceName(const QString& ResName);
    // A resource named by its number; a missing one raises std::runtime_error.
    void LoadFromResourceID(int ResID);
    // "RES://name" and "FILE://path" load (prefix in any case); other addresses never load.
    void LoadFromURL(const QString& url);
    // Copies Source's bytes; no source empties the picture.
    void Assign(const THTMLPicture* Source);
    // The most a load may keep, file and decoded picture together: a picture that would need more is not decoded
    // (a file's stays empty, a stream's raises std::runtime_error).
    void SetMaxBytes(qint64 value) { FMaxBytes = value; }
    // What the picture keeps: its file's bytes and its decoded picture.
    qint64 Bytes() const;
    bool OverBudget() const { return FOverBudget; }   // the last load needed more than SetMaxBytes allowed
    qint64 NeededBytes() const { return FNeededBytes; }   // what the last load would have kept

    void Draw(TCanvas& Canvas, const TRect& Rect) const;

    bool Empty() const { return FIsEmpty; }
    int Width() const;
    int Height() const;
    int MaxWidth() const { return FAnimMaxX ? FAnimMaxX : Width(); }
    int MaxHeight() const { return FAnimMaxY ? FAnimMaxY : Height(); }
    const QByteArray& Data() const { return FData; }

    bool Stretch() const { return FStretched; }
    void SetStretch(bool value) { FStretched = value; }
    QString ID() const { return FID; }
    QString URL() const { return FURL; }
    bool IsDB() const { return FIsDB; }
    void SetIsDB(bool value) { FIsDB = value; }
    bool Asynch() const { return FAsynch; }
    void SetAsynch(bool value) { FAsynch = value; }
    bool Busy() const { return FThreadBusy; }

    // GIF frames, counted from 1.
    bool IsGIF() const;
    int FrameCount();                  // -1 when not a GIF
    int FrameTime(int Frame) const;    // delay in hundredths of a second; -1 without that frame
    int Frame() const { return FFrame; }
    void SetFrame(int Value);
    void FrameNext();
    void FramePrev();
    // One 100 ms tick; true when the picture moved on to its next frame.
    bool Step();
    int FrameXPos() const { return FFrameXPos; }
    int FrameYPos() const { return FFrameYPos; }

    std::function<void(THTMLPicture* Sender)> OnChange;
    std::function<void(THTMLPicture* Sender)> OnFrameChange;

private:
    void SetData(const QByteArray& data);
    bool Affordable() const;
    void LoadPictureData();
    std::vector<int> FrameStarts() const;
    void Changed();

    QByteArray FData;
    bool FIsEmpty = true;
    bool FStretched = false;
    std::unique_ptr<TBitmap> FPicture;  // the decoded picture (the selected frame of a GIF)
    int FLogPixX = 96;
    int FLogPixY = 96;
    QString FURL;
    QString FID;
    bool FIsDB = false;
    bool FAsynch = true;
    bool FThreadBusy = false;
    int FFrame = 1;
    int FFrameCount = -1;
    int FFrameXPos = 0;
    int FFrameYPos = 0;
    int FFrameXSize = 0;
    int FFrameYSize = 0;
    int FAnimMaxX = 0;
    int FAnimMaxY = 0;
    int FNextCount = -1;
    int FTimerCount = -1;
    qint64 FMaxBytes = std::numeric_limits<qint64>::max();
    mutable bool FOverBudget = false;
    mutable qint64 FNeededBytes = 0;
};

// The renderer's pictures given by address, per grid; it owns them.
class THTMLPictureCache {
public:
    // What the pictures loaded through Load may keep together.
    explicit THTMLPictureCache(qint64 BudgetBytes = std::numeric_limits<qint64>::max())
        : FBudget(BudgetBytes), FLeft(BudgetBytes)
    {
    }
    // The picture an address names, loaded on its first use: addresses naming one file (in any spelling) or one
    // resource share one decoding, and a picture past what is left of the budget stays empty, as a missing one.
    THTMLPicture* Load(const QString& URL);
    THTMLPicture* AddPicture();
    // Exact comparison, letter case included.
    THTMLPicture* FindPicture(const QString& ID) const;
    void ClearPictures();
    // A picture was asked for that the budget left empty, since the last DropUnnamed.
    bool Refused() const { return FRefused; }
    // The addresses Load is given from here on are remembered as asked for, until the next round.
    void StartRound()
    {
        FAsked.clear();
        ++FRound;
    }
    bool Asked(const QString& URL) const { return FAsked.contains(URL); }
    // The decodings no address that Named accepts names go and give their bytes back, and then the pictures
    // refused for the budget go too, to be tried again. True when bytes came back.
    bool DropUnnamed(const std::function<bool(const QString& URL)>& Named);
    // Room for the pictures the budget refused: the decodings no address that InView accepts names go, least
    // recently asked for first, until what the refused ones need is free or none is left. When a refused one is
    // wholly in view (an address Whole accepts), the decodings in view only in part (no address Whole accepts)
    // go next. Then the refused ones go too, to be tried again. True when bytes came back.
    bool MakeRoom(const std::function<bool(const QString& URL)>& InView,
                  const std::function<bool(const QString& URL)>& Whole);
    int Count() const { return int(FItems.size()); }
    THTMLPicture* Items(int Index) const { return FItems.at(size_t(Index)).get(); }
    bool Animate();

private:
    std::vector<std::unique_ptr<THTMLPicture>> FItems;
    QHash<QString, THTMLPicture*> FByAddress;   // every address Load was given
    QHash<QString, THTMLPicture*> FBySource;    // the file or resource each names
    qint64 FBudget;
    qint64 FLeft;
    qint64 Drop(const QSet<const THTMLPicture*>& Gone);   // the bytes that came back
    QSet<const THTMLPicture*> Accepted(const std::function<bool(const QString& URL)>& Keep) const;
    void DropRefused();   // to be tried again
    bool FRefused = false;
    QSet<QString> FAsked;
    quint64 FRound = 0;
    QHash<const THTMLPicture*, quint64> FLastRound;   // the round each picture was last asked for in
};

class TPictureItem {
public:
    TPictureItem() = default;
    THTMLPicture& Picture() { return FPicture; }
    const THTMLPicture& Picture() const { return FPicture; }
    void SetPicture(const THTMLPicture& value) { FPicture.Assign(&value); }
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }
    QString Name() const { return FName; }
    void SetName(const QString& value) { FName = value; }
    void Assign(const TPictureItem& Source);

private:
    THTMLPicture FPicture;
    int FTag = 0;
    QString FName;
};

class TPictureCollection {
public:
    TPictureItem* Add();
    TPictureItem* Insert(int Index);
    int Count() const { return int(FItems.size()); }
    TPictureItem* Items(int Index) const { return FItems.at(size_t(Index)).get(); }
    bool Animate();

private:
    std::vector<std::unique_ptr<TPictureItem>> FItems;
};

// Named pictures that mini-HTML refers to by name.
class TPictureContainer : public QObject {
    Q_OBJECT
public:
    explicit TPictureContainer(QObject* AOwner = nullptr);
    ~TPictureContainer() override;
    TPictureCollection& Items() { return FItems; }
    // The picture of the first item whose name matches, letter case ignored; none when no item does.
    virtual THTMLPicture* FindPicture(const QString& s);

private:
    TPictureCollection FItems;
};
