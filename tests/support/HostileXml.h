#pragma once
// XML that would cost far more than its size if a reader let it through.
#include <QString>
#include <QStringEncoder>

// A few hundred characters whose entities grow the root's text to 16 thousand million characters; it starts
// with a line break, so its document type stands on the second line behind a declaration.
inline QString Entity_Bomb(const QString& root)
{
    QString text = QStringLiteral("\n<!DOCTYPE %1 [<!ENTITY a \"aaaaaaaaaaaaaaaa\">").arg(root);
    for (char16_t e = u'b'; e <= u'j'; ++e)
        text += QStringLiteral("<!ENTITY %1 \"%2\">")
                    .arg(QChar(e), QStringLiteral("&%1;").arg(QChar(char16_t(e - 1))).repeated(10));
    return text + QStringLiteral("]>\n<%1><X>&j;</X></%1>").arg(root);
}

// `text` in the encoding `encoding`, without a byte-order mark, behind a declaration naming it: in ASCII, after
// which the parser switches to the encoding named, or in that encoding too.
inline QByteArray Declared_In(const char* encoding, const QString& text, bool ascii_declaration = true)
{
    QStringEncoder encode(encoding);
    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(QLatin1String(encoding));
    return (ascii_declaration ? declaration.toLatin1() : QByteArray(encode(declaration))) + QByteArray(encode(text));
}
