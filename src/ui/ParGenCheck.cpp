#include "ui/ParGenCheck.h"

#include "core/UComon.h"
#include "core/ULanguage.h"
#include "core/USaveBinccImage.h"
#include "platform/XmlDoc.h"
#include "ui/ParGenEdit.h"
#include "ui/ParGenRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <cstdint>

namespace {

// Which BACnet type a check belongs to: any list index but 0 (none chosen too) is MS/TP.
enum class TSide { Both, IP, MSTP };

// What a check holds a text to.
enum class TRule { Range, Device_Name, Image_Text, File_Text };

// A number range (with up to two refused values), the device-name rule, the characters the images hold one
// byte each, or those the file holds (the image holds them as UTF-8). With Count 4 the controls Control1 ...
// Control4 are checked with the texts Text ... Text + 3. A file text's message names its field by Min, a text
// number, and the character.
struct TParCheck {
    const char* Control;
    int Count;
    std::int64_t Min;
    std::int64_t Max;
    int Text;
    TSide Side = TSide::Both;
    const char* OnlyWhen = nullptr;  // checked only while this box is checked
    std::int64_t Refused1 = -1;  // -1: none (no range admits it)
    std::int64_t Refused2 = -1;
    TRule Rule = TRule::Range;
};

constexpr TParCheck Name(const char* control, TSide side)
{
    return {control, 1, 0, 0, 767, side, nullptr, -1, -1, TRule::Device_Name};
}

constexpr TParCheck Image_Text(const char* control, int text)
{
    return {control, 1, 0, 0, text, TSide::Both, nullptr, -1, -1, TRule::Image_Text};
}

// Checked whether TLS is on or not: the file keeps them either way.
constexpr TParCheck File_Text(const char* control, int caption)
{
    return {control, 1, caption, 0, 4096, TSide::Both, nullptr, -1, -1, TRule::File_Text};
}

constexpr TParCheck kChecks[] = {
    {"E_IEC61850_Server_IP", 4, 0, 255, 607},
    {"E_IEC61850_Server_SM", 4, 0, 255, 611},
    {"E_IEC61850_Server_GAT", 4, 0, 255, 615, TSide::Both, "CB_IEC61850_Server_En_GAT"},
    {"E_IEC61850_Server_DNS", 4, 0, 255, 1928, TSide::Both, "CB_IEC61850_Server_En_DNS"},
    {"E_IEC61850_Server_Port", 1, 0, 65535, 437, TSide::Both, nullptr, 10000},
    Image_Text("E_IEC61850_Server_Password", 1933),
    File_Text("E_TLS_Server_Key", 414),
    File_Text("E_TLS_Server_Key_Pass", 416),
    File_Text("E_TLS_Server_Server_Cert", 418),
    File_Text("E_TLS_Server_Root_Cert", 420),
    Name("E_BACnet_MSTP_Slave_Device_Name", TSide::MSTP),
    {"E_BACnet_MSTP_Slave_MAC_Address", 1, 0, 127, 769, TSide::MSTP},
    {"E_BACnet_MSTP_Slave_Max_Master", 1, 1, 127, 770, TSide::MSTP},
    {"E_BACnet_MSTP_Slave_Max_Info_Frame", 1, 1, 100, 771, TSide::MSTP},
    {"E_BACnet_MSTP_Slave_Device_Instance", 1, 0, 4194303, 772, TSide::MSTP},
    {"E_BACnet_MSTP_Slave_Network", 1, 1, 65534, 773, TSide::MSTP},
    {"E_BACnet_IP_Slave_IP", 4, 0, 255, 754, TSide::IP},
    {"E_BACnet_IP_Slave_SM", 4, 0, 255, 758, TSide::IP},
    {"E_BACnet_IP_Slave_GAT", 4, 0, 255, 762, TSide::IP, "CB_BACnet_IP_Slave_GAT"},
    {"E_BACnet_IP_Slave_Port", 1, 0, 65535, 766, TSide::IP, nullptr, 10000, 10001},
    Name("E_BACnet_IP_Slave_Device_Name", TSide::IP),
    {"E_BACnet_IP_Slave_Device_Identifier", 1, 0, 4194303, 768, TSide::IP},
    Image_Text("E_NTP_Server_URL", 1932),
    {"E_NTP_Poll_Time", 1, 0, 10000000, 1921},
};

// A text that is not a whole number reads as -1, which no range admits.
std::int64_t Number(const QString& text)
{
    return Read_Whole_Number(text).value_or(-1);
}

// -1 when the text passes; else where the character that fails it stands, 0 for a rule of the whole text.
qsizetype Fails_At(const TParCheck& c, const QString& text)
{
    switch (c.Rule) {
    case TRule::Device_Name:
        return Check_Device_Name(text) ? 0 : -1;
    case TRule::Image_Text:
        return First_Unheld_Char(text);
    case TRule::File_Text:
        return Xml::First_Unheld(text);
    case TRule::Range:
        break;
    }
    const std::int64_t n = Number(text);
    return n >= c.Min && n <= c.Max && n != c.Refused1 && n != c.Refused2 ? -1 : 0;
}

} // namespace

bool Check_Device_Name(const QString& Name)
{
    for (const QChar ch : Name) {
        const char16_t u = ch.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')))
            return true;
    }
    return false;
}

TParFault First_ParGen_Fault(const TParControls& controls)
{
    const bool ip = controls.List(QStringLiteral("CB_BACnet_Slave_Type"))->currentIndex() == 0;
    for (const TParCheck& c : kChecks) {
        if ((c.Side == TSide::IP && !ip) || (c.Side == TSide::MSTP && ip))
            continue;
        if (c.OnlyWhen && !controls.Box(QString::fromLatin1(c.OnlyWhen))->isChecked())
            continue;
        for (int i = 0; i < c.Count; ++i) {
            const QString name = QString::fromLatin1(c.Control) + (c.Count > 1 ? QString::number(i + 1) : QString());
            const QString text = controls.Text(name);
            const qsizetype at = Fails_At(c, text);
            if (at < 0)
                continue;
            if (c.Rule == TRule::File_Text)
                return {Lang(c.Text).arg(Lang(static_cast<int>(c.Min)).simplified(), Char_Name(text, at)), name, at};
            // The message lists what is allowed; the character found is named after it and selected.
            if (c.Rule == TRule::Image_Text)
                return {Lang(c.Text) + QStringLiteral(": ") + Char_Name(text, at), name, at};
            return {Lang(c.Text + i), name, -1};
        }
    }
    return {};
}
