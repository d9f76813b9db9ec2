#pragma once

// Windows that save, as the clerk fills them: the field the save is started from, how it is started (its menu
// entry, its key, its picture button), what it stores, and where the clerk goes on once it is done.

#include "common/formulario.h"
#include "common/janelas.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"
#include "testkit/tecladox.h"
#include "testkit/tela.h"

#include "gestosx.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <functional>

namespace tavra::teste {

// One window that saves: the clerk is in `campo` with `valor` typed, the rest filled by `prepara`; the save is
// its menu entry `acao` (its key `tecla`, its picture button `botao`); `consulta` reads what it stored.
struct Janela
{
    QString campo;
    QString valor;
    QString acao;
    QString tecla;
    QString botao;
    QString consulta;
    QStringList depois;
    QString proximo; // where the clerk is once the save's word was answered
    std::function<void(QWidget*)> prepara;
    std::function<void()> loja = [] {}; // what the store holds before the window opens
};

inline Janela janela(const QString& nome)
{
    // Windows that stay on the record they saved: back in the field the save started from.
    if (nome == QLatin1String("FORNE"))
        return {"A10",
                "RUA A",
                "c1",
                {},
                "Command16",
                "SELECT a2 || '|' || COALESCE(a10, '') FROM CLI",
                {"TECIDOS SA|RUA A"},
                "A10",
                [](QWidget* w) { editavel(w, QStringLiteral("A2"), QStringLiteral("TECIDOS SA")); }};
    if (nome == QLatin1String("RECIBO"))
        return {"R5",
                "RUA A",
                "fg",
                {},
                "Command16",
                "SELECT R2 || '|' || COALESCE(R5, '') FROM RECI",
                {"MARIA|RUA A"},
                "R5",
                [](QWidget* w) {
                    editavel(w, QStringLiteral("R2"), QStringLiteral("MARIA"));
                    defineTexto(acha(w, QStringLiteral("R9")), QStringLiteral("100,00"));
                    acha<QPlainTextEdit>(w, QStringLiteral("R11"))->setPlainText(QStringLiteral("ALUGUEL"));
                    editavel(w, QStringLiteral("R13"), QStringLiteral("ANA"));
                }};
    if (nome == QLatin1String("SALACAD"))
        return {"X3",
                "CAIXA",
                "sdf",
                {},
                "Command16",
                "SELECT X2 || '|' || COALESCE(X3, '') FROM SALA",
                {"ANA|CAIXA"},
                "X3",
                [](QWidget* w) { editavel(w, QStringLiteral("X2"), QStringLiteral("ANA")); }};
    // The main password typed on a store that has none yet, the clerk still in it: the save sets it and empties
    // every password, the next change starting again at the main one.
    if (nome == QLatin1String("CADSENHA"))
        return {"A1",    "ABC",       "sdfds",
                {},      "Command16", "SELECT CASE WHEN COALESCE(A1, '') = '' THEN 'sem' ELSE 'com' END FROM CDSEN",
                {"com"}, "A1",        [](QWidget*) {}};
    // Windows emptied for the next entry after the save.
    if (nome == QLatin1String("Contas"))
        return {
            "D4", "NF 77", "sds", {}, {}, "SELECT D1 || '|' || D4 FROM CONTAS", {"Pagar|NF 77"}, "D1", [](QWidget* w) {
                acha<QComboBox>(w, QStringLiteral("D1"))->setCurrentText(QStringLiteral("Pagar"));
                auto* d3 = acha(w, QStringLiteral("D3"));
                defineTexto(d3, QString());
                digita(d3, QStringLiteral("10052024"));
                enter(d3);
                auto* d5 = acha(w, QStringLiteral("D5"));
                defineTexto(d5, QString());
                digita(d5, QStringLiteral("10"));
                enter(d5);
                digita(acha(w, QStringLiteral("D6")), QStringLiteral("ALUGUEL"));
                digita(acha(w, QStringLiteral("D9")), QStringLiteral("IMOBILIARIA"));
            }};
    if (nome == QLatin1String("ENTRADA"))
        // The movement's document typed last; the next entry is the next line's reference.
        return {"EE4",
                "NF10",
                "xzc",
                "F2",
                {},
                "SELECT NOME || '|' || TIPO || '|' || CAST(TOTAL(X1) AS INTEGER) FROM ENTRA GROUP BY CODIGO",
                {"CONFECÇÕES ALFA|NF10|2"},
                "GR",
                [](QWidget* w) {
                    foca(acha(w, QStringLiteral("EE5")));
                    enter(acha(w, QStringLiteral("EE5")));
                    editavel(w, QStringLiteral("EE3"), QStringLiteral("CONFECÇÕES ALFA"));
                    digita(acha(w, QStringLiteral("GR")), QStringLiteral("0002"));
                    enter(acha(w, QStringLiteral("GR")));
                    digita(acha(w, QStringLiteral("X1")), QStringLiteral("2"));
                    foca(acha(w, QStringLiteral("ET")));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
                    processa();
                },
                [] {
                    Loja()
                        .gradePadrao()
                        .fornecedor(QStringLiteral("000001"), QStringLiteral("CONFECÇÕES ALFA"))
                        .referencia(QStringLiteral("0002"), QStringLiteral("SAIA"), {1});
                }};
    qFatal("no window %s here", qPrintable(nome));
}

// Alt, then Right up to the entry, then Enter: the menu bar as the clerk goes along it.
inline QStringList pelaBarra(QWidget* w, const QString& acao)
{
    auto* barra = qobject_cast<QMainWindow*>(w)->menuBar();
    QStringList teclas{QStringLiteral("Alt_L")};
    for (QAction* a : barra->actions()) {
        if (a->objectName() == acao)
            break;
        teclas << QStringLiteral("Right");
    }
    return teclas << QStringLiteral("Return");
}

// The ways the save of that window is started: "barra" (the menu bar by keys), "botao" (its picture button),
// "tecla" (its key).
inline QStringList comoGravar(const Janela& j)
{
    QStringList r{QStringLiteral("barra")};
    if (!j.botao.isEmpty())
        r << QStringLiteral("botao");
    if (!j.tecla.isEmpty())
        r << QStringLiteral("tecla");
    return r;
}

// The window on screen and active, the rest filled, the clerk in `campo` with `valor` typed; null when it could
// not be had.
inline QWidget* abrePreenchida(const QString& nome, const Janela& j)
{
    j.loja();
    QWidget* w = Janelas::abre(nome);
    if (!w)
        return nullptr;
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w, 10000))
        return nullptr;
    j.prepara(w);
    QWidget* campo = acha(w, j.campo);
    foca(campo);
    defineTexto(campo, QString());
    digita(campo, j.valor);
    return QTest::qWaitFor([&] { return focado() == j.campo; }) ? w : nullptr;
}

// The save started as the clerk starts it, on the X server: the keys are queued, the click is taken.
inline void iniciaGravacao(QWidget* w, const Janela& j, const QString& como, TecladoX& teclado)
{
    if (como == QLatin1String("tecla"))
        teclado.teclas({j.tecla}, 1, 1);
    else if (como == QLatin1String("barra"))
        teclado.teclas(pelaBarra(w, j.acao), 60, 1);
    else
        clicaX(acha<QPushButton>(w, j.botao));
}

} // namespace tavra::teste
