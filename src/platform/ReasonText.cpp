/*
 * Turns reasons, system error numbers and size limits into text for the user. Both System_Reason
 * and Size_Reason pick a reason and get its words from Reason_Text, so one installed callback
 * changes the language of them all. The callback is shared by the whole program and asked anew for
 * each text.
 */
#include "platform/ReasonText.h"
#include <cerrno>

namespace {

TReasonWords Words = nullptr;

} // namespace

void Set_Reason_Words(TReasonWords words)
{
    // Passing null brings back the built-in English.
    Words = words;
}

QString Reason_Text(TReasonText reason)
{
    if (Words)
        if (QString words = Words(reason); !words.isEmpty())
            return words;
    // The enumerator's value is the index, so the array must keep the order of TReasonText. The
    // string refers to the literal without copying it, which holds because literals live as long
    // as the program.
    const std::u16string_view english = kReasonEnglish[int(reason)];
    return QString::fromRawData(reinterpret_cast<const QChar*>(english.data()), qsizetype(english.size()));
}

QString System_Reason(int errnum)
{
    static constexpr struct {
        int errnum;
        TReasonText reason;
    } kErrors[] = {
        {ENOENT, TReasonText::NoSuchFile},        {EACCES, TReasonText::PermissionDenied},
        {EPERM, TReasonText::NotPermitted},       {ENOSPC, TReasonText::NoSpace},
        {EDQUOT, TReasonText::QuotaExceeded},     {EROFS, TReasonText::ReadOnlyDisk},
        {ELOOP, TReasonText::LinksLoop},          {EISDIR, TReasonText::IsFolder},
        {ENOTDIR, TReasonText::NotFolder},        {ENAMETOOLONG, TReasonText::NameTooLong},
        {EIO, TReasonText::InputOutput},          {EBUSY, TReasonText::Busy},
        {ETXTBSY, TReasonText::TextBusy},         {ENOEXEC, TReasonText::ExecFormat},
        {EEXIST, TReasonText::Exists},            {EXDEV, TReasonText::CrossDevice},
        {EMFILE, TReasonText::TooManyOpen},       {ENFILE, TReasonText::TooManyOpenInSystem},
        {ENOMEM, TReasonText::NoMemory},          {EFBIG, TReasonText::FileTooLarge},
        {ENXIO, TReasonText::NoDeviceOrAddress},  {ENODEV, TReasonText::NoDevice},
        {EINVAL, TReasonText::InvalidArgument},   {EAGAIN, TReasonText::TryAgain},
        {EINTR, TReasonText::Interrupted},        {EMLINK, TReasonText::TooManyLinks},
        {ESTALE, TReasonText::StaleHandle},
    };
    for (const auto& e : kErrors)
        if (e.errnum == errnum)
            return Reason_Text(e.reason);
    // A number outside the table is shown itself: 71 gives "the system refused it (error 71)" in
    // the English words.
    return Reason_Text(TReasonText::SystemError).arg(errnum);
}

QString Size_Reason(qint64 max_size)
{
    // The unit changes at exactly 1024 * 1024: 1048576 reads as 1 MB, 1048575 as 1023 KB.
    return max_size >= 1024 * 1024 ? Reason_Text(TReasonText::LargerThanMB).arg(max_size / (1024 * 1024))
                                   : Reason_Text(TReasonText::LargerThanKB).arg(max_size / 1024);
}
