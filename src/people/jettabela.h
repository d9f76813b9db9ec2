#pragma once

#include "jetlinhas.h"

#include <QList>
#include <memory>

namespace tavra {

// One table of a Jet (.mdb) file read through libmdb: the store's old files keep working. Dates come
// as "yyyy-MM-dd HH:mm:ss", numbers as the file holds them, text in UTF-8.
class JetTabela : public JetLinhas
{
public:
    JetTabela();
    ~JetTabela() override;
    JetTabela(const JetTabela&) = delete;
    JetTabela& operator=(const JetTabela&) = delete;

    // Opens the file read-only and finds the table (its name matched without regard to case).
    // False, with erro() set, when the file cannot be read or has no such table.
    bool abre(const QString& arquivo, const QString& tabela);
    QString erro() const { return m_erro; }

    QStringList colunas() const override;
    bool proxima(Linha& linha) override;

private:
    void fecha();

    struct Estado;
    std::unique_ptr<Estado> m_estado;
    QString m_erro;
};

} // namespace tavra
