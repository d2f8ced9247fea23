#pragma once
// The JPEG module's entry points (C linkage), loaded from the program's folder on the first picture read or
// written as JPEG, so that starting the program does not load libjpeg.
#include <QtGlobal>

class QByteArray;
class QImage;

constexpr const char* Jpeg_Module_Name = "vx_jpeg";
constexpr const char* Jpeg_Module_Decode = "VxDecodeJpeg";
constexpr const char* Jpeg_Module_Encode = "VxEncodeJpeg";

// The entries, declared once for the module that defines them and the loader that takes their type, so that a
// change on one side is a compile error on the other.
// A null Image when Data is not a JPEG the library can read.
extern "C" Q_DECL_EXPORT void VxDecodeJpeg(const QByteArray* Data, QImage* Image);
using TJpegModuleDecode = decltype(&VxDecodeJpeg);
// Empty Bytes when the library fails; Image is in Format_RGB32, Quality 1 to 100.
extern "C" Q_DECL_EXPORT void VxEncodeJpeg(const QImage* Image, int Quality, QByteArray* Bytes);
using TJpegModuleEncode = decltype(&VxEncodeJpeg);
