/*
 * Sends receipt bytes to a printer device opened as a write-only file; open() must succeed before
 * write(), and both report failure by returning false, with the reason in error when the caller
 * passed one.
 */
#include "receipts/DeviceReceiptLink.h"

bool DeviceReceiptLink::open(const QString& path, QString* error) {
    m_file.setFileName(path);
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    if (error)
        *error =
            QStringLiteral("영수증 프린터 장치 %1을(를) 열 수 없습니다. 프린터가 켜져 있고 연결되어 있는지 "
                           "확인하세요.\r%2")
                .arg(path, m_file.errorString());
    return false;
}

bool DeviceReceiptLink::write(const QByteArray& bytes, QString* error) {
    // A short write counts as a failure too, although part of the bytes may already have reached
    // the printer by then.
    if (m_file.write(bytes) == bytes.size() && m_file.flush())
        return true;
    if (error)
        *error = m_file.errorString();
    return false;
}
