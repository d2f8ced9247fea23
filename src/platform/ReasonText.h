#pragma once
// The words of the reasons this layer gives when a file or a program cannot be used. They are English, the
// system's own words for its error numbers, until the program hands in its language's through
// Set_Reason_Words; each reason is one numbered text, with %1, %2 for what it names.
#include <QString>
#include <iterator>
#include <string_view>

enum class TReasonText {
    NotRegular, LargerThanMB, LargerThanKB, ReadBroken, SystemError,
    // The system's error numbers that reading, writing and starting a program meet.
    NoSuchFile, PermissionDenied, NotPermitted, NoSpace, QuotaExceeded, ReadOnlyDisk, LinksLoop, IsFolder,
    NotFolder, NameTooLong, InputOutput, Busy, TextBusy, ExecFormat, Exists, CrossDevice, TooManyOpen,
    TooManyOpenInSystem, NoMemory, FileTooLarge, NoDeviceOrAddress, NoDevice, InvalidArgument, TryAgain,
    Interrupted, TooManyLinks, StaleHandle,
    // XML files.
    XmlPlace, XmlNotWellFormed, XmlEndsEarly, XmlNoRoot, XmlTooDeep, XmlTooManyAttributes, XmlStartTagTooLarge,
    XmlDocumentType, XmlNotValidText, XmlHalfPair, XmlUnknownEncoding, XmlNotUtf8, XmlGrows,
    // ZIP packages (.xlsx, .docx).
    ZipTooManyParts, ZipPartTwice,
};

// In the order of TReasonText.
inline constexpr std::u16string_view kReasonEnglish[] = {
    u"it is not a regular file",
    u"it is larger than %1 MB",
    u"it is larger than %1 KB",
    u"it could not be read to its end",
    u"the system refused it (error %1)",
    u"No such file or directory",
    u"Permission denied",
    u"Operation not permitted",
    u"No space left on device",
    u"Disk quota exceeded",
    u"Read-only file system",
    u"Too many levels of symbolic links",
    u"Is a directory",
    u"Not a directory",
    u"File name too long",
    u"Input/output error",
    u"Device or resource busy",
    u"Text file busy",
    u"Exec format error",
    u"File exists",
    u"Invalid cross-device link",
    u"Too many open files",
    u"Too many open files in system",
    u"Cannot allocate memory",
    u"File too large",
    u"No such device or address",
    u"No such device",
    u"Invalid argument",
    u"Resource temporarily unavailable",
    u"Interrupted system call",
    u"Too many links",
    u"Stale file handle",
    u" (line %1, column %2)",
    u"a tag, an attribute or a character that XML does not allow there",
    u"an end before every element is closed",
    u"no root element",
    u"elements nested more than %1 deep",
    u"a start tag with more than %1 attributes",
    u"a start tag with more than %1 attributes or longer than %2 characters",
    u"a document type with declarations of its own",
    u"text that is not valid %1",
    u"text that is not valid %1: half of a UTF-16 pair (%2) stands alone",
    u"text in the encoding \"%1\", which is not known",
    u"text that is not valid UTF-8",
    u"text that grows past the file's own length as it is read",
    u"it holds more than %1 parts",
    u"it names the part %1 twice",
};
inline constexpr int kReasonTextCount = int(std::size(kReasonEnglish));
static_assert(kReasonTextCount == int(TReasonText::ZipPartTwice) + 1);

// The words of a reason in the program's language.
QString Reason_Text(TReasonText reason);
// The reason of a system error number; one this layer does not name is said by its number.
QString System_Reason(int errnum);
// The words of "larger than" the given limit.
QString Size_Reason(qint64 max_size);

// The program's words of a reason, or an empty text where it keeps the built-in English.
using TReasonWords = QString (*)(TReasonText reason);
void Set_Reason_Words(TReasonWords words);
