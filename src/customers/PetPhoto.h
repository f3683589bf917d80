#pragma once
#include <QByteArray>
#include <QPixmap>
#include <QString>

class QImage;

// The pet photograph kept in Pet.Pic: stored as a bitmap, as the shop's pictures have always been.
// The photo frame of the workspace is 200 x 130; a larger picture is scaled down to twice that size
// before it is stored, so a camera photo does not put megabytes into every pet row the lists read.
class PetPhoto {
public:
    static constexpr int MaxWidth = 400;
    static constexpr int MaxHeight = 260;

    // The picture of a file (bitmap, JPEG, or any picture the program can read); empty when the file
    // cannot be read as a picture.
    static QByteArray fromFile(const QString& path);
    // The stored form of a picture: scaled down when larger than the frame allows, written as BMP.
    static QByteArray stored(const QImage& image);
    // The picture of stored bytes; a null pixmap for empty or unreadable bytes.
    static QPixmap shown(const QByteArray& bytes);
};
