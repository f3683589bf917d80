#pragma once
#include <QByteArray>
#include <QString>

// The frames of the card devices: STX, a letter, data, ETX and, for the TP-3700 and the TW-2000, a BCC
// byte (exclusive OR). The TP-3700 takes the STX into its BCC, the TW-2000 starts after it, the KB-205S
// sends none.
namespace CardFrame {
constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char ENQ = 0x05;
constexpr char ACK = 0x06;
constexpr char SI = 0x0F; // the TP-3700's other single byte, discarded like ACK

enum class Check {
    None,     // no BCC byte (KB-205S)
    FromStx,  // BCC over STX .. ETX (TP-3700)
    AfterStx, // BCC over the bytes after STX .. ETX (TW-2000)
};

// Exclusive OR of every byte.
char xorOf(const QByteArray& bytes);
// STX, body, ETX and the BCC the check asks for.
QByteArray build(const QByteArray& body, Check check);
} // namespace CardFrame

namespace CardFrame {
// The bytes as a trace line: control bytes as [02], [03], ... and the rest in the shop's code page.
QString visible(const QByteArray& bytes);
} // namespace CardFrame
