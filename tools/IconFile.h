#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <stdexcept>

// The Windows icon file format (.ico): one picture per size. Pictures up to 255 pixels are stored
// as 32-bit bitmaps with their transparency mask, which every Windows version and resource tool
// reads; larger ones as PNG, as Windows itself stores them.

struct IconFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The icon file holding `images` (square, 1 to 256 pixels) in the given order.
QByteArray EncodeIconFile(const QList<QImage>& images);

// The pictures of an icon file as ARGB32 images, in the file's order. Reads what EncodeIconFile
// writes (32-bit bitmaps and PNG); throws IconFileError for anything else or a damaged file.
QList<QImage> DecodeIconFile(const QByteArray& file);
