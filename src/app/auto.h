#pragma once

#include "app/backup.h"

#include <QWidget>

namespace tavra::shell {

// The backup window: today's date, the count of files copied and the button that makes the day's
// backup of the store's data and templates.
class AUTO : public QWidget
{
    Q_OBJECT
public:
    explicit AUTO(QWidget* parent = nullptr);

    void realizaBackup();
    // Tests replace the copy step to make it fail half-way.
    void defineCopia(Backup::CopiaArquivo copia) { m_copia = std::move(copia); }

protected:
    // While the copy runs the window stays: closing it then would pull it from under the copy.
    void closeEvent(QCloseEvent* e) override;

private:
    Backup::CopiaArquivo m_copia;
    bool m_copiando = false;
};

} // namespace tavra::shell
