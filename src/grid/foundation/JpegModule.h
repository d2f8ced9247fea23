#pragma once
// The JPEG module's entry points (C linkage), loaded from the program's folder on the first picture read or
// written as JPEG, so that starting the program does not load libjpeg.
class QByteArray;
class QImage;

constexpr const char* Jpeg_Module_Name = "vx_jpeg";
constexpr const char* Jpeg_Module_Decode = "VxDecodeJpeg";
constexpr const char* Jpeg_Module_Encode = "VxEncodeJpeg";

// A null Image when Data is not a JPEG the library can read.
using TJpegModuleDecode = void (*)(const QByteArray* Data, QImage* Image);
// Empty Bytes when the library fails; Image is in Format_RGB32, Quality 1 to 100.
using TJpegModuleEncode = void (*)(const QImage* Image, int Quality, QByteArray* Bytes);
