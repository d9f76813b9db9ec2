#pragma once

#include <QDialog>

namespace tavra {

// The photo window of the counter sale ("Foto"): shows the picture, kept in the Fotos folder, of the
// product last taken at the counter.
class fotos : public QDialog
{
    Q_OBJECT
public:
    explicit fotos(QWidget* parent = nullptr);

    // The photo's file name as the counter sale holds it (its hidden label "foto"); empty when the
    // counter sale is not open.
    static QString nomeDaVenda();

    // Shows the picture of that name from the Fotos folder; a missing or unreadable file leaves the
    // frame empty, without a message. True when a picture is shown.
    bool mostra(const QString& nome);
};

} // namespace tavra
