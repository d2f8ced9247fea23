#pragma once
// The rich edit control on Qt's rich-text document: RTF in and out through the program's one reader and writer,
// plain text, the format of the selection and the size the content asks for, laid out as a rich text is
// without the control (platform/RichTextLayout.h).
#include "grid/model/RichText.h"
#include <QSize>
#include <QTextEdit>
#include <functional>

class TRichEdit : public QTextEdit {
public:
    explicit TRichEdit(QWidget* parent = nullptr);

    // Loads an RTF stream (one byte per character up to U+00FF); an empty one clears the control.
    void LoadFromRtf(const QString& Rtf);
    QString SaveToRtf() const;
    void SetRichDocument(const TRichDocument& Document);
    TRichDocument RichDocument() const;
    // Paragraphs and line breaks as CR LF.
    QString PlainText() const;

    // The format of the selection's first character (of the character before the caret without a selection),
    // and changes applied to every selected character (to what is typed next without a selection).
    TRichFormat SelAttributes() const;
    void ApplySelFormat(const std::function<void(TRichFormat&)>& Change);
    void SelectAll();

    // Word wrap at the control's width (Qt's own wrap mode stays with the control).
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    // The size the content asks for: unwrapped, or wrapped at WrapWidth when that is above 0.
    QSize RequiredSize(int WrapWidth = -1) const;

    std::function<void(QObject* Sender)> OnSelectionChange;
    // The content asked for another size (the toolkit's resize request).
    std::function<void(QSize Size)> OnRequestResize;

protected:
    // Rich text from the desktop's programs ("text/rtf") is read by the program's own reader and keeps its formats;
    // anything else is pasted as plain text.
    bool canInsertFromMimeData(const QMimeData* Source) const override;
    void insertFromMimeData(const QMimeData* Source) override;

private:
    void ContentChanged();
    bool FWordWrap = false;
    bool FLoading = false;
};
