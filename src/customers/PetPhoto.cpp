/*
 * Turns picture files and images into the bytes kept for a pet, and those bytes back into a pixmap
 * for display.
 */
#include "customers/PetPhoto.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

QByteArray PetPhoto::fromFile(const QString& path) {
    QImageReader reader(path);
    // Applies the orientation stored in a camera photo before the picture is measured and scaled.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    return image.isNull() ? QByteArray() : stored(image);
}

QByteArray PetPhoto::stored(const QImage& image) {
    if (image.isNull())
        return QByteArray();
    QImage picture = image;
    // The tighter limit decides: 800 x 300 becomes 400 x 150.
    if (picture.width() > MaxWidth || picture.height() > MaxHeight)
        picture = picture.scaled(MaxWidth, MaxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

QPixmap PetPhoto::shown(const QByteArray& bytes) {
    QPixmap pixmap;
    if (!bytes.isEmpty())
        pixmap.loadFromData(bytes);
    return pixmap;
}
