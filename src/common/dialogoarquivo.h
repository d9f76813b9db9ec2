#pragma once

#include <QFileDialog>

namespace tavra {

// Every file dialog of the program (a photo, a spreadsheet to save, a file to import). The database
// files of the data folder must never be opened by anything but SQLite: closing any other descriptor of
// them drops the locks SQLite holds for this program, and a second copy of the program could then
// overwrite what this one stored. So this dialog is Qt's own (the desktop's dialogs read files to guess
// their types), it tells file types by their names only, it starts outside the data folder, and it
// neither shows nor accepts the database files.
class DialogoArquivo : public QFileDialog
{
public:
    DialogoArquivo(QWidget* janela, const QString& titulo, const QString& inicio, const QString& filtro);

    // The file the user chose to open, or empty text when cancelled.
    static QString abreArquivo(QWidget* janela, const QString& titulo, const QString& inicio, const QString& filtro);
    // The file the user chose to save into, or empty text when cancelled.
    static QString salvaComo(QWidget* janela, const QString& titulo, const QString& inicio, const QString& filtro);

    // Whether the path is one of the store's files (ArquivosDaLoja: by identity, links followed).
    static bool arquivoDoBanco(const QString& caminho);
    // Where a dialog asked to start at `inicio` (a folder or a file) really starts: a place inside the
    // data folder, or none, gives the user's Pictures folder (or home folder when there is none).
    static QString pastaInicial(const QString& inicio);

    // Refuses the database files, with a word, and stays open.
    void accept() override;
    // Leaves neither the data folder nor a folder in it as the folder Qt's dialogs last showed, nor in the
    // folders they remember.
    void done(int resultado) override;

private:
    // What the clerk chose, as it stood when the dialog closed: done() moves the dialog off the data folder, and
    // a name chosen there must not move with it.
    QStringList m_escolhidos;
};

} // namespace tavra
