#pragma once

#include <QString>
#include <QStringList>

class QLabel;

namespace tavra {

// The line of a window where a refused code or quantity is named, in red, with the bell. It never takes
// the keyboard as a box would: a scanner's codes behind a refused one are all taken, and the clerk sees
// which one was refused.
void preparaLinhaRecusa(QLabel* linha);
// Adds a refusal to the line, in front of those already there. Each shows whole; those the line has no room
// for are counted after the ones shown ("+3"), and the line's tip lists them all.
void recusaNaLinha(QLabel* linha, const QString& texto);
// Takes one refusal off the line, once what it named is settled.
void retiraDaLinha(QLabel* linha, const QString& texto);
void limpaLinhaRecusa(QLabel* linha);
// Every refusal on the line, newest first, shown or counted.
QStringList recusasDaLinha(const QLabel* linha);

} // namespace tavra
