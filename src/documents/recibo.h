#pragma once

#include "common/dadosloja.h"

#include <QByteArray>
#include <QMainWindow>
#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace tavra {

class CampoMascara;
class SaidaCampo;

// The receipt screen: the store declares it received an amount from a payer, on a date, for a purpose.
// A receipt is stored once under its number and never changed (a wrong one is deleted and issued again),
// found again by its number or through the receipt search, and printed.
class RECIBO : public QMainWindow
{
    Q_OBJECT
public:
    explicit RECIBO(QWidget* parent = nullptr);

    void grava();
    // A new receipt: the next number, today's date, the other fields empty.
    void limpa();
    void apaga();
    void imprime();
    void pesquisa();
    // The receipt search hands a receipt number over: it is shown and loaded.
    void escolhido(const QString& numero);

private:
    void saiCampo(QWidget* campo);
    void carregaNumero();
    void buscaPagador();
    void proximoNumero();

    QLineEdit* m_numero = nullptr;
    QComboBox* m_pagador = nullptr;
    CampoMascara* m_data = nullptr;
    CampoMascara* m_valor = nullptr;
    QLineEdit* m_extenso = nullptr;
    QPlainTextEdit* m_referente = nullptr;
    QComboBox* m_recebidoPor = nullptr;
    SaidaCampo* m_saida = nullptr;
    // The store's name, phone and address when the screen opened: each receipt keeps them.
    DadosLoja m_loja;
    // The number proposed for a new receipt: saved under it, the receipt takes the next free number at
    // that moment, so a receipt stored meanwhile at another counter never blocks the save.
    QString m_proposto;
    // The receipt stored under the number on screen, as loaded or just saved.
    struct Carregado
    {
        QString numero;
        QByteArray assinatura;
    };
    std::optional<Carregado> m_carregado;
};

} // namespace tavra
