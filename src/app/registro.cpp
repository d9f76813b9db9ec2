/*
 * Fills Janelas' table of names and factories with the shell's eleven windows. Other code can then
 * open a window, or ask whether it is there, by its name alone.
 */
#include "app/registro.h"

#include "app/auto.h"
#include "app/cadsenha.h"
#include "app/empre.h"
#include "app/ini2.h"
#include "app/inicio.h"
#include "app/msn.h"
#include "app/opera.h"
#include "app/opera1.h"
#include "app/opera2.h"
#include "app/senha2.h"
#include "app/veri.h"
#include "common/janelas.h"

namespace tavra::shell {

// Each factory builds a new window with no parent. opera1, OPERA and OPERA2 are the same strings,
// case included, that abreModulo and moduloDisponivel pass, so a name changed here must change
// there too.
void registraJanelas()
{
    Janelas::registra(QStringLiteral("VERI"), [] { return new VERI; });
    Janelas::registra(QStringLiteral("INICIO"), [] { return new INICIO; });
    Janelas::registra(QStringLiteral("ini2"), [] { return new ini2; });
    Janelas::registra(QStringLiteral("msn"), [] { return new msn; });
    Janelas::registra(QStringLiteral("opera1"), [] { return new opera1; });
    Janelas::registra(QStringLiteral("OPERA"), [] { return new OPERA; });
    Janelas::registra(QStringLiteral("OPERA2"), [] { return new OPERA2; });
    Janelas::registra(QStringLiteral("SENHA2"), [] { return new SENHA2; });
    Janelas::registra(QStringLiteral("CADSENHA"), [] { return new CADSENHA; });
    Janelas::registra(QStringLiteral("EMPRE"), [] { return new EMPRE; });
    Janelas::registra(QStringLiteral("AUTO"), [] { return new AUTO; });
}

} // namespace tavra::shell
